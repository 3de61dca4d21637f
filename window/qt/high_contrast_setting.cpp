#include "window/qt/high_contrast_setting.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace tremvik {

namespace {

const QString portal_service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portal_path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settings_interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString a11y_namespace = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString high_contrast_key = QStringLiteral("high-contrast");

// Read answers with the value in a variant; portals before version 2 of the
// Settings interface wrap that variant in a second one.
QVariant unwrapped(QVariant value) {
  while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
    value = qvariant_cast<QDBusVariant>(value).variant();
  }
  return value;
}

} // namespace

HighContrastSetting::HighContrastSetting(std::function<void()> changed, QObject *parent)
    : QObject(parent), changed_(std::move(changed)) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return;
  }
  // QtDBus delivers a bus signal only to a slot named by its signature. The
  // slot takes the whole message: one taking the value as a QDBusVariant is
  // refused (connect returns false) while the process has demarshalled no
  // variant yet, which at start it has not.
  bus.connect(portal_service, portal_path, settings_interface, QStringLiteral("SettingChanged"),
              this, SLOT(setting_changed(QDBusMessage)));
  QDBusMessage read = QDBusMessage::createMethodCall(portal_service, portal_path,
                                                     settings_interface, QStringLiteral("Read"));
  read << a11y_namespace << high_contrast_key;
  auto *answer = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
  connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
    call->deleteLater();
    const QDBusMessage reply = call->reply();
    if (!heard_change_ && reply.type() == QDBusMessage::ReplyMessage &&
        !reply.arguments().isEmpty()) {
      take(reply.arguments().constFirst());
    }
  });
}

// SettingChanged(namespace, key, value): any other signature is no news of
// this setting.
void HighContrastSetting::setting_changed(const QDBusMessage &message) {
  const QList<QVariant> arguments = message.arguments();
  if (arguments.size() == 3 && arguments[0].toString() == a11y_namespace &&
      arguments[1].toString() == high_contrast_key) {
    heard_change_ = true;
    take(arguments[2]);
  }
}

// Anything but a boolean is no answer: the switch stays as it was.
void HighContrastSetting::take(const QVariant &value) {
  const QVariant setting = unwrapped(value);
  if (setting.metaType() != QMetaType::fromType<bool>() || setting.toBool() == on_) {
    return;
  }
  on_ = setting.toBool();
  changed_();
}

} // namespace tremvik
