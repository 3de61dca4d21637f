// Fixed form: the figures that the fixed-point reformat writes, and nothing
// else, so that a result box's reaction ends on them.

#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "sheet/number_text.h"
#include "shown_text.h"

namespace tremvik {
namespace {

TEST(InFixedForm, MatchesWhatTheReactionWrites) {
  EXPECT_TRUE(in_fixed_form("593.40", 2));
  EXPECT_TRUE(in_fixed_form("0.0000", 4));
  EXPECT_TRUE(in_fixed_form("-12.5000", 4));
  EXPECT_FALSE(in_fixed_form("593.40", 4));
  EXPECT_FALSE(in_fixed_form("593", 2));
  EXPECT_FALSE(in_fixed_form("-.50", 2));
  EXPECT_FALSE(in_fixed_form("5.0a", 2));
  EXPECT_FALSE(in_fixed_form("1E+20.00", 2));
  EXPECT_FALSE(in_fixed_form(" 5.00", 2));
}

struct Form {
  std::string text;
  int decimals;
  bool fixed;
};

void PrintTo(const Form &f, std::ostream *os) {
  testing_support::show_text(f.text, os);
  *os << " N=" << f.decimals;
}

class FixedForm : public testing::TestWithParam<Form> {};

// Each of these texts is a number: in fixed form exactly when the reformat
// gives it back as it is.
TEST_P(FixedForm, IsWhatTheReformatLeavesAsItIs) {
  const Form &f = GetParam();
  EXPECT_EQ(in_fixed_form(f.text, f.decimals), f.fixed);
  EXPECT_EQ(reformat_fixed(f.text, f.decimals) == f.text, f.fixed)
      << reformat_fixed(f.text, f.decimals);
}

const std::string decimals_307 = "0." + std::string(306, '0') + "1";

INSTANTIATE_TEST_SUITE_P(
    Numbers, FixedForm,
    testing::Values(Form{"593.40", 2, true}, Form{"-0.50", 2, true}, Form{"0.01", 2, true},
                    Form{"5.", 0, true}, Form{"-5.", 0, true},
                    // 15 significant digits at most, wherever they stand
                    Form{"123456789012345.00", 2, true}, Form{"1234567890123456.00", 2, false},
                    Form{"0.0000123456789012345", 19, true},
                    Form{"0.00001234567890123456", 20, false},
                    Form{"100000000000000000000.00", 2, true},
                    Form{"1000000000000000.10", 2, false},
                    // one way to write each figure
                    Form{"007.50", 2, false}, Form{"00.50", 2, false}, Form{"-0.00", 2, false},
                    Form{"+7.50", 2, false}, Form{"7.5", 2, false}, Form{"7.500", 2, false},
                    Form{"7", 0, false}, Form{".50", 2, false}, Form{"7.50 ", 2, false},
                    Form{"7.50e0", 2, false}, Form{"７.50", 2, false},
                    // decimals are counted as the reformat counts them
                    Form{"5.", -1, true}, Form{"5.0", -1, false}, Form{decimals_307, 307, true},
                    Form{decimals_307, 308, true}, Form{decimals_307, INT_MAX, true},
                    Form{decimals_307 + "0", 308, false}));

// A text that is no number is left alone by the reformat, and is no figure.
TEST(InFixedForm, IsNoTextThatIsNoNumber) {
  for (const char *text :
       {"", "材积", ".", "-", "-.", "5.0a", "1.2.00", "1E", "--1.00", "1,00", "7.50\t"}) {
    EXPECT_FALSE(in_fixed_form(text, 2)) << text;
    EXPECT_EQ(reformat_fixed(text, 2), text);
  }
}

double from_bits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Written numbers of every magnitude, reformatted with few decimals and with
// many, come out in fixed form, and stay as they are when reformatted again.
TEST(FixedForm, IsWhatTheReformatWrites) {
  std::mt19937_64 random(307);
  std::uniform_int_distribution<int> any_decimals(0, max_fixed_decimals);
  for (int i = 0; i < 20000; ++i) {
    const double value = from_bits(random());
    if (!std::isfinite(value)) {
      continue;
    }
    const std::string written = write_number(value);
    if (!read_number(written)) {
      continue; // its 15 digits lie beyond the double range: left as it is
    }
    for (const int decimals : {0, 2, 4, any_decimals(random), max_fixed_decimals}) {
      const std::string fixed = reformat_fixed(written, decimals);
      ASSERT_TRUE(in_fixed_form(fixed, decimals)) << written << " N=" << decimals << ": " << fixed;
    }
  }
}

// A figure in fixed form of up to 15 significant digits at any place from
// the last decimal up to 10^307, with either sign, and zero.
std::string random_fixed_form(std::mt19937_64 &random, int decimals) {
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> non_zero(1, 9);
  const int significant = std::uniform_int_distribution<int>(0, 15)(random);
  std::string digits; // from the power 307 down to -decimals
  const int lowest_first = -decimals + std::max(significant - 1, 0);
  const int first = std::uniform_int_distribution<int>(lowest_first, 307)(random);
  for (int power = 307; power >= -decimals; --power) {
    const int place = first - power; // 0 for the first significant digit
    char c = '0';
    if (place == 0 || (place == significant - 1 && significant > 1)) {
      c = static_cast<char>('0' + non_zero(random));
    } else if (place > 0 && place < significant - 1) {
      c = static_cast<char>('0' + digit(random));
    }
    digits += c;
  }
  if (significant == 0) {
    digits.assign(308 + static_cast<std::size_t>(decimals), '0');
  }
  std::string integer = digits.substr(0, 308);
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
  const bool negative = significant > 0 && random() % 2 == 0;
  return (negative ? "-" : "") + integer + "." + digits.substr(308);
}

TEST(FixedForm, ComesBackFromTheReformatUnchanged) {
  std::mt19937_64 random(4945);
  std::uniform_int_distribution<int> any_decimals(0, max_fixed_decimals);
  for (int i = 0; i < 20000; ++i) {
    const int decimals = i % 4 == 0 ? any_decimals(random) : (i % 4 == 1 ? 2 : 4);
    const std::string text = random_fixed_form(random, decimals);
    ASSERT_TRUE(in_fixed_form(text, decimals)) << text << " N=" << decimals;
    ASSERT_EQ(reformat_fixed(text, decimals), text) << " N=" << decimals;
  }
}

} // namespace
} // namespace tremvik
