#pragma once

// Every control of the window, one row each, row by row from the top as the
// window shows them: what it is, where it sits, what it says and what it
// does. Each face of the window is a loop over this table; none of them looks
// at a control's name to decide anything. Positions and sizes are in twips
// from the top-left corner of the client area. Texts are UTF-8.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "sheet/timber_sheet.h"
#include "window/program_identity.h"

namespace tremvik {

enum class ControlKind { Label, Box, Button };

// What pressing a button runs.
enum class Action { None, Calculate, Clear, Exit };

// Pixel heights of the Song face at 96 dots per inch: 12 points is 16
// pixels, 15.75 points 21 and 21.75 points 29. Controls that name no size
// take the window's own font, the same face at 12 pixels, so that "立方米"
// fits one line of the narrow Label5.
inline constexpr int pixels_12pt = 16;
inline constexpr int pixels_15_75pt = 21;
inline constexpr int pixels_21_75pt = 29;
inline constexpr int window_font_pixels = 12;

struct Control {
  ControlKind kind;
  std::string_view name;
  int left;
  int top;
  int width;
  int height;
  // Captions of labels and buttons. A box shows its sheet field instead, so
  // the "材积" placeholders of Text6 and Text10 come from the sheet.
  std::string_view text;
  int font_pixels;
  // Labels carry one too, but never take the focus.
  int tab_index;
  // The sheet field a box shows; nothing for labels and buttons.
  std::optional<Field> field = std::nullopt;
  Action action = Action::None;
  // The one button that Enter presses from any box.
  bool default_button = false;
  // The heading is the one centred, blue label.
  bool heading = false;
  // What a screen reader says for a box. Buttons say their text, and so do
  // labels unless they have a name of their own: the words as they are
  // heard where the text on screen has spacing or punctuation that a reader
  // would read out.
  std::string_view accessible_name = {};
  // What a screen reader adds after the name: what goes into a box.
  std::string_view accessible_description = {};
  // The unit a result box's figure is in, spoken after it; the amount has none.
  std::string_view unit = {};
  // The box a caption label names, so that a screen reader says the caption
  // for the box (the label is the box's buddy).
  std::optional<Field> captions = std::nullopt;
};

inline constexpr int window_width_twips = 7770;
inline constexpr int window_height_twips = 3735;

inline constexpr std::string_view usage_text =
    "使用说明：         "
    "检尺时记录长（米），宽和厚（厘米）以及件数，在四个框中随便输入即可得到材积，"
    "可同时计算两种规格的锯材材积及金额。";

// The usage text as a screen reader says it, the usage label's name and the
// window's description: a reader speaks it once when the window opens (it
// reads a dialog's loose labels only when they hold several space-separated
// words, which Chinese never does). The same words with pauses for the
// brackets, the colon and the full stop, which would otherwise be read out,
// and without the run of spaces.
inline constexpr std::string_view usage_spoken =
    "使用说明，检尺时记录长度米数，宽和厚的厘米数以及件数，在四个框中随便输入即可得到材积，"
    "可同时计算两种规格的锯材材积及金额";

namespace rows {

struct Place {
  int left;
  int top;
  int width;
  int height;
};

constexpr Control label(std::string_view name, Place at, std::string_view text, int font,
                        int tab_index) {
  return {ControlKind::Label, name, at.left, at.top, at.width, at.height, text, font, tab_index};
}

constexpr Control caption(std::string_view name, Field captioned, Place at, std::string_view text,
                          int font, int tab_index) {
  Control control = label(name, at, text, font, tab_index);
  control.captions = captioned;
  return control;
}

// A label whose text a screen reader says as `spoken`.
constexpr Control spoken_as(Control label, std::string_view spoken) {
  label.accessible_name = spoken;
  return label;
}

constexpr Control heading(std::string_view name, Place at, std::string_view text, int font,
                          int tab_index) {
  Control control = label(name, at, text, font, tab_index);
  control.heading = true;
  return control;
}

constexpr Control box(std::string_view name, Field field, Place at, int font, int tab_index,
                      std::string_view accessible_name, std::string_view accessible_description) {
  Control control{ControlKind::Box, name, at.left, at.top,   at.width,
                  at.height,        {},   font,    tab_index};
  control.field = field;
  control.accessible_name = accessible_name;
  control.accessible_description = accessible_description;
  return control;
}

// A box that shows a result in a unit: it says the unit, and so does the
// spoken sentence of results.
constexpr Control result_box(std::string_view name, Field field, Place at, int font, int tab_index,
                             std::string_view accessible_name, std::string_view unit) {
  Control control = box(name, field, at, font, tab_index, accessible_name, unit);
  control.unit = unit;
  return control;
}

constexpr Control button(std::string_view name, Action action, Place at, std::string_view text,
                         int font, int tab_index) {
  Control control{ControlKind::Button, name, at.left, at.top,   at.width,
                  at.height,           text, font,    tab_index};
  control.action = action;
  return control;
}

constexpr Control default_button(std::string_view name, Action action, Place at,
                                 std::string_view text, int font, int tab_index) {
  Control control = button(name, action, at, text, font, tab_index);
  control.default_button = true;
  return control;
}

using enum Field;
using enum Action;

// What a factor box adds after its name ("第1行 因子1"): which four figures
// go into the four boxes of a line. Worded to be heard as a sentence: at a
// screen reader's usual punctuation level brackets and colons are read out
// as words, commas are pauses.
inline constexpr std::string_view factor_description =
    "四个因子为长、宽、厚和件数，长以米计，宽和厚以厘米计，次序不限";
inline constexpr std::string_view cubic_metres = "立方米";
// The amount's caption without the spaces that spread it on screen: the
// caption and its box are heard by one name.
inline constexpr std::string_view amount_spoken = "金额";

// clang-format off
inline constexpr std::array<Control, 25> control_table{{
//               name        field         left   top  width height  text         font               tab  accessible name, then description or unit
  spoken_as(label("Label9",                {6360,  120, 1335, 3495}, usage_text,  window_font_pixels, 24), usage_spoken),
  heading(       "Label1",                 {2400,  240, 3495,  495}, program_name, pixels_21_75pt,     1),
  label(         "Label2",                 { 120,  840,  375,  495}, "1",         pixels_12pt,         0),
  box(           "Text1",    Line1Factor1, { 360,  840,  800,  360},              pixels_12pt,         2, "第1行 因子1", factor_description),
  box(           "Text2",    Line1Factor2, {1320,  840,  800,  360},              pixels_12pt,         3, "第1行 因子2", factor_description),
  box(           "Text3",    Line1Factor3, {2280,  840,  800,  360},              pixels_12pt,         4, "第1行 因子3", factor_description),
  box(           "Text5",    Line1Factor4, {3240,  840,  800,  360},              pixels_12pt,         5, "第1行 因子4", factor_description),
  result_box(    "Text6",    Line1Volume,  {4200,  840, 1500,  360},              pixels_12pt,        15, "第1行 材积",  cubic_metres),
  label(         "Label4",                 {5760,  960,  735,  345}, "立方米",    window_font_pixels, 17),
  label(         "Label3",                 { 120, 1440,  255,  495}, "2",         pixels_12pt,        14),
  box(           "Text4",    Line2Factor1, { 360, 1440,  800,  360},              pixels_12pt,         6, "第2行 因子1", factor_description),
  box(           "Text7",    Line2Factor2, {1320, 1440,  800,  360},              pixels_12pt,         7, "第2行 因子2", factor_description),
  box(           "Text8",    Line2Factor3, {2280, 1440,  800,  360},              pixels_12pt,         8, "第2行 因子3", factor_description),
  box(           "Text9",    Line2Factor4, {3240, 1440,  800,  360},              pixels_12pt,         9, "第2行 因子4", factor_description),
  result_box(    "Text10",   Line2Volume,  {4200, 1440, 1500,  360},              pixels_12pt,        16, "第2行 材积",  cubic_metres),
  label(         "Label5",                 {5760, 1440,  615,  345}, "立方米",    window_font_pixels, 18),
  caption(       "Label6",   TotalVolume,  { 480, 1920,  975,  375}, "材积合计",  window_font_pixels, 21),
  caption(       "Label7",   UnitPrice,    {2760, 1920,  975,  375}, "锯材单价",  window_font_pixels, 22),
  spoken_as(caption("Label8", Amount,      {4560, 1920,  855,  375}, "金   额",   window_font_pixels, 23), amount_spoken),
  result_box(    "Text11",   TotalVolume,  { 360, 2160, 1500,  435},              pixels_15_75pt,     19, "材积合计",    cubic_metres),
  box(           "Text12",   UnitPrice,    {2280, 2160, 1500,  435},              pixels_15_75pt,     10, "锯材单价",    "每立方米锯材的价格"),
  result_box(    "Text13",   Amount,       {4200, 2160, 1500,  435},              pixels_15_75pt,     20, amount_spoken, {}),
  default_button("Command1", Calculate,    { 360, 3000, 1600,  430}, "材积计算",  pixels_15_75pt,     11),
  button(        "Command3", Clear,        {2280, 3000, 1600,  430}, "清 除",     pixels_15_75pt,     12),
  button(        "Command5", Exit,         {4200, 3000, 1600,  430}, "退出",      pixels_15_75pt,     13),
}};
// clang-format on

} // namespace rows

using rows::control_table;

// Labels never take the focus; boxes and buttons do.
constexpr bool takes_focus(const Control &control) {
  return control.kind != ControlKind::Label;
}

inline constexpr std::size_t focus_taker_count = [] {
  std::size_t count = 0;
  for (const Control &control : control_table) {
    count += takes_focus(control) ? 1 : 0;
  }
  return count;
}();

// The rows of the controls that take the focus, in the order Tab visits them
// (by tab index): Text1, Text2, Text3, Text5, …, Text13. The first is where
// the focus starts.
inline constexpr std::array<std::size_t, focus_taker_count> tab_order = [] {
  std::array<std::size_t, focus_taker_count> rows{};
  std::size_t count = 0;
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    if (!takes_focus(control_table[row])) {
      continue;
    }
    std::size_t at = count++;
    for (; at > 0 && control_table[rows[at - 1]].tab_index > control_table[row].tab_index; --at) {
      rows[at] = rows[at - 1];
    }
    rows[at] = row;
  }
  return rows;
}();

