// The order Tab visits the controls in, worked out from the table's tab
// indices once for every face.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "window/control_table.h"

namespace tremvik {
namespace {

TEST(TabOrder, DataEntryThenPriceThenButtonsThenResults) {
  std::vector<std::string_view> visited;
  for (const std::size_t row : tab_order) {
    visited.push_back(control_table[row].name);
  }
  EXPECT_EQ(visited,
            (std::vector<std::string_view>{"Text1", "Text2", "Text3", "Text5", "Text4", "Text7",
                                           "Text8", "Text9", "Text12", "Command1", "Command3",
                                           "Command5", "Text6", "Text10", "Text11", "Text13"}));
}

} // namespace
} // namespace tremvik
