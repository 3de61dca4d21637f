// Resident memory of the real window while one box takes the longest paste
// it holds, 100 times over: what a box keeps per paste (its undo history
// above all) shows as growth. A benchmark, not a test: it prints figures and
// fails on nothing but a window that cannot be opened.
//
//   paste_memory_bench [pastes]      (default 100)
//
// It runs offscreen unless QT_QPA_PLATFORM names another platform, e.g. xcb
// in an X session with a screen reader's accessibility bus.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <fstream>
#include <string>

#include "window/qt/form2.h"

namespace {

// VmRSS of this process in kB, as the kernel counts it.
long resident_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

void press(QWidget *target, int key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent down(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &down);
  QKeyEvent up(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(target, &up);
}

void settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
  }
}

double mb(long kb) {
  return static_cast<double>(kb) / 1024.0;
}

} // namespace

int main(int argc, char *argv[]) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  const int pastes = argc > 1 ? std::stoi(argv[1]) : 100;

  tremvik::Form2 window;
  window.show();
  settle();
  auto *box = window.findChild<QLineEdit *>(QStringLiteral("Text1"));
  auto *clear = window.findChild<QPushButton *>(QStringLiteral("Command3"));
  if (box == nullptr || clear == nullptr) {
    std::fprintf(stderr, "the window has no Text1 or Command3\n");
    return 1;
  }
  box->setFocus();

  // The longest text a box takes: 32,767 characters.
  QString text;
  while (text.size() < 32767) {
    text += QStringLiteral("1234567890");
  }
  text.truncate(32767);
  QGuiApplication::clipboard()->setText(text);
  settle();

  const long start = resident_kb();
  long peak = start;
  for (int i = 0; i < pastes; ++i) {
    press(box, Qt::Key_A, Qt::ControlModifier);
    press(box, Qt::Key_V, Qt::ControlModifier);
    settle();
    peak = std::max(peak, resident_kb());
  }
  const long after = resident_kb();
  clear->click();
  settle();
  const long cleared = resident_kb();

  std::printf("%d pastes of %lld characters into Text1 (%s%s)\n", pastes,
              static_cast<long long>(text.size()), qPrintable(QGuiApplication::platformName()),
              QAccessible::isActive() ? ", accessibility on" : "");
  std::printf("  resident at start   %7.1f MB\n", mb(start));
  std::printf("  after the pastes    %7.1f MB  (%+.1f MB; peak %.1f MB)\n", mb(after),
              mb(after - start), mb(peak));
  std::printf("  after Clear         %7.1f MB  (%+.1f MB)\n", mb(cleared), mb(cleared - start));
  return box->text().isEmpty() ? 0 : 1;
}
