#include "sheet/decimal_text.h"

#include <cmath>

// fast_float is header-only and is compiled here, with the core's own flags,
// so the conversion is correctly rounded whatever the platform's library
// does: some prebuilt 32-bit readers multiply on the x87 in their fast path
// and round twice. Its own fast path, m * 10^e in one multiplication, needs
// that multiplication rounded once; its guard against excess precision only
// covers negative powers, but ieee_double_checks.h covers all of them.
#include <fast_float/fast_float.h>

namespace tremvik::detail {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t digit_run(std::string_view s, std::size_t from) {
  std::size_t end = from;
  while (end < s.size() && is_digit(s[end])) {
    ++end;
  }
  return end;
}

} // namespace

std::size_t decimal_prefix_length(std::string_view ascii) {
  std::size_t i = (!ascii.empty() && (ascii[0] == '+' || ascii[0] == '-')) ? 1 : 0;
  const std::size_t integer_end = digit_run(ascii, i);
  std::size_t mantissa_end = integer_end;
  if (mantissa_end < ascii.size() && ascii[mantissa_end] == '.') {
    mantissa_end = digit_run(ascii, mantissa_end + 1);
  }
  const bool has_digit = integer_end > i || mantissa_end > integer_end + 1;
  if (!has_digit) {
    return 0;
  }
  if (mantissa_end < ascii.size() && (ascii[mantissa_end] == 'E' || ascii[mantissa_end] == 'e')) {
    std::size_t k = mantissa_end + 1;
    if (k < ascii.size() && (ascii[k] == '+' || ascii[k] == '-')) {
      ++k;
    }
    const std::size_t exponent_end = digit_run(ascii, k);
    if (exponent_end > k) {
      return exponent_end;
    }
  }
  return mantissa_end;
}

std::optional<double> decimal_value(std::string_view number) {
  const bool negative = number.front() == '-';
  // The sign is ours to take: the reader accepts a minus but no plus.
  if (number.front() == '+' || number.front() == '-') {
    number.remove_prefix(1);
  }
  double magnitude = 0.0;
  // The reader rounds to nearest over the whole range: infinity beyond the
  // largest double, zero below the smallest subnormal.
  fast_float::from_chars(number.data(), number.data() + number.size(), magnitude);
  if (std::isinf(magnitude)) {
    return std::nullopt;
  }
  return negative ? -magnitude : magnitude;
}

} // namespace tremvik::detail
