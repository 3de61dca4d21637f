// What the window does with keys, whichever face shows it: the focus and the
// Tab cycle, typing into factor and result boxes, the decimal point of a
// result box, Enter, Space and Escape, Calculate, Clear and Exit, the
// overflow message after which the calculator goes on, and what a screen
// reader finds on the focused control after Calculate and Clear.

#include "tests/window/scenarios/scenario.h"

#include "tests/facts/worked_example.h"
#include "window/control_table.h"
#include "window/results_sentence.h"

namespace tremvik::scenario {

namespace {

using Texts = std::vector<std::pair<std::string_view, std::string_view>>;

// The worked example typed box after box with Tab between them, what
// Calculate makes of it as the core gives it, and the sentence a reader is
// told then and after Clear.
const std::string example_keys = [] {
  // The worked example has to list its entries in Tab order, because a single Tab is all that
  // leads from one text to the next box. The separator is left out before the first entry, so the
  // keys start in the box that has the focus when the window opens.
  std::string keys;
  for (const auto &[field, text] : test::worked_example) {
    keys += keys.empty() ? "" : " <tab> ";
    keys += text;
  }
  return keys;
}();
// The constants that follow are computed from this sheet. Within one file such constants are
// initialised in the order they are written, so it has to stay above them.
const TimberSheet example_sheet = test::calculated_example();
const Texts example_results = [] {
  Texts results;
  for (const Field field :
       {Field::Line1Volume, Field::Line2Volume, Field::TotalVolume, Field::Amount}) {
    // The pairs hold views and not copies, so the texts have to outlive every scenario that uses
    // them. The sheet lives as long as the program and is const, and whoever needs it changed
    // works on a copy.
    results.emplace_back(control_table[row_of(field)].name, example_sheet.text(field));
  }
  return results;
}();
const std::string example_heard = results_sentence(example_sheet);
const std::string cleared_heard = [] {
  // Clears a copy, because example_sheet has to keep its figures for the expected results.
  TimberSheet sheet = example_sheet;
  sheet.clear();
  return results_sentence(sheet);
}();
// The example's price with a unit typed after it, which the core ignores.
const std::string price_with_unit = std::string(test::worked_example.back().second) + "元";
// What the price box says of itself.
constexpr std::string_view price_description =
    control_table[row_of(Field::UnitPrice)].accessible_description;

const Texts empty_results{{"Text6", ""}, {"Text10", ""}, {"Text11", ""}, {"Text13", ""}};
// What a reader on the focused control is told, in order.
using Heard = std::vector<std::string_view>;
// Zero in each box's own fixed form: four decimals for the volumes and their total, two for the
// amount.
const Texts zero_results{
    {"Text6", "0.0000"}, {"Text10", "0.0000"}, {"Text11", "0.0000"}, {"Text13", "0.00"}};

// The first list is taken by value, so the caller's list stays as it was. Nothing is merged: a box
// named in both lists would be compared with both texts.
Texts joined(Texts first, const Texts &then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// The nine texts typed over the nine input boxes, in Tab order.
std::string typed_sheet(const std::vector<std::string_view> &texts) {
  // The jump selects what Text1 holds, as each Tab does in the next box, so every text replaces
  // the old one. {"1", "2"} becomes «@Text1 1 <tab> 2». A text must not hold a space or begin with
  // @ or <, or the player would take it for several words, a jump or a key. After nine texts the
  // focus is in Text12.
  std::string keys = "@Text1";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    keys += i == 0 ? " " : " <tab> ";
    keys += texts[i];
  }
  return keys;
}

Texts inputs_of(const std::vector<std::string_view> &texts) {
  constexpr std::string_view boxes[] = {"Text1", "Text2", "Text3", "Text5", "Text4",
                                        "Text7", "Text8", "Text9", "Text12"};
  Texts shown;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    shown.emplace_back(boxes[i], texts[i]);
  }
  return shown;
}

// With no keys the player presses nothing and reads the window as it opened. The expected texts
// come from the control table, where the controls without a field, such as the buttons, are passed
// over.
void add_start(std::vector<Scenario> &table) {
  Texts shown;
  for (const Control &control : control_table) {
    if (control.field) {
      const bool placeholder = control.name == "Text6" || control.name == "Text10";
      shown.emplace_back(control.name, placeholder ? "材积" : "");
    }
  }
  table.push_back({.title = "starts with the focus in Text1 and only the placeholders",
                   .keys = "",
                   .texts = shown,
                   .focus = "Text1"});
}

// Takes the expected neighbours from tab_order itself, so these scenarios follow a change of that
// order. The two after the loop name their boxes and their count outright and would have to be
// changed by hand.
void add_tab_cycle(std::vector<Scenario> &table) {
  for (std::size_t i = 0; i < tab_order.size(); ++i) {
    const std::string_view from = control_table[tab_order[i]].name;
    const std::string_view next = control_table[tab_order[(i + 1) % tab_order.size()]].name;
    // The size is added before 1 is taken away, because the index is unsigned and would wrap below
    // zero at the first stop. With 16 stops, 0 + 16 - 1 gives 15, the last one.
    const std::string_view previous =
        control_table[tab_order[(i + tab_order.size() - 1) % tab_order.size()]].name;
    table.push_back({.title = "Tab from " + std::string(from),
                     .keys = std::string("@").append(from) + " <tab>",
                     .focus = next});
    table.push_back({.title = "Shift+Tab from " + std::string(from),
                     .keys = std::string("@").append(from) + " <s-tab>",
                     .focus = previous});
  }
  // Sixteen Tabs are one for each of the thirteen boxes and three buttons. Text6 still has its
  // placeholder afterwards, so passing through a box with its text selected does not edit it.
  table.push_back({.title = "a full round of Tabs comes back to Text1",
                   .keys = "<tab>*16",
                   .texts = {{"Text6", "材积"}},
                   .focus = "Text1"});
  table.push_back({.title = "Shift+Tab from the start goes to the last result",
                   .keys = "<s-tab>",
                   .focus = "Text13"});
}

// Each character is a separate edit, and a result box reacts before the next one arrives. In
// Text13, 3 gives 3.00 with the caret at 1, and 4 then lands before the point and gives 34.00. In
// Text11, the text .5 has its caret at 2 and becomes 0.5000, where 2 is just behind the point. In
// Text10, a 1 typed at the end makes 5.00001, which is rounded back to six characters, so the
// caret falls from 7 to 6.
void add_typing(std::vector<Scenario> &table) {
  struct Typing {
    const char *title;
    const char *keys;
    std::string_view box;
    std::string_view shown;
    // Counted in UTF-16 units, so the two characters of the placeholder count as 2 and a digit
    // typed behind them leaves the caret at 3.
    std::size_t caret;
  };
  // Result boxes are rewritten while the user types, and the caret stays
  // where the user left it, counted from the start.
  const Typing rows[] = {
      {"1 then 2 over the placeholder of Text6", "@Text6 12", "Text6", "12.0000", 2},
      {"3 into the empty Text13", "@Text13 3", "Text13", "3.00", 1},
      {"3 then 4 into Text13", "@Text13 34", "Text13", "34.00", 2},
      {"5 into Text11", "@Text11 5", "Text11", "5.0000", 1},
      {"a point alone is no number yet", "@Text11 .", "Text11", ".", 1},
      {"point then 5", "@Text11 .5", "Text11", "0.5000", 2},
      {"a digit after the decimals is rounded away, caret clamped", "@Text10 5 <end> 1", "Text10",
       "5.0000", 6},
      {"backspace over the integer digit", "@Text13 3 <bs>", "Text13", "0.00", 0},
      {"typing behind the placeholder is not a number", "@Text6 <end> 5", "Text6", "材积5", 3},
      {"factor boxes keep what is typed", "@Text1 12", "Text1", "12", 2},
      {"the price keeps what is typed", "@Text12 abc", "Text12", "abc", 3},
      {"full-width digits stay as typed in a factor box", "@Text2 １２", "Text2", "１２", 2},
      {"full-width digits in a result box are read", "@Text13 １２", "Text13", "12.00", 2},
      {"a space inside a result box makes it no number", "@Text13 1 <space> 2", "Text13", "1 2.00",
       3},
  };
  // The player reads the caret of whichever control has the focus, so the focus is checked too: a
  // caret in the wrong box could match by chance.
  for (const Typing &row : rows) {
    table.push_back({.title = row.title,
                     .keys = row.keys,
                     .texts = {{row.box, row.shown}},
                     .caret = row.caret,
                     .focus = row.box});
  }
}

// Six Backspaces on 593.40 show how stepping and editing alternate. The first deletes the 0, which
// the box puts back, with the caret at 5. The second deletes the 4 and leaves 593.00 at 4. The
// third steps over the point to 3. The rest give 59.00, 5.00 and 0.00, with the caret at 2, 1 and
// 0. If the point could be deleted, 593.00 would turn into 59300.
void add_point_rule(std::vector<Scenario> &table) {
  struct Keys {
    const char *title;
    const char *keys;
    std::string_view box;
    std::string_view shown;
    // Where a key only steps over the point the text stays the same, so the caret is what tells
    // that step from a key that did nothing.
    std::size_t caret;
  };
  // A text in fixed form keeps its point: Backspace after it and Delete
  // before it step over it, and so does a second point. Every other key and
  // place edits as usual, through the reaction.
  const Keys rows[] = {
      {"Backspace after the point steps back over it", "@Text13 593 <right> <bs>", "Text13",
       "593.00", 3},
      {"Backspace at the end deletes a decimal, the reaction pads it", "@Text13 593.4 <end> <bs>",
       "Text13", "593.40", 5},
      {"Backspace before the point deletes a digit", "@Text13 593.4 <home> <right>*3 <bs>",
       "Text13", "59.40", 2},
      {"Backspace at the start does nothing", "@Text13 593.4 <home> <bs>", "Text13", "593.40", 0},
      {"Backspace after the point, then an ordinary one", "@Text13 593 <right> <bs> <bs>", "Text13",
       "59.00", 2},
      {"Backspace in a factor box deletes the point", "@Text1 593.40 <home> <right>*4 <bs>",
       "Text1", "59340", 3},
      {"Delete before the point steps over it", "@Text13 593 <del>", "Text13", "593.00", 4},
      {"Delete after the point deletes a decimal", "@Text13 593.4 <home> <right>*4 <del>", "Text13",
       "593.00", 4},
      {"Home then Delete removes the first digit", "@Text13 593 <home> <del>", "Text13", "93.00",
       0},
      {"Delete at the end does nothing", "@Text13 593.4 <end> <del>", "Text13", "593.40", 6},
      {"Delete in a factor box deletes the point", "@Text9 593.40 <home> <right>*3 <del>", "Text9",
       "59340", 3},
      {"a point before the point steps over it", "@Text13 12 .", "Text13", "12.00", 3},
      {"a point at the start is typed, and no number is left", "@Text13 12 <home> .", "Text13",
       ".12.00", 1},
      {"a point at the end is typed, and no number is left", "@Text13 12 <end> .", "Text13",
       "12.00.", 6},
      {"a point after the placeholder is typed", "@Text6 <end> .", "Text6", "材积.", 3},
      {"a point in a factor box is typed", "@Text2 12.00 <home> <right>*2 .", "Text2", "12..00", 3},
      {"1, 2, point, 5 into the empty amount", "@Text13 12.5", "Text13", "12.50", 4},
      {"593.40 backspaced down to 0.00", "@Text13 593.40 <bs>*6", "Text13", "0.00", 0},
      {"the point of a volume, both ways", "@Text6 0.4 <left>*2 <del> <bs>", "Text6", "0.4000", 1},
      {"a selection over the point is deleted as usual", "@Text13 593 <all> <bs>", "Text13", "", 0},
  };
  // The rows for factor boxes go through the same check. They show that the rule stops at the
  // result boxes: there the point is deleted or doubled like any other character.
  for (const Keys &row : rows) {
    table.push_back({.title = row.title,
                     .keys = row.keys,
                     .texts = {{row.box, row.shown}},
                     .caret = row.caret,
                     .focus = row.box});
  }
}

void add_calculate(std::vector<Scenario> &table) {
  // Enter is pressed while the focus is still in the price box. Calculating does not move the
  // focus, so the sentence is found on Text12.
  table.push_back({.title = "the two lines and a price, Tab between them, Enter",
                   .keys = std::string(example_keys) + " <enter>",
                   .texts = example_results,
                   .focus = "Text12",
                   .descriptions = {{"Text12", example_heard}}});
  // The factors of each line are the same numbers in another order, so the products stay 4000 and
  // 945 and every result is unchanged. The extra Tab puts the focus on the button, and the
  // sentence is then found there and not on the price box.
  table.push_back({.title = "the same factors in another order, Enter on Command1",
                   .keys = "10 <tab> 5 <tab> 4 <tab> 20 <tab> 7 <tab> 3 <tab> 15 <tab> 3 <tab> "
                           "1200 <tab> <enter>",
                   .texts = example_results,
                   .focus = "Command1",
                   .descriptions = {{"Command1", example_heard}}});
  // Each line comes to 0.00004, which rounds to 0.0000, and the total and the amount are made from
  // the rounded figures. Carried on unrounded, the sum 0.00008 would show as 0.0001 and the amount
  // as 8.00.
  table.push_back(
      {.title = "rounding carries forward",
       .keys = typed_sheet({"1", "1", "1", "0.4", "1", "1", "1", "0.4", "99999"}) + " <enter>",
       .texts = zero_results});
  // The unit follows the last text with no space between them, so it belongs to the same word and
  // is typed into the price box right behind 1200. The box keeps it, and the amount is still
  // 593.40.
  table.push_back(
      {.title = "the price is read by its leading number",
       .keys = std::string(example_keys) + "元 <enter>",
       .texts = {{"Text12", price_with_unit}, {"Text13", example_sheet.text(Field::Amount)}}});
  // Nothing has been typed, so empty boxes have to count as zero and the placeholders have to give
  // way to figures. The result boxes take Enter like the input boxes, and the focus stays where it
  // was.
  for (const Control &control : control_table) {
    if (control.field) {
      table.push_back({.title = "Enter in " + std::string(control.name) + " calculates",
                       .keys = std::string("@").append(control.name) + " <enter>",
                       .texts = zero_results,
                       .focus = control.name});
    }
  }
}

// What a listener to the result boxes hears on Calculate: each box whose
// figure changes, once, with its final text; none whose figure stays.
void add_changes_heard(std::vector<Scenario> &table) {
  // The two line volumes share one count, since they change together in the scenarios that use it.
  // Text1 and Text12 are expected at 0 each time: Calculate writes result boxes and leaves the
  // inputs alone.
  const auto counted = [](int volumes, int total, int amount) {
    return std::vector<std::pair<std::string_view, int>>{{"Text6", volumes}, {"Text10", volumes},
                                                         {"Text11", total},  {"Text13", amount},
                                                         {"Text1", 0},       {"Text12", 0}};
  };
  table.push_back({.title = "Calculate changes each result box once",
                   .keys = std::string(example_keys) + " <enter>",
                   .texts = example_results,
                   .changes_on_last_key = counted(1, 1, 1)});
  // Only the second Enter is counted. The first one's writes come before the sample is taken, so
  // any count above 0 would mean that a box was written with the text it already had.
  table.push_back({.title = "Enter again with the same figures changes no box",
                   .keys = std::string(example_keys) + " <enter> <enter>",
                   .texts = example_results,
                   .changes_on_last_key = counted(0, 0, 0)});
  // Typing the new price is an earlier word than the last Enter, so the edits of Text12 are not
  // counted. The total 0.4945 × 1000 gives 494.50, and the volumes and the total have no reason to
  // change.
  table.push_back({.title = "a new price changes the amount alone",
                   .keys = std::string(example_keys) + " <enter> <all> 1000 <enter>",
                   .texts = {{"Text11", "0.4945"}, {"Text13", "494.50"}},
                   .changes_on_last_key = counted(0, 0, 1)});
  // The two changes are the 5 that replaces the selected placeholder and then the box's own
  // rewrite to 5.0000. Text10 is listed to show that typing in one result box does not touch the
  // other.
  table.push_back({.title = "a digit typed into a result box, then its rewrite",
                   .keys = "@Text6 5",
                   .texts = {{"Text6", "5.0000"}},
                   .changes_on_last_key = {{"Text6", 2}, {"Text10", 0}}});
}

// Text6 has a different text for each outcome: 0.0000 after Calculate, because one factor of 4
// beside empty ones gives no volume, nothing after Clear, and the placeholder if no button acted.
// The rows that exit leave both texts empty, since the player does not read the boxes of a closed
// window.
void add_buttons(std::vector<Scenario> &table) {
  struct Press {
    const char *title;
    const char *keys;
    std::string_view text1;
    std::string_view text6;
    bool closed;
  };
  // Text1 holds «4» first, so that Clear shows; Text6 says what ran.
  const Press rows[] = {
      {"Enter on Command1", "@Text1 4 @Command1 <enter>", "4", "0.0000", false},
      {"Space on Command1", "@Text1 4 @Command1 <space>", "4", "0.0000", false},
      {"Enter on Command3 clears, not calculates", "@Text1 4 @Command3 <enter>", "", "", false},
      {"Space on Command3", "@Text1 4 @Command3 <space>", "", "", false},
      {"Enter on Command5 exits, not calculates", "@Text1 4 @Command5 <enter>", "", "", true},
      {"Space on Command5", "@Text1 4 @Command5 <space>", "", "", true},
      {"Escape on Command1 does nothing", "@Text1 4 @Command1 <esc>", "4", "材积", false},
      {"Escape on Command5 does nothing", "@Text1 4 @Command5 <esc>", "4", "材积", false},
  };
  for (const Press &row : rows) {
    table.push_back({.title = row.title,
                     .keys = row.keys,
                     .texts = {{"Text1", row.text1}, {"Text6", row.text6}},
                     .closed = row.closed});
  }
  // Covers an input box and a result box that were typed into, and one of each that were not.
  // Closing is not asked for, so the player also reports an Escape that ends the program.
  for (const char *name : {"Text1", "Text6", "Text12", "Text13"}) {
    table.push_back({.title = "Escape in " + std::string(name) + " does nothing",
                     .keys = "@Text1 4 @Text13 3 @" + std::string(name) + " <esc>",
                     .texts = {{"Text1", "4"}, {"Text13", "3.00"}},
                     .focus = name});
  }
  // Leaves a figure typed into Text6 and exits. Beside the closing, the player checks that no
  // overflow message came up on the way.
  table.push_back({.title = "Exit in the middle of an edit",
                   .keys = "@Text6 12 @Command5 <space>",
                   .closed = true});
}

// Expects every box with a field to be empty, the nine inputs as well as the results. The focus
// has moved to Command3 to press it, so the sentence about the cleared sheet is looked for there
// and not on the price box.
void add_clear(std::vector<Scenario> &table) {
  Texts emptied;
  for (const Control &control : control_table) {
    if (control.field) {
      emptied.emplace_back(control.name, "");
    }
  }
  table.push_back({.title = "Clear empties every box, placeholders included",
                   .keys = std::string(example_keys) + " <enter> @Command3 <space>",
                   .texts = emptied,
                   .focus = "Command3",
                   .descriptions = {{"Command3", cleared_heard}}});
  // Clear leaves empty texts and not zeros, so this shows that a calculation reads an empty box as
  // zero.
  table.push_back({.title = "after Clear, Calculate gives zeros",
                   .keys = "@Command3 <space> @Command1 <space>",
                   .texts = zero_results});
}

void add_overflow(std::vector<Scenario> &table) {
  struct Overflow {
    const char *title;
    std::vector<std::string_view> typed;
    Texts results;
  };
  // An overflow is reported once, and the user carries on: the factors and
  // the price stay as typed, the results as the sheet left them.
  const Overflow rows[] = {
      {"a factor beyond the double range in line 1",
       {"1e400", "20", "5", "10", "3", "15", "3", "7", "1200"},
       empty_results},
      {"a factor beyond the double range in line 2",
       {"4", "20", "5", "10", "1e400", "15", "3", "7", "1200"},
       {{"Text6", "0.4000"}, {"Text10", ""}, {"Text11", ""}, {"Text13", ""}}},
      {"a price beyond the double range",
       {"4", "20", "5", "10", "3", "15", "3", "7", "-9e999"},
       {{"Text6", "0.4000"}, {"Text10", "0.0945"}, {"Text11", "0.4945"}, {"Text13", ""}}},
      {"a line volume beyond the double range",
       {"4", "20", "5", "10", "3", "15", "1e200", "1e200", "1200"},
       {{"Text6", "0.4000"}, {"Text10", ""}, {"Text11", ""}, {"Text13", ""}}},
  };
  // The same texts are typed and then expected back, so a box that the overflow altered or emptied
  // would show. The focus is in Text12, where typed_sheet ends. The empty Heard is a check of its
  // own, that a reader is told nothing, and differs from leaving the member out.
  for (const Overflow &row : rows) {
    table.push_back({.title = row.title,
                     .keys = typed_sheet(row.typed) + " <enter>",
                     .texts = joined(inputs_of(row.typed), row.results),
                     .focus = "Text12",
                     .messages = 1,
                     .descriptions = {{"Text12", price_description}},
                     .heard = Heard{}});
  }
  // The jump to Text1 selects 1e400, so the 4 replaces it. Messages are counted over the whole
  // run, so 1 also means that the second calculation raised none. Only that one is heard.
  table.push_back({.title = "after an overflow the user mends the number and calculates again",
                   .keys = typed_sheet({"1e400", "20", "5", "10", "3", "15", "3", "7", "1200"}) +
                           " <enter> @Text1 4 <enter>",
                   .texts = example_results,
                   .focus = "Text1",
                   .messages = 1,
                   .descriptions = {{"Text1", example_heard}},
                   .heard = Heard{example_heard}});
}

// Results heard before an overflow are no longer what the boxes show: the
// message is what is heard, and the box that held them is itself again.
void add_heard_after_overflow(std::vector<Scenario> &table) {
  // Typed without leaving Text12, so the box still holds the sentence of the first calculation
  // when the overflow comes. The scenarios below either use these keys as they are or go on from
  // them.
  const std::string overflow_in_price = std::string(example_keys) + " <enter> <all> 1e400 <enter>";
  // Only the price is out of range, so the volumes and the total keep their figures and the amount
  // is emptied. The sentence is heard once, from the first Enter. Giving the box its own
  // description back adds nothing to the list.
  table.push_back({.title = "an overflow in the box that holds the results gives it back its own "
                            "description",
                   .keys = overflow_in_price,
                   .texts = {{"Text12", "1e400"},
                             {"Text6", "0.4000"},
                             {"Text10", "0.0945"},
                             {"Text11", "0.4945"},
                             {"Text13", ""}},
                   .focus = "Text12",
                   .messages = 1,
                   .descriptions = {{"Text12", price_description}},
                   .heard = Heard{example_heard}});
  table.push_back(
      {.title = "an overflow in another box after results",
       .keys = std::string(example_keys) + " <enter> @Text1 <all> 1e400 <enter>",
       .texts = joined({{"Text1", "1e400"}}, empty_results),
       .focus = "Text1",
       .messages = 1,
       .descriptions = {{"Text1", rows::factor_description}, {"Text12", price_description}},
       .heard = Heard{example_heard}});
  // The figures are the same as before the overflow, yet they are told again, since the sentence
  // had been taken off the box in between. The message count stays at 1.
  table.push_back({.title = "Calculate after an overflow in the box that held the results",
                   .keys = overflow_in_price + " <all> 1200 <enter>",
                   .texts = example_results,
                   .focus = "Text12",
                   .messages = 1,
                   .descriptions = {{"Text12", example_heard}},
                   .heard = Heard{example_heard, example_heard}});
  // Returning to the box must not bring the old sentence back. Command1 has no description of its
  // own, so an empty text there shows that the passing focus left nothing behind.
  table.push_back({.title = "an overflow, then Tab away and back",
                   .keys = overflow_in_price + " <tab> <s-tab>",
                   .focus = "Text12",
                   .messages = 1,
                   .descriptions = {{"Text12", price_description}, {"Command1", ""}},
                   .heard = Heard{example_heard}});
}

void add_heard(std::vector<Scenario> &table) {
  // When the price box gets its own description back the focus is already on Command1, so a reader
  // there is not told of it and the list holds the results alone.
  table.push_back({.title = "the box gets its own description back once the focus has moved on",
                   .keys = std::string(example_keys) + " <enter> <tab>",
                   .focus = "Command1",
                   .descriptions = {{"Text12", price_description}, {"Command1", ""}},
                   .heard = Heard{example_heard}});
  table.push_back({.title = "the results again are heard again on the same box",
                   .keys = std::string(example_keys) + " <enter> <enter>",
                   .descriptions = {{"Text12", example_heard}},
                   .heard = Heard{example_heard, example_heard}});
  // Both keys calculate on the focused button, so the sentence is heard twice there. Text12 had
  // the focus before but held no results, so its description is its own from start to end.
  table.push_back({.title = "the results again are heard again on the default button",
                   .keys = std::string(example_keys) + " <tab> <enter> <space>",
                   .focus = "Command1",
                   .descriptions = {{"Command1", example_heard}, {"Text12", price_description}},
                   .heard = Heard{example_heard, example_heard}});
  // The second Clear finds a sheet that is already empty and gives the same sentence. It is still
  // told, so the user hears that the key worked.
  table.push_back({.title = "Clear twice is heard twice",
                   .keys = "@Command3 <space> <space>",
                   .descriptions = {{"Command3", cleared_heard}},
                   .heard = Heard{cleared_heard, cleared_heard}});
  table.push_back({.title = "Clear twice after results",
                   .keys = std::string(example_keys) + " <enter> @Command3 <space> <space>",
                   .texts = empty_results,
                   .descriptions = {{"Command3", cleared_heard}, {"Text12", price_description}},
                   .heard = Heard{example_heard, cleared_heard, cleared_heard}});
  // Each move of the focus gives the last holder a chance to be restored wrongly, so the keys
  // cross between Text12 and Command1 three times before calculating again. What was heard on the
  // way is left unchecked; the final descriptions decide.
  table.push_back({.title = "Calculate, Tab away and back: the box is itself again, then "
                            "Calculate is heard on the new holder",
                   .keys = std::string(example_keys) + " <enter> <tab> <s-tab> <tab> <enter>",
                   .focus = "Command1",
                   .descriptions = {{"Text12", price_description}, {"Command1", example_heard}}});
  table.push_back({.title = "Clear after Calculate is heard on the focused button",
                   .keys = std::string(example_keys) + " <enter> @Command3 <space>",
                   .descriptions = {{"Text12", price_description}, {"Command3", cleared_heard}}});
  // Typing into an input box is no announcement. The empty Heard makes the player check that
  // nothing was told, and not only that the description is unchanged.
  table.push_back({.title = "a factor box keeps its own description until something is heard",
                   .keys = "@Text5 4",
                   .descriptions = {{"Text5", rows::factor_description}},
                   .heard = Heard{}});
}

// The place of a scenario in this order becomes the number at the start of its test name. A
// scenario added in the middle therefore renames every test after it, and one added at the end
// renames none.
std::vector<Scenario> make_table() {
  std::vector<Scenario> table;
  add_start(table);
  add_tab_cycle(table);
  add_typing(table);
  add_point_rule(table);
  add_calculate(table);
  add_changes_heard(table);
  add_buttons(table);
  add_clear(table);
  add_overflow(table);
  add_heard_after_overflow(table);
  add_heard(table);
  return table;
}

} // namespace

const std::vector<Scenario> &scenarios() {
  // Built once, on the first call, and kept for the rest of the program, so the reference stays
  // valid. The first call has to come after this file's constants are initialised, because the
  // scenarios are made from them.
  static const std::vector<Scenario> table = make_table();
  return table;
}

} // namespace tremvik::scenario
