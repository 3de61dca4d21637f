// The 15 significant digits that number writing (and the fixed-point
// reformat after it) takes from a double, rounded once from its exact value.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "sheet/number_text.h"

namespace tremvik {
namespace {

struct Written {
  double value;
  std::string text;
};

void PrintTo(const Written &w, std::ostream *os) {
  *os << w.text;
}

class FifteenDigits : public testing::TestWithParam<Written> {};

TEST_P(FifteenDigits, RoundFromTheExactValue) {
  EXPECT_EQ(write_number(GetParam().value), GetParam().text);
  EXPECT_EQ(write_number(-GetParam().value), "-" + GetParam().text);
}

// The 16th and 17th digits of the shortest text that reads back as the double
// say "5" where the exact value lies on one side of that half: rounding the
// shorter text instead of the value would give the digit in brackets.
INSTANTIATE_TEST_SUITE_P(NotFromTheShortestText, FifteenDigits,
                         testing::Values(
                             // 87737531603717.546875 (…176)
                             Written{0x1.3f2ff19e6c163p+46, "87737531603717.5"},
                             // 0.0000973649887448027460… (…028)
                             Written{0x1.9860dc50d81adp-14, "9.73649887448027E-05"},
                             // 51860088378.59745025634765625 (…974, the shortest "…5974|5" to even)
                             Written{0x1.826344c7531e5p+35, "51860088378.5975"},
                             // 4.1466823696958051628… e-09 (…580)
                             Written{0x1.1cf5352ccbdf2p-28, "4.14668236969581E-09"},
                             // 37761.753105638446868… (…385, the shortest "…3845" away from zero)
                             Written{0x1.270381970fef2p+15, "37761.7531056384"},
                             // 79572087344407445504 (…075)
                             Written{0x1.141235f651f0cp+66, "7.95720873444074E+19"}));

// A 16th digit that is exactly 5 and nothing after it: to even.
INSTANTIATE_TEST_SUITE_P(ExactTiesToEven, FifteenDigits,
                         testing::Values(Written{1000000000000005.0, "1E+15"},
                                         Written{1000000000000015.0, "1.00000000000002E+15"},
                                         Written{562949953421312.5, "562949953421312"},
                                         Written{562949953421313.5, "562949953421314"},
                                         Written{1234567890123.125, "1234567890123.12"}));

INSTANTIATE_TEST_SUITE_P(
    AcrossTheRange, FifteenDigits,
    testing::Values(Written{999999999999999.875, "1E+15"},
                    Written{0x1.52d02c7e14af6p+76, "1E+23"}, // 99999999999999991611392
                    Written{0x1.52d02c7e14af4p+76, "1E+23"}, // 99999999999999958056960
                    Written{DBL_MIN, "2.2250738585072E-308"},
                    // the largest subnormal and a small one
                    Written{0x0.fffffffffffffp-1022, "2.2250738585072E-308"},
                    Written{0x0.0000000000003p-1022, "1.48219693752374E-323"}));

// A written text's digits as "ddddddddddddddd" and the power of ten of the
// first, undoing the notation: "-0.0945" -> 945000000000000, -2.
std::pair<std::string, int> digits_of(std::string text) {
  if (text.starts_with('-')) {
    text.erase(0, 1);
  }
  int exponent = 0;
  if (const auto e = text.find('E'); e != text.npos) {
    exponent = std::stoi(text.substr(e + 1));
    text.erase(e);
  }
  const auto point = text.find('.');
  const auto integer_digits = static_cast<int>(point == text.npos ? text.size() : point);
  if (point != text.npos) {
    text.erase(point, 1);
  }
  const auto first = text.find_first_not_of('0');
  exponent += integer_digits - 1 - static_cast<int>(first);
  text.erase(0, first);
  text.resize(15, '0');
  return {text, exponent};
}

// The C library's writer as a second opinion: "d.ddddddddddddddde±x" from its
// own exact conversion. (Not to_chars: some standard libraries the core is
// built with have none for doubles.)
void expect_as_the_standard_library(double value) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  const std::string expected{buffer, static_cast<std::size_t>(length)};
  const std::string written = write_number(value);
  const auto [digits, exponent] = digits_of(written);
  ASSERT_EQ(digits, expected.substr(0, 1) + expected.substr(2, 14)) << written << " " << expected;
  ASSERT_EQ(exponent, std::stoi(expected.substr(17))) << written << " " << expected;
  ASSERT_EQ(written.starts_with('-'), value < 0) << written;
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
        expect_as_the_standard_library(-from_bits(first + fraction));
      }
    }
  }
}

TEST(FifteenDigits, OfRandomDoubles) {
  std::mt19937_64 random(20261218);
  for (int i = 0; i < 200000; ++i) {
    const double value = from_bits(random());
    if (std::isfinite(value) && value != 0) {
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
    const std::string text =
        std::to_string(random() % 100000) + "e" + std::to_string(power(random));
    const std::optional<double> value = read_number(text);
    if (value && *value != 0) {
      for (const double near :
           {std::nextafter(*value, 0.0), *value, std::nextafter(*value, DBL_MAX)}) {
        if (near != 0) {
          expect_as_the_standard_library(near);
        }
      }
    }
  }
}

} // namespace
} // namespace tremvik
