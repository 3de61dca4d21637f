// The 15 significant digits of a double, rounded from its exact value.
//
// A finite double is exactly m * 2^e with integers m < 2^53 and e, so its
// decimal digits follow from integer arithmetic alone: the value times a power
// of ten is an exact fraction whose denominator is a power of two or of five.
// Working it out with a small big integer gives the same digits on every
// compiler, standard library and processor, needs no floating-point formatter
// of the platform (some have none) and rounds once, from the exact value:
// rounding a shorter decimal form of the double to 15 digits would round
// twice, and could be one unit off where the 16th digit is a 5.

#include <bit>
#include <cstdint>
#include <cstring>

#include "sheet/decimal_text.h"
#include "sheet/small_natural.h"

namespace tremvik::detail {

namespace {

constexpr std::uint64_t ten_to_14 = 100'000'000'000'000;
constexpr std::uint64_t ten_to_15 = 10 * ten_to_14;

// 5^13, the largest power of five below 2^32: powers of five are applied 13
// at a time.
constexpr unsigned five_power_step = 13;
constexpr std::uint32_t five_to_13 = 1'220'703'125;

std::uint32_t five_to(unsigned n) {
  std::uint32_t power = 1;
  while (n-- > 0) {
    power *= 5;
  }
  return power;
}

void multiply_by_power_of_five(SmallNatural &x, unsigned n) {
  for (; n >= five_power_step; n -= five_power_step) {
    x *= five_to_13;
  }
  x *= five_to(n);
}

// Rounds down; true when anything was dropped. Dividing in steps rounds the
// same as dividing at once: floor(floor(x / a) / b) = floor(x / (a b)), and
// nothing is dropped in all exactly when nothing is dropped in each.
bool divide_by_power_of_five(SmallNatural &x, unsigned n) {
  bool dropped = false;
  for (; n >= five_power_step; n -= five_power_step) {
    dropped = x.divide(five_to_13) || dropped;
  }
  return x.divide(five_to(n)) || dropped;
}

// floor(log10(2^binary_exponent)) for the binary exponents of doubles, -1074
// to 1023: 78913 / 2^18 is within 8e-7 of log10(2), so the product is off by
// less than 0.001, and over that range it never crosses an integer (the
// tests of every binade would show it).
int decimal_exponent_of_power_of_two(int binary_exponent) {
  return (binary_exponent * 78913) >> 18;
}

struct Scaled {
  std::uint64_t twice_floor; // floor(2 x), with the bit that says whether x has a half
  bool sticky;               // anything below that half
};

// 2 * m * 2^e * 10^s, rounded down, and whether that dropped anything.
Scaled twice_scaled(std::uint64_t m, int e, int s) {
  SmallNatural x{m};
  if (s > 0) {
    multiply_by_power_of_five(x, static_cast<unsigned>(s));
  }
  // 10^s = 5^s * 2^s; the factor 2 keeps the half.
  const int shift = e + s + 1;
  if (shift > 0) {
    x <<= static_cast<unsigned>(shift);
  }
  bool sticky = false;
  if (s < 0) {
    sticky = divide_by_power_of_five(x, static_cast<unsigned>(-s));
  }
  if (shift < 0) {
    sticky = x.shift_right(static_cast<unsigned>(-shift)) || sticky;
  }
  return {x.low_bits(), sticky};
}

} // namespace

Decimal15 to_decimal15(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  Decimal15 decimal{(bits >> 63) != 0, std::string(15, '0'), 0};
  const auto biased_exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased_exponent == 0 && fraction == 0) {
    return decimal;
  }
  // value = m * 2^e exactly; subnormals have no hidden bit.
  const std::uint64_t m = biased_exponent == 0 ? fraction : fraction | std::uint64_t{1} << 52;
  const int e = (biased_exponent == 0 ? 1 : biased_exponent) - 1075;

  // The power of ten of the first digit is k or k + 1, so x = |value| *
  // 10^(14 - k) lies in [10^14, 10^16) and holds the 15 digits, or 16 of
  // which the last is rounded off.
  const int k = decimal_exponent_of_power_of_two(e + static_cast<int>(std::bit_width(m)) - 1);
  const Scaled x = twice_scaled(m, e, 14 - k);
  std::uint64_t digits = x.twice_floor >> 1;
  const bool half = (x.twice_floor & 1) != 0;
  int exponent = k;
  bool round_up = false;
  if (digits >= ten_to_15) {
    const std::uint64_t last = digits % 10;
    digits /= 10;
    ++exponent;
    const bool beyond_five = half || x.sticky;
    round_up = last > 5 || (last == 5 && (beyond_five || digits % 2 != 0));
  } else {
    round_up = half && (x.sticky || digits % 2 != 0);
  }
  // Ties go to even, as in IEEE arithmetic and the standard formatters.
  if (round_up && ++digits == ten_to_15) {
    digits = ten_to_14;
    ++exponent;
  }
  decimal.exponent = exponent;
  for (auto i = decimal.digits.size(); i-- > 0; digits /= 10) {
    decimal.digits[i] = static_cast<char>('0' + digits % 10);
  }
  return decimal;
}

} // namespace tremvik::detail
