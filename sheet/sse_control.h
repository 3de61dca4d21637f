#pragma once

// Internal to the core, and its one piece of platform code. On x86 every
// double operation of the core runs on the SSE unit, whose control register
// MXCSR holds two bits that <cfenv> knows nothing of: flush-to-zero (a
// subnormal result becomes 0) and denormals-are-zero (a subnormal operand is
// taken as 0). Not every C library clears them: glibc's
// fesetenv(FE_DFL_ENV) does, MinGW-w64's leaves MXCSR as it is and does not
// restore it from a saved environment either. So the core clears them, and
// sets round-to-nearest there, itself, and restores the register after.
// Elsewhere there is nothing of the kind to do: <cfenv>'s default environment
// keeps subnormals on ARM, and WebAssembly has no flush-to-zero at all.

#include <cstdint>

namespace tremvik::detail {

// What the SSE control register held; nothing where there is none.
struct SseControl {
  std::uint32_t mxcsr = 0;
};

// Sets round-to-nearest and clears flush-to-zero and denormals-are-zero;
// returns what the register held.
SseControl enter_default_sse_control();

void restore_sse_control(SseControl saved);

} // namespace tremvik::detail
