#pragma once

// The form with a face of plain data instead of a toolkit: each box is a
// text, a caret and a selection that keys edit as a single-line edit box
// does, Tab and Enter go to the form as a page's keys do, and a message box
// is answered as soon as it comes. What the
// form asks of its face is noted for the tests to read.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/window/scenarios/scenario.h"
#include "window/control_table.h"
#include "window/form_face.h"
#include "window/form_model.h"

namespace tremvik::test {

class FakeFace final : public FormFace, public scenario::Driver {
public:
  // `notifications`: whether the system has notifications that a reader
  // listens to, as Windows 10 with a UI Automation client has.
  explicit FakeFace(bool notifications = false) : notifications_(notifications) {
    for (std::size_t row = 0; row < control_table.size(); ++row) {
      boxes_[row].text = to_utf16(form_.text(row));
      descriptions_[row] = control_table[row].accessible_description;
    }
  }

  FormModel &form() { return form_; }

  // The form's calls, as they came.
  struct Told {
    std::size_t row;
    std::string text;
    bool readers_told;
  };
  std::vector<Told> described;
  std::vector<std::pair<std::size_t, std::string>> notified;
  std::vector<std::pair<std::size_t, std::string>> shown;
  std::vector<std::pair<std::size_t, bool>> validity;
  std::vector<std::string> window_described;

  // FormFace
  void show_text(std::size_t row, std::string_view text, std::size_t caret) override {
    shown.emplace_back(row, std::string(text));
    Box &box = boxes_[row];
    // A toolkit tells of no change to an identical text.
    changes_[row] += box.text == to_utf16(text) ? 0 : 1;
    box.text = to_utf16(text);
    box.caret = caret;
    box.anchor = caret;
    // A toolkit that tells of every change tells of this one too.
    form_.box_edited(row, text, caret);
  }
  void describe(std::size_t row, std::string_view text, bool tell_readers) override {
    described.push_back({row, std::string(text), tell_readers});
    descriptions_[row] = text;
    if (tell_readers && row == focus_) {
      heard_.emplace_back(text);
    }
  }
  bool notify(std::size_t row, std::string_view text) override {
    if (notifications_) {
      notified.emplace_back(row, std::string(text));
      if (row == focus_) {
        heard_.emplace_back(text);
      }
    }
    return notifications_;
  }
  void give_focus(std::size_t row) override { move_focus(row); }
  void show_validity(std::size_t row, bool valid) override { validity.emplace_back(row, valid); }
  // Answered as soon as it comes, the answer told from the event loop, as a
  // page's dialog tells it.
  void show_overflow_message() override {
    ++messages_;
    queued_.push_back([this] { form_.message_answered(); });
  }
  void describe_window(std::string_view text) override { window_described.emplace_back(text); }
  void close_window() override { closed_ = true; }
  void later(std::function<void()> then) override { queued_.push_back(std::move(then)); }

  // scenario::Driver
  void focus(std::size_t row) override {
    move_focus(row);
    run_queued();
  }
  void press(scenario::Key key) override;
  void type(std::string_view utf8_character) override;
  std::string text(std::size_t row) override { return to_utf8(boxes_[row].text); }
  std::size_t caret(std::size_t row) override { return boxes_[row].caret; }
  std::optional<std::size_t> focused() override { return focus_; }
  std::optional<std::string> description(std::size_t row) override { return descriptions_[row]; }
  std::optional<int> text_changes(std::size_t row) override { return changes_[row]; }
  std::optional<std::vector<std::string>> heard() override { return heard_; }
  int messages() override { return messages_; }
  bool closed() override { return closed_; }

  static std::u16string to_utf16(std::string_view utf8);
  static std::string to_utf8(std::u16string_view utf16);

private:
  struct Box {
    std::u16string text;
    std::size_t caret = 0;
    std::size_t anchor = 0; // the other end of the selection
  };

  void move_focus(std::size_t row);
  void edit_focused_box(std::u16string_view inserted);
  bool delete_key(scenario::Key key);
  void run_queued();

  bool notifications_;
  FormModel form_{*this};
  std::array<Box, control_table.size()> boxes_{};
  std::array<std::string, control_table.size()> descriptions_{};
  std::array<int, control_table.size()> changes_{};
  std::vector<std::string> heard_;
  std::size_t focus_ = tab_order.front();
  std::vector<std::function<void()>> queued_;
  int messages_ = 0;
  bool closed_ = false;
};

} // namespace tremvik::test
