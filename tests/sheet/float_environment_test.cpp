// The core's digits in a process whose floating-point environment is not the
// default: flush-to-zero and denormals-are-zero set, as crtfastmath.o or a
// library loaded into the program sets them, or another rounding. Each case
// is worked out in the default environment and must come out the same.

#include <cfenv>
#include <cfloat>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "sheet/number_text.h"
#include "sheet/timber_sheet.h"

namespace tremvik {
namespace {

// What the process is set to for a case, and back to what it was after.
class ProcessEnvironment {
public:
  virtual ~ProcessEnvironment() = default;
  virtual bool set() = 0; // false where the platform has no such setting
  virtual void reset() = 0;
  // Whether it is still as set: the core gives it back as it found it.
  virtual bool still_set() const = 0;
};

#if defined(__SSE2__)
// Flush-to-zero and denormals-are-zero in MXCSR, the SSE control register.
class FlushToZero final : public ProcessEnvironment {
public:
  bool set() override {
    saved_ = _mm_getcsr();
    _mm_setcsr(saved_ | flush_bits);
    return true;
  }
  void reset() override { _mm_setcsr(saved_); }
  bool still_set() const override { return (_mm_getcsr() & flush_bits) == flush_bits; }

private:
  static constexpr unsigned flush_bits = 0x8040;
  unsigned saved_ = 0;
};
#endif

class RoundUpward final : public ProcessEnvironment {
public:
  // WebAssembly rounds to nearest only: the call may succeed and change nothing.
  bool set() override { return std::fesetround(FE_UPWARD) == 0 && still_set(); }
  void reset() override { std::fesetround(FE_TONEAREST); }
  bool still_set() const override { return std::fegetround() == FE_UPWARD; }
};

struct Case {
  std::string name;
  std::function<std::string()> digits;
};

void PrintTo(const Case &c, std::ostream *os) {
  *os << c.name;
}

std::string line_volume(std::string a, std::string b, std::string c, std::string d) {
  TimberSheet sheet;
  sheet.replace(Field::Line1Factor1, std::move(a));
  sheet.replace(Field::Line1Factor2, std::move(b));
  sheet.replace(Field::Line1Factor3, std::move(c));
  sheet.replace(Field::Line1Factor4, std::move(d));
  const CalculationOutcome outcome = sheet.calculate();
  return outcome.done() ? sheet.text(Field::Line1Volume) : "overflow";
}

const Case cases[] = {
    // the two last factors are below the smallest normal double
    {"SubnormalFactors", [] { return line_volume("1e308", "1e308", "1e-308", "1e-304"); }},
    {"SubnormalFirstFactor", [] { return line_volume("1e-310", "1e300", "1e14", "1"); }},
    {"ReadingASubnormal", [] { return write_number(read_number("5e-324").value()); }},
    {"WritingASubnormal", [] { return write_number(DBL_MIN / 4); }},
    // products whose last bit, and then last digit, another rounding changes
    {"ProductAtAHalfCents", [] { return line_volume("4.6", "7883882483704837.5", "1", "1"); }},
    {"ProductOfIntegers", [] { return line_volume("1.7", "72133860839076181", "1", "1"); }},
    {"ProductFifteenthDigit", [] { return line_volume("2.83", "721171787106309.1", "1", "1"); }},
};

class FloatEnvironment : public testing::TestWithParam<Case> {};

void expect_default_digits(const Case &c, ProcessEnvironment &environment) {
  const std::string expected = c.digits(); // in the default environment
  ASSERT_NE(expected, "overflow");
  if (!environment.set()) {
    GTEST_SKIP() << "this platform has no such setting";
  }
  const std::string shown = c.digits();
  const bool kept = environment.still_set();
  environment.reset();
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(kept) << "the process's own environment is given back";
}

#if defined(__SSE2__)
TEST_P(FloatEnvironment, FlushToZeroChangesNoDigit) {
  FlushToZero environment;
  expect_default_digits(GetParam(), environment);
}
#endif

TEST_P(FloatEnvironment, RoundingUpwardChangesNoDigit) {
  RoundUpward environment;
  expect_default_digits(GetParam(), environment);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatEnvironment, testing::ValuesIn(cases),
                         [](const auto &info) { return info.param.name; });

// The cases tell: where the environment is not switched, they come out
// differently (computed here, outside the core).
#if defined(__SSE2__)
TEST(FloatEnvironment, FlushToZeroWouldChangeTheFigures) {
  FlushToZero environment;
  environment.set();
  volatile double smallest_normal = DBL_MIN; // divided at run time, not by the compiler
  const double quarter = smallest_normal / 4;
  const bool flushed = quarter == 0.0;
  environment.reset();
  EXPECT_TRUE(flushed);
}
#endif

} // namespace
} // namespace tremvik
