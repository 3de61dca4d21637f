#pragma once

#include <memory>

class QObject;

namespace tremvik {

// Workaround for a behaviour of Qt 6.4.2 (no Qt bug report found): its
// AT-SPI bridge asks the desktop once, at start, whether a screen reader runs
// (org.a11y.Status on the session bus) and serves none that starts later.
// The program would stay silent, not even echoing keys, for a user who starts
// the reader when the need comes. While an instance lives, this follows the
// status's changes and, when a reader appears, wakes the bridge as it would
// have woken at start. It reaches into QtGui's private headers and past one
// access rule (reader_watch.cpp), and so is built against Qt 6.4 alone.
//
// Proved by e2e_orca (tests/e2e/orca_check.py, Orca started after the
// window). Its private headers are also why the Debian package depends on
// the exact Qt it was built with, which debian_package checks: with the
// workaround off that dependency goes and the check fails. It can go when
// Debian's Qt is 6.5 or later and e2e_orca passes with
// TREMVIK_QT_WORKAROUNDS=OFF; the package check then drops its exact-Qt
// dependency.
//
// It costs nothing before the first frame: it listens only once the event
// loop runs, over the session connection Qt already has, without a call
// that waits for an answer; and while no reader runs, nothing arrives.
class ReaderWatch final {
public:
  ReaderWatch();
  ~ReaderWatch();
  ReaderWatch(const ReaderWatch &) = delete;
  ReaderWatch &operator=(const ReaderWatch &) = delete;

private:
  std::unique_ptr<QObject> listener_;
};

} // namespace tremvik
