// Cases whose digits come out differently where a build rounds twice: a
// product or sum evaluated on the x87 is rounded first to 64 bits and then to
// 53, and a platform's reader whose fast path multiplies on the x87 reads some
// decimals with a positive exponent one unit off. Every figure below was
// derived apart from the code, with exact fractions, by
// `scripts/digit-cases check tests/sheet/same_digits_test.cpp`; the same
// script found the cases (`scripts/digit-cases search`). The comment of each
// group names what a build that rounds twice shows instead.

#include <array>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "sheet/number_text.h"
#include "sheet/timber_sheet.h"

namespace tremvik {
namespace {

struct Exact {
  std::string text;
  double value;
};

void PrintTo(const Exact &e, std::ostream *os) {
  *os << e.text;
}

class ReadsCorrectlyRounded : public testing::TestWithParam<Exact> {};

TEST_P(ReadsCorrectlyRounded, ToTheNearestDouble) {
  EXPECT_EQ(read_number(GetParam().text), GetParam().value);
}

// Each is m·10^e with m below 2^53 and e at most 22, where a reader's fast
// path computes m × 10^e in one multiplication; 64 bits wide the product
// lands on a half-way point between doubles and the next rounding goes the
// wrong way (one unit in the last place, up or down).
INSTANTIATE_TEST_SUITE_P(PositivePowersOfTen, ReadsCorrectlyRounded,
                         testing::Values(Exact{"6480053947420189e5", 0x1.19070d09e7b69p+69},
                                         Exact{"6804011591872995e5", 0x1.2713b40ae357fp+69},
                                         Exact{"6209167541932515e5", 0x1.0d479b91724a5p+69},
                                         Exact{"7026685105242425e6", 0x1.7cead84a3ea71p+72},
                                         Exact{"1585445466440325e8", 0x1.0c95bc9c7de85p+77},
                                         Exact{"8942582081017695e12", 0x1.ce52169fe53d1p+92},
                                         Exact{"2514257277307235e17", 0x1.8cae0aef3a7efp+107},
                                         Exact{"6855697773463945e22", 0x1.9c9cbfc1ea5abp+125}));

struct Figures {
  std::string name;
  std::array<std::string, 4> line1, line2;
  std::string price;
  std::array<std::string, 4> shown; // the two line volumes, the total and the amount
};

void PrintTo(const Figures &f, std::ostream *os) {
  *os << f.name;
}

class SameFigures : public testing::TestWithParam<Figures> {};

TEST_P(SameFigures, OnEveryPlatform) {
  const Figures &f = GetParam();
  TimberSheet sheet;
  const std::array line1{Field::Line1Factor1, Field::Line1Factor2, Field::Line1Factor3,
                         Field::Line1Factor4};
  const std::array line2{Field::Line2Factor1, Field::Line2Factor2, Field::Line2Factor3,
                         Field::Line2Factor4};
  for (std::size_t i = 0; i < 4; ++i) {
    sheet.replace(line1[i], f.line1[i]);
    sheet.replace(line2[i], f.line2[i]);
  }
  sheet.replace(Field::UnitPrice, f.price);
  ASSERT_TRUE(sheet.calculate().done());
  const std::array<std::string, 4> shown{sheet.text(Field::Line1Volume),
                                         sheet.text(Field::Line2Volume),
                                         sheet.text(Field::TotalVolume), sheet.text(Field::Amount)};
  EXPECT_EQ(shown, f.shown);
}

const std::array<std::string, 4> no_line{"", "", "", ""};
const std::array<std::string, 4> volume_one{"1", "10000", "1", "1"};

// A line's product lands 64 bits wide on a half-way point: its last digit,
// and the total's, differ by one (…6510, …643.0000, …4.2300, …0860, …4950,
// …6087).
INSTANTIATE_TEST_SUITE_P(
    LineProducts, SameFigures,
    testing::Values(
        Figures{"TwoFactors",
                {"2.83", "129930760352123.86", "1", "1"},
                no_line,
                "1",
                {"36770405179.6511", "0.0000", "36770405179.6511", "36770405179.65"}},
        Figures{"TwoFactorsIntegerPart",
                {"1.7", "72133860839076181", "1", "1"},
                no_line,
                "1",
                {"12262756342642.9000", "0.0000", "12262756342642.9000", "12262756342642.90"}},
        Figures{"TwoFactorsCents",
                {"4.6", "7883882483704837.5", "1", "1"},
                no_line,
                "1",
                {"3626585942504.2200", "0.0000", "3626585942504.2200", "3626585942504.22"}},
        Figures{"TwoFactorsFifteenthDigit",
                {"2.83", "721171787106309.1", "1", "1"},
                no_line,
                "1",
                {"204091615751.0850", "0.0000", "204091615751.0850", "204091615751.09"}},
        Figures{"ThirdProduct",
                {"4.5", "37.3", "11.1", "3519223645600"},
                no_line,
                "1",
                {"655678874694.4960", "0.0000", "655678874694.4960", "655678874694.50"}},
        Figures{"OnLineTwo",
                no_line,
                {"5.1", "9.4", "21.8", "827184681431"},
                "1",
                {"0.0000", "86448409308.6086", "86448409308.6086", "86448409308.61"}}),
    [](const auto &info) { return info.param.name; });

// The total of a large and a small volume lands 64 bits wide on a half-way
// point (…568…, …623940…, …731…).
INSTANTIATE_TEST_SUITE_P(
    Totals, SameFigures,
    testing::Values(Figures{"LargeAndSmall",
                            {"977502177896565e6", "1e4", "1", "1"},
                            {"34734080001", "1", "1", "1"},
                            "1",
                            {"977502177896565000000.0000", "3473408.0001",
                             "977502177896569000000.0000", "977502177896569000000.00"}},
                    Figures{"NineteenDigits",
                            {"871248463452926e4", "10000", "1", "1"},
                            {"946856961170", "1", "1", "1"},
                            "1",
                            {"8712484634529260000.0000", "94685696.1170",
                             "8712484634623950000.0000", "8712484634623950000.00"}},
                    Figures{"TwentyOneDigits",
                            {"879006212746632e6", "10000", "1", "1"},
                            {"985005889268", "1", "1", "1"},
                            "1",
                            {"879006212746632000000.0000", "98500588.9268",
                             "879006212746730000000.0000", "879006212746730000000.00"}}),
    [](const auto &info) { return info.param.name; });

// The displayed total times the price lands 64 bits wide on a half-way point
// (…946…, …620800…, …678…).
INSTANTIATE_TEST_SUITE_P(
    Amounts, SameFigures,
    testing::Values(Figures{"SmallTotal",
                            {"49443928", "1", "1", "1"},
                            no_line,
                            "61744532916144035",
                            {"4944.3928", "0.0000", "4944.3928", "305289223989945000000.00"}},
                    Figures{"SmallerTotal",
                            {"21586914", "1", "1", "1"},
                            no_line,
                            "37216965989034301",
                            {"2158.6914", "0.0000", "2158.6914", "80339944414620900000.00"}},
                    Figures{"LargerTotal",
                            {"72202624", "1", "1", "1"},
                            no_line,
                            "90541594412922926",
                            {"7220.2624", "0.0000", "7220.2624", "653734069775677000000.00"}}),
    [](const auto &info) { return info.param.name; });

// Prices typed as m·10^e that lie exactly half-way at 15 digits, so the side
// their double falls on shows in the amount; read one unit off, as above,
// they show …300…, …252…, …420…, …033…, …690…, …724… and …395….
INSTANTIATE_TEST_SUITE_P(
    PricesWithAnExponent, SameFigures,
    testing::Values(Figures{"AtTheFifthPower",
                            volume_one,
                            no_line,
                            "6804011591872995e5",
                            {"1.0000", "0.0000", "1.0000", "680401159187299000000.00"}},
                    Figures{"AtTheFifthPowerUpward",
                            volume_one,
                            no_line,
                            "6209167541932515e5",
                            {"1.0000", "0.0000", "1.0000", "620916754193251000000.00"}},
                    Figures{"AtTheSixthPower",
                            volume_one,
                            no_line,
                            "7026685105242425e6",
                            {"1.0000", "0.0000", "1.0000", "7026685105242430000000.00"}},
                    Figures{"AtTheEighthPower",
                            volume_one,
                            no_line,
                            "1585445466440325e8",
                            {"1.0000", "0.0000", "1.0000", "158544546644032000000000.00"}},
                    Figures{"AtTheTwelfthPower",
                            volume_one,
                            no_line,
                            "8942582081017695e12",
                            {"1.0000", "0.0000", "1.0000", "8942582081017700000000000000.00"}},
                    Figures{"AtTheSeventeenthPower",
                            volume_one,
                            no_line,
                            "2514257277307235e17",
                            {"1.0000", "0.0000", "1.0000", "251425727730723000000000000000000.00"}},
                    Figures{"AtTheTwentySecondPower",
                            volume_one,
                            no_line,
                            "6855697773463945e22",
                            {"1.0000", "0.0000", "1.0000",
                             "68556977734639400000000000000000000000.00"}}),
    [](const auto &info) { return info.param.name; });

// A volume whose 16th digit is an exact 5: the 15 digits round to even, as
// the standard library's conversions do, and not away from zero (…1300).
INSTANTIATE_TEST_SUITE_P(FifteenDigitTies, SameFigures,
                         testing::Values(Figures{"VolumeRoundsToEven",
                                                 {"1234567890123.125", "10000", "1", "1"},
                                                 no_line,
                                                 "1",
                                                 {"1234567890123.1200", "0.0000",
                                                  "1234567890123.1200", "1234567890123.12"}}),
                         [](const auto &info) { return info.param.name; });

} // namespace
} // namespace tremvik
