#pragma once

#include <QFont>

namespace tremvik {

// A regular Song face at a pixel size: the first of the Song faces this
// machine has, best first (the Windows names, then Debian's GB2312 Song face
// of fonts-arphic-gbsn00lp, then two common CJK serif faces), asked for alone,
// or the whole list where it has none.
QFont song_font(int pixel_size);

} // namespace tremvik
