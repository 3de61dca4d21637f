/*
 * Checks TimberSheet from the outside: tests put texts into fields, calculate, and compare the
 * displayed texts and the recorded sequence of changes. The Sheet fixture supplies the sheet, the
 * change record and the filling helpers, and two parameterized fixtures derived from it run tables
 * of cases. The expected figures follow one rule: a line's volume is the product of its four
 * factors divided by 10000 and rounded to 4 decimals, the total adds the two displayed volumes,
 * and the amount is the displayed total times the price, rounded to 2 decimals. The overflow cases
 * stop that chain at each of its four steps in turn and check what is left on the sheet.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sheet/timber_sheet.h"
#include "tests/facts/worked_example.h"

namespace tremvik {
namespace {

using Change = std::pair<Field, std::string>;

// A sheet whose every change is recorded, in order.
class Sheet : public testing::Test {
protected:
  // The listener holds this fixture's address and appends to its record. GoogleTest builds a new
  // fixture for each test, so no text or recorded change passes from one test to the next.
  Sheet() {
    sheet.set_change_listener(
        [this](Field f, const std::string &t) { changes.emplace_back(f, t); });
  }

  // Only the listed fields are replaced; the others keep what they hold, so a second fill can
  // alter one part of an already filled sheet.
  void fill(std::vector<Change> texts) {
    for (auto &[field, text] : texts) {
      sheet.replace(field, std::move(text));
    }
    // Filling itself reports changes. They are dropped here so that a test's record begins with
    // what it does next.
    changes.clear();
  }

  void fill_example() {
    std::vector<Change> typed;
    for (const auto &[field, text] : test::worked_example) {
      typed.emplace_back(field, text);
    }
    fill(std::move(typed));
  }

  // The order is that of the calculation steps, so in an overflow case the empty strings start at
  // the step that failed.
  std::vector<std::string> results() const {
    return {sheet.text(Field::Line1Volume), sheet.text(Field::Line2Volume),
            sheet.text(Field::TotalVolume), sheet.text(Field::Amount)};
  }

  TimberSheet sheet;
  std::vector<Change> changes;
};

TEST_F(Sheet, StartsWithVolumePlaceholders) {
  for (const Field field : all_fields) {
    const bool volume = field == Field::Line1Volume || field == Field::Line2Volume;
    // The field's name is added to the message because the loop would otherwise not tell which
    // field failed.
    EXPECT_EQ(sheet.text(field), volume ? "材积" : "") << field_name(field);
  }
}

// The lines give 4000 / 10000 = 0.4000 and 945 / 10000 = 0.0945. Their sum 0.4945 times 1200 is
// 593.40.
TEST_F(Sheet, CalculatesTheExample) {
  fill_example();
  ASSERT_TRUE(sheet.calculate().done());
  EXPECT_EQ(results(), (std::vector<std::string>{"0.4000", "0.0945", "0.4945", "593.40"}));
}

TEST_F(Sheet, CalculateTellsEveryChangeInOrder) {
  fill_example();
  ASSERT_TRUE(sheet.calculate().done());
  // Each result once, in its final text.
  const std::vector<Change> expected{{Field::Line1Volume, "0.4000"},
                                     {Field::Line2Volume, "0.0945"},
                                     {Field::TotalVolume, "0.4945"},
                                     {Field::Amount, "593.40"}};
  EXPECT_EQ(changes, expected);
  changes.clear();
  // Again: every figure is the same, so nothing changes at all.
  ASSERT_TRUE(sheet.calculate().done());
  EXPECT_EQ(changes, std::vector<Change>{});
  // One figure changes: only its field and those computed from it.
  sheet.replace(Field::UnitPrice, "1000");
  // Drops the record of the price replacement itself, leaving only what the calculation reports.
  changes.clear();
  ASSERT_TRUE(sheet.calculate().done());
  // 0.4945 times 1000 is 494.50. The volumes and the total come out with the same text as before,
  // so they are not reported.
  EXPECT_EQ(changes, (std::vector<Change>{{Field::Amount, "494.50"}}));
}

// The products are still 10 * 5 * 4 * 20 = 4000 and 7 * 3 * 15 * 3 = 945. The price also carries a
// unit after its digits and must count as 1200.
TEST_F(Sheet, FactorsMayComeInAnyOrder) {
  fill({{Field::Line1Factor1, "10"},
        {Field::Line1Factor2, "5"},
        {Field::Line1Factor3, "4"},
        {Field::Line1Factor4, "20"},
        {Field::Line2Factor1, "7"},
        {Field::Line2Factor2, "3"},
        {Field::Line2Factor3, "15"},
        {Field::Line2Factor4, "3"},
        {Field::UnitPrice, "1200元"}});
  ASSERT_TRUE(sheet.calculate().done());
  EXPECT_EQ(results(), (std::vector<std::string>{"0.4000", "0.0945", "0.4945", "593.40"}));
}

// Empty factors and an empty price count as zero, not as an error, and the calculated zeros take
// the place of the volume placeholders.
TEST_F(Sheet, EmptySheetCalculatesZeros) {
  ASSERT_TRUE(sheet.calculate().done());
  EXPECT_EQ(results(), (std::vector<std::string>{"0.0000", "0.0000", "0.0000", "0.00"}));
}

// One row of the calculation table: four factors for each line, the price, and the expected texts
// in the order of results().
struct Lines {
  std::string name;
  std::vector<std::string> line1, line2;
  std::string price;
  std::vector<std::string> results;
};

// GoogleTest finds this overload through the type's namespace and prints the name instead of the
// object's raw bytes.
void PrintTo(const Lines &p, std::ostream *os) {
  *os << p.name;
}

// The double nearest to 1e296 is not exactly a one followed by zeros, so this text also requires
// the display to fill up with zeros after its significant digits.
const std::string e296 = "1" + std::string(296, '0') + ".0000";

// WithParamInterface is used because Sheet already derives from testing::Test; TestWithParam would
// bring in that base a second time.
class SheetCalculation : public Sheet, public testing::WithParamInterface<Lines> {};

TEST_P(SheetCalculation, GivesTheDisplayedFigures) {
  const Lines &p = GetParam();
  const Field line1[] = {Field::Line1Factor1, Field::Line1Factor2, Field::Line1Factor3,
                         Field::Line1Factor4};
  const Field line2[] = {Field::Line2Factor1, Field::Line2Factor2, Field::Line2Factor3,
                         Field::Line2Factor4};
  // The vectors are indexed without a check, so each row of the table must give exactly four
  // factors per line, with empty strings for unused ones.
  for (std::size_t i = 0; i < 4; ++i) {
    sheet.replace(line1[i], p.line1[i]);
    sheet.replace(line2[i], p.line2[i]);
  }
  sheet.replace(Field::UnitPrice, p.price);
  ASSERT_TRUE(sheet.calculate().done());
  EXPECT_EQ(results(), p.results);
}

INSTANTIATE_TEST_SUITE_P(Rounding, SheetCalculation,
                         testing::Values(
                             // the total is summed from the displayed, rounded volumes
                             Lines{"CarryStartsFromDisplayedVolumes",
                                   {"1", "1", "1", "0.4"},
                                   {"1", "1", "1", "0.4"},
                                   "1200",
                                   {"0.0000", "0.0000", "0.0000", "0.00"}},
                             Lines{"HalfRoundsAwayFromZero",
                                   {"1", "1", "1", "12.5"},
                                   {"1", "1", "1", "1.5"},
                                   "1",
                                   {"0.0013", "0.0002", "0.0015", "0.00"}},
                             Lines{"AmountFromDisplayedTotal",
                                   {"1", "1", "1", "0.6"},
                                   {"1", "1", "1", "0.6"},
                                   "10000",
                                   {"0.0001", "0.0001", "0.0002", "2.00"}},
                             Lines{"PriceThatIsNoNumber",
                                   {"4", "20", "5", "10"},
                                   {"", "", "", ""},
                                   "abc",
                                   {"0.4000", "0.0000", "0.4000", "0.00"}},
                             Lines{"NegativeAndFullWidth",
                                   {"-4", "２０", "5", "10"},
                                   {"3", "15", "3", "7"},
                                   "100",
                                   {"-0.4000", "0.0945", "-0.3055", "-30.55"}},
                             // the product passes beyond the double range on its way to 1e296
                             Lines{"WideIntermediateProduct",
                                   {"1e200", "1e200", "1e-100", "1"},
                                   {"", "", "", ""},
                                   "0",
                                   {e296, "0.0000", e296, "0.00"}},
                             // a step too small for a double is zero, not an error
                             Lines{"Underflow",
                                   {"1e-200", "1e-200", "1e-100", "1"},
                                   {"", "", "", ""},
                                   "5",
                                   {"0.0000", "0.0000", "0.0000", "0.00"}}),
                         [](const auto &info) { return info.param.name; });

// A number put into a result field is reported twice, first as given and then with the field's
// decimals. Text that is not wholly a number, such as 12abc, stays as it is, and input fields are
// never reformatted here.
TEST_F(Sheet, ResultFieldsReformatAsTheyChange) {
  sheet.replace(Field::Line1Volume, "5");
  sheet.replace(Field::Amount, "3");
  sheet.replace(Field::TotalVolume, "12abc");
  sheet.replace(Field::Line1Factor1, "5");
  sheet.replace(Field::UnitPrice, "3");
  const std::vector<Change> expected{{Field::Line1Volume, "5"},     {Field::Line1Volume, "5.0000"},
                                     {Field::Amount, "3"},          {Field::Amount, "3.00"},
                                     {Field::TotalVolume, "12abc"}, {Field::Line1Factor1, "5"},
                                     {Field::UnitPrice, "3"}};
  EXPECT_EQ(changes, expected);
}

// Both texts equal what a fresh sheet already holds, a placeholder and an empty factor, so the
// listener must stay silent.
TEST_F(Sheet, IdenticalTextChangesNothing) {
  sheet.replace(Field::Line1Volume, "材积");
  sheet.replace(Field::Line1Factor1, "");
  EXPECT_TRUE(changes.empty());
}

TEST_F(Sheet, ReactionRunsInsideTheReplacement) {
  // A listener that reads the sheet sees each state as it happens.
  std::vector<std::string> seen;
  // Each entry pairs the text passed to the listener with the text read back from the sheet. Equal
  // halves show that the field is already updated when the listener is called.
  sheet.set_change_listener(
      [&](Field f, const std::string &t) { seen.push_back(t + "|" + sheet.text(f)); });
  sheet.replace(Field::Line2Volume, "0.00015");
  EXPECT_EQ(seen, (std::vector<std::string>{"0.00015|0.00015", "0.0002|0.0002"}));
  EXPECT_EQ(sheet.text(Field::Line2Volume), "0.0002");
}

// After the example is calculated no field is empty, so clearing must report each one once, in the
// order of all_fields.
TEST_F(Sheet, ClearEmptiesEveryFieldInNameOrder) {
  fill_example();
  ASSERT_TRUE(sheet.calculate().done());
  changes.clear();
  sheet.clear();
  std::vector<Change> expected;
  for (const Field field : all_fields) {
    expected.emplace_back(field, "");
  }
  EXPECT_EQ(changes, expected);
  // The volume fields end up empty as well; clearing does not bring their placeholders back.
  for (const Field field : all_fields) {
    EXPECT_EQ(sheet.text(field), "");
  }
  ASSERT_TRUE(sheet.calculate().done());
  EXPECT_EQ(results(), (std::vector<std::string>{"0.0000", "0.0000", "0.0000", "0.00"}));
}

// The other fields are empty from the start, and emptying an empty field is not a change.
TEST_F(Sheet, ClearOfAFreshSheetEmptiesOnlyThePlaceholders) {
  sheet.clear();
  EXPECT_EQ(changes, (std::vector<Change>{{Field::Line1Volume, ""}, {Field::Line2Volume, ""}}));
}

// The inputs are laid over the worked example, so a case lists only the fields it alters.
struct Overflow {
  std::string name;
  std::vector<Change> inputs;
  Field overflowed;                 // the result its failing step was to write
  std::vector<std::string> results; // after the failed calculation
};

void PrintTo(const Overflow &p, std::ostream *os) {
  *os << p.name;
}

class SheetOverflow : public Sheet, public testing::WithParamInterface<Overflow> {};

// A good calculation first, so every result field holds a figure that must
// not survive beside the new ones.
TEST_P(SheetOverflow, EmptiesTheFailingAndLaterStepsAndKeepsTheInput) {
  fill_example();
  ASSERT_TRUE(sheet.calculate().done());
  fill(GetParam().inputs);
  std::vector<std::string> inputs_before;
  for (const Field field : all_fields) {
    // A field without result decimals is an input. The test is for an absent value, not for a
    // count of zero.
    if (!result_decimals(field)) {
      inputs_before.push_back(sheet.text(field));
    }
  }

  // The outcome names the result whose step failed; earlier results keep their new figures, and
  // that one and the later ones are emptied.
  EXPECT_EQ(sheet.calculate().overflowed, GetParam().overflowed);

  EXPECT_EQ(results(), GetParam().results);
  std::vector<std::string> inputs_after;
  for (const Field field : all_fields) {
    if (!result_decimals(field)) {
      inputs_after.push_back(sheet.text(field));
    }
  }
  EXPECT_EQ(inputs_after, inputs_before);
}

const std::string e308 = "1" + std::string(308, '0') + ".0000";

// For the total, 1e308 * 10000 / 10000 is 1e308 in each line, which fits, but their sum 2e308
// exceeds the largest double, about 1.797e308. For the amount, 1100 * 100 / 10000 gives 11.0000,
// the total is 11.0945, and times 1e308 that is beyond the range. In the last case the volume
// itself fits, but rounded to 15 digits it reads 1.79769313486232e308, just above the largest
// double.
INSTANTIATE_TEST_SUITE_P(
    AtEachStep, SheetOverflow,
    testing::Values(Overflow{"FactorBeyondRange",
                             {{Field::Line1Factor1, "1e400"}},
                             Field::Line1Volume,
                             {"", "", "", ""}},
                    Overflow{"LineTwoProduct",
                             {{Field::Line2Factor1, "1e200"},
                              {Field::Line2Factor2, "1e200"},
                              {Field::Line2Factor3, "1"},
                              {Field::Line2Factor4, "1"}},
                             Field::Line2Volume,
                             {"0.4000", "", "", ""}},
                    Overflow{"TotalOfTwoHugeVolumes",
                             {{Field::Line1Factor1, "1e308"},
                              {Field::Line1Factor2, "10000"},
                              {Field::Line1Factor3, "1"},
                              {Field::Line1Factor4, "1"},
                              {Field::Line2Factor1, "1e308"},
                              {Field::Line2Factor2, "10000"},
                              {Field::Line2Factor3, "1"},
                              {Field::Line2Factor4, "1"}},
                             Field::TotalVolume,
                             {e308, e308, "", ""}},
                    Overflow{"AmountOfAHugePrice",
                             {{Field::Line1Factor1, "1100"},
                              {Field::Line1Factor2, "100"},
                              {Field::Line1Factor3, "1"},
                              {Field::Line1Factor4, "1"},
                              {Field::UnitPrice, "1e308"}},
                             Field::Amount,
                             {"11.0000", "0.0945", "11.0945", ""}},
                    Overflow{"PriceBeyondRange",
                             {{Field::UnitPrice, "-9e999"}},
                             Field::Amount,
                             {"0.4000", "0.0945", "0.4945", ""}},
                    // the largest double: its 15-digit figure would not read back
                    Overflow{"VolumeAtTheLargestDouble",
                             {{Field::Line1Factor1, "1.7976931348623157e308"},
                              {Field::Line1Factor2, "10000"},
                              {Field::Line1Factor3, "1"},
                              {Field::Line1Factor4, "1"}},
                             Field::Line1Volume,
                             {"", "", "", ""}}),
    [](const auto &info) { return info.param.name; });

// The overflow test relies on this split to tell inputs from results: volumes and total have 4
// decimals, the amount 2, and inputs none.
TEST(Fields, ResultsKeepTheirDecimals) {
  EXPECT_EQ(result_decimals(Field::Line2Volume), 4);
  EXPECT_EQ(result_decimals(Field::Line1Factor4), std::nullopt);
  EXPECT_EQ(result_decimals(Field::Line1Volume), 4);
  EXPECT_EQ(result_decimals(Field::TotalVolume), 4);
  EXPECT_EQ(result_decimals(Field::Amount), 2);
  EXPECT_EQ(result_decimals(Field::UnitPrice), std::nullopt);
}

} // namespace
} // namespace tremvik
