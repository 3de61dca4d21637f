#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace tremvik {

// Turns the program's accessibility on when a screen reader comes up while
// it runs. Qt 6.4's bridge asks the desktop once, at start, whether a reader
// runs (org.a11y.Status on the session bus) and serves none that starts
// later: the program would stay silent, not even echoing keys, for a user
// who starts the reader when the need comes. This follows the status's
// changes and, when a reader appears, wakes the bridge as it would have
// woken at start.
//
// It costs nothing before the first frame: it listens only once the event
// loop runs, over the session connection Qt already has, without a call
// that waits for an answer; and while no reader runs, nothing arrives.
class ReaderWatch final : public QObject {
  Q_OBJECT

public:
  explicit ReaderWatch(QObject *parent = nullptr);

private Q_SLOTS:
  void status_changed(const QString &interface, const QVariantMap &changed,
                      const QStringList &invalidated);

private:
  void listen();
};

} // namespace tremvik
