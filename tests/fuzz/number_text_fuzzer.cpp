// Any byte string as the text of a box: number reading follows the
// leading-number rule and never yields infinity or NaN, with the error or
// without it, and the fixed-point reformat either leaves the text alone or
// rewrites it in fixed form, once, and leaves a text in fixed form alone.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "reference_number_text.h"
#include "sheet/number_text.h"

namespace {

using tremvik::fuzz::require;
namespace reference = tremvik::reference;

void check_reading(std::string_view text) {
  const reference::Reading expected = reference::read_leading_number(text);
  const std::optional<double> value = tremvik::read_number(text);
  require(value.has_value() != expected.overflow,
          "read_number gives nothing exactly for a number beyond the double range", text);
  require(!value || std::isfinite(*value), "read_number returns a finite value", text);
  require(!value ||
              (*value == expected.value && std::signbit(*value) == std::signbit(expected.value)),
          "read_number reads the leading number", text);
}

void check_reformat(std::string_view text, int decimals) {
  const std::string once = tremvik::reformat_fixed(text, decimals);
  if (const auto value = reference::plain_decimal_value(text)) {
    require(once == reference::fixed_text(*value, decimals),
            "a plain decimal number is rewritten in fixed form", text, once);
    require(tremvik::in_fixed_form(once, decimals), "what the reformat writes is in fixed form",
            text, once);
  } else {
    require(once == text, "any other text comes back unchanged", text, once);
  }
  require(!tremvik::in_fixed_form(text, decimals) || once == text,
          "a text in fixed form comes back unchanged", text, once);
  require(tremvik::reformat_fixed(once, decimals) == once, "the reformat is idempotent", text,
          once);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  check_reading(text);
  check_reformat(text, 2);
  check_reformat(text, 4);
  return 0;
}
