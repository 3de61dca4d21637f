#pragma once

// The program's one entry into its window. Each face of the window (Qt on
// Linux, Win32 on Windows) implements it: it creates the window with its
// initial texts, shows it with the focus in Text1, and runs the event loop
// until the window is closed, returning the process's exit status.

namespace tremvik {

int run_window(int argc, char *argv[]);

} // namespace tremvik
