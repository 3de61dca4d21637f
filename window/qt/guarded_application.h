#pragma once

#include <QApplication>

namespace tremvik {

// Qt's event loop cannot carry a C++ exception: one that leaves an event
// handler is caught here, at the boundary, reported in a message box and
// ends the loop with status 1, instead of tearing through Qt's frames.
class GuardedApplication final : public QApplication {
public:
  GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

  bool notify(QObject *receiver, QEvent *event) override;

private:
  bool failed_ = false;
};

} // namespace tremvik
