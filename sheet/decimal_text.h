#pragma once

// Internal to the number conversions: decimal numbers in ASCII text, and the
// 15-significant-digit decimal form of a double that both writing and the
// fixed-point reformat start from.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/ieee_double_checks.h"

namespace tremvik::detail {

// The length of the longest leading [+-]digits[.[digits]][(E|e)[+-]digits]
// of `ascii`, with at least one mantissa digit before or after the point;
// 0 when there is none. An exponent letter without a digit is left out.
// This is the one place that decides what a decimal number is.
//   decimal_prefix_length("3.5.2") -> 3     decimal_prefix_length("2E") -> 1
std::size_t decimal_prefix_length(std::string_view ascii);

// The double nearest to `number`, a whole decimal number of the form above
// (ties to even), or nothing when its magnitude lies beyond the largest finite
// double. A magnitude below the smallest subnormal gives zero with the
// number's sign. Never throws.
//   decimal_value("+2.5e1") -> 25     decimal_value("1e400") -> nothing
std::optional<double> decimal_value(std::string_view number);

// A finite double rounded to 15 significant digits from its exact binary
// value, to nearest, ties to even:
// value = (negative ? -1 : 1) * d.dddddddddddddd * 10^exponent.
//   to_decimal15(0.1)  -> {false, "100000000000000", -1}  (0.1000000000000000055…)
//   to_decimal15(-0.0) -> {true, "000000000000000", 0}
//   to_decimal15(1000000000000005.0) -> {false, "100000000000000", 15}  (a tie: to even)
// Worked out in integers (fifteen_digits.cpp): no platform's formatter and no
// floating-point operation decides a digit.
struct Decimal15 {
  bool negative;
  std::string digits; // exactly 15, the first non-zero unless the value is zero
  int exponent;
};
Decimal15 to_decimal15(double value);

} // namespace tremvik::detail
