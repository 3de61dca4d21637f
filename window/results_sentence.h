#pragma once

// The four results as one short sentence, for a screen reader to speak after
// Calculate or Clear while the focus stays where the user is typing. Both
// faces of the window speak the same words.

#include <string>

#include "sheet/timber_sheet.h"

namespace tremvik {

// Each result box in the window's order, by its accessible name, with what it
// holds and, after a figure, the figure's unit; an empty box says "空":
//   "第1行 材积 0.4000 立方米，第2行 材积 0.0945 立方米，材积合计 0.4945 立方米，金额 593.40"
// UTF-8, like the sheet's texts.
std::string results_sentence(const TimberSheet &sheet);

} // namespace tremvik
