/*
 * Calculate and Clear change the sheet first, because the sentence announced afterwards is built
 * from its new state.
 */
#include "window/window_actions.h"

#include "window/results_sentence.h"

namespace tremvik {

void run_action(Action action, TimberSheet &sheet, WindowFace &face) {
  switch (action) {
  case Action::Calculate:
    try {
      sheet.calculate();
    } catch (const OverflowError &) {
      // The sheet has kept every factor and the price.
      face.report_overflow();
      // Without this return the failed calculation would go on to be announced as results.
      return;
    }
    face.announce(results_sentence(sheet));
    break;
  case Action::Clear:
    sheet.clear();
    face.announce(results_sentence(sheet));
    break;
  case Action::Exit:
    face.close_window();
    break;
  case Action::None:
    break;
  }
}

} // namespace tremvik
