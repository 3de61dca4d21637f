// What each button's action does to the sheet and tells the user, whichever
// face shows the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/timber_sheet.h"
#include "window/window_actions.h"

namespace tremvik {
namespace {

// Notes what the window would have shown or said.
class SeenFace final : public WindowFace {
public:
  void report_overflow() override { seen.push_back("overflow message"); }
  void announce(const std::string &sentence) override { seen.push_back("heard: " + sentence); }
  void close_window() override { seen.push_back("closed"); }

  // Calls in the order they came. Tests that compare the whole vector also fail on an extra or
  // repeated call.
  std::vector<std::string> seen;
};

// Enters two lines of factors and the price through replace, the call Form2 makes when the user
// edits a box.
void type_example(TimberSheet &sheet) {
  const std::pair<Field, const char *> typed[] = {
      {Field::Text1, "4"},  {Field::Text2, "20"}, {Field::Text3, "5"},
      {Field::Text5, "10"}, {Field::Text4, "3"},  {Field::Text7, "15"},
      {Field::Text8, "3"},  {Field::Text9, "7"},  {Field::Text12, "1200"}};
  for (const auto &[field, text] : typed) {
    sheet.replace(field, text);
  }
}

TEST(WindowActions, CalculateFillsTheResultsAndTheyAreHeard) {
  TimberSheet sheet;
  SeenFace face;
  type_example(sheet);
  run_action(Action::Calculate, sheet, face);
  // Line one is 4 × 0.20 × 0.05 × 10 = 0.4000 and line two 3 × 0.15 × 0.03 × 7 = 0.0945. Their
  // sum, 0.4945, times 1200 is 593.40.
  EXPECT_EQ(sheet.text(Field::Text13), "593.40");
  EXPECT_EQ(face.seen,
            (std::vector<std::string>{"heard: 第1行 材积 0.4000 立方米，第2行 材积 0.0945 立方米，"
                                      "材积合计 0.4945 立方米，金额 593.40"}));
}

TEST(WindowActions, AnOverflowIsShownOnceAndNothingElseIsSaid) {
  TimberSheet sheet;
  SeenFace face;
  type_example(sheet);
  // Beyond the largest double, about 1.8e308.
  sheet.replace(Field::Text1, "1e400");
  run_action(Action::Calculate, sheet, face);
  EXPECT_EQ(face.seen, std::vector<std::string>{"overflow message"});
  // The input must survive the failure, so that the user can correct the one number and calculate
  // again.
  EXPECT_EQ(sheet.text(Field::Text1), "1e400");
  EXPECT_EQ(sheet.text(Field::Text12), "1200");
}

TEST(WindowActions, ClearEmptiesTheSheetAndTheEmptyResultsAreHeard) {
  TimberSheet sheet;
  SeenFace face;
  type_example(sheet);
  // Calculating first gives Clear real results to remove, and puts its own sentence at seen[0].
  run_action(Action::Calculate, sheet, face);
  run_action(Action::Clear, sheet, face);
  // Covers the result boxes too: Text6 starts out as "材积" but is empty after Clear, so clearing
  // does not restore a new sheet.
  for (const Field field : all_fields) {
    EXPECT_EQ(sheet.text(field), "") << field_name(field);
  }
  // ASSERT stops the test here if a sentence is missing; otherwise seen[1] would read past the
  // end.
  ASSERT_EQ(face.seen.size(), 2U);
  EXPECT_EQ(face.seen[1], "heard: 第1行 材积 空，第2行 材积 空，材积合计 空，金额 空");
}

TEST(WindowActions, ExitClosesTheWindowAndLeavesTheSheetAlone) {
  TimberSheet sheet;
  SeenFace face;
  type_example(sheet);
  run_action(Action::Exit, sheet, face);
  EXPECT_EQ(face.seen, std::vector<std::string>{"closed"});
  // The placeholder is still there, so leaving has neither calculated nor cleared.
  EXPECT_EQ(sheet.text(Field::Text6), "材积");
  EXPECT_EQ(sheet.text(Field::Text1), "4");
}

} // namespace
} // namespace tremvik
