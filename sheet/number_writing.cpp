/*
 * Writes a double by splitting it into a sign, significant digits and a power of ten, then laying
 * the digits out in one of two forms. The power alone picks the form. Both helpers get the digits
 * without trailing zeros and without the sign, which goes in front of their result.
 */
#include <cstdlib>
#include <string>
#include <string_view>

#include "sheet/decimal_text.h"
#include "sheet/default_float_environment.h"
#include "sheet/number_text.h"

namespace tremvik {

namespace {

// Below this power of ten the exponent form takes over (see the header).
constexpr int lowest_positional_power = -4;
constexpr int lowest_exponent_power = 15;

// `exponent` is the power of ten of the first digit: "15" with -3 gives "0.0015", "12" with 3
// gives "1200".
std::string positional(std::string_view digits, int exponent) {
  std::string text;
  if (exponent < 0) {
    text = "0.";
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text += digits;
    return text;
  }
  const auto integer_digits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= integer_digits) {
    text = digits;
    text.append(integer_digits - digits.size(), '0');
    return text;
  }
  text = digits.substr(0, integer_digits);
  text += '.';
  text += digits.substr(integer_digits);
  return text;
}

std::string with_exponent(std::string_view digits, int exponent) {
  std::string text{digits.substr(0, 1)};
  if (digits.size() > 1) {
    text += '.';
    text += digits.substr(1);
  }
  text += exponent < 0 ? "E-" : "E+";
  const std::string power = std::to_string(std::abs(exponent));
  // A one-digit power is padded, so -5 ends in "E-05"; 308 stays as it is.
  if (power.size() < 2) {
    text += '0';
  }
  text += power;
  return text;
}

} // namespace

std::string write_number(double value) {
  const detail::DefaultFloatEnvironment default_environment;
  // Negative zero compares equal too, so zero never gets a sign.
  if (value == 0.0) {
    return "0";
  }
  const detail::Decimal15 decimal = detail::to_decimal15(value);
  const std::string_view digits =
      std::string_view{decimal.digits}.substr(0, decimal.digits.find_last_not_of('0') + 1);
  const bool positional_form =
      decimal.exponent >= lowest_positional_power && decimal.exponent < lowest_exponent_power;
  std::string text = decimal.negative ? "-" : "";
  text += positional_form ? positional(digits, decimal.exponent)
                          : with_exponent(digits, decimal.exponent);
  return text;
}

} // namespace tremvik
