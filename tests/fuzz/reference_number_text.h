#pragma once

// A second, deliberately plain model of the number rules, written from their
// contract and not from the core's code, so that the fuzzers can compare the
// two on any input. It leans on the C library's strtod and printf, which are
// correctly rounded on glibc, instead of on what the core uses.

#include <optional>
#include <string>
#include <string_view>

namespace tremvik::reference {

// What the leading-number rule makes of a text.
struct Reading {
  bool overflow = false; // the number lies beyond the largest finite double
  double value = 0;
};

Reading read_leading_number(std::string_view text);

// The text's value when, blanks at its ends disregarded, it is a plain decimal
// number that fits a double; nothing otherwise.
std::optional<double> plain_decimal_value(std::string_view text);

// `value` taken at 15 significant digits and written with `decimals` decimals,
// half away from zero, with no minus sign when every digit is zero.
std::string fixed_text(double value, int decimals);

// True when `text` is ASCII of the form -?[0-9]+\.[0-9]{decimals}.
bool is_fixed_form(std::string_view text, int decimals);

// `value` (finite) as number writing must write it: 15 significant digits,
// trailing zeros dropped, positional for 15-digit magnitudes from 1e-4 up to
// below 1e15 and d.ddE±xx otherwise.
std::string written_text(double value);

// The double nearest to `value` rounded to 15 significant digits, or nothing
// when that 15-digit value lies beyond the double range.
std::optional<double> rounded_to_15_digits(double value);

} // namespace tremvik::reference
