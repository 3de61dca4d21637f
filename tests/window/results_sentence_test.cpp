// The sentence a screen reader speaks after Calculate or Clear: the four
// results by name, each figure with its unit, from whatever the sheet holds.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "sheet/timber_sheet.h"
#include "window/results_sentence.h"

namespace tremvik {
namespace {

// Each case gets a fresh sheet. The steps bring it to the state under test, and the sentence built
// from it is compared with heard in full, punctuation included.
struct SentenceCase {
  const char *what;
  std::function<void(TimberSheet &)> steps;
  std::string heard;
};

// GoogleTest finds this overload through the argument's namespace and prints the title for a case,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const SentenceCase &c, std::ostream *out) {
  *out << c.what;
}

// Types the inputs only, so the results stay as they were until the caller calculates. The
// expected figures follow from these numbers: 4 × 20 × 5 × 10 = 4000 gives 0.4000, 3 × 15 × 3 × 7
// = 945 gives 0.0945, and their sum 0.4945 × 1200 is 593.40.
void type_example(TimberSheet &sheet) {
  const std::pair<Field, const char *> entries[] = {
      {Field::Line1Factor1, "4"},  {Field::Line1Factor2, "20"}, {Field::Line1Factor3, "5"},
      {Field::Line1Factor4, "10"}, {Field::Line2Factor1, "3"},  {Field::Line2Factor2, "15"},
      {Field::Line2Factor3, "3"},  {Field::Line2Factor4, "7"},  {Field::UnitPrice, "1200"}};
  for (const auto &[field, text] : entries) {
    sheet.replace(field, text);
  }
}

class ResultsSentence : public testing::TestWithParam<SentenceCase> {};

TEST_P(ResultsSentence, NamesEachResultWithItsFigureAndUnit) {
  const SentenceCase &c = GetParam();
  TimberSheet sheet;
  // Some steps hold an EXPECT_TRUE of their own. It does not end the test, so a calculation that
  // fails is reported along with the sentence it led to.
  c.steps(sheet);
  EXPECT_EQ(results_sentence(sheet), c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, ResultsSentence,
    testing::Values(
        SentenceCase{"the two lines and a price, calculated",
                     [](TimberSheet &sheet) {
                       type_example(sheet);
                       EXPECT_TRUE(sheet.calculate().done());
                     },
                     "第1行 材积 0.4000 立方米，第2行 材积 0.0945 立方米，"
                     "材积合计 0.4945 立方米，金额 593.40"},
        SentenceCase{"an empty sheet, calculated",
                     [](TimberSheet &sheet) { EXPECT_TRUE(sheet.calculate().done()); },
                     "第1行 材积 0.0000 立方米，第2行 材积 0.0000 立方米，"
                     "材积合计 0.0000 立方米，金额 0.00"},
        SentenceCase{"cleared after a calculation: every result is empty",
                     [](TimberSheet &sheet) {
                       type_example(sheet);
                       EXPECT_TRUE(sheet.calculate().done());
                       // The sheet is cleared after it held figures, so the case shows that
                       // neither an old figure nor its unit stays in the sentence.
                       sheet.clear();
                     },
                     "第1行 材积 空，第2行 材积 空，材积合计 空，金额 空"},
        SentenceCase{"before any calculation the placeholders are no figures", [](TimberSheet &) {},
                     "第1行 材积 材积，第2行 材积 材积，材积合计 空，金额 空"},
        SentenceCase{"a negative figure typed into a volume keeps its unit",
                     [](TimberSheet &sheet) { sheet.replace(Field::Line1Volume, "-5"); },
                     "第1行 材积 -5.0000 立方米，第2行 材积 材积，材积合计 空，金额 空"},
        SentenceCase{"text typed into a result box is said as it is, without a unit",
                     [](TimberSheet &sheet) { sheet.replace(Field::TotalVolume, "12abc"); },
                     "第1行 材积 材积，第2行 材积 材积，材积合计 12abc，金额 空"}));

} // namespace
} // namespace tremvik
