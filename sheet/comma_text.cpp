#include "sheet/number_text.h"

namespace tremvik {

namespace {

// U+FF0C FULLWIDTH COMMA in UTF-8.
constexpr std::string_view full_width_comma = "\xEF\xBC\x8C";

} // namespace

bool holds_comma(std::string_view text) {
  return text.find(',') != text.npos || text.find(full_width_comma) != text.npos;
}

} // namespace tremvik
