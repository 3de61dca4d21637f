#pragma once

// The worked example every end-to-end check types: line 1 = 4, 20, 5, 10,
// line 2 = 3, 15, 3, 7, price 1200, in the order Tab visits the boxes. What
// it gives is not written here: the facts tool has the core calculate it.

#include <array>
#include <string_view>
#include <utility>

#include "sheet/timber_sheet.h"

namespace tremvik::test {

inline constexpr std::array<std::pair<Field, std::string_view>, 9> worked_example{{
    {Field::Text1, "4"},
    {Field::Text2, "20"},
    {Field::Text3, "5"},
    {Field::Text5, "10"},
    {Field::Text4, "3"},
    {Field::Text7, "15"},
    {Field::Text8, "3"},
    {Field::Text9, "7"},
    {Field::Text12, "1200"},
}};

} // namespace tremvik::test
