#pragma once

// Internal to the core: every digit it writes assumes IEEE 754 arithmetic in
// the default floating-point environment, rounding to nearest with
// subnormals kept. A process need not be in it: a library loaded into the
// program may set flush-to-zero, or another rounding, for the whole process,
// as one linked with -ffast-math does at start. The core's operations run
// under this guard, which sets the default environment and gives the
// caller's back when it ends.

#include <cfenv>

#include "sheet/sse_control.h"

namespace tremvik::detail {

class DefaultFloatEnvironment final {
public:
  DefaultFloatEnvironment();
  ~DefaultFloatEnvironment();
  DefaultFloatEnvironment(const DefaultFloatEnvironment &) = delete;
  DefaultFloatEnvironment &operator=(const DefaultFloatEnvironment &) = delete;

private:
  // Only the outermost guard of a thread switches: the core's operations
  // call one another, and each switch costs a few hundred instructions.
  bool outermost_;
  std::fenv_t saved_{};
  SseControl saved_sse_{};
};

} // namespace tremvik::detail
