#pragma once

namespace tremvik {

// Workaround for a behaviour of Qt 6.4.2 (no Qt bug report found): its line
// edit's accessible text answers every attributes query with an empty run at
// the offset asked, and Orca, which builds the line it speaks from those
// runs, says a figure without its last character ("0.400" for "0.4000").
// This makes every field box answer screen readers through an accessible
// text of its own (field_box_accessible.cpp), with one run over the whole
// text, instead of Qt's line edit's. Safe to call more than once.
//
// Proved by e2e_orca (every figure heard whole). It can go when Debian's Qt is 6.5 or later and
// those tests pass with TREMVIK_QT_WORKAROUNDS=OFF.
void install_field_box_accessible();

} // namespace tremvik
