// The form's behaviour with a face of plain data: every scenario of the
// shared table, and what the form asks of its face beyond what a user sees
// (echoes, notifications, when a description goes back).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/fake_face.h"
#include "tests/window/scenarios/scenario.h"
#include "window/control_table.h"

namespace tremvik::test {
namespace {

class FormScenario : public testing::TestWithParam<scenario::Scenario> {};

TEST_P(FormScenario, ShowsWhatTheScenarioSays) {
  FakeFace face;
  const std::vector<std::string> differences = scenario::play(GetParam(), face);
  EXPECT_TRUE(differences.empty()) << scenario::report(differences);
  // The form's memory of each box, by which it tells its own writes from
  // the user's edits, is what the box shows.
  for (std::size_t row = 0; row < control_table.size() && !face.closed(); ++row) {
    EXPECT_EQ(face.text(row), face.form().text(row)) << control_table[row].name;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FormScenario, testing::ValuesIn(scenario::scenarios()),
                         [](const testing::TestParamInfo<scenario::Scenario> &info) {
                           return scenario::test_name(info.param, info.index);
                         });

constexpr std::string_view example_keys =
    "4 <tab> 20 <tab> 5 <tab> 10 <tab> 3 <tab> 15 <tab> 3 <tab> 7 <tab> 1200 <enter>";

void play(std::string keys, FakeFace &face, int messages = 0, bool closed = false) {
  const std::vector<std::string> differences = scenario::play(
      {.title = "", .keys = std::move(keys), .messages = messages, .closed = closed}, face);
  ASSERT_TRUE(differences.empty()) << scenario::report(differences);
}

// The fake face reports the form's own writes back as edits, as Win32's
// EN_CHANGE does: each is shown once and goes no further.
TEST(Form, ItsOwnWritesComeBackAsEchoesAndGoNoFurther) {
  FakeFace face;
  play("@Text13 3", face);
  ASSERT_EQ(face.shown.size(), 1U);
  EXPECT_EQ(face.shown[0], (std::pair<std::size_t, std::string>{row_of(Field::Amount), "3.00"}));
  face.shown.clear();
  play("@Text1 " + std::string(example_keys), face);
  // Calculate hands each result box its final text, once.
  std::vector<std::string> results;
  for (const auto &[row, text] : face.shown) {
    results.push_back(std::string(control_table[row].name) + "=" + text);
  }
  EXPECT_EQ(results, (std::vector<std::string>{"Text6=0.4000", "Text10=0.0945", "Text11=0.4945",
                                               "Text13=593.40"}));
  // The same figures again: no box is written.
  face.shown.clear();
  face.press(scenario::Key::Enter);
  EXPECT_TRUE(face.shown.empty());
}

TEST(Form, WithNotificationsTheDescriptionChangesQuietly) {
  FakeFace face(true);
  play(std::string(example_keys), face);
  ASSERT_EQ(face.notified.size(), 1U);
  EXPECT_EQ(face.notified[0].first, row_of(Field::UnitPrice));
  ASSERT_FALSE(face.described.empty());
  EXPECT_EQ(face.described.back().text, face.notified[0].second);
  EXPECT_FALSE(face.described.back().readers_told);
}

TEST(Form, WithoutNotificationsReadersAreToldOfTheDescriptionEachTime) {
  FakeFace face;
  play(std::string(example_keys) + " <enter>", face);
  ASSERT_EQ(face.described.size(), 2U);
  for (const FakeFace::Told &told : face.described) {
    EXPECT_EQ(told.row, row_of(Field::UnitPrice));
    EXPECT_TRUE(told.readers_told) << "the same results again are news all the same";
  }
  EXPECT_EQ(face.described[0].text, face.described[1].text);
}

// The description goes back only from the event loop, after the toolkit has
// told of the new focus, and only if the focus has not come back meanwhile.
TEST(Form, TheDescriptionGoesBackOnlyOnceTheFocusHasMovedOn) {
  FakeFace face;
  play(std::string(example_keys), face);
  const std::size_t text12 = row_of(Field::UnitPrice);
  const std::size_t described = face.described.size();
  face.form().focus_moved(default_button_row);
  face.form().focus_moved(text12);
  EXPECT_EQ(face.described.size(), described) << "nothing before the event loop has run";
  play("", face); // runs what was queued
  face.focus(text12);
  EXPECT_EQ(face.described.size(), described) << "the focus came back: it keeps the results";
  face.focus(default_button_row);
  ASSERT_EQ(face.described.size(), described + 1);
  EXPECT_EQ(face.described.back().row, text12);
  EXPECT_EQ(face.described.back().text, control_table[text12].accessible_description);
  EXPECT_TRUE(face.described.back().readers_told);
}

// The box that holds the results gets its own description back before the
// message, and a reader on it is not told: it would speak it over the
// message.
TEST(Form, AnOverflowGivesTheHolderItsOwnDescriptionQuietly) {
  FakeFace face;
  play(std::string(example_keys) + " <all> 1e400 <enter>", face, 1);
  ASSERT_EQ(face.described.size(), 2U);
  const FakeFace::Told &back = face.described.back();
  EXPECT_EQ(back.row, row_of(Field::UnitPrice));
  EXPECT_EQ(back.text, control_table[back.row].accessible_description);
  EXPECT_FALSE(back.readers_told);
}

TEST(Form, AnOverflowIsShownOnceAndNothingIsAnnounced) {
  FakeFace face;
  play("1e400 <tab> 20 <enter>", face, 1);
  EXPECT_EQ(face.messages(), 1);
  EXPECT_TRUE(face.described.empty());
  EXPECT_EQ(face.text(row_of(Field::Line1Factor1)), "1e400");
}

// The usage is heard as the window opens; once the window has been left, a
// reader coming back hears the window's name and the control without it.
TEST(Form, TheWindowLosesItsDescriptionOnceItIsFirstLeft) {
  FakeFace face;
  EXPECT_TRUE(face.window_described.empty()) << "the face gives the window its usage text";
  face.form().window_left();
  face.form().window_left();
  EXPECT_EQ(face.window_described, std::vector<std::string>{""});
}

// Exit and the window's frame end the program the same way: the window
// closes at once, nothing is calculated, shown or told on the way.
struct Ending {
  const char *name;
  void (*end)(FakeFace &face);
};

class FormEnding : public testing::TestWithParam<Ending> {};

TEST_P(FormEnding, ClosesAndLeavesTheSheetAlone) {
  FakeFace face;
  play("4 @Text13 3", face);
  face.shown.clear();
  face.described.clear();
  GetParam().end(face);
  EXPECT_TRUE(face.closed());
  EXPECT_EQ(face.messages(), 0);
  EXPECT_TRUE(face.shown.empty());
  EXPECT_TRUE(face.described.empty());
  EXPECT_EQ(face.text(row_of(Field::Line1Factor1)), "4");
  EXPECT_EQ(face.text(row_of(Field::Line1Volume)), "材积");
  EXPECT_EQ(face.text(row_of(Field::Amount)), "3.00");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FormEnding,
    testing::Values(Ending{"ExitPressed",
                           [](FakeFace &face) { play("@Command5 <space>", face, 0, true); }},
                    Ending{"CloseBox", [](FakeFace &face) { face.form().close_requested(); }}),
    [](const testing::TestParamInfo<Ending> &info) { return std::string(info.param.name); });

struct Marking {
  const char *keys;
  // Each change of a box's mark, as the form tells its face: the box, and
  // whether its text reads as it looks.
  std::vector<std::pair<std::string_view, bool>> marks;
};

class FormMarksCommas : public testing::TestWithParam<Marking> {};

// A comma ends the number, so the box is marked while it holds one, and the
// face is told of each change once.
TEST_P(FormMarksCommas, TellsTheFaceWhenABoxHoldsACommaAndWhenNoLonger) {
  FakeFace face;
  play(GetParam().keys, face);
  std::vector<std::pair<std::string_view, bool>> marks;
  for (const auto &[row, valid] : face.validity) {
    marks.emplace_back(control_table[row].name, valid);
  }
  EXPECT_EQ(marks, GetParam().marks);
}

INSTANTIATE_TEST_SUITE_P(
    CommaRule, FormMarksCommas,
    testing::Values(Marking{"@Text1 1.5", {}}, Marking{"@Text1 1,5", {{"Text1", false}}},
                    Marking{"@Text1 1,5,5", {{"Text1", false}}},
                    Marking{"@Text1 1,5 <bs> <bs>", {{"Text1", false}, {"Text1", true}}},
                    Marking{"@Text2 １，５", {{"Text2", false}}},
                    // a result box keeps a text that is no plain number as typed
                    Marking{"@Text13 1,5", {{"Text13", false}}},
                    // Clear empties the box: the mark goes with the comma
                    Marking{"@Text12 1,200 @Command3 <space>",
                            {{"Text12", false}, {"Text12", true}}},
                    Marking{"@Text1 4 <tab> 1,5 <enter>", {{"Text2", false}}}));

// The boxes' names are not in line order: line 1 is Text1, Text2, Text3,
// Text5 and line 2 is Text4, Text7, Text8, Text9.
TEST(Form, EachBoxShowsItsField) {
  const std::pair<std::string_view, Field> shown_by[] = {
      {"Text1", Field::Line1Factor1}, {"Text2", Field::Line1Factor2},
      {"Text3", Field::Line1Factor3}, {"Text5", Field::Line1Factor4},
      {"Text6", Field::Line1Volume},  {"Text4", Field::Line2Factor1},
      {"Text7", Field::Line2Factor2}, {"Text8", Field::Line2Factor3},
      {"Text9", Field::Line2Factor4}, {"Text10", Field::Line2Volume},
      {"Text11", Field::TotalVolume}, {"Text12", Field::UnitPrice},
      {"Text13", Field::Amount}};
  for (const auto &[name, field] : shown_by) {
    EXPECT_EQ(control_table[row_of(field)].name, name) << field_name(field);
    EXPECT_EQ(control_table[row_of(field)].field, field) << field_name(field);
  }
  EXPECT_EQ(control_table[default_button_row].name, "Command1");
}

} // namespace
} // namespace tremvik::test
