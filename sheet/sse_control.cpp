/*
 * Reads the SSE control register, changes three of its settings and later puts the saved value
 * back; without SSE2 both calls do nothing.
 */
#include "sheet/sse_control.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace tremvik::detail {

#if defined(__SSE2__)

namespace {

constexpr std::uint32_t flush_to_zero = 1U << 15;
constexpr std::uint32_t denormals_are_zero = 1U << 6;
constexpr std::uint32_t rounding = 3U << 13; // 0: to nearest

} // namespace

SseControl enter_default_sse_control() {
  const SseControl saved{_mm_getcsr()};
  // The other bits, the exception masks among them, stay as the caller set them.
  _mm_setcsr(saved.mxcsr & ~(flush_to_zero | denormals_are_zero | rounding));
  return saved;
}

void restore_sse_control(SseControl saved) {
  _mm_setcsr(saved.mxcsr);
}

#else

SseControl enter_default_sse_control() {
  return {};
}

void restore_sse_control(SseControl) {}

#endif

} // namespace tremvik::detail
