/*
 * Builds the spoken results by walking the control table in its order, taking the rows whose field
 * has a number of decimals and reading each text from the sheet.
 */
#include "window/results_sentence.h"

#include "sheet/number_text.h"
#include "window/control_table.h"

namespace tremvik {

namespace {

constexpr std::string_view empty_box = "空";
constexpr std::string_view between_results = "，";

} // namespace

std::string results_sentence(const TimberSheet &sheet) {
  std::string sentence;
  for (const Control &control : control_table) {
    // Empty both for a row without a field and for a field that is no result.
    const std::optional<int> decimals =
        control.field ? result_decimals(*control.field) : std::nullopt;
    if (!decimals) {
      continue;
    }
    const std::string &text = sheet.text(*control.field);
    // Written before each result but the first, so no comma trails.
    if (!sentence.empty()) {
      sentence += between_results;
    }
    sentence += control.accessible_name;
    sentence += ' ';
    sentence += text.empty() ? std::string(empty_box) : text;
    // A unit belongs to a figure; a text that is no figure stands alone.
    if (!control.unit.empty() && in_fixed_form(text, *decimals)) {
      sentence += ' ';
      sentence += control.unit;
    }
  }
  return sentence;
}

} // namespace tremvik
