#pragma once

// What pressing a button does, for both faces of the window: the sheet's
// operation, then what the user is told. The face supplies only its own ways
// of telling (a message box, a screen reader's announcement) and of closing.

#include <string>

#include "sheet/timber_sheet.h"
#include "window/control_table.h"

namespace tremvik {

class WindowFace {
public:
  // Shows the overflow message, modally; the user then corrects the number
  // and calculates again, with every factor and the price as typed.
  virtual void report_overflow() = 0;
  // Lets a screen reader on the focused control hear `sentence` (UTF-8),
  // without moving the focus.
  virtual void announce(const std::string &sentence) = 0;
  // Closes the window, which ends the program with status 0.
  virtual void close_window() = 0;

protected:
  ~WindowFace() = default;
};

// Calculate, then the four results are announced, or on an overflow the
// message is shown (and is what is heard); Clear, then the empty results are
// announced; Exit closes the window.
void run_action(Action action, TimberSheet &sheet, WindowFace &face);

} // namespace tremvik
