// Random sequences of what a user can do to the sheet: type any text into any
// box, calculate, clear. After every operation the result boxes hold only
// what their reaction can leave (empty, the placeholder, text that is no plain
// number, or fixed form), factors and price hold exactly what was typed, the
// listener has heard every change, and a calculation that overflows fails at
// the step whose value really is beyond the double range.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_check.h"
#include "reference_number_text.h"
#include "sheet/number_text.h"
#include "sheet/timber_sheet.h"

namespace {

using tremvik::Field;
using tremvik::TimberSheet;
using tremvik::fuzz::require;
namespace reference = tremvik::reference;

using Texts = std::array<std::string, tremvik::field_count>;

// Texts near the edges of the rules, so that short inputs reach overflowing
// products, sums and amounts as well as the rounding halves.
constexpr const char *telling_texts[] = {
    "",       "材积",     "4",         "20",     "5",      "10",       "1200",   "1200元",
    "12abc",  " 3 ",      "0.4",       "1.5",    "12.5",   "0.00015",  "1E-05",  "-0",
    "1e400",  "-9e999",   "1e200",     "-1e200", "1e-100", "1e308",    "9e307",  "8.9e307",
    "1e-320", "&HFFFFFF", "&O777",     "１２．５", "　７　", "0.99995", "1e15", "999999999999999.5",
    "1.79769313486232E+308", "1.7976931348623157e308", "inf", "nan", "0x1p3", "1_000",
};

constexpr std::array result_fields{Field::Text6, Field::Text10, Field::Text11, Field::Text13};

std::size_t index(Field field) { return static_cast<std::size_t>(field); }

int decimals(Field field) { return tremvik::result_decimals(field).value_or(-1); }

bool is_result(Field field) { return tremvik::result_decimals(field).has_value(); }

std::string describe(const Texts &texts) {
  std::string out;
  for (Field f : tremvik::all_fields)
    out += std::string(tremvik::field_name(f)) + "=«" + texts[index(f)] + "» ";
  return out;
}

// What a step of Calculate is sure to do, judged with a wider type than the
// core's; values within a hair of the largest double are left undecided.
enum class Outcome { fits, overflows, undecided };

Outcome judge(const Texts &texts, std::initializer_list<Field> factors, bool sum, double divisor) {
  long double value = sum ? 0.0L : 1.0L;
  for (Field f : factors) {
    const reference::Reading r = reference::read_leading_number(texts[index(f)]);
    if (r.overflow)
      return Outcome::overflows;
    value = sum ? value + r.value : value * r.value;
  }
  value /= divisor;
  const long double magnitude = std::fabs(value);
  if (magnitude < 1e308L)
    return Outcome::fits;
  if (magnitude > 1.7977e308L)
    return Outcome::overflows;
  return Outcome::undecided;
}

class Session {
public:
  Session() {
    seen_ = current();
    sheet_.set_change_listener([this](Field field, const std::string &text) {
      require(text != seen_[index(field)], "the listener hears only actual changes", text);
      require(sheet_.text(field) == text, "the listener hears the text the field now holds",
              text);
      seen_[index(field)] = text;
    });
  }

  void replace(Field field, const std::string &text) {
    const Texts before = current();
    sheet_.replace(field, text);
    if (!is_result(field)) {
      require(sheet_.text(field) == text, "a factor or price keeps what was typed", text,
              sheet_.text(field));
    } else if (const auto value = reference::plain_decimal_value(text)) {
      require(sheet_.text(field) == reference::fixed_text(*value, decimals(field)),
              "a number typed into a result box is rewritten in fixed form", text,
              sheet_.text(field));
    } else {
      require(sheet_.text(field) == text, "other text typed into a result box stays", text,
              sheet_.text(field));
    }
    for (Field other : tremvik::all_fields)
      if (other != field)
        require(sheet_.text(other) == before[index(other)], "typing changes only its own box",
                describe(before), describe(current()));
    check_invariants();
  }

  void calculate() {
    const Texts before = current();
    std::optional<std::size_t> failed;
    try {
      sheet_.calculate();
    } catch (const tremvik::OverflowError &) {
      failed = first_empty_result();
      require(failed.has_value(), "the failing step leaves its result empty", describe(before),
              describe(current()));
    }
    for (Field f : tremvik::all_fields)
      if (!is_result(f))
        require(sheet_.text(f) == before[index(f)], "Calculate never touches factors or price",
                describe(before), describe(current()));
    for (std::size_t step = 0; step < result_fields.size(); ++step) {
      const std::string &t = sheet_.text(result_fields[step]);
      if (failed && step >= *failed)
        require(t.empty(), "the failing step and all after it leave their result empty",
                describe(before), describe(current()));
      else
        require(reference::is_fixed_form(t, decimals(result_fields[step])),
                "a step that succeeds leaves its result in fixed form", describe(before), t);
    }
    check_failing_step(before, failed);
    check_invariants();
  }

  void clear() {
    sheet_.clear();
    for (Field f : tremvik::all_fields)
      require(sheet_.text(f).empty(), "Clear empties every field", describe(current()));
    check_invariants();
  }

private:
  Texts current() const {
    Texts texts;
    for (Field f : tremvik::all_fields)
      texts[index(f)] = sheet_.text(f);
    return texts;
  }

  std::optional<std::size_t> first_empty_result() const {
    for (std::size_t step = 0; step < result_fields.size(); ++step)
      if (sheet_.text(result_fields[step]).empty())
        return step;
    return std::nullopt;
  }

  // Steps 3 and 4 read what steps 1 and 3 wrote, so each is judged on the
  // texts as the sheet holds them now.
  void check_failing_step(const Texts &before, std::optional<std::size_t> failed) const {
    const Texts after = current();
    const Outcome outcomes[] = {
        judge(before, {Field::Text1, Field::Text2, Field::Text3, Field::Text5}, false, 10000),
        judge(before, {Field::Text4, Field::Text7, Field::Text8, Field::Text9}, false, 10000),
        judge(after, {Field::Text6, Field::Text10}, true, 1),
        judge(after, {Field::Text11, Field::Text12}, false, 1),
    };
    for (std::size_t step = 0; step < 4; ++step) {
      if (outcomes[step] == Outcome::undecided)
        return;
      const bool fails_here = failed == step;
      require(fails_here == (outcomes[step] == Outcome::overflows),
              "Calculate fails exactly at the step whose value is beyond the range",
              describe(before), describe(after));
      if (fails_here)
        return;
    }
  }

  void check_invariants() const {
    for (Field f : result_fields) {
      const std::string &t = sheet_.text(f);
      require(tremvik::reformat_fixed(t, decimals(f)) == t,
              "a result box holds a fixed point of its reformat", t);
    }
    require(seen_ == current(), "the listener has heard every change", describe(seen_),
            describe(current()));
  }

  TimberSheet sheet_;
  Texts seen_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  Session session;
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange(0, 7)) {
    case 6:
      session.calculate();
      break;
    case 7:
      session.clear();
      break;
    default: {
      const Field field = input.PickValueInArray(tremvik::all_fields);
      const std::string text = input.ConsumeBool() ? input.PickValueInArray(telling_texts)
                                                   : input.ConsumeRandomLengthString(40);
      session.replace(field, text);
    }
    }
  }
  return 0;
}
