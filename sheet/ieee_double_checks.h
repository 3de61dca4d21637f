#pragma once

// Internal to the core: every digit it writes rests on double arithmetic as
// IEEE 754 defines it, each operation rounded once, to nearest, to 53 bits,
// with signed zeros, subnormals and infinities as they are. A build in which
// the compiler does otherwise would show other digits than every other build,
// so it stops here, saying why. Not every flag shows: clang 14 defines no
// macro for -freciprocal-math (nor for -funsafe-math-optimizations), so
// sheet/CMakeLists.txt refuses those flags; and a process that flushes
// subnormals to zero is set up at run time, which the core's operations
// undo for as long as they run (default_float_environment.h).

#include <cfloat>

// clang-format off
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "Doubles are evaluated in a wider format here (FLT_EVAL_METHOD is not 0): a product or sum would be rounded twice, to 64 and then to 53 bits, and show other digits than on other machines. On 32-bit x86 the core needs SSE2 arithmetic (-msse2 -mfpmath=sse), which sheet/CMakeLists.txt sets."
#endif

#if defined(__FAST_MATH__)
#error "-ffast-math (or -Ofast) lets the compiler regroup arithmetic, flush subnormals to zero and assume that nothing is infinite, so digits and the overflow test would change. Build the core without it."
#endif

#if defined(__RECIPROCAL_MATH__)
#error "-freciprocal-math (also part of -funsafe-math-optimizations) lets the compiler divide by multiplying with the divisor's reciprocal, which is rarely exact: a line's volume, divided by 10000, would come out one bit off now and then, and with it a volume's last decimal and the amount's cent. Build the core without it."
#endif

#if defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error "-ffinite-math-only lets the compiler assume that nothing is infinite, so the test that raises the overflow error for a result beyond the double range would be dropped. Build the core without it."
#endif
// clang-format on
