#pragma once

// The window's behaviour, written once for every face: the form owns the
// timber sheet for the run, takes the user's events by control-table row and
// tells its face what to show through the narrow port of form_face.h. A face
// only creates its controls from the table and translates its toolkit's
// events into the calls below.
//
// What the form does, whichever face shows it:
// - A user's edit goes to the sheet's field; each change the sheet makes is
//   shown in its box at once. The form remembers what each box shows, so the
//   toolkit's notification of the form's own write is recognised as an echo
//   and goes no further.
// - When a result box's reaction rewrites the text the user is typing in,
//   the caret stays at the same place from the start, within the new text.
// - In a result box in fixed form the decimal point is a fixed mark
//   (key_pressed).
// - A box whose text holds a comma is shown as doubtful: the number ends at
//   the comma («1,5» counts as 1).
// - Tab and Enter go where the window's dialog manager would take them, for
//   a face without one (tab_pressed, enter_pressed).
// - A button runs its action: Calculate, Clear or Exit. An overflow shows
//   the message; the user then corrects the number and calculates again,
//   with every factor and the price as typed.
// - After Calculate and Clear a screen reader hears the results without the
//   focus moving: the focused control takes the results as its description
//   and keeps it until the focus has moved on; it gets its own back once the
//   toolkit has told of the new focus, so a reader takes that change for an
//   object it has left and says nothing. An overflow gives the control its
//   own description back at once, quietly: the message is what is heard.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/timber_sheet.h"
#include "window/control_table.h"
#include "window/form_face.h"
#include "window/result_box_editing.h"

namespace tremvik {

class FormModel final {
public:
  // The focus starts in the first control of the tab order. `face` must
  // outlive the form.
  explicit FormModel(FormFace &face);
  FormModel(const FormModel &) = delete;
  FormModel &operator=(const FormModel &) = delete;

  // What the box of `row` shows; at start, the sheet's initial texts (the
  // "材积" placeholders), which a face gives its boxes when it creates them.
  const std::string &text(std::size_t row) const { return shown_[row]; }

  // The user changed the text of the box of `row` to `text`, leaving the
  // caret at `caret`. An edit to what the box already shows is the echo of
  // the form's own write, or no change, and is ignored.
  void box_edited(std::size_t row, std::string_view text, std::size_t caret);

  // The button of `row` was pressed, by a click, Space, or Enter.
  void button_pressed(std::size_t row);

  // The window's frame asked the window to close: its close box, Alt+F4 or
  // its system menu. The program ends as by the Exit button.
  void close_requested();

  // Enter in the control of `row`: a button is pressed, and from a box the
  // default button, Command1. For a face whose toolkit has no default button.
  void enter_pressed(std::size_t row);

  // Tab in the control of `row`, or Shift+Tab (`backwards`): the focus goes
  // to the next control of the tab order, round from the last to the first.
  // For a face whose toolkit has no tab chain of the window's own.
  void tab_pressed(std::size_t row, bool backwards);

  // The control of `row` has taken the focus.
  void focus_moved(std::size_t row);

  // The window has opened with the focus in the control of `focused`, or in
  // none of the window's: then it goes to the first of the tab order.
  void opened(std::optional<std::size_t> focused);

  // The overflow message has been answered: the focus goes back to the
  // control the user was in, where every factor and the price are as typed.
  void message_answered();

  // The window is no longer the active one: a message is up, or the user
  // went to another window. The window's description, the usage text that
  // the face gives it, was heard as the window opened; from now on a reader
  // coming back hears the window's name and the focused control without it.
  void window_left();

  // A key that could break a result box's fixed form is about to edit the
  // box of `row`, the caret at `caret` with `selection_length` characters
  // selected. Returns where the caret goes when the key only steps over the
  // point: the face moves the caret there and drops the key. Nothing: the
  // key edits as usual.
  std::optional<std::size_t> key_pressed(std::size_t row, EditKey key, std::size_t caret,
                                         std::size_t selection_length) const;

private:
  void run(Action action);
  void show_field(Field field, const std::string &text);
  void check_validity(std::size_t row);
  void announce(const std::string &sentence);
  void give_back_description(bool tell_readers = true);
  void overflowed();

  FormFace &face_;
  TimberSheet sheet_;
  // What each box shows, and where the user's last edit left its caret.
  std::array<std::string, control_table.size()> shown_{};
  std::array<std::size_t, control_table.size()> caret_{};
  // Whether each box's text reads as it looks (no comma), as last shown.
  std::array<bool, control_table.size()> valid_ = [] {
    std::array<bool, control_table.size()> all{};
    all.fill(true);
    return all;
  }();
  std::size_t focus_ = tab_order.front();
  // The control that holds the results as its description, if any.
  std::optional<std::size_t> holder_;
  bool usage_heard_ = false;
};

} // namespace tremvik
