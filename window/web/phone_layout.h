#pragma once

// Where the phone layout puts each control of the table: a grid of a narrow
// column for the line numbers and twelve equal columns, line by line from the
// top, placed for a thumb: each line's four factors, then its volume and
// unit; the total, the price and the amount, each after its caption; the
// three buttons; the usage text last. One place a row of the control table,
// in the table's order, checked when the generator is compiled.

#include <array>
#include <cstddef>
#include <string_view>

#include "window/control_table.h"

namespace tremvik::web {

inline constexpr int phone_columns = 13;
// The phone layout serves screens narrower than the window with a margin,
// and touch screens narrower than a tablet held sideways.
inline constexpr int phone_max_width_px = 560;
inline constexpr int touch_max_width_px = 1023;
// Touch targets, and the smallest text a mobile browser does not zoom into.
inline constexpr int phone_target_px = 48;
inline constexpr int phone_min_font_pixels = 16;
inline constexpr int phone_line_number_px = 20;

struct PhonePlace {
  std::string_view name; // the control's, so that a reordered table is caught
  int line;              // grid line, from 1
  int column;            // first grid column, from 1
  int columns;
  // Running text, whose runs of spaces close up as in a paragraph (the usage
  // text's nine spaces after its colon are a wide gap on a whole line).
  bool running_text = false;
};

// clang-format off
inline constexpr std::array<PhonePlace, control_table.size()> phone_places{{
  {"Label9",   10, 1, 13, true},
  {"Label1",    1, 1, 13},
  {"Label2",    2, 1,  1},
  {"Text1",     2, 2,  3},
  {"Text2",     2, 5,  3},
  {"Text3",     2, 8,  3},
  {"Text5",     2, 11, 3},
  {"Text6",     3, 2,  9},
  {"Label4",    3, 11, 3},
  {"Label3",    4, 1,  1},
  {"Text4",     4, 2,  3},
  {"Text7",     4, 5,  3},
  {"Text8",     4, 8,  3},
  {"Text9",     4, 11, 3},
  {"Text10",    5, 2,  9},
  {"Label5",    5, 11, 3},
  {"Label6",    6, 2,  4},
  {"Label7",    7, 2,  4},
  {"Label8",    8, 2,  4},
  {"Text11",    6, 6,  8},
  {"Text12",    7, 6,  8},
  {"Text13",    8, 6,  8},
  {"Command1",  9, 2,  4},
  {"Command3",  9, 6,  4},
  {"Command5",  9, 10, 4},
}};
// clang-format on

namespace phone_checks {

constexpr bool each_place_is_its_rows_control() {
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    if (phone_places[row].name != control_table[row].name) {
      return false;
    }
  }
  return true;
}

constexpr bool every_place_within_the_grid() {
  for (const PhonePlace &place : phone_places) {
    if (place.line < 1 || place.column < 1 || place.columns < 1 ||
        place.column + place.columns - 1 > phone_columns) {
      return false;
    }
  }
  return true;
}

constexpr bool no_two_places_overlap() {
  for (std::size_t a = 0; a < phone_places.size(); ++a) {
    for (std::size_t b = a + 1; b < phone_places.size(); ++b) {
      const PhonePlace &p = phone_places[a];
      const PhonePlace &q = phone_places[b];
      if (p.line == q.line && p.column < q.column + q.columns && q.column < p.column + p.columns) {
        return false;
      }
    }
  }
  return true;
}

static_assert(each_place_is_its_rows_control(), "one phone place a row, in the table's order");
static_assert(every_place_within_the_grid(), "every control within the phone grid's columns");
static_assert(no_two_places_overlap(), "no two controls share a cell of the phone grid");

} // namespace phone_checks

} // namespace tremvik::web
