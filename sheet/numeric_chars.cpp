/*
 * Maps the characters that can occur in a number to ASCII, one at a time. front_char classifies
 * the character at the start of a text and says how many bytes it takes; fold_to_ascii calls it
 * repeatedly, cutting those bytes off, until the text ends or a character stands for nothing.
 */
#include "sheet/numeric_chars.h"

#include "sheet/ieee_double_checks.h"

namespace tremvik::detail {

namespace {

// U+3000 and the full-width forms U+FF0B..U+FF19 are all three bytes long.
constexpr std::string_view ideographic_space = "\xE3\x80\x80";
constexpr std::string_view fullwidth_lead = "\xEF\xBC"; // U+FF00..U+FF3F

// The last byte alone decides: 0x8B gives 0x2B, '+', and 0x90 gives 0x30, '0'.
char fullwidth_ascii(unsigned char last_byte) {
  // U+FF01..U+FF5E mirror ASCII 0x21..0x7E; of them only these count.
  const char ascii = static_cast<char>(last_byte - 0x80 + 0x20);
  const bool numeric =
      (ascii >= '0' && ascii <= '9') || ascii == '.' || ascii == '+' || ascii == '-';
  return numeric ? ascii : '\0';
}

} // namespace

NumericChar front_char(std::string_view text) {
  const auto first = static_cast<unsigned char>(text.front());
  if (first < 0x80) {
    return {static_cast<char>(first), 1};
  }
  if (text.starts_with(ideographic_space)) {
    return {' ', ideographic_space.size()};
  }
  if (text.size() >= 3 && text.starts_with(fullwidth_lead)) {
    const auto last = static_cast<unsigned char>(text[2]);
    if (last >= 0x80 && last <= 0xBF) {
      if (const char ascii = fullwidth_ascii(last)) {
        return {ascii, 3};
      }
    }
  }
  return {'\0', 1};
}

FoldedText fold_to_ascii(std::string_view text, bool drop_blanks) {
  FoldedText folded{{}, true};
  folded.ascii.reserve(text.size());
  while (!text.empty()) {
    const NumericChar c = front_char(text);
    const bool blank = c.ascii == ' ' || c.ascii == '\t' || c.ascii == '\n';
    if (c.ascii == '\0') { // an ASCII NUL stands for nothing too
      folded.complete = false;
      break;
    }
    if (!(drop_blanks && blank)) {
      folded.ascii.push_back(c.ascii);
    }
    // The length is at least 1, so the loop always moves on. A dropped blank must be cut off here
    // too.
    text.remove_prefix(c.length);
  }
  return folded;
}

} // namespace tremvik::detail
