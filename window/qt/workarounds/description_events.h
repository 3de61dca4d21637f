#pragma once

class QObject;

namespace tremvik {

// Workarounds for two behaviours of Qt 6.4.2's AT-SPI bridge (no Qt bug
// report found), both in the one accessibility update handler Qt allows,
// which this file swaps in for every event and hands back.
//
// A screen reader on Linux speaks a new accessible description of the
// focused object from the text that comes with AT-SPI's
// object:property-change:accessible-description event. Qt 6.4.2's bridge
// sends that event with the object itself in place of the text, so the
// change is never heard. While an instance lives, this process's description
// changes go out to the accessibility bus with their text, over the bridge's
// own connection and from the same object; every other event goes to Qt as
// before, and without an accessibility bus everything does.
//
// Proved by e2e_screen_reader (the four results heard after Enter) and
// e2e_orca. It can go when Debian's Qt is 6.5 or later and those tests pass
// with TREMVIK_QT_WORKAROUNDS=OFF.
class DescriptionEvents final {
public:
  DescriptionEvents();
  ~DescriptionEvents();
  DescriptionEvents(const DescriptionEvents &) = delete;
  DescriptionEvents &operator=(const DescriptionEvents &) = delete;
};

// What a QuietEvents keeps from screen readers.
enum class KeptQuiet {
  // The selection and caret events of a box. A line edit selects all its
  // text when Tab brings the focus and clears its selection when the focus
  // leaves, each before the toolkit tells of the focus itself; a reader then
  // says «文本已取消选中» for the box being left and speaks the new box's
  // figure from its selection before it speaks it again with the box's
  // name. The box reports its text and selection as usual when asked, so
  // the focus alone carries the news. Proved by e2e_orca (no «取消选中» on
  // Tab).
  Selection,
  // The description changes of a control: it takes a new description that
  // a reader reads when it comes to the control, and is not told of now. A
  // reader on the control would speak it at once, before what is about to
  // be heard. Proved by e2e_orca (nothing but the overflow message after
  // results in the box).
  Description,
};

// While an instance lives, the events of `what` from `control` are kept
// from screen readers. It goes with DescriptionEvents, whose handler keeps
// them; a face without it tells readers of every change.
class QuietEvents final {
public:
  QuietEvents(const QObject *control, KeptQuiet what);
  ~QuietEvents();
  QuietEvents(const QuietEvents &) = delete;
  QuietEvents &operator=(const QuietEvents &) = delete;

private:
  KeptQuiet what_;
  const QObject *before_;
};

} // namespace tremvik
