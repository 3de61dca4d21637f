#pragma once

// What the form asks of a face: the few things only a toolkit can do. A face
// (Qt, Win32, a web page) implements this and nothing of the form's own
// behaviour; the form decides what to show, when, and where.
//
// Controls are named by their row in the control table. Texts are UTF-8.
// Caret places count UTF-16 code units from the start of a box's text, as
// every face's toolkit counts them.

#include <cstddef>
#include <functional>
#include <string_view>

namespace tremvik {

class FormFace {
public:
  // The box of `row` shows `text`, with the caret at `caret`. Whatever change
  // notification the toolkit raises for this is an echo the form ignores.
  virtual void show_text(std::size_t row, std::string_view text, std::size_t caret) = 0;

  // The accessible description of the control of `row` becomes `text`. With
  // `tell_readers`, a screen reader on that control is told it changed, even
  // when the text is the one it had: the same results again are news all the
  // same. Without, only a reader that asks sees the new text (the news went
  // out as a notification).
  virtual void describe(std::size_t row, std::string_view text, bool tell_readers) = 0;

  // The window's own accessible description becomes `text`, which a reader
  // speaks when the window becomes active; readers are not on the window
  // itself when it changes.
  virtual void describe_window(std::string_view text) = 0;

  // Raises `text` as a notification from the control of `row`, where the
  // system has such a thing and a screen reader listens for it; false where
  // not, and then the form tells readers through the description instead.
  virtual bool notify(std::size_t row, std::string_view text) = 0;

  // The control of `row` takes the focus as Tab brings it there: a box with
  // its text selected.
  virtual void give_focus(std::size_t row) = 0;

  // The box of `row` is shown as holding a doubtful text (`valid` false: a
  // comma, which ends the number), or no longer; a screen reader is told
  // too. A face whose window shows every text alike does nothing.
  virtual void show_validity(std::size_t row, bool valid) = 0;

  // Shows the overflow message, modally. A face whose message box returns
  // once it is answered gives the focus back to the control that had it, as
  // the toolkit does; a face whose message goes on beside the script tells
  // the form when it is answered (FormModel::message_answered).
  virtual void show_overflow_message() = 0;

  // Closes the window, which ends the program with status 0.
  virtual void close_window() = 0;

  // Runs `then` once the toolkit has finished what it does for the current
  // event, screen-reader events included: from the event loop, not from
  // inside this call.
  virtual void later(std::function<void()> then) = 0;

protected:
  ~FormFace() = default;
};

} // namespace tremvik
