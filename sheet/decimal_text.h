#pragma once

// Internal to the number conversions: decimal numbers in ASCII text, and the
// 15-significant-digit decimal form of a double that both writing and the
// fixed-point reformat start from.

#include <cstddef>
#include <string>
#include <string_view>

namespace tremvik::detail {

// The length of the longest leading [+-]digits[.[digits]][(E|e)[+-]digits]
// of `ascii`, with at least one mantissa digit before or after the point;
// 0 when there is none. An exponent letter without a digit is left out.
//   decimal_prefix_length("3.5.2") -> 3     decimal_prefix_length("2E") -> 1
std::size_t decimal_prefix_length(std::string_view ascii);

// The double nearest to a whole decimal number of the form above. Throws
// OverflowError for a magnitude beyond the double range; a magnitude below
// the smallest subnormal gives zero with the number's sign.
double read_decimal(std::string_view number);

// A double rounded to 15 significant digits, to nearest:
// value = (negative ? -1 : 1) * d.dddddddddddddd * 10^exponent.
struct Decimal15 {
  bool negative;
  std::string digits; // exactly 15, the first non-zero unless the value is zero
  int exponent;
};
Decimal15 to_decimal15(double value);

} // namespace tremvik::detail
