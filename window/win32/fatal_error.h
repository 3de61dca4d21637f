#pragma once

#include <windows.h>

#include <stdexcept>
#include <string_view>

namespace tremvik::win32 {

// The exit status of a program that could not go on.
inline constexpr int failure_status = 1;

// The system gave no window, or no control, for the calculator.
class CreationFailed final : public std::runtime_error {
public:
  CreationFailed() : std::runtime_error("the window or one of its controls was not created") {}
};

// Tells the user, in a modal error box owned by `owner` (or by nobody), that
// the program ends; the text is UTF-8.
void show_failure(HWND owner, std::string_view utf8_text);

// What a window procedure does with an exception it meets: nothing may
// unwind through the system's code that called it, and a half-done event
// leaves nothing to go on with. Says so and ends the process at once with
// the failure status.
[[noreturn]] void end_on_fatal_error(HWND owner) noexcept;

} // namespace tremvik::win32
