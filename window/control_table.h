#pragma once

// Every control of the window, one row each, row by row from the top as the
// window shows them. Positions and sizes are in twips from the top-left corner
// of the client area. Texts are UTF-8.

#include <array>
#include <string_view>

namespace tremvik {

enum class ControlKind { Label, Box, Button };

// Pixel sizes of the Song face, for points at 96 dots per inch; Default is the
// window's own font.
enum class FontSize { Default = 0, Pt12 = 16, Pt15_75 = 21, Pt21_75 = 29 };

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
  FontSize font;
  // Labels carry one too, but never take the focus.
  int tab_index;
  // What a screen reader says for a box; labels and buttons say their text.
  std::string_view accessible_name = {};
};

inline constexpr int window_width_twips = 7770;
inline constexpr int window_height_twips = 3735;

inline constexpr std::string_view usage_text =
    "使用说明：         "
    "检尺时记录长（米），宽和厚（厘米）以及件数，在四个框中随便输入即可得到材积，"
    "可同时计算两种规格的锯材材积及金额。";

namespace rows {
using enum ControlKind;
using enum FontSize;

// clang-format off
inline constexpr std::array<Control, 25> control_table{{
//  kind    name        left  top   width height text        font     tab  accessible name
  {Label,  "Label9",   6360,  120, 1335, 3495, usage_text,  Default,  24},
  {Label,  "Label1",   2400,  240, 3495,  495, "Tremvik",   Pt21_75,   1},
  {Label,  "Label2",    120,  840,  375,  495, "1",         Pt12,      0},
  {Box,    "Text1",     360,  840,  800,  360, "",          Pt12,      2, "第1行 因子1"},
  {Box,    "Text2",    1320,  840,  800,  360, "",          Pt12,      3, "第1行 因子2"},
  {Box,    "Text3",    2280,  840,  800,  360, "",          Pt12,      4, "第1行 因子3"},
  {Box,    "Text5",    3240,  840,  800,  360, "",          Pt12,      5, "第1行 因子4"},
  {Box,    "Text6",    4200,  840, 1500,  360, "",          Pt12,     15, "第1行 材积"},
  {Label,  "Label4",   5760,  960,  735,  345, "立方米",    Default,  17},
  {Label,  "Label3",    120, 1440,  255,  495, "2",         Pt12,     14},
  {Box,    "Text4",     360, 1440,  800,  360, "",          Pt12,      6, "第2行 因子1"},
  {Box,    "Text7",    1320, 1440,  800,  360, "",          Pt12,      7, "第2行 因子2"},
  {Box,    "Text8",    2280, 1440,  800,  360, "",          Pt12,      8, "第2行 因子3"},
  {Box,    "Text9",    3240, 1440,  800,  360, "",          Pt12,      9, "第2行 因子4"},
  {Box,    "Text10",   4200, 1440, 1500,  360, "",          Pt12,     16, "第2行 材积"},
  {Label,  "Label5",   5760, 1440,  615,  345, "立方米",    Default,  18},
  {Label,  "Label6",    480, 1920,  975,  375, "材积合计",  Default,  21},
  {Label,  "Label7",   2760, 1920,  975,  375, "锯材单价",  Default,  22},
  {Label,  "Label8",   4560, 1920,  855,  375, "金   额",   Default,  23},
  {Box,    "Text11",    360, 2160, 1500,  435, "",          Pt15_75,  19, "材积合计"},
  {Box,    "Text12",   2280, 2160, 1500,  435, "",          Pt15_75,  10, "锯材单价"},
  {Box,    "Text13",   4200, 2160, 1500,  435, "",          Pt15_75,  20, "金额"},
  {Button, "Command1",  360, 3000, 1600,  430, "材积计算",  Pt15_75,  11},
  {Button, "Command3", 2280, 3000, 1600,  430, "清 除",     Pt15_75,  12},
  {Button, "Command5", 4200, 3000, 1600,  430, "退出",      Pt15_75,  13},
}};
// clang-format on
} // namespace rows

using rows::control_table;

} // namespace tremvik
