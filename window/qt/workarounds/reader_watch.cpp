#include "window/qt/workarounds/reader_watch.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <QtGui/private/dbusconnection_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <qpa/qplatformintegration.h>

namespace tremvik {

namespace {

// The bridge keeps the object that asks the desktop in a private member;
// the one way to it the language allows without a cast of its layout is a
// pointer to that member named in an explicit instantiation, which access
// rules do not apply to. Should Qt rename or drop the member, this stops
// compiling rather than misbehaving.
struct BridgeAsker {
  using Member = DBusConnection *QSpiAccessibleBridge::*;
  friend Member asker_member(BridgeAsker);
};

template <typename Tag, typename Tag::Member member> struct Reach {
  friend typename Tag::Member asker_member(Tag) { return member; }
};

template struct Reach<BridgeAsker, &QSpiAccessibleBridge::dbusConnection>;

// Has the bridge serve the reader that has come up. Where the X server
// tells the accessibility bus's address, Qt connects to that bus at start
// whether or not a reader runs, but tells the bridge so before the bridge
// listens: the bridge only needs telling again. Elsewhere the bridge asks
// the desktop again, and connects when it hears that a reader runs.
void wake_bridge() {
  QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
  auto *bridge = integration != nullptr
                     ? dynamic_cast<QSpiAccessibleBridge *>(integration->accessibility())
                     : nullptr;
  if (bridge == nullptr) {
    return;
  }
  if (bridge->dBusConnection().isConnected()) {
    bridge->enabledChanged(true);
    return;
  }
  DBusConnection *asker = bridge->*asker_member(BridgeAsker{});
  if (asker != nullptr) {
    QMetaObject::invokeMethod(asker, "serviceRegistered", Qt::DirectConnection);
  }
}

const QString status_interface = QStringLiteral("org.a11y.Status");

class StatusListener final : public QObject {
  Q_OBJECT

public:
  StatusListener() {
    // From the event loop, once the window is up.
    QTimer::singleShot(0, this, &StatusListener::listen);
  }

private Q_SLOTS:
  void status_changed(const QString &interface, const QVariantMap &changed, const QStringList &) {
    if (interface != status_interface || QAccessible::isActive()) {
      return;
    }
    const bool reader = changed.value(QStringLiteral("ScreenReaderEnabled")).toBool() ||
                        changed.value(QStringLiteral("IsEnabled")).toBool();
    if (reader) {
      wake_bridge();
    }
  }

private:
  void listen() {
    // From any sender: naming the status's owner would have Qt look its name
    // up first, a call that waits.
    QDBusConnection::sessionBus().connect(QString(), QStringLiteral("/org/a11y/bus"),
                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                          QStringLiteral("PropertiesChanged"), this,
                                          SLOT(status_changed(QString, QVariantMap, QStringList)));
  }
};

} // namespace

ReaderWatch::ReaderWatch() : listener_(std::make_unique<StatusListener>()) {}

ReaderWatch::~ReaderWatch() = default;

} // namespace tremvik

#include "reader_watch.moc"
