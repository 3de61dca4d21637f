/*
 * Takes over the process's one accessibility update handler and decides for each event whether to
 * drop it, send it itself or pass it on. An event that a QuietEvents silences goes no further; a
 * description change is sent with its text over the bridge's own connection; whatever was not sent
 * goes to the earlier handler or Qt's bridge. The handler, the instance count and the quiet
 * controls are shared globals without a lock, so use them from one thread.
 */
#include "window/qt/workarounds/description_events.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {

// An AT-SPI object reference: the bus name of the application and the
// object's path, as D-Bus structure (so).
struct ObjectReference {
  QString service;
  QDBusObjectPath path;
};

// Qt D-Bus needs both operators to register the type, and they must keep the same field order,
// service before path.
QDBusArgument &operator<<(QDBusArgument &argument, const ObjectReference &reference) {
  argument.beginStructure();
  argument << reference.service << reference.path;
  argument.endStructure();
  return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ObjectReference &reference) {
  argument.beginStructure();
  argument >> reference.service >> reference.path;
  argument.endStructure();
  return argument;
}

} // namespace

Q_DECLARE_METATYPE(ObjectReference)

namespace tremvik {

namespace {

// The names Qt's AT-SPI bridge uses: its connection to the accessibility
// bus, and the paths of the objects it serves.
const QString bridge_connection = QStringLiteral("a11y");
const QString object_path_prefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString application_path = QStringLiteral("/org/a11y/atspi/accessible/root");

// Null means Qt had no handler installed, which pass_on takes as its cue to go through Qt itself.
QAccessible::UpdateHandler previous_handler = nullptr;
int instances = 0;

void handle(QAccessibleEvent *event);

// False means the event still has to go to Qt; true means only that the signal was queued.
bool send_with_text(QAccessibleEvent *event) {
  if (event->type() != QAccessible::DescriptionChanged || !QAccessible::isActive()) {
    return false;
  }
  QAccessibleInterface *accessible = event->accessibleInterface();
  // Looks up an existing connection by name and opens none.
  const QDBusConnection bus(bridge_connection);
  if (accessible == nullptr || !accessible->isValid() || !bus.isConnected()) {
    return false;
  }
  const QString path = object_path_prefix + QString::number(QAccessible::uniqueId(accessible));
  QDBusMessage signal = QDBusMessage::createSignal(
      path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
  signal << QStringLiteral("accessible-description") << 0 << 0
         << QVariant::fromValue(QDBusVariant(accessible->text(QAccessible::Description)))
         << QVariant::fromValue(
                ObjectReference{bus.baseService(), QDBusObjectPath(application_path)});
  return bus.send(signal);
}

void pass_on(QAccessibleEvent *event) {
  if (previous_handler != nullptr) {
    previous_handler(event);
    return;
  }
  // Without a handler of its own, Qt hands the event to its bridge.
  QAccessible::installUpdateHandler(nullptr);
  // With handle still installed, this call would come back here without end.
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&handle);
}

// The control each kind of event is kept quiet for just now (QuietEvents).
const QObject *quiet_for[] = {nullptr, nullptr};

// Indexed by the enum's value, so a new KeptQuiet needs another slot in quiet_for.
const QObject *&quiet(KeptQuiet what) {
  return quiet_for[static_cast<int>(what)];
}

bool kept_quiet_for(const QAccessibleEvent *event, KeptQuiet what) {
  // Without the null test, an event with no object would match an empty slot.
  return quiet(what) != nullptr && event->object() == quiet(what);
}

bool kept_quiet(const QAccessibleEvent *event) {
  switch (event->type()) {
  case QAccessible::TextSelectionChanged:
  case QAccessible::TextCaretMoved:
    return kept_quiet_for(event, KeptQuiet::Selection);
  case QAccessible::DescriptionChanged:
    return kept_quiet_for(event, KeptQuiet::Description);
  default:
    return false;
  }
}

void handle(QAccessibleEvent *event) {
  if (kept_quiet(event)) {
    return;
  }
  if (!send_with_text(event)) {
    pass_on(event);
  }
}

} // namespace

DescriptionEvents::DescriptionEvents() {
  if (instances++ == 0) {
    qDBusRegisterMetaType<ObjectReference>();
    previous_handler = QAccessible::installUpdateHandler(&handle);
  }
}

DescriptionEvents::~DescriptionEvents() {
  if (--instances == 0) {
    QAccessible::installUpdateHandler(previous_handler);
    previous_handler = nullptr;
  }
}

// Saves the slot before overwriting it, so instances nest: A, then B, then A again. They must end
// in reverse order.
QuietEvents::QuietEvents(const QObject *control, KeptQuiet what)
    : what_(what), before_(quiet(what)) {
  quiet(what) = control;
}

QuietEvents::~QuietEvents() {
  quiet(what_) = before_;
}

} // namespace tremvik
