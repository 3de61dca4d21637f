#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "window/form_face.h"
#include "window/form_model.h"

namespace tremvik {

// The page's side of the port: each call the form makes goes to the page's
// script (face.js), which changes the DOM. The form is created with the
// face, when the page's script has its controls.
class WebFace final : public FormFace {
public:
  FormModel &form() { return form_; }

  // Runs the calls `later` queued, in order: the page's script calls this
  // from its event loop, once the event that queued them is done.
  void run_later();

private:
  void show_text(std::size_t row, std::string_view text, std::size_t caret) override;
  void describe(std::size_t row, std::string_view text, bool tell_readers) override;
  bool notify(std::size_t row, std::string_view text) override;
  void give_focus(std::size_t row) override;
  void show_validity(std::size_t row, bool valid) override;
  void describe_window(std::string_view text) override;
  void show_overflow_message() override;
  void close_window() override;
  void later(std::function<void()> then) override;

  std::vector<std::function<void()>> queued_;
  FormModel form_{*this};
};

} // namespace tremvik
