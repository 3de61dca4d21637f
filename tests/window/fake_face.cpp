/*
 * Scripted keys and characters become edits of the focused row's text, caret and anchor, held in
 * UTF-16, and the form gets each resulting text as UTF-8. The form may answer by calling back into
 * the face, even in the middle of an edit, so the face's own state is brought up to date before
 * the form is told. Work put off for later waits in a queue that a key press drains before it
 * returns.
 */
#include "tests/window/fake_face.h"

#include <algorithm>

namespace tremvik::test {

using scenario::Key;

// The lead byte gives the sequence's length, and the mask strips its marker bits: for E6 9D 90 the
// length is 3, the mask 0x0F, and the code grows from 6 to 0x19D to 0x6750.
std::u16string FakeFace::to_utf16(std::string_view utf8) {
  std::u16string utf16;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length && at + i < utf8.size(); ++i) {
      code = code << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
    }
    // Codes past 16 bits take two units: 0x1F600 less 0x10000 is 0xF600, which splits into D83D
    // and DE00.
    if (code >= 0x10000) {
      utf16 += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      utf16 += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      utf16 += static_cast<char16_t>(code);
    }
    at += length;
  }
  return utf16;
}

std::string FakeFace::to_utf8(std::u16string_view utf16) {
  std::string utf8;
  for (std::size_t at = 0; at < utf16.size(); ++at) {
    char32_t code = utf16[at];
    if (code >= 0xD800 && code < 0xDC00 && at + 1 < utf16.size()) {
      // Advancing `at` here consumes the pair's second unit, so the loop does not encode it again.
      code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++at] - 0xDC00);
    }
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
      utf8 += static_cast<char>(0xC0 | code >> 6);
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      utf8 += static_cast<char>(0xE0 | code >> 12);
      utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | code >> 18);
      utf8 += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

// As Tab brings the focus to a box: its text selected, the caret at the end.
void FakeFace::move_focus(std::size_t row) {
  if (!takes_focus(control_table[row])) {
    return;
  }
  focus_ = row;
  Box &box = boxes_[row];
  box.anchor = 0;
  box.caret = box.text.size();
  // Told last, so that a description the form gives in reply is checked against the new focus.
  form_.focus_moved(row);
}

void FakeFace::run_queued() {
  while (!queued_.empty()) {
    // Taken out of the queue before it runs, because it may queue more and so move the vector's
    // elements; what it adds runs in this same loop.
    const std::function<void()> then = std::move(queued_.front());
    queued_.erase(queued_.begin());
    then();
  }
}

void FakeFace::edit_focused_box(std::u16string_view inserted) {
  Box &box = boxes_[focus_];
  // The anchor may lie on either side of the caret.
  const std::size_t start = std::min(box.caret, box.anchor);
  const std::size_t end = std::max(box.caret, box.anchor);
  const std::u16string before = box.text;
  box.text.replace(start, end - start, inserted);
  box.caret = box.anchor = start + inserted.size();
  // Counted before the form hears of the edit, since a text it shows in reply adds its own count.
  changes_[focus_] += box.text == before ? 0 : 1;
  form_.box_edited(focus_, to_utf8(box.text), box.caret);
}

// Backspace and Delete as an edit box takes them, after the form's point
// rule has had its say. False when the key changes nothing.
bool FakeFace::delete_key(Key key) {
  Box &box = boxes_[focus_];
  const std::size_t selected =
      box.caret > box.anchor ? box.caret - box.anchor : box.anchor - box.caret;
  const EditKey edit = key == Key::Backspace ? EditKey::Backspace : EditKey::Delete;
  // A returned position only moves the caret and drops the selection; the text stays.
  if (const auto stepped = form_.key_pressed(focus_, edit, box.caret, selected)) {
    box.caret = box.anchor = *stepped;
    return false;
  }
  // With nothing selected, the neighbouring unit is selected and then cut: Backspace in "12.5"
  // with the caret at 2 sets the anchor to 1 and leaves "1.5".
  if (selected == 0) {
    if (key == Key::Backspace && box.caret > 0) {
      box.anchor = box.caret - 1;
    } else if (key == Key::Delete && box.caret < box.text.size()) {
      box.anchor = box.caret + 1;
    } else {
      return false;
    }
  }
  edit_focused_box(u"");
  return true;
}

void FakeFace::press(Key key) {
  const Control &control = control_table[focus_];
  const bool in_box = control.kind == ControlKind::Box;
  Box &box = boxes_[focus_];
  switch (key) {
  case Key::Tab:
  case Key::ShiftTab:
    form_.tab_pressed(focus_, key == Key::ShiftTab);
    break;
  case Key::Enter:
    form_.enter_pressed(focus_);
    break;
  case Key::Space:
    if (in_box) {
      edit_focused_box(u" ");
    } else {
      form_.button_pressed(focus_);
    }
    break;
  case Key::Escape:
    break;
  case Key::Backspace:
  case Key::Delete:
    if (in_box) {
      delete_key(key);
    }
    break;
  case Key::Home:
    box.caret = box.anchor = 0;
    break;
  case Key::End:
    box.caret = box.anchor = box.text.size();
    break;
  case Key::Left:
    // The position is unsigned, so going below 0 would wrap round.
    box.caret = box.anchor = box.caret > 0 ? box.caret - 1 : 0;
    break;
  case Key::Right:
    box.caret = box.anchor = std::min(box.caret + 1, box.text.size());
    break;
  case Key::SelectAll:
    box.anchor = 0;
    box.caret = box.text.size();
    break;
  }
  run_queued();
}

void FakeFace::type(std::string_view utf8_character) {
  if (control_table[focus_].kind != ControlKind::Box) {
    return;
  }
  Box &box = boxes_[focus_];
  const std::size_t selected =
      box.caret > box.anchor ? box.caret - box.anchor : box.anchor - box.caret;
  if (utf8_character == ".") {
    // Only the point is offered to the form first; a returned position steps the caret instead of
    // inserting.
    if (const auto stepped = form_.key_pressed(focus_, EditKey::Point, box.caret, selected)) {
      box.caret = box.anchor = *stepped;
      return;
    }
  }
  edit_focused_box(to_utf16(utf8_character));
  run_queued();
}

} // namespace tremvik::test
