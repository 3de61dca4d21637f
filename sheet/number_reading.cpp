#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "sheet/decimal_text.h"
#include "sheet/default_float_environment.h"
#include "sheet/number_text.h"
#include "sheet/numeric_chars.h"

namespace tremvik {

namespace detail {

namespace {

// The value of a hexadecimal digit, or -1 for any other character.
int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

int octal_digit_value(char c) {
  return (c >= '0' && c <= '7') ? c - '0' : -1;
}

// The unsigned integer of the leading digits of base 2^bits_per_digit in
// `digits` (reading stops at the first other character), as the nearest
// double, ties to even; nothing beyond the double range. All in integers: the
// leading 54 significant bits, a sticky bit for any 1 after them, and a single
// rounding to 53 bits, so no floating-point operation rounds on the way.
std::optional<double> radix_integer_value(std::string_view digits, int bits_per_digit,
                                          int (*digit_value)(char)) {
  constexpr int kept_bits = 54; // the double's 53 and one to round on
  std::uint64_t head = 0;
  int head_bits = 0;
  std::int64_t dropped_bits = 0; // significant bits after the head
  bool sticky = false;           // any of them is 1
  for (const char c : digits) {
    const int digit = digit_value(c);
    if (digit < 0) {
      break;
    }
    for (int bit = bits_per_digit - 1; bit >= 0; --bit) {
      const bool one = (digit >> bit) & 1;
      if (head_bits == 0 && !one) {
        continue; // a leading zero
      }
      if (head_bits < kept_bits) {
        head = head << 1 | static_cast<std::uint64_t>(one);
        ++head_bits;
      } else {
        sticky = sticky || one;
        ++dropped_bits;
      }
    }
  }
  if (head_bits == kept_bits) {
    const bool round_bit = head & 1;
    head >>= 1;
    --head_bits;
    ++dropped_bits;
    if (round_bit && (sticky || (head & 1))) {
      ++head;
      if (head == std::uint64_t{1} << 53) { // rounded up to the next power of two
        head >>= 1;
        ++dropped_bits;
      }
    }
  }
  // head < 2^53, so it converts exactly and the value has head_bits +
  // dropped_bits binary digits; more than 1024 is 2^1024 or beyond.
  constexpr std::int64_t max_binary_digits = 1024;
  if (head_bits + dropped_bits > max_binary_digits) {
    return std::nullopt;
  }
  return std::ldexp(static_cast<double>(head), static_cast<int>(dropped_bits));
}

bool starts_radix_integer(std::string_view ascii) {
  return ascii.size() >= 2 && ascii[0] == '&' &&
         (ascii[1] == 'H' || ascii[1] == 'h' || ascii[1] == 'O' || ascii[1] == 'o');
}

} // namespace

} // namespace detail

std::optional<double> read_number(std::string_view text) {
  const detail::DefaultFloatEnvironment default_environment;
  const detail::FoldedText folded = detail::fold_to_ascii(text, /*drop_blanks=*/true);
  const std::string_view ascii = folded.ascii;
  if (detail::starts_radix_integer(ascii)) {
    const bool hex = ascii[1] == 'H' || ascii[1] == 'h';
    return hex ? detail::radix_integer_value(ascii.substr(2), 4, detail::hex_digit_value)
               : detail::radix_integer_value(ascii.substr(2), 3, detail::octal_digit_value);
  }
  const std::size_t length = detail::decimal_prefix_length(ascii);
  if (length == 0) {
    return 0.0;
  }
  return detail::decimal_value(ascii.substr(0, length));
}

} // namespace tremvik
