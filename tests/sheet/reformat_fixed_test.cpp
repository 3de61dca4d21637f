/*
 * Passes a text and a number of decimals to reformat_fixed and compares the result character by
 * character. The tables cover rounding, the sign of zero, full-width input, texts that must come
 * back untouched and decimals out of bounds. A second fixture feeds the function its own output,
 * which has to stay the same at the same number of decimals.
 */
#include <climits>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "sheet/number_text.h"
#include "shown_text.h"

namespace tremvik {
namespace {

struct Reformat {
  std::string text;
  int decimals;
  // For a text that is not a number this equals the input, byte for byte.
  std::string fixed;
};

void PrintTo(const Reformat &r, std::ostream *os) {
  testing_support::show_text(r.text, os);
  *os << " N=" << r.decimals;
}

class ReformatFixed : public testing::TestWithParam<Reformat> {};

TEST_P(ReformatFixed, RewritesWithFixedDecimals) {
  EXPECT_EQ(reformat_fixed(GetParam().text, GetParam().decimals), GetParam().fixed);
}

// Halves round away from zero, and a carry may add a digit, as from 9.99995 to 10.0000. Two
// roundings happen in a fixed order: 0.000149999999999999999 first becomes 0.00015 at 15
// significant digits and then 0.0002, where a single rounding would give 0.0001.
INSTANTIATE_TEST_SUITE_P(
    FourDecimals, ReformatFixed,
    testing::Values(Reformat{"0.4", 4, "0.4000"}, Reformat{"1E-05", 4, "0.0000"},
                    Reformat{"0.00005", 4, "0.0001"}, Reformat{"0.00015", 4, "0.0002"},
                    Reformat{"0.00125", 4, "0.0013"}, Reformat{"123456.789", 4, "123456.7890"},
                    Reformat{" 3 ", 4, "3.0000"}, Reformat{"5.", 4, "5.0000"},
                    Reformat{".5", 4, "0.5000"}, Reformat{"+2", 4, "2.0000"},
                    Reformat{"9.99995", 4, "10.0000"}, Reformat{"-0.5", 4, "-0.5000"},
                    Reformat{"-0.00005", 4, "-0.0001"},
                    Reformat{"1.5E+20", 4, "150000000000000000000.0000"},
                    Reformat{"0.4945", 4, "0.4945"}, Reformat{"4.94065645841247E-324", 4, "0.0000"},
                    // the value is taken at 15 significant digits first
                    Reformat{"0.000149999999999999999", 4, "0.0002"},
                    Reformat{"123456789012.3456", 4, "123456789012.3460"}));

// Rounding works on the decimal digits, not on the binary value. The double nearest to 2.675 lies
// slightly below it, so rounding that double directly would give 2.67 instead of 2.68.
INSTANTIATE_TEST_SUITE_P(TwoDecimals, ReformatFixed,
                         testing::Values(Reformat{"593.4", 2, "593.40"},
                                         Reformat{"0.125", 2, "0.13"}, Reformat{"0.124", 2, "0.12"},
                                         Reformat{"1.005", 2, "1.01"}, Reformat{"2.675", 2, "2.68"},
                                         Reformat{"-2.675", 2, "-2.68"},
                                         Reformat{"0.005", 2, "0.01"},
                                         Reformat{"0.0049", 2, "0.00"}, Reformat{"3", 2, "3.00"},
                                         Reformat{"999.995", 2, "1000.00"}));

// The sign goes when the rounded figure is zero, not only when the input is: -0.004 loses it at
// two decimals, while -0.00005 at four keeps it as -0.0001.
INSTANTIATE_TEST_SUITE_P(ZeroHasNoSign, ReformatFixed,
                         testing::Values(Reformat{"-0.00001", 4, "0.0000"},
                                         Reformat{"-0", 4, "0.0000"}, Reformat{"-0.004", 2, "0.00"},
                                         Reformat{"-1e-400", 4, "0.0000"}));

INSTANTIATE_TEST_SUITE_P(FullWidthInputGivesAscii, ReformatFixed,
                         testing::Values(Reformat{"１２．５", 4, "12.5000"},
                                         Reformat{"　３　", 4, "3.0000"},
                                         Reformat{"－０．１２５", 2, "-0.13"},
                                         Reformat{"＋1e１", 2, "10.00"}));

// The whole text has to be a number here, whereas read_number is content with a leading one: it
// reads "12abc" as 12 and "&H1F" as 31, yet both stay as they are. Spaces around a number are
// accepted, but not a space inside it, nor a tab or line feed at either end.
INSTANTIATE_TEST_SUITE_P(
    NotANumberStaysAsItIs, ReformatFixed,
    testing::Values(Reformat{"", 4, ""}, Reformat{"材积", 4, "材积"}, Reformat{"12abc", 4, "12abc"},
                    Reformat{"1E", 4, "1E"}, Reformat{"1e+", 4, "1e+"}, Reformat{"1 2", 4, "1 2"},
                    Reformat{" ", 4, " "}, Reformat{"\t3", 4, "\t3"}, Reformat{"3\n", 4, "3\n"},
                    Reformat{".", 4, "."}, Reformat{"-", 4, "-"}, Reformat{"--1", 4, "--1"},
                    Reformat{"1,5", 4, "1,5"}, Reformat{"&H1F", 4, "&H1F"},
                    Reformat{"inf", 4, "inf"}, Reformat{"1.2.3", 4, "1.2.3"},
                    Reformat{"3D2", 4, "3D2"}, Reformat{"１２元", 2, "１２元"},
                    Reformat{std::string("3\0", 2), 4, std::string("3\0", 2)},
                    Reformat{"\xff", 4, "\xff"},
                    // beyond the double range
                    Reformat{"1e400", 4, "1e400"},
                    Reformat{"1.79769313486232E+308", 4, "1.79769313486232E+308"}));

// Decimals count as 0 below 0 and as max_fixed_decimals above it.
const std::string zeros_306 = std::string(306, '0');

// With 0 decimals the point is still written, so 2.5 gives "3.". The upper bound is 307 decimals,
// which is why the expected texts hold 306 zeros and one more digit. At that bound 4.9e-308 is
// less than half a unit and vanishes, while -5e-308 is exactly half and rounds away from zero to
// -1e-307.
INSTANTIATE_TEST_SUITE_P(DecimalsOutsideTheBound, ReformatFixed,
                         testing::Values(Reformat{"2.5", -1, "3."},
                                         Reformat{"-2.5", INT_MIN, "-3."},
                                         Reformat{"0.5", 308, "0.5" + zeros_306},
                                         Reformat{"1", INT_MAX, "1.0" + zeros_306},
                                         Reformat{"1e-307", 1000, "0." + zeros_306 + "1"},
                                         Reformat{"-1.5e-307", 400, "-0." + zeros_306 + "2"},
                                         // the smallest figure above zero is 1e-307
                                         Reformat{"4.9e-308", INT_MAX, "0.0" + zeros_306},
                                         Reformat{"-5e-308", INT_MAX, "-0." + zeros_306 + "1"}));

class ReformatIsIdempotent : public testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(ReformatIsIdempotent, OnItsOwnOutput) {
  const auto &[text, decimals] = GetParam();
  const std::string once = reformat_fixed(text, decimals);
  // Compared with the first result and not with the input, which the first pass may well change.
  EXPECT_EQ(reformat_fixed(once, decimals), once);
}

// Combine pairs each of the 15 texts with each of the 8 decimals, 120 cases in all. They include
// output that ends in a bare point, such as "3." from 2.675 at 0 decimals, which must be accepted
// as a number again.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReformatIsIdempotent,
    testing::Combine(testing::Values("0.00015", "2.675", "1.005", "9.99995", "999999999999999.5",
                                     "123456789012.3456", "0.000049999999999999", "-0.00001",
                                     "1.5E+20", "1e308", "4.94065645841247E-324", "1E-05", "材积",
                                     "", "１２．５"),
                     testing::Values(0, 1, 2, 4, 8, 20, max_fixed_decimals, INT_MAX)));

} // namespace
} // namespace tremvik
