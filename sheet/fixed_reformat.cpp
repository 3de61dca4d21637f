#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/decimal_text.h"
#include "sheet/default_float_environment.h"
#include "sheet/number_text.h"
#include "sheet/numeric_chars.h"

namespace tremvik {

namespace {

// The number a text stands for as an ASCII decimal, when the whole text,
// spaces at its ends aside, is a plain decimal number; empty otherwise.
std::string plain_decimal(std::string_view text) {
  const detail::FoldedText folded = detail::fold_to_ascii(text, /*drop_blanks=*/false);
  if (!folded.complete) {
    return {};
  }
  std::string_view ascii = folded.ascii; // ideographic spaces are ' ' here
  const std::size_t first = ascii.find_first_not_of(' ');
  if (first == ascii.npos) {
    return {};
  }
  ascii = ascii.substr(first, ascii.find_last_not_of(' ') + 1 - first);
  if (detail::decimal_prefix_length(ascii) != ascii.size()) {
    return {};
  }
  return std::string{ascii};
}

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int counted_decimals(int decimals) {
  return std::clamp(decimals, 0, max_fixed_decimals);
}

// The digits of |value| * 10^decimals, rounded half away from zero on the
// 15 significant digits of value, with no leading zeros ("" for zero).
std::string scaled_digits(const detail::Decimal15 &decimal, int decimals) {
  // Digit i of decimal.digits stands at the power exponent - i; the kept
  // digits run down to the power -decimals; counted in 64 bits on every
  // platform (a long has 32 on Windows).
  const std::int64_t kept = std::int64_t{decimal.exponent} + decimals + 1;
  if (kept < 0 || decimal.digits.front() == '0') {
    return {};
  }
  const auto kept_digits = static_cast<std::size_t>(kept);
  std::string digits = decimal.digits.substr(0, kept_digits);
  const bool round_up = kept_digits < decimal.digits.size() && decimal.digits[kept_digits] >= '5';
  digits.append(kept_digits - digits.size(), '0');
  if (round_up) {
    auto i = digits.size();
    while (i > 0 && digits[i - 1] == '9') {
      digits[--i] = '0';
    }
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  const std::size_t non_zero = digits.find_first_not_of('0');
  return non_zero == digits.npos ? std::string{} : digits.substr(non_zero);
}

} // namespace

std::string reformat_fixed(std::string_view text, int decimals) {
  const detail::DefaultFloatEnvironment default_environment;
  decimals = counted_decimals(decimals);
  const std::string number = plain_decimal(text);
  if (number.empty()) {
    return std::string{text};
  }
  const std::optional<double> in_range = detail::decimal_value(number);
  if (!in_range) {
    return std::string{text};
  }
  const double value = *in_range;
  const auto places = static_cast<std::size_t>(decimals);
  std::string digits = scaled_digits(detail::to_decimal15(value), decimals);
  const bool negative = value < 0 && !digits.empty();
  if (digits.size() <= places) {
    digits.insert(0, places + 1 - digits.size(), '0');
  }
  std::string fixed = negative ? "-" : "";
  fixed.append(digits, 0, digits.size() - places);
  fixed += '.';
  fixed.append(digits, digits.size() - places, places);
  return fixed;
}

bool in_fixed_form(std::string_view text, int decimals) {
  const bool negative = text.starts_with('-');
  if (negative) {
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  if (point == text.npos || point == 0) {
    return false;
  }
  const std::string_view integer = text.substr(0, point);
  const std::string_view fraction = text.substr(point + 1);
  if (!all_digits(integer) || !all_digits(fraction) ||
      fraction.size() != static_cast<std::size_t>(counted_decimals(decimals)) ||
      (integer.size() > 1 && integer.front() == '0')) {
    return false;
  }
  // The significant digits run from the first non-zero digit to the last,
  // the point aside.
  const std::string_view digits[] = {integer, fraction};
  std::size_t seen = 0;
  std::size_t first = text.npos;
  std::size_t last = 0;
  for (const std::string_view part : digits) {
    for (const char c : part) {
      if (c != '0') {
        first = std::min(first, seen);
        last = seen;
      }
      ++seen;
    }
  }
  if (first == text.npos) {
    return !negative;
  }
  constexpr std::size_t significant_digits = 15;
  return last - first < significant_digits;
}

} // namespace tremvik
