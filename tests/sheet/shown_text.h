#pragma once

#include <ostream>
#include <string_view>

namespace tremvik::testing_support {

// A case's text as a test's name shows it: long texts by their start and
// length, so CTest's list of cases stays readable.
inline void show_text(std::string_view text, std::ostream *os) {
  constexpr std::size_t longest_shown = 32;
  if (text.size() <= longest_shown) {
    *os << '"' << text << '"';
  } else {
    *os << '"' << text.substr(0, longest_shown) << "\"… (" << text.size() << " bytes)";
  }
}

} // namespace tremvik::testing_support
