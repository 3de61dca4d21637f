#pragma once

// Where the phone layout puts each control of the table: a grid of a narrow
// column for the line numbers and twelve equal columns, line by line from the
// top, placed for a thumb: each line's four factors, then its volume and
// unit; the total, the price and the amount, each after its caption; the
// three buttons; the usage text last.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "window/control_table.h"

namespace tremvik::web {

struct PhoneCell {
  std::string_view name; // empty: nothing there
  int columns;
};
using PhoneLine = std::vector<PhoneCell>;

inline constexpr int phone_columns = 13;
// The phone layout serves screens narrower than the window with a margin,
// and touch screens narrower than a tablet held sideways.
inline constexpr int phone_max_width_px = 560;
inline constexpr int touch_max_width_px = 1023;
// Touch targets, and the smallest text a mobile browser does not zoom into.
inline constexpr int phone_target_px = 48;
inline constexpr int phone_min_font_pixels = 16;
inline constexpr int phone_line_number_px = 20;

inline const std::array<PhoneLine, 10> phone_lines{{
    {{"Label1", 13}},
    {{"Label2", 1}, {"Text1", 3}, {"Text2", 3}, {"Text3", 3}, {"Text5", 3}},
    {{"", 1}, {"Text6", 9}, {"Label4", 3}},
    {{"Label3", 1}, {"Text4", 3}, {"Text7", 3}, {"Text8", 3}, {"Text9", 3}},
    {{"", 1}, {"Text10", 9}, {"Label5", 3}},
    {{"", 1}, {"Label6", 4}, {"Text11", 8}},
    {{"", 1}, {"Label7", 4}, {"Text12", 8}},
    {{"", 1}, {"Label8", 4}, {"Text13", 8}},
    {{"", 1}, {"Command1", 4}, {"Command3", 4}, {"Command5", 4}},
    {{"Label9", 13}},
}};

// The name of a control that the lines above leave out or place twice, or of
// a line that is not the grid's width; empty when every control of the
// table has one place.
inline std::string_view first_control_not_placed() {
  for (const PhoneLine &line : phone_lines) {
    int columns = 0;
    for (const PhoneCell &cell : line) {
      columns += cell.columns;
    }
    if (columns != phone_columns) {
      return line.front().name;
    }
  }
  for (const Control &control : control_table) {
    int lines = 0;
    for (const PhoneLine &line : phone_lines) {
      for (const PhoneCell &cell : line) {
        lines += cell.name == control.name ? 1 : 0;
      }
    }
    if (lines != 1) {
      return control.name;
    }
  }
  return {};
}

// Where the control of `row` stands in the Tab order, from 0.
inline std::size_t tab_position(std::size_t row) {
  std::size_t position = 0;
  while (position < tab_order.size() && tab_order[position] != row) {
    ++position;
  }
  return position;
}

} // namespace tremvik::web
