#include "window/web/web_face.h"

#include <emscripten/emscripten.h>

#include <string>

// The page's script keeps its half of the port as Module.face; texts cross
// as UTF-8 with their length, so a box may hold any character.
// clang-format off
EM_JS(void, tremvik_page_show_text, (int row, const char *text, int length, int caret), {
  Module.face.showText(row, UTF8ToString(text, length), caret);
});
EM_JS(void, tremvik_page_describe, (int row, const char *text, int length, int tell), {
  Module.face.describe(row, UTF8ToString(text, length), tell !== 0);
});
EM_JS(int, tremvik_page_notify, (int row, const char *text, int length), {
  return Module.face.notify(row, UTF8ToString(text, length)) ? 1 : 0;
});
EM_JS(void, tremvik_page_give_focus, (int row), { Module.face.giveFocus(row); });
EM_JS(void, tremvik_page_show_validity, (int row, int valid), {
  Module.face.showValidity(row, valid !== 0);
});
EM_JS(void, tremvik_page_show_overflow_message, (), { Module.face.showOverflowMessage(); });
EM_JS(void, tremvik_page_close_window, (), { Module.face.closeWindow(); });
EM_JS(void, tremvik_page_later, (), { Module.face.later(); });
// clang-format on

namespace tremvik {

namespace {

int as_int(std::size_t value) {
  return static_cast<int>(value);
}

} // namespace

void WebFace::show_text(std::size_t row, std::string_view text, std::size_t caret) {
  tremvik_page_show_text(as_int(row), text.data(), as_int(text.size()), as_int(caret));
}

void WebFace::describe(std::size_t row, std::string_view text, bool tell_readers) {
  tremvik_page_describe(as_int(row), text.data(), as_int(text.size()), tell_readers ? 1 : 0);
}

bool WebFace::notify(std::size_t row, std::string_view text) {
  return tremvik_page_notify(as_int(row), text.data(), as_int(text.size())) != 0;
}

void WebFace::give_focus(std::size_t row) {
  tremvik_page_give_focus(as_int(row));
}

void WebFace::show_validity(std::size_t row, bool valid) {
  tremvik_page_show_validity(as_int(row), valid ? 1 : 0);
}

// The page has no description of its own: the usage label is read in its
// place among the controls, and the browser never tells the page's
// activation, so the form never asks for this.
void WebFace::describe_window(std::string_view) {}

void WebFace::show_overflow_message() {
  tremvik_page_show_overflow_message();
}

void WebFace::close_window() {
  tremvik_page_close_window();
}

void WebFace::later(std::function<void()> then) {
  queued_.push_back(std::move(then));
  tremvik_page_later();
}

void WebFace::run_later() {
  // A call may queue another; it runs on the next round, as the toolkit's
  // event loop would run it.
  std::vector<std::function<void()>> due;
  due.swap(queued_);
  for (const std::function<void()> &then : due) {
    then();
  }
}

} // namespace tremvik
