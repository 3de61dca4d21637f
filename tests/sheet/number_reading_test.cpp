/*
 * Checks how text typed by a user becomes a double, and whether it holds a comma, by running
 * tables of texts through three parameterized tests. Texts that give a value go through one shared
 * test body, whichever table they stand in, which compares both the value and its sign. Texts
 * whose number is too large for a double have a fixture of their own, because they must give no
 * value at all. The comma check is separate from reading and expects only a yes or no. Each row
 * type has a PrintTo that hands its text to show_text for the test output.
 */
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "sheet/number_text.h"
#include "shown_text.h"

namespace tremvik {
namespace {

// The expected value is compared exactly, with no tolerance, so a row must state the very double
// wanted. The text is a std::string because some rows hold a NUL byte or broken UTF-8.
struct Reading {
  std::string text;
  double value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// type it prints.
void PrintTo(const Reading &r, std::ostream *os) {
  testing_support::show_text(r.text, os);
}

class ReadNumber : public testing::TestWithParam<Reading> {};

// A text without a number still has a value here, zero; an empty optional is kept for numbers
// beyond the double range. The ASSERT stops the test before an empty optional would be
// dereferenced.
TEST_P(ReadNumber, ReadsTheLeadingNumber) {
  const std::optional<double> value = read_number(GetParam().text);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(*value, GetParam().value);
  // 0.0 and -0.0 compare equal, so without this line rows such as "-0" and "-1e-400" would pass
  // with the wrong sign.
  EXPECT_EQ(std::signbit(*value), std::signbit(GetParam().value));
}

// Blanks, tabs and line breaks are skipped even between digits, so "1\t2\n3" is 123. Reading ends
// at the first character that cannot continue the number: "0.5.5" stops at its second point, and
// "1e+" drops the exponent that has no digits and leaves 1. With no digit at all the result is 0.
INSTANTIATE_TEST_SUITE_P(LeadingNumberRule, ReadNumber,
                         testing::Values(Reading{" 4 ", 4}, Reading{"1 2 3", 123},
                                         Reading{"1 200", 1200}, Reading{"1\t2\n3", 123},
                                         Reading{"+7", 7}, Reading{"-2.5e1", -25}, Reading{"1e", 1},
                                         Reading{"2E", 2}, Reading{"1e+", 1}, Reading{"0.5.5", 0.5},
                                         Reading{"3.5.2", 3.5}, Reading{"1,5", 1},
                                         Reading{".5", 0.5}, Reading{"5.", 5}, Reading{"12abc", 12},
                                         Reading{"1200元", 1200}, Reading{"", 0}, Reading{"abc", 0},
                                         Reading{"-", 0}, Reading{".", 0}, Reading{"材积", 0},
                                         Reading{"1e3e4", 1000}, Reading{"-0", -0.0},
                                         // only E and e are exponent letters
                                         Reading{"3D2", 3}, Reading{"3d2", 3}));

// Digits stop at the first one outside the radix: "&O178" ends before the 8 and gives 1·8 + 7 =
// 15. Values are unsigned at every width, so "&HFFFF" is 65535 and not -1, and a sign after the
// prefix ends the number before it has begun.
INSTANTIATE_TEST_SUITE_P(
    RadixIntegers, ReadNumber,
    testing::Values(Reading{"&H1F", 31}, Reading{"&h1f", 31}, Reading{"&O17", 15},
                    Reading{"&o17", 15}, Reading{"&H", 0}, Reading{"&O", 0}, Reading{"&H 1F", 31},
                    Reading{"&O178", 15}, Reading{"&HFFFF", 65535},
                    Reading{"&HFFFFFFFF", 4294967295.0}, Reading{"&O37777777777", 4294967295.0},
                    Reading{"&H1FFFFFFFFFFFFF", 9007199254740991.0},
                    // 2^64 + 1 rounds to 2^64
                    Reading{"&H10000000000000001", 18446744073709551616.0},
                    Reading{"&O2000000000000000000001", 18446744073709551616.0}, Reading{"&H-1", 0},
                    Reading{"&X1", 0}));

// Integers past 53 bits round once, to nearest, ties to even: the bit after
// the 53rd decides, and any 1 after that tips a tie.
INSTANTIATE_TEST_SUITE_P(
    RadixIntegersRoundOnce, ReadNumber,
    testing::Values(Reading{"&H20000000000001", 0x1p53},
                    Reading{"&H20000000000003", 0x1.0000000000002p53},
                    Reading{"&H400000000000020", 0x1p58},
                    Reading{"&H400000000000021", 0x1.0000000000001p58},
                    Reading{"&H400000000000060", 0x1.0000000000002p58},
                    Reading{"&H0000000000400000000000021", 0x1.0000000000001p58},
                    Reading{"&H40000000000002" + std::string(21, '0'), 0x1p138},
                    Reading{"&H40000000000002" + std::string(20, '0') + "1", 0x1.0000000000001p138},
                    Reading{"&O1000000000000000002", 0x1p54},
                    Reading{"&O1000000000000000006", 0x1.0000000000002p54},
                    Reading{"&H1FFFFFFFFFFFFFF", 0x1p57},
                    // the largest double, and the last integers that round to it
                    Reading{"&HFFFFFFFFFFFFF8" + std::string(242, '0'), DBL_MAX},
                    Reading{"&HFFFFFFFFFFFFFB" + std::string(242, 'F'), DBL_MAX}));

// Full-width digits, signs, point and space count as their ASCII forms and may be mixed with them
// in one number: "1２.５e１" is 12.5e1, so 125.
INSTANTIATE_TEST_SUITE_P(FullWidthInput, ReadNumber,
                         testing::Values(Reading{"１２", 12}, Reading{"１２．５", 12.5},
                                         Reading{"＋３", 3}, Reading{"－３", -3},
                                         Reading{"１　２", 12}, Reading{"　4", 4},
                                         Reading{"1２.５e１", 125}, Reading{"１２元", 12},
                                         // a full-width exponent letter is not one
                                         Reading{"２Ｅ３", 2}));

// Words and hexadecimal floats that strtod would accept are not numbers here: "0x1p3" gives the 0
// before the x. The literals are split so that an escape does not swallow the digit after it, and
// those with a NUL pass their length, since the string would otherwise end at the NUL and the row
// would test less than it shows.
INSTANTIATE_TEST_SUITE_P(NothingElseIsADigit, ReadNumber,
                         testing::Values(Reading{"inf", 0}, Reading{"nan", 0},
                                         Reading{"Infinity", 0}, Reading{"-inf", 0},
                                         Reading{"0x1p3", 0}, Reading{"1_000", 1}, Reading{"٣", 0},
                                         Reading{"1٣", 1},
                                         Reading{"\xff"
                                                 "12",
                                                 0},
                                         Reading{"12\xff"
                                                 "3",
                                                 12},
                                         Reading{"\xef\xbc", 0}, Reading{"1\xef\xbc", 1},
                                         Reading{std::string("12\0"
                                                             "3",
                                                             4),
                                                 12},
                                         Reading{std::string("\0"
                                                             "5",
                                                             2),
                                                 0},
                                         Reading{"\xe2\x80\x8f"
                                                 "5",
                                                 0},
                                         Reading{"5\xf0\x9f\x98\x80"
                                                 "5",
                                                 5}));

// Near 2^53 doubles are 2 apart, so a digit far past the precision of a double can still decide
// the result and must not be dropped. In the row with 400 zeros, the leading zeros and the
// exponent must be combined before the range is judged: 10^-401 · 10^401 is 1, though neither
// factor fits a double.
INSTANTIATE_TEST_SUITE_P(
    CorrectRounding, ReadNumber,
    testing::Values(
        // 2^53 + 1 lies half-way: ties go to even; any digit beyond tips it
        Reading{"9007199254740993", 9007199254740992.0},
        Reading{"9007199254740993.000000000000000000000000000000000000000000001",
                9007199254740994.0},
        Reading{"0." + std::string(400, '0') + "1e401", 1},
        Reading{"1" + std::string(308, '0'), 1e308}, Reading{"0.1", 0.1}, Reading{"2.675", 2.675}));

// Too small a number gives zero, unlike too large a one, which gives no value. Half the smallest
// subnormal is about 2.47e-324, so 2.5e-324 rounds up to it and 2.4e-324 down to zero. The
// twenty-digit exponent does not fit in 64 bits and must not wrap round, and a zero stays zero
// whatever its exponent.
INSTANTIATE_TEST_SUITE_P(DoubleRangeBoundary, ReadNumber,
                         testing::Values(Reading{"1.7976931348623157e308", DBL_MAX},
                                         Reading{"-1.7976931348623157e308", -DBL_MAX},
                                         // still rounds down to the largest double
                                         Reading{"1.7976931348623158e308", DBL_MAX},
                                         Reading{"4.9e-324", 4.9406564584124654e-324},
                                         Reading{"-4.9e-324", -4.9406564584124654e-324},
                                         Reading{"2.5e-324", 4.9406564584124654e-324},
                                         Reading{"2.2250738585072014e-308", DBL_MIN},
                                         // below the smallest subnormal: zero of the number's sign
                                         Reading{"2.4e-324", 0.0}, Reading{"1e-400", 0.0},
                                         Reading{"-1e-400", -0.0},
                                         Reading{"1e-99999999999999999999", 0.0},
                                         Reading{"0e999999", 0.0},
                                         Reading{"0.0000000000001e-320", 0.0}));

// The implicit constructors let the table mix plain literals with std::string sums. A literal ends
// at its first NUL, so a row holding one would have to be passed as a std::string.
struct BeyondRange {
  BeyondRange(std::string t) : text(std::move(t)) {}
  BeyondRange(const char *t) : text(t) {}
  std::string text;
};

void PrintTo(const BeyondRange &b, std::ostream *os) {
  testing_support::show_text(b.text, os);
}

class ReadNumberOverflow : public testing::TestWithParam<BeyondRange> {};

// Neither infinity nor the largest double will do: the caller must be able to tell an overflow
// from any number read.
TEST_P(ReadNumberOverflow, GivesNothing) {
  EXPECT_EQ(read_number(GetParam().text), std::nullopt);
}

// The decimal limit lies between …158e308, which still rounds down to DBL_MAX in the table above,
// and …159e308 here. In "100000e304" neither part is too large, only their product, 1e309. "&H1"
// with 256 zeros and "&O2" with 341 are both exactly 2^1024, the first power of two out of range.
// Text after the number, as in "1e400abc", does not turn an overflow into a value.
INSTANTIATE_TEST_SUITE_P(
    BeyondTheLargestDouble, ReadNumberOverflow,
    testing::Values("1e400", "-9e999", "1.7976931348623159e308", "-1.7976931348623159e308",
                    "1e99999999999999999999", "1" + std::string(309, '0'), "100000e304", "１e400",
                    "1e400abc", "&H1" + std::string(256, '0'), "&O2" + std::string(341, '0'),
                    // half-way past the largest double: to even is up
                    "&HFFFFFFFFFFFFFC" + std::string(242, '0'), "&O1" + std::string(341, '7')));

struct CommaCase {
  std::string text;
  bool holds_comma;
};

void PrintTo(const CommaCase &c, std::ostream *os) {
  testing_support::show_text(c.text, os);
}

class HoldsComma : public testing::TestWithParam<CommaCase> {};

// A comma ends the number wherever it stands, so every text holding one is
// told, the ones that read as something else than they seem above all.
TEST_P(HoldsComma, TellsATextWhoseNumberEndsAtAComma) {
  EXPECT_EQ(holds_comma(GetParam().text), GetParam().holds_comma);
}

// The full-width comma is the three bytes EF BC 8C, and only the whole sequence counts: one cut
// row lacks the last byte, the other the first. "1 200" is not told, since the space is skipped
// and the text reads as 1200, whereas "1,200" reads as 1.
INSTANTIATE_TEST_SUITE_P(
    CommaEndsTheNumber, HoldsComma,
    testing::Values(CommaCase{"1,5", true}, CommaCase{"1,200", true}, CommaCase{"1，5", true},
                    CommaCase{",5", true}, CommaCase{"5,", true}, CommaCase{"abc,", true},
                    CommaCase{"1.5", false}, CommaCase{"1 200", false}, CommaCase{"", false},
                    CommaCase{"材积", false}, CommaCase{"１．５", false},
                    // the ideographic comma and full stop, and the bytes of a
                    // cut full-width comma, are no comma
                    CommaCase{"1、5", false}, CommaCase{"1。5", false},
                    CommaCase{"1\xEF\xBC", false}, CommaCase{"\xBC\x8C", false}));

} // namespace
} // namespace tremvik
