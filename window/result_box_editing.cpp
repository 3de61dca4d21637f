/*
 * Caret arithmetic for boxes in fixed decimal form: one function decides whether a key merely
 * steps over the point, the other keeps the caret within a rewritten text.
 */
#include "window/result_box_editing.h"

#include <algorithm>

#include "sheet/number_text.h"

namespace tremvik {

std::optional<std::size_t> step_over_point(std::string_view text, std::optional<int> decimals,
                                           std::size_t caret, std::size_t selection_length,
                                           EditKey key) {
  // The form is tested last, so `*decimals` is read only when it holds a value.
  if (!decimals || selection_length > 0 || !in_fixed_form(text, *decimals)) {
    return std::nullopt;
  }
  const std::size_t point = text.find('.');
  switch (key) {
  case EditKey::Backspace:
    if (caret == point + 1) {
      return point;
    }
    break;
  case EditKey::Delete:
  case EditKey::Point:
    if (caret == point) {
      return point + 1;
    }
    break;
  }
  return std::nullopt;
}

std::size_t caret_after_rewrite(std::size_t caret, std::size_t new_length) {
  return std::min(caret, new_length);
}

} // namespace tremvik
