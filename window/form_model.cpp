#include "window/form_model.h"

#include "sheet/number_text.h"
#include "window/results_sentence.h"

namespace tremvik {

namespace {

// The length of a UTF-8 text in UTF-16 code units, as the faces count carets.
std::size_t utf16_length(std::string_view utf8) {
  std::size_t units = 0;
  for (const char byte : utf8) {
    const auto code = static_cast<unsigned char>(byte);
    if ((code & 0xC0) != 0x80) {
      // A lead byte of four bytes starts a character beyond the BMP: a pair.
      units += code >= 0xF0 ? 2 : 1;
    }
  }
  return units;
}

} // namespace

FormModel::FormModel(FormFace &face) : face_(face) {
  for (const Field field : all_fields) {
    shown_[row_of(field)] = sheet_.text(field);
  }
  sheet_.set_change_listener(
      [this](Field field, const std::string &text) { show_field(field, text); });
}

void FormModel::box_edited(std::size_t row, std::string_view text, std::size_t caret) {
  const std::optional<Field> field = control_table[row].field;
  if (!field || text == shown_[row]) {
    return;
  }
  shown_[row] = text;
  caret_[row] = caret;
  sheet_.replace(*field, std::string(text));
  check_validity(row);
}

void FormModel::check_validity(std::size_t row) {
  const bool valid = !holds_comma(shown_[row]);
  if (valid != valid_[row]) {
    valid_[row] = valid;
    face_.show_validity(row, valid);
  }
}

void FormModel::show_field(Field field, const std::string &text) {
  const std::size_t row = row_of(field);
  if (text == shown_[row]) {
    // The user's own edit, as the sheet takes it: the box shows it already.
    return;
  }
  shown_[row] = text;
  caret_[row] = caret_after_rewrite(caret_[row], utf16_length(text));
  face_.show_text(row, text, caret_[row]);
  check_validity(row);
}

void FormModel::button_pressed(std::size_t row) {
  run(control_table[row].action);
}

void FormModel::close_requested() {
  run(Action::Exit);
}

void FormModel::run(Action action) {
  switch (action) {
  case Action::Calculate:
    if (!sheet_.calculate().done()) {
      overflowed();
      return;
    }
    announce(results_sentence(sheet_));
    break;
  case Action::Clear:
    sheet_.clear();
    announce(results_sentence(sheet_));
    break;
  case Action::Exit:
    face_.close_window();
    break;
  case Action::None:
    break;
  }
}

void FormModel::enter_pressed(std::size_t row) {
  button_pressed(control_table[row].kind == ControlKind::Button ? row : default_button_row);
}

void FormModel::tab_pressed(std::size_t row, bool backwards) {
  face_.give_focus(next_focus(row, backwards));
}

void FormModel::opened(std::optional<std::size_t> focused) {
  if (focused) {
    focus_moved(*focused);
  } else {
    face_.give_focus(focus_);
  }
}

void FormModel::message_answered() {
  face_.give_focus(focus_);
}

void FormModel::focus_moved(std::size_t row) {
  focus_ = row;
  if (!holder_ || *holder_ == row) {
    return;
  }
  face_.later([this] {
    if (holder_ && *holder_ != focus_) {
      give_back_description();
    }
  });
}

void FormModel::window_left() {
  if (!usage_heard_) {
    usage_heard_ = true;
    face_.describe_window({});
  }
}

std::optional<std::size_t> FormModel::key_pressed(std::size_t row, EditKey key, std::size_t caret,
                                                  std::size_t selection_length) const {
  const std::optional<Field> field = control_table[row].field;
  if (!field) {
    return std::nullopt;
  }
  return step_over_point(shown_[row], result_decimals(*field), caret, selection_length, key);
}

// The focus stays where the user is, so that Enter goes on calculating from
// there; a screen reader hears the results all the same.
void FormModel::announce(const std::string &sentence) {
  if (holder_ != focus_) {
    give_back_description();
    holder_ = focus_;
  }
  const bool notified = face_.notify(focus_, sentence);
  face_.describe(focus_, sentence, !notified);
}

void FormModel::give_back_description(bool tell_readers) {
  if (holder_) {
    face_.describe(*holder_, control_table[*holder_].accessible_description, tell_readers);
  }
  holder_.reset();
}

// The results last heard are no longer what the boxes show. The control
// that holds them takes its own description back before the message comes
// up, without a word where a reader is on it, so that the message is what
// is heard and the way back says what the control is, not a figure gone.
// The sheet has kept every factor and the price.
void FormModel::overflowed() {
  give_back_description(holder_ != focus_);
  face_.show_overflow_message();
}

} // namespace tremvik
