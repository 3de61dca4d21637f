#pragma once

// The worked example every check types: line 1 = 4, 20, 5, 10, line 2 =
// 3, 15, 3, 7, price 1200, in the order Tab visits the boxes. What it gives
// is not written here: the checks have the core calculate it (the core's own
// tests hold the figures).

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "sheet/timber_sheet.h"

namespace tremvik::test {

inline constexpr std::array<std::pair<Field, std::string_view>, 9> worked_example{{
    {Field::Line1Factor1, "4"},
    {Field::Line1Factor2, "20"},
    {Field::Line1Factor3, "5"},
    {Field::Line1Factor4, "10"},
    {Field::Line2Factor1, "3"},
    {Field::Line2Factor2, "15"},
    {Field::Line2Factor3, "3"},
    {Field::Line2Factor4, "7"},
    {Field::UnitPrice, "1200"},
}};

// The sheet with the worked example typed in and calculated.
inline TimberSheet calculated_example() {
  TimberSheet sheet;
  for (const auto &[field, text] : worked_example) {
    sheet.replace(field, std::string(text));
  }
  // The example's figures fit a double: its calculation always finishes.
  if (!sheet.calculate().done()) {
    std::abort();
  }
  return sheet;
}

} // namespace tremvik::test
