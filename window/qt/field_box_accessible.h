#pragma once

namespace tremvik {

// Makes every field box answer screen readers through an accessible text of
// its own (field_box_accessible.cpp) instead of Qt's line edit's. Safe to
// call more than once.
void install_field_box_accessible();

} // namespace tremvik
