#pragma once

#include <QDBusMessage>
#include <QObject>

#include <functional>

namespace tremvik {

// GNOME's own high-contrast switch, as its Accessibility panel sets it
// (org.gnome.desktop.a11y.interface, high-contrast), read through the
// desktop's settings portal and followed while the program runs: Qt 6.4's
// GTK theme answers the switch with its light palette, so the palette alone
// never tells of it. The portal is asked from the event loop and the window
// is drawn before it answers; where no session bus or no portal answers,
// the switch reads off and nothing else happens.
class HighContrastSetting final : public QObject {
  Q_OBJECT

public:
  // CHANGED runs whenever the switch turns, the first answer included.
  HighContrastSetting(std::function<void()> changed, QObject *parent);

  bool on() const { return on_; }

private Q_SLOTS:
  void setting_changed(const QDBusMessage &message);

private:
  void take(const QVariant &value);

  std::function<void()> changed_;
  bool on_ = false;
  // A change heard before the first answer is newer than that answer.
  bool heard_change_ = false;
};

} // namespace tremvik
