// Random sequences of what a user can do to the sheet: type any text into any
// box, calculate, clear. After every operation the result boxes hold only
// what their reaction can leave (empty, the placeholder, text that is no plain
// number, or fixed form), factors and price hold exactly what was typed, the
// listener has heard every change, and a calculation that overflows fails at
// the step whose value really is beyond the double range.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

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

constexpr std::array result_fields{Field::Line1Volume, Field::Line2Volume, Field::TotalVolume,
                                   Field::Amount};

std::size_t index(Field field) {
  return static_cast<std::size_t>(field);
}

int decimals(Field field) {
  return tremvik::result_decimals(field).value_or(-1);
}

bool is_result(Field field) {
  return tremvik::result_decimals(field).has_value();
}

std::string describe(const Texts &texts) {
  std::string out;
  for (Field f : tremvik::all_fields)
    out += std::string(tremvik::field_name(f)) + "=[" + texts[index(f)] + "] ";
  return out;
}

// What a step of Calculate is sure to do, judged with a wider type than the
// core's. A step overflows from 1.797693134862315e308 up: there its 15-digit
// text, "1.79769313486232E+308", no longer reads back. Values within a hair of
// that edge, where the two ways of rounding may disagree, stay undecided.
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
  constexpr long double edge = 1.797693134862315e308L;
  const long double distance = (std::fabs(value) - edge) / edge;
  if (distance < -1e-14L)
    return Outcome::fits;
  if (distance > 1e-14L)
    return Outcome::overflows;
  return Outcome::undecided;
}

class Session {
public:
  Session() {
    seen_ = current();
    sheet_.set_change_listener([this](Field field, const std::string &text) {
      require(text != seen_[index(field)], "the listener hears only actual changes", text);
      require(sheet_.text(field) == text, "the listener hears the text the field now holds", text);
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
    if (const auto overflowed = sheet_.calculate().overflowed) {
      failed = first_empty_result();
      require(failed.has_value(), "the failing step leaves its result empty", describe(before),
              describe(current()));
      require(result_fields[*failed] == *overflowed,
              "the outcome names the first result left empty", describe(before),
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
        judge(before,
              {Field::Line1Factor1, Field::Line1Factor2, Field::Line1Factor3, Field::Line1Factor4},
              false, 10000),
        judge(before,
              {Field::Line2Factor1, Field::Line2Factor2, Field::Line2Factor3, Field::Line2Factor4},
              false, 10000),
        judge(after, {Field::Line1Volume, Field::Line2Volume}, true, 1),
        judge(after, {Field::TotalVolume, Field::UnitPrice}, false, 1),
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

// The input is a script, one operation a line, so that seeds are readable:
//   "6:1e200"  types «1e200» into the line 1 volume (fields 1 to 13, in the order of Field)
//   "="        presses Calculate
//   "!"        presses Clear
// Other lines do nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::string_view script(reinterpret_cast<const char *>(data), size);
  Session session;
  while (!script.empty()) {
    const std::size_t end = std::min(script.find('\n'), script.size());
    const std::string_view line = script.substr(0, end);
    script.remove_prefix(std::min(end + 1, script.size()));

    if (line == "=") {
      session.calculate();
    } else if (line == "!") {
      session.clear();
    } else if (const std::size_t colon = line.find(':'); colon == 1 || colon == 2) {
      int number = 0;
      const auto [ptr, ec] = std::from_chars(line.data(), line.data() + colon, number);
      if (ec == std::errc{} && ptr == line.data() + colon && number >= 1 && number <= 13)
        session.replace(tremvik::all_fields[static_cast<std::size_t>(number - 1)],
                        std::string(line.substr(colon + 1)));
    }
  }
  return 0;
}
