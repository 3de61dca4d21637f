#pragma once

// Internal to the number conversions: which characters of a UTF-8 text take
// part in a number, seen as the ASCII characters they stand for.

#include <cstddef>
#include <string>
#include <string_view>

namespace tremvik::detail {

// The character that opens `text`, as a number sees it.
struct NumericChar {
  char ascii;         // the ASCII character it stands for; '\0' when it stands for none
  std::size_t length; // bytes it takes in the text, at least 1 for a non-empty text
};

// ASCII bytes stand for themselves. A Chinese input method's full-width
// digits, full stop and signs stand for '0'..'9', '.', '+' and '-', and the
// ideographic space for ' '. Any other byte, including each byte of a
// malformed sequence, stands for nothing. `text` must not be empty.
NumericChar front_char(std::string_view text);

// The text with every character replaced by the ASCII one it stands for.
// With `drop_blanks`, spaces, tabs and line feeds (ideographic spaces
// included) are left out. The result ends before the first character that
// stands for nothing; `complete` tells whether the whole text was taken.
struct FoldedText {
  std::string ascii;
  bool complete;
};
FoldedText fold_to_ascii(std::string_view text, bool drop_blanks);

} // namespace tremvik::detail
