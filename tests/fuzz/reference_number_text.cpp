/*
 * A second implementation of number reading and writing, for checking the real one against. It
 * decodes the whole text to code points, folds them to ASCII, finds the extent of the number by
 * hand and leaves the conversion to strtod. In the other direction snprintf supplies 15
 * significant digits, and the rest is done on those characters. Its correct rounding therefore
 * rests on the C library, with the process in a locale whose decimal point is '.'.
 */
#include "reference_number_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tremvik::reference {
namespace {

// Above U+10FFFF, so no decoded character can equal it.
constexpr char32_t not_a_character = 0xFFFFFFFF;

// Strict UTF-8: every byte that does not belong to a well-formed sequence is
// a character of its own that is neither a digit nor a blank.
std::u32string decode(std::string_view bytes) {
  std::u32string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int length = 0;
    char32_t c = 0;
    // The smallest code point that needs this many bytes; anything below it is an overlong form.
    char32_t least = 0;
    if (lead < 0x80) {
      length = 1, c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, c = lead & 0x07, least = 0x10000;
    }
    // A length still 0 marks a byte that cannot lead a sequence. The size check must come before
    // the loop, which reads the following bytes.
    bool ok = length > 0 && i + length <= bytes.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, surrogates and values past the Unicode range: E0 80 80 decodes to 0,
    // below the least 0x800.
    ok = ok && c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    out.push_back(ok ? c : not_a_character);
    // After a failure only one byte is skipped, so a valid character right behind a broken lead is
    // still found.
    i += ok ? length : 1;
  }
  return out;
}

// Full-width digits, point and signs stand for their ASCII forms; every other
// character outside ASCII becomes DEL, which is no part of any number.
char as_ascii(char32_t c) {
  if (c >= U'\uFF10' && c <= U'\uFF19')
    return static_cast<char>('0' + (c - U'\uFF10'));
  switch (c) {
  case U'\uFF0E':
    return '.';
  case U'\uFF0B':
    return '+';
  case U'\uFF0D':
    return '-';
  default:
    return c < 0x80 ? static_cast<char>(c) : '\x7F';
  }
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

Reading read_ascii(const std::string &number, int base) {
  // strtod sets errno on a range error but does not clear it on success, so an old value would be
  // misread.
  errno = 0;
  const double value = base == 16 ? std::strtod(("0x" + number).c_str(), nullptr)
                                  : std::strtod(number.c_str(), nullptr);
  // ERANGE can also report a result that is too small; only an infinite one counts as overflow,
  // and a tiny number keeps the value strtod gave.
  if (errno == ERANGE && std::isinf(value))
    return {true, 0};
  return {false, value};
}

// strtod reads hexadecimal but not octal, so the digits are regrouped through bits, padded on the
// left to whole groups of four: "17" is 001111, then 00001111, then "0F".
std::string octal_as_hex(std::string_view octal) {
  std::string bits;
  for (char d : octal)
    for (int shift = 2; shift >= 0; --shift)
      bits.push_back(((d - '0') >> shift) & 1 ? '1' : '0');
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  std::string hex;
  for (std::size_t i = 0; i < bits.size(); i += 4)
    hex.push_back("0123456789ABCDEF"[std::stoi(bits.substr(i, 4), nullptr, 2)]);
  return hex;
}

// The length of the longest [+-]?(digits[.digits?]|.digits)([eE][+-]?digits)?
// at the start of `s`, or 0 when it holds none.
std::size_t decimal_prefix(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-'))
    ++i;
  std::size_t digits = 0;
  while (i < s.size() && is_digit(s[i]))
    ++i, ++digits;
  // A point counts after a digit or before one, so "5." and ".5" are taken whole, while "." alone
  // is no number.
  if (i < s.size() && s[i] == '.' && (digits > 0 || (i + 1 < s.size() && is_digit(s[i + 1])))) {
    ++i;
    while (i < s.size() && is_digit(s[i]))
      ++i, ++digits;
  }
  if (digits == 0)
    return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-'))
      ++j;
    // The exponent is taken only if it has a digit; for "2E+" the length stays 1.
    if (j < s.size() && is_digit(s[j])) {
      while (j < s.size() && is_digit(s[j]))
        ++j;
      i = j;
    }
  }
  return i;
}

bool is_blank(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\n' || c == U'\u3000';
}

} // namespace

Reading read_leading_number(std::string_view text) {
  std::string s;
  for (char32_t c : decode(text))
    if (!is_blank(c))
      s.push_back(as_ascii(c));

  if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
    const bool hex = s[1] == 'H' || s[1] == 'h';
    std::size_t end = 2;
    while (end < s.size() && (hex ? std::isxdigit(static_cast<unsigned char>(s[end]))
                                  : s[end] >= '0' && s[end] <= '7'))
      ++end;
    // A prefix without digits, as in "&H" or "&O8", reads as 0.
    if (end == 2)
      return {false, 0};
    const std::string digits = s.substr(2, end - 2);
    return read_ascii(hex ? digits : octal_as_hex(digits), 16);
  }

  const std::size_t length = decimal_prefix(s);
  if (length == 0)
    return {false, 0};
  return read_ascii(s.substr(0, length), 10);
}

