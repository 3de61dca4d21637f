// What the page's script calls: the form's events by control-table row, as
// plain C functions (no binding library, which would weigh more than the
// form). Texts come as UTF-8 from the script's own buffer.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "window/web/web_face.h"

namespace {

std::unique_ptr<tremvik::WebFace> face;

std::size_t as_size(int value) {
  return static_cast<std::size_t>(value);
}

} // namespace

extern "C" {

// The form starts with the page, once the script has its controls.
EMSCRIPTEN_KEEPALIVE void tremvik_start() {
  face = std::make_unique<tremvik::WebFace>();
}

EMSCRIPTEN_KEEPALIVE void tremvik_box_edited(int row, const char *text, int length, int caret) {
  face->form().box_edited(as_size(row), std::string_view(text, as_size(length)), as_size(caret));
}

EMSCRIPTEN_KEEPALIVE void tremvik_button_pressed(int row) {
  face->form().button_pressed(as_size(row));
}

EMSCRIPTEN_KEEPALIVE void tremvik_enter_pressed(int row) {
  face->form().enter_pressed(as_size(row));
}

EMSCRIPTEN_KEEPALIVE void tremvik_tab_pressed(int row, int backwards) {
  face->form().tab_pressed(as_size(row), backwards != 0);
}

EMSCRIPTEN_KEEPALIVE void tremvik_focus_moved(int row) {
  face->form().focus_moved(as_size(row));
}

// `focused` is the row of the control the page opened with the focus in, or
// -1 for none of the window's.
EMSCRIPTEN_KEEPALIVE void tremvik_opened(int focused) {
  face->form().opened(focused < 0 ? std::nullopt : std::optional(as_size(focused)));
}

EMSCRIPTEN_KEEPALIVE void tremvik_message_answered() {
  face->form().message_answered();
}

// `key` is an EditKey. Returns where the caret goes when the key only steps
// over a result's decimal point, or -1 when the key edits as usual.
EMSCRIPTEN_KEEPALIVE int tremvik_key_pressed(int row, int key, int caret, int selection_length) {
  const std::optional<std::size_t> stepped = face->form().key_pressed(
      as_size(row), static_cast<tremvik::EditKey>(key), as_size(caret), as_size(selection_length));
  return stepped ? static_cast<int>(*stepped) : -1;
}

EMSCRIPTEN_KEEPALIVE void tremvik_run_later() {
  face->run_later();
}

} // extern "C"
