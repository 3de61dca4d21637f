#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "sheet/decimal_text.h"
#include "sheet/number_text.h"
#include "sheet/numeric_chars.h"

namespace tremvik {

namespace detail {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_hex_digit(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::size_t digit_run(std::string_view s, std::size_t from) {
  std::size_t end = from;
  while (end < s.size() && is_digit(s[end])) {
    ++end;
  }
  return end;
}

// The power of ten of the leading non-zero digit of a decimal number whose
// digits are not all zero, such as 2 for "123.4" and -3 for "0.00123E0".
// The exponent saturates far outside the double range.
std::int64_t leading_power_of_ten(std::string_view number) {
  const std::size_t integer_begin = (number.front() == '+' || number.front() == '-') ? 1 : 0;
  const std::size_t integer_end = digit_run(number, integer_begin);
  const std::string_view integer = number.substr(integer_begin, integer_end - integer_begin);
  std::size_t mantissa_end = integer_end;
  std::string_view fraction;
  if (integer_end < number.size() && number[integer_end] == '.') {
    mantissa_end = digit_run(number, integer_end + 1);
    fraction = number.substr(integer_end + 1, mantissa_end - integer_end - 1);
  }
  std::int64_t power = 0;
  if (const auto non_zero = integer.find_first_not_of('0'); non_zero != integer.npos) {
    power = static_cast<std::int64_t>(integer.size() - non_zero) - 1;
  } else {
    power = -static_cast<std::int64_t>(fraction.find_first_not_of('0')) - 1;
  }
  if (mantissa_end < number.size()) { // an exponent follows the mantissa
    std::size_t i = mantissa_end + 1;
    const bool negative = number[i] == '-';
    i += (number[i] == '+' || number[i] == '-') ? 1 : 0;
    constexpr std::int64_t saturation = std::int64_t{1} << 40;
    std::int64_t exponent = 0;
    for (; i < number.size() && exponent < saturation; ++i) {
      exponent = exponent * 10 + (number[i] - '0');
    }
    power += negative ? -exponent : exponent;
  }
  return power;
}

// Hexadecimal digits of the same integer as a run of octal digits, three
// bits to an octal digit, so that the hexadecimal reader can round it.
std::string octal_as_hex(std::string_view octal) {
  std::string bits;
  bits.reserve(octal.size() * 3 + 3);
  for (char c : octal) {
    const int d = c - '0';
    bits += static_cast<char>('0' + ((d >> 2) & 1));
    bits += static_cast<char>('0' + ((d >> 1) & 1));
    bits += static_cast<char>('0' + (d & 1));
  }
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  std::string hex;
  hex.reserve(bits.size() / 4);
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    const int nibble = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 +
                       (bits[i + 3] - '0');
    hex += "0123456789abcdef"[nibble];
  }
  return hex;
}

// An unsigned integer in hexadecimal digits, of any length, correctly rounded.
double read_hex_integer(std::string_view hex) {
  if (hex.empty()) {
    return 0.0;
  }
  double value = 0.0;
  const auto [end, ec] =
      std::from_chars(hex.data(), hex.data() + hex.size(), value, std::chars_format::hex);
  if (ec == std::errc::result_out_of_range) {
    throw OverflowError{};
  }
  return value;
}

double read_radix_integer(std::string_view ascii) {
  const char radix = ascii[1];
  std::size_t end = 2;
  if (radix == 'H' || radix == 'h') {
    while (end < ascii.size() && is_hex_digit(ascii[end])) {
      ++end;
    }
    return read_hex_integer(ascii.substr(2, end - 2));
  }
  while (end < ascii.size() && ascii[end] >= '0' && ascii[end] <= '7') {
    ++end;
  }
  return read_hex_integer(octal_as_hex(ascii.substr(2, end - 2)));
}

bool starts_radix_integer(std::string_view ascii) {
  return ascii.size() >= 2 && ascii[0] == '&' &&
         (ascii[1] == 'H' || ascii[1] == 'h' || ascii[1] == 'O' || ascii[1] == 'o');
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

double read_decimal(std::string_view number) {
  const bool negative = number.front() == '-';
  // from_chars takes a minus sign but no plus sign.
  const std::string_view unsigned_number =
      number.substr((number.front() == '+' || number.front() == '-') ? 1 : 0);
  double magnitude = 0.0;
  const auto [end, ec] =
      std::from_chars(unsigned_number.data(), unsigned_number.data() + unsigned_number.size(),
                      magnitude, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // from_chars says the same for a magnitude too large and one too small.
    if (leading_power_of_ten(number) >= 0) {
      throw OverflowError{};
    }
    magnitude = 0.0;
  }
  return negative ? -magnitude : magnitude;
}

} // namespace detail

double read_number(std::string_view text) {
  const detail::FoldedText folded = detail::fold_to_ascii(text, /*drop_blanks=*/true);
  const std::string_view ascii = folded.ascii;
  if (detail::starts_radix_integer(ascii)) {
    return detail::read_radix_integer(ascii);
  }
  const std::size_t length = detail::decimal_prefix_length(ascii);
  if (length == 0) {
    return 0.0;
  }
  return detail::read_decimal(ascii.substr(0, length));
}

} // namespace tremvik
