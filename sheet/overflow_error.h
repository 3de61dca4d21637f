#pragma once

#include <stdexcept>

namespace tremvik {

// The calculator's one error: a number read from a box, or the final value of
// a calculation step, does not fit a double.
class OverflowError : public std::overflow_error {
public:
  OverflowError() : std::overflow_error("number beyond the double range") {}
};

} // namespace tremvik
