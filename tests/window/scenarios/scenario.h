#pragma once

// The window's behaviour as a table of scenarios, written once and replayed
// on every face: on the form itself with a fake face, on the Qt window, on
// the Win32 window and on the page in a browser. A scenario is keys in a
// small language, and what the window must show after them: box texts, the
// caret, the focus, the overflow messages, what a screen reader finds on a
// control, whether it has closed.
//
// The keys, separated by spaces:
//   @Text6      the focus goes to the control of that name, its text
//               selected, as Tab brings one there
//   <tab> <s-tab> <enter> <space> <esc> <bs> <del> <home> <end> <left>
//   <right> <all>   (Shift+Tab, Backspace, Delete, Ctrl+A)
//   <tab>*10    a key ten times
//   593.4       anything else: its characters typed one by one
// A message box that comes up is answered at once with its one button.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tremvik::scenario {

enum class Key {
  Tab,
  ShiftTab,
  Enter,
  Space,
  Escape,
  Backspace,
  Delete,
  Home,
  End,
  Left,
  Right,
  SelectAll,
};

// Each key by the word that stands for it in a scenario's keys; a driver
// that hands the keys on to a script (the browser's) names them so too.
inline constexpr std::array<std::pair<Key, std::string_view>, 12> key_words{{
    {Key::Tab, "<tab>"},
    {Key::ShiftTab, "<s-tab>"},
    {Key::Enter, "<enter>"},
    {Key::Space, "<space>"},
    {Key::Escape, "<esc>"},
    {Key::Backspace, "<bs>"},
    {Key::Delete, "<del>"},
    {Key::Home, "<home>"},
    {Key::End, "<end>"},
    {Key::Left, "<left>"},
    {Key::Right, "<right>"},
    {Key::SelectAll, "<all>"},
}};

constexpr std::string_view key_word(Key key) {
  for (const auto &[each, word] : key_words) {
    if (each == key) {
      return word;
    }
  }
  return {};
}

// One face's window, as a test drives and reads it. Rows are the control
// table's.
class Driver {
public:
  virtual void focus(std::size_t row) = 0;
  // To the control that has the focus, as the keyboard sends it, and the
  // toolkit's own work for it done (queued events, deferred calls).
  virtual void press(Key key) = 0;
  virtual void type(std::string_view utf8_character) = 0;

  virtual std::string text(std::size_t row) = 0;
  // In UTF-16 code units from the start; the end of the selection, if any.
  virtual std::size_t caret(std::size_t row) = 0;
  // Nothing when no control of the window has the focus.
  virtual std::optional<std::size_t> focused() = 0;
  // What a screen reader reads as the control's description; nothing where
  // the face cannot read it back (then it is not checked).
  virtual std::optional<std::string> description(std::size_t row) = 0;
  // How many times the text of the box of `row` has changed since the
  // window opened, as a listener to the toolkit's change notifications (a
  // screen reader's among them) hears of it; nothing where the face does
  // not count them (then it is not checked).
  virtual std::optional<int> text_changes(std::size_t row) {
    static_cast<void>(row);
    return std::nullopt;
  }
  // What a screen reader on the focused control was told while the keys
  // were played, in order: each new description it was told of, each
  // notification. Nothing where the face cannot tell (then it is not
  // checked).
  virtual std::optional<std::vector<std::string>> heard() { return std::nullopt; }
  // How many overflow messages have come up and been answered.
  virtual int messages() = 0;
  virtual bool closed() = 0;

protected:
  ~Driver() = default;
};

struct Scenario {
  std::string title;
  std::string keys;
  // Box or control name, and its text.
  std::vector<std::pair<std::string_view, std::string_view>> texts = {};
  // The caret of the focused box.
  std::optional<std::size_t> caret = std::nullopt;
  // The control that has the focus at the end; empty: not checked.
  std::string_view focus = {};
  int messages = 0;
  // Control name, and the description a screen reader finds on it.
  std::vector<std::pair<std::string_view, std::string_view>> descriptions = {};
  // Box name, and how many times its text changes while the last of the
  // keys is handled: once for a box whose text it changes, never for one
  // whose text it leaves as it was.
  std::vector<std::pair<std::string_view, int>> changes_on_last_key = {};
  bool closed = false;
  // What a screen reader on the focused control was told, in order; nothing:
  // not checked. An overflow message is heard from the message box itself.
  std::optional<std::vector<std::string_view>> heard = std::nullopt;
};

// Every scenario of the window, for every face.
const std::vector<Scenario> &scenarios();

// Plays the keys on the driver, then compares what it shows. Returns what
// differs, a line each; nothing when the face did as the scenario says.
std::vector<std::string> play(const Scenario &scenario, Driver &driver);

// The differences play found, as one text of lines, for a failing test to
// print.
std::string report(const std::vector<std::string> &differences);

// A name for the scenario of that place in the table that every test
// framework takes: the place, then the title's ASCII letters and digits.
std::string test_name(const Scenario &scenario, std::size_t index);

} // namespace tremvik::scenario
