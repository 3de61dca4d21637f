// Writes, as JSON on standard output, what the checks outside C++ (the
// browser's scripts, the end-to-end shell and Python checks) compare the
// program with, so that none of them repeats a caption, a name or a figure:
// the control table (names, kinds, places in CSS pixels at 96 dpi, captions,
// spoken names, descriptions, units, tab order), the window's title, colour and
// message, and the worked example, with the results and the heard sentence
// the core and the form's rules give for it.
//   test_facts > test_facts.json

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "sheet/timber_sheet.h"
#include "tests/facts/worked_example.h"
#include "window/control_table.h"
#include "window/results_sentence.h"
#include "window/twips.h"
#include "window/window_look.h"

namespace tremvik::test {

namespace {

std::string json_text(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string_view kind_name(ControlKind kind) {
  switch (kind) {
  case ControlKind::Label:
    return "label";
  case ControlKind::Box:
    return "box";
  case ControlKind::Button:
    return "button";
  }
  return "";
}

std::string_view action_name(Action action) {
  switch (action) {
  case Action::None:
    return "";
  case Action::Calculate:
    return "calculate";
  case Action::Clear:
    return "clear";
  case Action::Exit:
    return "exit";
  }
  return "";
}

void write_controls() {
  std::cout << "\"controls\":[";
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    const Control &c = control_table[row];
    std::cout << (row ? "," : "") << "\n{\"name\":" << json_text(c.name) << ",\"row\":" << row
              << ",\"kind\":" << json_text(kind_name(c.kind))
              << ",\"left\":" << twips_to_pixels(c.left) << ",\"top\":" << twips_to_pixels(c.top)
              << ",\"width\":" << twips_to_pixels(c.width)
              << ",\"height\":" << twips_to_pixels(c.height) << ",\"font\":" << c.font_pixels
              << ",\"tabIndex\":" << c.tab_index << ",\"text\":" << json_text(c.text)
              << ",\"accessibleName\":" << json_text(c.accessible_name)
              << ",\"description\":" << json_text(c.accessible_description)
              << ",\"unit\":" << json_text(c.unit)
              << ",\"result\":" << (c.field && result_decimals(*c.field) ? "true" : "false")
              << ",\"captions\":"
              << json_text(c.captions ? control_table[row_of(*c.captions)].name
                                      : std::string_view{})
              << ",\"action\":" << json_text(action_name(c.action))
              << ",\"heading\":" << (c.heading ? "true" : "false")
              << ",\"defaultButton\":" << (c.default_button ? "true" : "false") << "}";
  }
  std::cout << "],\n\"tabOrder\":[";
  for (std::size_t i = 0; i < tab_order.size(); ++i) {
    std::cout << (i ? "," : "") << json_text(control_table[tab_order[i]].name);
  }
  std::cout << "],\n";
}

// A colour as CSS and the web app manifest write it.
std::string hex_colour(Rgb colour) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return hex;
}

void write_window() {
  std::cout << "\"window\":{\"title\":" << json_text(window_title)
            << ",\"colour\":" << json_text(hex_colour(window_colour))
            << ",\"width\":" << twips_to_pixels(window_width_twips)
            << ",\"height\":" << twips_to_pixels(window_height_twips) << "},\n"
            << "\"usage\":{\"text\":" << json_text(usage_text)
            << ",\"spoken\":" << json_text(usage_spoken) << "},\n"
            << "\"overflow\":{\"title\":" << json_text(overflow_title)
            << ",\"message\":" << json_text(overflow_message)
            << ",\"spoken\":" << json_text(overflow_message_spoken)
            << ",\"button\":" << json_text(overflow_button) << "},\n";
}

// Every box's text, by its control's name, in the table's order.
void write_boxes(const TimberSheet &sheet) {
  bool first = true;
  std::cout << "{";
  for (const Control &c : control_table) {
    if (c.field) {
      std::cout << (first ? "" : ",") << json_text(c.name) << ":"
                << json_text(sheet.text(*c.field));
      first = false;
    }
  }
  std::cout << "}";
}

void write_example() {
  std::cout << "\"example\":{\"typed\":[";
  for (std::size_t i = 0; i < worked_example.size(); ++i) {
    const auto &[field, text] = worked_example[i];
    std::cout << (i ? "," : "") << "{\"name\":" << json_text(control_table[row_of(field)].name)
              << ",\"text\":" << json_text(text) << "}";
  }
  TimberSheet sheet = calculated_example();
  std::cout << "],\n\"shown\":";
  write_boxes(sheet);
  std::cout << ",\n\"results\":[";
  bool first = true;
  for (const Control &c : control_table) {
    if (c.field && result_decimals(*c.field)) {
      std::cout << (first ? "" : ",") << "{\"name\":" << json_text(c.name)
                << ",\"accessibleName\":" << json_text(c.accessible_name)
                << ",\"text\":" << json_text(sheet.text(*c.field)) << "}";
      first = false;
    }
  }
  std::cout << "],\n\"heard\":" << json_text(results_sentence(sheet));
  sheet.clear();
  std::cout << ",\n\"heardCleared\":" << json_text(results_sentence(sheet)) << "}";
}

} // namespace

} // namespace tremvik::test

int main() {
  std::cout << "{\"program\":" << tremvik::test::json_text(tremvik::program_name) << ",\n";
  tremvik::test::write_window();
  tremvik::test::write_controls();
  tremvik::test::write_example();
  std::cout << "}\n";
  return std::cout.good() ? 0 : 1;
}
