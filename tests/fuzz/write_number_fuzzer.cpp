// Every finite double, taken from eight bytes of input at a time: number
// writing gives its 15-digit text, which reads back as that 15-digit value
// and reformats to fixed form, or reads as nothing when that value is beyond the range.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "reference_number_text.h"
#include "sheet/number_text.h"

namespace {

using tremvik::fuzz::require;
namespace reference = tremvik::reference;

void check_writing(double x) {
  char shown[40];
  std::snprintf(shown, sizeof shown, "%.17g", x);

  const std::string text = tremvik::write_number(x);
  require(text == reference::written_text(x), "15 significant digits in the agreed notation", shown,
          text);

  const auto rounded = reference::rounded_to_15_digits(x);
  const std::optional<double> back = tremvik::read_number(text);
  require(back.has_value() == rounded.has_value(),
          "the text reads back exactly when its 15-digit value is within the range", shown, text);
  require(!back || *back == *rounded, "the text reads back as x at 15 digits", shown, text);

  for (int decimals : {2, 4}) {
    const std::string fixed = tremvik::reformat_fixed(text, decimals);
    if (rounded)
      require(fixed == reference::fixed_text(x, decimals), "written text reformats to fixed form",
              shown, fixed);
    else
      require(fixed == text, "a text beyond the range is left unchanged", shown, fixed);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  for (std::size_t i = 0; i + sizeof(double) <= size; i += sizeof(double)) {
    std::uint64_t bits;
    std::memcpy(&bits, data + i, sizeof bits);
    const double x = std::bit_cast<double>(bits);
    if (std::isfinite(x))
      check_writing(x);
  }
  return 0;
}
