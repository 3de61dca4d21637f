#include "window/result_box_editing.h"

#include <algorithm>

namespace tremvik {

namespace {

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool in_fixed_form(std::string_view text, int decimals) {
  if (text.starts_with('-')) {
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  if (point == text.npos || point == 0 || decimals < 0) {
    return false;
  }
  const std::string_view fraction = text.substr(point + 1);
  return all_digits(text.substr(0, point)) && all_digits(fraction) &&
         fraction.size() == static_cast<std::size_t>(decimals);
}

std::optional<std::size_t> step_over_point(std::string_view text, std::optional<int> decimals,
                                           std::size_t caret, std::size_t selection_length,
                                           EditKey key) {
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
