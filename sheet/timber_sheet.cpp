#include "sheet/timber_sheet.h"

#include <cmath>
#include <utility>

#include "sheet/number_text.h"
#include "sheet/wide_product.h"

namespace tremvik {

namespace {

constexpr std::string_view volume_placeholder = "材积";

std::size_t index_of(Field field) {
  return static_cast<std::size_t>(field);
}

// The text a calculation step writes for its final value. A value that is
// not finite, or whose 15-digit rounding lies beyond the double range so the
// written text would not read back, does not fit a double.
std::string written_result(double value) {
  if (!std::isfinite(value)) {
    throw OverflowError{};
  }
  std::string text = write_number(value);
  if (!try_read_number(text)) { // "1.79769313486232E+308"
    throw OverflowError{};
  }
  return text;
}

} // namespace

TimberSheet::TimberSheet() {
  texts_[index_of(Field::Text6)] = volume_placeholder;
  texts_[index_of(Field::Text10)] = volume_placeholder;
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

void TimberSheet::calculate() {
  const auto number = [this](Field field) { return read_number(text(field)); };
  const auto line_volume = [&number](Field a, Field b, Field c, Field d) {
    detail::WideProduct volume{number(a)};
    volume *= number(b);
    volume *= number(c);
    volume *= number(d);
    volume /= 10000.0; // two of the factors are in centimetres
    return volume.to_double();
  };

  static constexpr std::array<Field, 4> step_results{Field::Text6, Field::Text10, Field::Text11,
                                                     Field::Text13};
  std::size_t step = 0;
  try {
    replace(Field::Text6,
            written_result(line_volume(Field::Text1, Field::Text2, Field::Text3, Field::Text5)));
    ++step;
    replace(Field::Text10,
            written_result(line_volume(Field::Text4, Field::Text7, Field::Text8, Field::Text9)));
    ++step;
    // The total and the amount start from the displayed, rounded figures.
    replace(Field::Text11, written_result(number(Field::Text6) + number(Field::Text10)));
    ++step;
    detail::WideProduct amount{number(Field::Text11)};
    amount *= number(Field::Text12);
    replace(Field::Text13, written_result(amount.to_double()));
  } catch (const OverflowError &) {
    // No figure of an earlier calculation may stand beside the new ones.
    for (; step < step_results.size(); ++step) {
      replace(step_results[step], {});
    }
    throw;
  }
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
