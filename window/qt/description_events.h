#pragma once

namespace tremvik {

// A screen reader on Linux speaks a new accessible description of the
// focused object from the text that comes with AT-SPI's
// object:property-change:accessible-description event. Qt 6.4's bridge sends
// that event with the object itself in place of the text, so the change is
// never heard. While an instance lives, this process's description changes
// go out to the accessibility bus with their text, over the bridge's own
// connection and from the same object; every other event goes to Qt as
// before, and without an accessibility bus everything does.
class DescriptionEvents final {
public:
  DescriptionEvents();
  ~DescriptionEvents();
  DescriptionEvents(const DescriptionEvents &) = delete;
  DescriptionEvents &operator=(const DescriptionEvents &) = delete;
};

} // namespace tremvik
