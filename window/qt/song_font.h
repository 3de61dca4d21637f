#pragma once

#include <QFont>
#include <QStringList>

namespace tremvik {

// The Song faces the window asks for, best first: the Windows names, then
// Debian's GB2312 Song face (fonts-arphic-gbsn00lp), then two common CJK serif
// faces. Start-up tuning per platform belongs here and nowhere else.
QStringList song_families();

// A regular Song face at a pixel size.
QFont song_font(int pixel_size);

} // namespace tremvik
