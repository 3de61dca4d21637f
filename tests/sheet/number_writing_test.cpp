#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "sheet/number_text.h"

namespace tremvik {
namespace {

struct Writing {
  double value;
  std::string text;
};

void PrintTo(const Writing &w, std::ostream *os) {
  *os << w.text;
}

class WriteNumber : public testing::TestWithParam<Writing> {};

TEST_P(WriteNumber, WritesFifteenSignificantDigits) {
  EXPECT_EQ(write_number(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Positional, WriteNumber,
    testing::Values(Writing{0.0, "0"}, Writing{-0.0, "0"}, Writing{0.4, "0.4"},
                    Writing{593.4, "593.4"}, Writing{1200, "1200"}, Writing{0.0945, "0.0945"},
                    Writing{0.1 + 0.2, "0.3"}, Writing{0.4945, "0.4945"}, Writing{-0.25, "-0.25"},
                    Writing{1.0 / 30, "0.0333333333333333"}, Writing{2.0 / 3, "0.666666666666667"},
                    Writing{1e-4, "0.0001"}, Writing{-0.00012345, "-0.00012345"}, Writing{1, "1"},
                    Writing{999999999999999.0, "999999999999999"},
                    Writing{123456789.123456789, "123456789.123457"},
                    Writing{0.99999999999999999, "1"}));

INSTANTIATE_TEST_SUITE_P(
    WithExponent, WriteNumber,
    testing::Values(Writing{123456789012345678.0, "1.23456789012346E+17"},
                    Writing{1.5e20, "1.5E+20"}, Writing{1e15, "1E+15"},
                    // 15 nines round up to the next power of ten
                    Writing{999999999999999.9, "1E+15"}, Writing{1e-5, "1E-05"},
                    Writing{-1e-5, "-1E-05"}, Writing{0.000099999, "9.9999E-05"},
                    Writing{1e100, "1E+100"}, Writing{1e-300, "1E-300"},
                    Writing{DBL_MAX, "1.79769313486232E+308"},
                    Writing{std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"}));

// x rounded to 15 significant digits as the C library writes it,
// "d.ddddddddddddddde±x", apart from the code under test. (Not to_chars: some
// standard libraries the core is built with have none for doubles.)
std::string fifteen_digits(double x) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.14e", x);
  return {buffer, static_cast<std::size_t>(length)};
}

double from_bits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The written text stands for the same decimal number as the 15 digits: both
// read as the same double. (Reading itself is tested on its own.)
TEST(WriteNumber, ReadsBackAsTheValueRoundedToFifteenDigits) {
  std::mt19937_64 random(20261218);
  std::uniform_int_distribution<std::uint64_t> bits;
  int checked = 0;
  while (checked < 20000) {
    const double x = from_bits(bits(random));
    if (!std::isfinite(x) || std::fabs(x) > 1.7976931348623e308) {
      continue;
    }
    ++checked;
    ASSERT_EQ(read_number(write_number(x)), read_number(fifteen_digits(x))) << write_number(x);
  }
  for (const double x : {1.0 / 30, 0.1 + 0.2, 1e-5, 4.94e-324, 2.2250738585072014e-308}) {
    EXPECT_EQ(read_number(write_number(x)), read_number(fifteen_digits(x))) << write_number(x);
  }
}

TEST(WriteNumber, FifteenDigitsAboveTheLargestDoubleDoNotReadBack) {
  EXPECT_EQ(read_number(write_number(DBL_MAX)), std::nullopt);
}

} // namespace
} // namespace tremvik