// Where Tab takes the focus from the control of `row`, or Shift+Tab with
// `backwards`: the next control of the tab order, and from the last one
// round to the first, as a window's Tab goes round (Text13 -> Text1, and
// back). From a control that takes no focus, the first of the order.
constexpr std::size_t next_focus(std::size_t row, bool backwards) {
  std::size_t at = 0;
  while (at < tab_order.size() && tab_order[at] != row) {
    ++at;
  }
  if (at == tab_order.size()) {
    return tab_order.front();
  }
  return tab_order[(at + (backwards ? tab_order.size() - 1 : 1)) % tab_order.size()];
}

// The row of the box that shows `field`.
constexpr std::size_t row_of(Field field) {
  std::size_t row = 0;
  while (row < control_table.size() && control_table[row].field != field) {
    ++row;
  }
  return row;
}

// The row of the button that Enter presses from any box, Command1.
inline constexpr std::size_t default_button_row = [] {
  std::size_t row = 0;
  while (row < control_table.size() && !control_table[row].default_button) {
    ++row;
  }
  return row;
}();

namespace table_checks {

constexpr std::size_t count_if(auto predicate) {
  std::size_t count = 0;
  for (const Control &control : control_table) {
    count += predicate(control) ? 1 : 0;
  }
  return count;
}

constexpr bool every_field_shown_once() {
  for (const Field field : all_fields) {
    if (count_if([field](const Control &c) { return c.field == field; }) != 1) {
      return false;
    }
  }
  return count_if([](const Control &c) { return c.field.has_value(); }) == field_count;
}

constexpr bool only_boxes_show_fields() {
  return count_if([](const Control &c) {
           return c.field.has_value() != (c.kind == ControlKind::Box);
         }) == 0;
}

constexpr bool tab_indices_unique() {
  for (const Control &control : control_table) {
    if (count_if([&](const Control &c) { return c.tab_index == control.tab_index; }) != 1) {
      return false;
    }
  }
  return true;
}

constexpr bool every_action_on_one_button() {
  for (const Action action : {Action::Calculate, Action::Clear, Action::Exit}) {
    if (count_if([action](const Control &c) {
          return c.kind == ControlKind::Button && c.action == action;
        }) != 1) {
      return false;
    }
  }
  return count_if([](const Control &c) {
           return (c.action != Action::None) != (c.kind == ControlKind::Button);
         }) == 0;
}

constexpr bool one_default_button() {
  return count_if([](const Control &c) { return c.default_button; }) == 1 &&
         count_if([](const Control &c) {
           return c.default_button && c.kind != ControlKind::Button;
         }) == 0;
}

constexpr bool one_heading_label() {
  return count_if([](const Control &c) { return c.heading; }) == 1 &&
         count_if([](const Control &c) { return c.heading && c.kind != ControlKind::Label; }) == 0;
}

constexpr bool every_box_named_for_screen_readers() {
  return count_if([](const Control &c) {
           return c.kind == ControlKind::Box && c.accessible_name.empty();
         }) == 0;
}

constexpr bool captions_only_on_labels_and_once_a_box() {
  for (const Field field : all_fields) {
    if (count_if([field](const Control &c) { return c.captions == field; }) > 1) {
      return false;
    }
  }
  return count_if([](const Control &c) {
           return c.captions.has_value() && c.kind != ControlKind::Label;
         }) == 0;
}

constexpr bool spoken_names_only_on_boxes_and_labels() {
  return count_if([](const Control &c) {
           return !c.accessible_name.empty() && c.kind == ControlKind::Button;
         }) == 0;
}

constexpr bool units_only_on_boxes() {
  return count_if([](const Control &c) { return !c.unit.empty() && c.kind != ControlKind::Box; }) ==
         0;
}

// Tab visits every control that takes the focus by rising tab index and
// goes round from the last to the first; Shift+Tab undoes each step.
constexpr bool tab_goes_round_by_tab_index() {
  std::size_t row = tab_order.front();
  for (std::size_t step = 0; step < tab_order.size(); ++step) {
    const std::size_t next = next_focus(row, false);
    const bool wraps = step + 1 == tab_order.size();
    if (!takes_focus(control_table[next]) || next_focus(next, true) != row ||
        (control_table[next].tab_index > control_table[row].tab_index) == wraps) {
      return false;
    }
    row = next;
  }
  return row == tab_order.front();
}

static_assert(every_field_shown_once(), "each sheet field is shown by exactly one box");
static_assert(only_boxes_show_fields(), "a box shows a field, a label or button none");
static_assert(tab_indices_unique(), "no two controls share a tab index");
static_assert(every_action_on_one_button(), "each action has one button, and only buttons act");
static_assert(one_default_button(), "exactly one button is pressed by Enter from the boxes");
static_assert(one_heading_label(), "exactly one label is the heading");
static_assert(every_box_named_for_screen_readers(), "every box has an accessible name");
static_assert(captions_only_on_labels_and_once_a_box(), "a caption is a label, one to a box");
static_assert(units_only_on_boxes(), "only a box has a unit");
static_assert(tab_goes_round_by_tab_index(), "Tab follows the tab indices and goes round");
static_assert(spoken_names_only_on_boxes_and_labels(), "a button is heard by its caption");
static_assert(default_button_row < control_table.size());

} // namespace table_checks

} // namespace tremvik
