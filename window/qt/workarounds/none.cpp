// The Qt face as Qt 6.4.2 alone makes it, built with
// TREMVIK_QT_WORKAROUNDS=OFF: each workaround's entry point does nothing, so
// that the tests each workaround names show what it repairs.

#include <QObject>

#include "window/qt/workarounds/description_events.h"
#include "window/qt/workarounds/field_box_accessible.h"
#include "window/qt/workarounds/reader_watch.h"
#include "window/qt/workarounds/wayland_maximise_refusal.h"
#include "window/qt/workarounds/wayland_teardown.h"

namespace tremvik {

DescriptionEvents::DescriptionEvents() = default;
DescriptionEvents::~DescriptionEvents() = default;

QuietEvents::QuietEvents(const QObject *, KeptQuiet what) : what_(what), before_(nullptr) {}
QuietEvents::~QuietEvents() = default;

void install_field_box_accessible() {}

ReaderWatch::ReaderWatch() = default;
ReaderWatch::~ReaderWatch() = default;

void refuse_maximise_on_wayland(QWidget *) {}

void end_before_wayland_teardown(int) {}

} // namespace tremvik
