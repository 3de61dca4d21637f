#include "sheet/timber_sheet.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

#include "sheet/default_float_environment.h"
#include "sheet/number_text.h"
#include "sheet/wide_product.h"

namespace tremvik {

namespace {

constexpr std::string_view volume_placeholder = "材积";

std::size_t index_of(Field field) {
  return static_cast<std::size_t>(field);
}

// The text a calculation step writes for its final value; nothing when the
// value does not fit a double: a factor beyond the range gave no value, the
// value is not finite, or its 15-digit rounding lies beyond the double range
// so the written text would not read back ("1.79769313486232E+308").
std::optional<std::string> written_result(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) {
    return std::nullopt;
  }
  std::string text = write_number(*value);
  if (!read_number(text)) {
    return std::nullopt;
  }
  return text;
}

} // namespace

TimberSheet::TimberSheet() {
  texts_[index_of(Field::Line1Volume)] = volume_placeholder;
  texts_[index_of(Field::Line2Volume)] = volume_placeholder;
}

const std::string &TimberSheet::text(Field field) const {
  return texts_[index_of(field)];
}

void TimberSheet::replace(Field field, std::string text) {
  std::string &held = texts_[index_of(field)];
  if (held == text) {
    return;
  }
  held = std::move(text);
  if (listener_) {
    listener_(field, held);
  }
  // The rewrite is itself a replacement; its own reaction finds the text
  // already in fixed form, so the chain ends there.
  if (const auto decimals = result_decimals(field)) {
    replace(field, reformat_fixed(held, *decimals));
  }
}

CalculationOutcome TimberSheet::calculate() {
  const detail::DefaultFloatEnvironment default_environment;
  const auto number = [this](Field field) { return read_number(text(field)); };
  // Nothing as soon as a factor is beyond the double range.
  const auto product =
      [&number](std::initializer_list<Field> factors) -> std::optional<detail::WideProduct> {
    std::optional<detail::WideProduct> value;
    for (const Field factor : factors) {
      const std::optional<double> read = number(factor);
      if (!read) {
        return std::nullopt;
      }
      value ? (*value *= *read) : value.emplace(*read);
    }
    return value;
  };
  const auto line_volume = [&product](std::initializer_list<Field> factors) {
    std::optional<detail::WideProduct> volume = product(factors);
    if (!volume) {
      return std::optional<double>{};
    }
    *volume /= 10000.0; // two of the factors are in centimetres
    return std::optional{volume->to_double()};
  };
  const auto step_value = [&](Field result) -> std::optional<double> {
    switch (result) {
    case Field::Line1Volume:
      return line_volume(
          {Field::Line1Factor1, Field::Line1Factor2, Field::Line1Factor3, Field::Line1Factor4});
    case Field::Line2Volume:
      return line_volume(
          {Field::Line2Factor1, Field::Line2Factor2, Field::Line2Factor3, Field::Line2Factor4});
    case Field::TotalVolume: { // the total and the amount start from the displayed figures
      const std::optional<double> line1 = number(Field::Line1Volume);
      const std::optional<double> line2 = number(Field::Line2Volume);
      return line1 && line2 ? std::optional{*line1 + *line2} : std::nullopt;
    }
    default: { // the amount
      const std::optional<detail::WideProduct> amount =
          product({Field::TotalVolume, Field::UnitPrice});
      return amount ? std::optional{amount->to_double()} : std::nullopt;
    }
    }
  };

  static constexpr std::array<Field, 4> step_results{Field::Line1Volume, Field::Line2Volume,
                                                     Field::TotalVolume, Field::Amount};
  for (std::size_t step = 0; step < step_results.size(); ++step) {
    std::optional<std::string> written = written_result(step_value(step_results[step]));
    if (!written) {
      // No figure of an earlier calculation may stand beside the new ones.
      for (std::size_t later = step; later < step_results.size(); ++later) {
        replace(step_results[later], {});
      }
      return {step_results[step]};
    }
    // The result goes in as its reaction would leave it, the fixed form of
    // its written text: each field changes once, or not at all when it shows
    // that figure already, and the reaction finds nothing more to do.
    replace(step_results[step], reformat_fixed(*written, *result_decimals(step_results[step])));
  }
  return {};
}

void TimberSheet::clear() {
  for (const Field field : all_fields) {
    replace(field, {});
  }
}

void TimberSheet::set_change_listener(ChangeListener listener) {
  listener_ = std::move(listener);
}

} // namespace tremvik
