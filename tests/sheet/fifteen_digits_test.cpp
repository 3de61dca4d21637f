// The 15 significant digits that both number writing and the fixed-point
// reformat start from, rounded once from the exact value of the double.

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "sheet/decimal_text.h"
#include "sheet/number_text.h"

namespace tremvik::detail {
namespace {

struct Digits {
  double value;
  std::string digits;
  int exponent;
};

void PrintTo(const Digits &d, std::ostream *os) {
  *os << d.digits << "E" << d.exponent;
}

class FifteenDigits : public testing::TestWithParam<Digits> {};

TEST_P(FifteenDigits, RoundFromTheExactValue) {
  const Digits &d = GetParam();
  for (const double value : {d.value, -d.value}) {
    const Decimal15 decimal = to_decimal15(value);
    EXPECT_EQ(decimal.negative, value < 0);
    EXPECT_EQ(decimal.digits, d.digits);
    EXPECT_EQ(decimal.exponent, d.exponent);
  }
}

// The 16th and 17th digits of the shortest text that reads back as the double
// say "5" where the exact value lies on one side of that half: rounding the
// shorter text instead of the value would give the digit in brackets.
INSTANTIATE_TEST_SUITE_P(NotFromTheShortestText, FifteenDigits,
                         testing::Values(
                             // 87737531603717.546875 (…176)
                             Digits{0x1.3f2ff19e6c163p+46, "877375316037175", 13},
                             // 0.0000973649887448027460… (…028)
                             Digits{0x1.9860dc50d81adp-14, "973649887448027", -5},
                             // 51860088378.59745025634765625 (…974, the shortest "…5974|5" to even)
                             Digits{0x1.826344c7531e5p+35, "518600883785975", 10},
                             // 4.1466823696958051628… e-09 (…580)
                             Digits{0x1.1cf5352ccbdf2p-28, "414668236969581", -9},
                             // 37761.753105638446868… (…385, the shortest "…3845" away from zero)
                             Digits{0x1.270381970fef2p+15, "377617531056384", 4},
                             // 79572087344407445504 (…075)
                             Digits{0x1.141235f651f0cp+66, "795720873444074", 19}));

// A 16th digit that is exactly 5 and nothing after it: to even.
INSTANTIATE_TEST_SUITE_P(ExactTiesToEven, FifteenDigits,
                         testing::Values(Digits{1000000000000005.0, "100000000000000", 15},
                                         Digits{1000000000000015.0, "100000000000002", 15},
                                         Digits{562949953421312.5, "562949953421312", 14},
                                         Digits{562949953421313.5, "562949953421314", 14},
                                         Digits{1234567890123.125, "123456789012312", 12}));

INSTANTIATE_TEST_SUITE_P(
    AcrossTheRange, FifteenDigits,
    testing::Values(Digits{0.1, "100000000000000", -1}, Digits{0.1 + 0.2, "300000000000000", -1},
                    Digits{1.0, "100000000000000", 0}, Digits{0.4945, "494500000000000", -1},
                    // 15 nines and more round up to the next power of ten
                    Digits{999999999999999.875, "100000000000000", 15},
                    Digits{0x1.52d02c7e14af6p+76, "100000000000000", 23}, // 99999999999999991611392
                    Digits{0x1.52d02c7e14af4p+76, "100000000000000", 23}, // 99999999999999958056960
                    Digits{DBL_MAX, "179769313486232", 308},
                    Digits{DBL_MIN, "222507385850720", -308},
                    Digits{std::numeric_limits<double>::denorm_min(), "494065645841247", -324},
                    Digits{0x0.fffffffffffffp-1022, "222507385850720", -308},
                    Digits{0x0.0000000000003p-1022, "148219693752374", -323}));

TEST(FifteenDigits, OfZeroKeepTheSign) {
  const Decimal15 zero = to_decimal15(0.0);
  EXPECT_FALSE(zero.negative);
  EXPECT_EQ(zero.digits, "000000000000000");
  EXPECT_EQ(zero.exponent, 0);
  EXPECT_TRUE(to_decimal15(-0.0).negative);
}

// The standard library's writer, where it has one, as a second opinion:
// "d.ddddddddddddddde±x" from its own exact conversion.
void expect_as_the_standard_library(double value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                 std::chars_format::scientific, 14)
                       .ptr;
  const std::string text{buffer, end};
  const Decimal15 decimal = to_decimal15(value);
  ASSERT_EQ(decimal.digits, text.substr(0, 1) + text.substr(2, 14)) << text;
  ASSERT_EQ(decimal.exponent, std::stoi(text.substr(17))) << text;
  ASSERT_EQ(decimal.negative, std::signbit(value)) << text;
}

double from_bits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The first and last doubles of every binade, subnormals included, and one
// between: where the power of ten of the first digit is guessed from the
// binary exponent, and where that guess is one too small.
TEST(FifteenDigits, OfEveryBinade) {
  std::mt19937_64 random(1074);
  for (std::uint64_t exponent = 0; exponent < 2047; ++exponent) {
    const std::uint64_t first = exponent << 52;
    for (const std::uint64_t fraction :
         {std::uint64_t{1}, std::uint64_t{0}, (std::uint64_t{1} << 52) - 1,
          random() & ((std::uint64_t{1} << 52) - 1)}) {
      if (first + fraction != 0) {
        expect_as_the_standard_library(from_bits(first + fraction));
      }
    }
  }
}

TEST(FifteenDigits, OfRandomDoubles) {
  std::mt19937_64 random(20261218);
  for (int i = 0; i < 200000; ++i) {
    const double value = from_bits(random());
    if (std::isfinite(value)) {
      expect_as_the_standard_library(value);
    }
  }
}

// Decimals with few digits, as prices and volumes are typed, read as the
// nearest double, and their neighbours.
TEST(FifteenDigits, OfShortDecimals) {
  std::mt19937_64 random(4945);
  std::uniform_int_distribution<int> power(-330, 308);
  for (int i = 0; i < 20000; ++i) {
    const auto mantissa = static_cast<double>(random() % 100000);
    const std::string text =
        std::to_string(static_cast<long long>(mantissa)) + "e" + std::to_string(power(random));
    const std::optional<double> value = try_read_number(text);
    if (value && *value != 0) {
      for (const double near :
           {std::nextafter(*value, 0.0), *value, std::nextafter(*value, DBL_MAX)}) {
        expect_as_the_standard_library(near);
      }
    }
  }
}

} // namespace
} // namespace tremvik::detail