// Only blanks at the ends are removed, and only spaces and ideographic ones. A tab, or a space
// inside as in "1 2", stays in the string and fails the full-length match.
std::optional<double> plain_decimal_value(std::string_view text) {
  std::u32string chars = decode(text);
  auto is_end_blank = [](char32_t c) { return c == U' ' || c == U'\u3000'; };
  while (!chars.empty() && is_end_blank(chars.back()))
    chars.pop_back();
  std::size_t first = 0;
  while (first < chars.size() && is_end_blank(chars[first]))
    ++first;
  std::string s;
  for (std::size_t i = first; i < chars.size(); ++i)
    s.push_back(as_ascii(chars[i]));
  if (s.empty() || decimal_prefix(s) != s.size())
    return std::nullopt;
  // decimal_prefix drops a dangling exponent letter, which a plain number may
  // not have: "1E" matches only as "1" and so fails the length test above.
  const Reading reading = read_ascii(s, 10);
  if (reading.overflow)
    return std::nullopt;
  return reading.value;
}

// Rounds half away from zero on the 15 decimal digits, not on the binary value. For 2.675 with 2
// decimals the digits give "2" and "675"; the last 5 rounds "267" up to "268", hence "2.68".
// `decimals` must not be negative.
std::string fixed_text(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  // buffer: d.dddddddddddddde±x
  std::string digits{buffer[0]};
  // The layout has fixed positions: one digit, the point, 14 digits from index 2, 'e' at 16, and
  // the signed exponent from 17.
  digits.append(buffer + 2, 14);
  const int exponent = std::atoi(buffer + 17);

  // Place the point: `point` digits of `digits` stand before it.
  const int point = exponent + 1;
  std::string integer, fraction;
  if (point <= 0) {
    integer = "0";
    // For 0.00015 `point` is -3, so three zeros precede the digits.
    fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (point >= 15) {
    integer = digits + std::string(static_cast<std::size_t>(point - 15), '0');
  } else {
    integer = digits.substr(0, static_cast<std::size_t>(point));
    fraction = digits.substr(static_cast<std::size_t>(point));
  }
  // One digit more than wanted is kept. It alone decides the rounding, since the digits after it
  // cannot turn a 4 into a half.
  fraction.resize(static_cast<std::size_t>(decimals) + 1, '0');
  const bool round_up = fraction.back() >= '5';
  fraction.pop_back();

  std::string kept = integer + fraction;
  if (round_up) {
    // The carry runs left through the nines; if there is nothing else, a new leading digit
    // appears: "999" becomes "1000".
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9')
      kept[--i] = '0';
    if (i == 0)
      kept.insert(kept.begin(), '1');
    else
      ++kept[i - 1];
  }
  std::string whole = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
  const std::string part = kept.substr(whole.size());
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));

  // Checked after rounding, so -0.00001 with 4 decimals gives "0.0000" without a sign.
  const bool all_zero = kept.find_first_not_of('0') == std::string::npos;
  return (std::signbit(value) && !all_zero ? "-" : "") + whole + "." + part;
}

// Checks the shape only: optional '-', digits, point, exact count of decimals. Leading zeros pass,
// so "007.50" is accepted with 2 decimals.
bool is_fixed_form(std::string_view text, int decimals) {
  std::size_t i = text.starts_with('-') ? 1 : 0;
  const std::size_t integer_start = i;
  while (i < text.size() && is_digit(text[i]))
    ++i;
  if (i == integer_start || i >= text.size() || text[i] != '.')
    return false;
  const std::string_view fraction = text.substr(i + 1);
  if (fraction.size() != static_cast<std::size_t>(decimals))
    return false;
  for (char c : fraction)
    if (!is_digit(c))
      return false;
  return true;
}

std::string written_text(double value) {
  if (value == 0)
    return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  std::string digits{buffer[0]};
  digits.append(buffer + 2, 14);
  // Zero has already returned, so at least the first digit survives.
  digits.erase(digits.find_last_not_of('0') + 1);
  const int exponent = std::atoi(buffer + 17);
  const std::string sign = value < 0 ? "-" : "";

  if (exponent < -4 || exponent >= 15) {
    std::string mantissa = digits.substr(0, 1);
    if (digits.size() > 1)
      mantissa += "." + digits.substr(1);
    char exponent_text[16];
    // The exponent is padded to two digits but may have three: "E-05", "E+308".
    std::snprintf(exponent_text, sizeof exponent_text, "E%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    return sign + mantissa + exponent_text;
  }
  if (exponent < 0)
    return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  const auto point = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= point)
    return sign + digits + std::string(point - digits.size(), '0');
  return sign + digits.substr(0, point) + "." + digits.substr(point);
}

// Gives nothing when rounding to 15 digits carries a finite value past the range: the largest
// double becomes 1.79769313486232e+308, which overflows when read back.
std::optional<double> rounded_to_15_digits(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", value);
  const Reading reading = read_ascii(buffer, 10);
  if (reading.overflow)
    return std::nullopt;
  return reading.value;
}

} // namespace tremvik::reference
