// The keys that could break a result box's fixed decimal form, played on a
// text with the caret (and maybe a selection) at a given place.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sheet/number_text.h"
#include "window/result_box_editing.h"

namespace tremvik {
namespace {

struct KeyCase {
  const char *what;
  std::string text;
  std::optional<int> decimals; // nothing: not a result box
  std::size_t caret;
  std::size_t selection_length;
  EditKey key;
  std::optional<std::size_t> caret_moves_to; // nothing: the key edits as usual
};

void PrintTo(const KeyCase &c, std::ostream *out) {
  *out << c.what;
}

class StepOverPoint : public testing::TestWithParam<KeyCase> {};

TEST_P(StepOverPoint, MovesTheCaretOrLetsTheKeyEdit) {
  const KeyCase &c = GetParam();
  EXPECT_EQ(step_over_point(c.text, c.decimals, c.caret, c.selection_length, c.key),
            c.caret_moves_to);
}

using enum EditKey;
constexpr std::optional<std::size_t> edits = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    ResultBoxes, StepOverPoint,
    testing::Values(
        // Backspace
        KeyCase{"Backspace just after the point steps over it", "593.40", 2, 4, 0, Backspace, 3},
        KeyCase{"Backspace at the end deletes a decimal", "593.40", 2, 6, 0, Backspace, edits},
        KeyCase{"Backspace before the point deletes a digit", "593.40", 2, 3, 0, Backspace, edits},
        KeyCase{"Backspace at the start does what it always does", "593.40", 2, 0, 0, Backspace,
                edits},
        KeyCase{"Backspace after the point of a volume", "5.0000", 4, 2, 0, Backspace, 1},
        KeyCase{"Backspace after the point of a negative figure", "-0.50", 2, 3, 0, Backspace, 2},
        // Delete
        KeyCase{"Delete just before the point steps over it", "593.40", 2, 3, 0, Delete, 4},
        KeyCase{"Delete after the point deletes a decimal", "593.40", 2, 4, 0, Delete, edits},
        KeyCase{"Delete at the start deletes a digit", "593.40", 2, 0, 0, Delete, edits},
        KeyCase{"Delete at the end does what it always does", "593.40", 2, 6, 0, Delete, edits},
        // The point key
        KeyCase{"a point typed just before the point steps over it", "12.00", 2, 2, 0, Point, 3},
        KeyCase{"a point typed at the start is typed", "12.00", 2, 0, 0, Point, edits},
        KeyCase{"a point typed among the decimals is typed", "12.00", 2, 4, 0, Point, edits},
        KeyCase{"a point typed at the end is typed", "12.00", 2, 5, 0, Point, edits},
        // A selection is replaced or deleted as usual, the point with it.
        KeyCase{"Backspace over a selection", "593.40", 2, 4, 2, Backspace, edits},
        KeyCase{"Delete over a selection holding the point", "593.40", 2, 3, 1, Delete, edits},
        KeyCase{"a point over a selection", "12.00", 2, 2, 3, Point, edits},
        // Texts not in fixed form, and boxes that are no result box.
        KeyCase{"too few decimals for the box", "593.4", 2, 4, 0, Backspace, edits},
        KeyCase{"four decimals in a box of two", "5.0000", 2, 2, 0, Backspace, edits},
        KeyCase{"the placeholder", "材积", 4, 0, 0, Delete, edits},
        KeyCase{"a lone point", ".", 4, 1, 0, Backspace, edits},
        KeyCase{"the empty text", "", 2, 0, 0, Point, edits},
        KeyCase{"two points", "1.2.00", 2, 2, 0, Backspace, edits},
        KeyCase{"no integer digit", ".50", 2, 1, 0, Backspace, edits},
        KeyCase{"a factor box keeps every key", "593.40", std::nullopt, 4, 0, Backspace, edits}));

// The sequence a user meets in the amount box: each Backspace is answered
// by the rule or by an edit and the box's reaction.
TEST(StepOverPoint, BackspaceFromTheEndOfAnAmountNeverMultipliesIt) {
  std::string text = "593.40";
  std::size_t caret = text.size();
  std::vector<std::string> seen;
  for (int press = 0; press < 7; ++press) {
    if (const auto moved = step_over_point(text, 2, caret, 0, Backspace)) {
      caret = *moved;
    } else if (caret > 0) {
      text.erase(--caret, 1);
      text = reformat_fixed(text, 2); // the box's reaction
      caret = caret_after_rewrite(caret, text.size());
    }
    seen.push_back(text + "@" + std::to_string(caret));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"593.40@5", "593.00@4", "593.00@3", "59.00@2", "5.00@1",
                                            "0.00@0", "0.00@0"}));
}

TEST(CaretAfterRewrite, StaysInPlaceWithinTheNewText) {
  EXPECT_EQ(caret_after_rewrite(1, 4), 1U); // «5|» -> «5|.00»
  EXPECT_EQ(caret_after_rewrite(6, 5), 5U); // «12.000|» -> «12.00|»
  EXPECT_EQ(caret_after_rewrite(0, 0), 0U);
}

} // namespace
} // namespace tremvik
