#pragma once

// A product of doubles carried with the double's 53-bit significand but an
// exponent of its own, so that a chain of factors may pass beyond the double
// range on the way as long as its end lies within it: 1e200 * 1e200 * 1e-100
// is 1e296. Every operation rounds its significand once, exactly as double
// arithmetic does, so the result is the same on every compiler and platform
// (which a long double, 64 bits on some and 128 on others, would not give).
// That once is what ieee_double_checks.h holds the build to.

#include <cmath>

#include "sheet/ieee_double_checks.h"

namespace tremvik::detail {

class WideProduct final {
public:
  explicit WideProduct(double value) { significand_ = std::frexp(value, &exponent_); }

  WideProduct &operator*=(double factor) {
    int factor_exponent = 0;
    const double factor_significand = std::frexp(factor, &factor_exponent);
    return normalise(significand_ * factor_significand, factor_exponent);
  }

  WideProduct &operator/=(double divisor) {
    int divisor_exponent = 0;
    const double divisor_significand = std::frexp(divisor, &divisor_exponent);
    return normalise(significand_ / divisor_significand, -divisor_exponent);
  }

  // The value as a double: infinite beyond the double range, rounded to a
  // subnormal or zero below it.
  double to_double() const { return std::ldexp(significand_, exponent_); }

private:
  // Both significands lie in [0.5, 1), so their product or quotient is a
  // normal double and rounds as in unbounded-exponent arithmetic.
  WideProduct &normalise(double significand, int exponent_change) {
    int renormalised = 0;
    significand_ = std::frexp(significand, &renormalised);
    exponent_ += exponent_change + renormalised;
    return *this;
  }

  double significand_ = 0.0; // 0 or of magnitude in [0.5, 1)
  int exponent_ = 0;
};

} // namespace tremvik::detail
