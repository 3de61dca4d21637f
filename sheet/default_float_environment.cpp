#include "sheet/default_float_environment.h"

namespace tremvik::detail {

namespace {

thread_local int guards = 0;

} // namespace

DefaultFloatEnvironment::DefaultFloatEnvironment() : outermost_(guards++ == 0) {
  if (!outermost_) {
    return;
  }
  // Both are taken before either is set: glibc's default environment
  // clears the SSE register's bits too.
  std::fegetenv(&saved_);
  saved_sse_ = enter_default_sse_control();
  std::fesetenv(FE_DFL_ENV);
  std::fesetround(FE_TONEAREST);
}

DefaultFloatEnvironment::~DefaultFloatEnvironment() {
  --guards;
  if (!outermost_) {
    return;
  }
  std::fesetenv(&saved_);
  restore_sse_control(saved_sse_);
}

} // namespace tremvik::detail
