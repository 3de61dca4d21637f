// Figures that a build gets wrong where its double arithmetic is not IEEE
// 754's, in ways a compiler does not always let the core see at build time
// (sheet/ieee_double_checks.h stops the builds that it can tell).

#include <array>
#include <cfloat>
#include <string>

#include <gtest/gtest.h>

#include "sheet/number_text.h"
#include "sheet/timber_sheet.h"

namespace tremvik {
namespace {

// The start-up code that -ffast-math and -funsafe-math-optimizations link in
// (crtfastmath.o) sets the processor to flush subnormal results to zero and
// to take subnormal operands as zero, for the whole process.
TEST(IeeeArithmetic, KeepsSubnormals) {
  volatile double smallest_normal = DBL_MIN;
  EXPECT_GT(smallest_normal / 2, 0.0) << "subnormal results are flushed to zero";
  EXPECT_EQ(write_number(read_number("5e-324").value()), "4.94065645841247E-324");
}

struct Line {
  std::string name;
  std::array<std::string, 4> factors;
  std::string volume; // line 1
  std::string amount; // at a price of 1
};

void PrintTo(const Line &line, std::ostream *os) {
  *os << line.name;
}

class IeeeLine : public testing::TestWithParam<Line> {};

TEST_P(IeeeLine, ShowsTheSameFigures) {
  const Line &line = GetParam();
  TimberSheet sheet;
  const std::array fields{Field::Line1Factor1, Field::Line1Factor2, Field::Line1Factor3,
                          Field::Line1Factor4};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    sheet.replace(fields[i], line.factors[i]);
  }
  sheet.replace(Field::UnitPrice, "1");
  ASSERT_TRUE(sheet.calculate().done());
  EXPECT_EQ(sheet.text(Field::Line1Volume), line.volume);
  EXPECT_EQ(sheet.text(Field::Amount), line.amount);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, IeeeLine,
    testing::Values(
        // 1e-308 is subnormal: taken as zero, the volume would be 0.0000.
        Line{"SubnormalFactor", {"1e308", "1e308", "1e-308", "1e-304"}, "1.0000", "1.00"},
        // The product, 1156225629958245, divided by 10000 is the double
        // 115622562995.82449…, whose 15 digits end in …824; multiplied by
        // the double nearest to 1/10000 instead (as g++ -O2
        // -freciprocal-math does) it is 115622562995.82450…: …8250, and the
        // amount …83.
        Line{"DividedNotMultipliedByAReciprocal",
             {"9929", "5115", "4437", "5131.0"},
             "115622562995.8240",
             "115622562995.82"}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace tremvik
