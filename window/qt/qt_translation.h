#pragma once

class QCoreApplication;

namespace tremvik {

// Qt's own texts in the window (a box's edit menu, the message box's button)
// in Simplified Chinese, like the captions, whatever the desktop's language:
// Qt's translation qtbase_zh_CN.qm from where the running Qt keeps its
// translations. Qt maps the file rather than reading it, so start-up hardly
// notices it. Without the file the texts stay English.
void install_qt_translation(QCoreApplication &app);

} // namespace tremvik
