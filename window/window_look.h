#pragma once

// What every face of the window shows beyond the control table: its title,
// colours and the one message it ever gives. Texts are UTF-8.

#include <array>
#include <string_view>

#include "window/program_identity.h"

namespace tremvik {

struct Rgb {
  int red;
  int green;
  int blue;
};

inline constexpr Rgb window_colour{189, 244, 251}; // a pale cyan
inline constexpr Rgb heading_colour{0, 0, 255};
inline constexpr Rgb box_colour{255, 255, 255};

inline constexpr std::string_view window_title = program_name;

// The Song faces the window's texts are drawn in, best first: SimSun under
// its Chinese name, as Chinese Windows lists it (Windows of other languages
// know the name as well and map it to the same face), under its English
// name and its fixed-pitch sibling's; the Song faces of macOS; those of
// Debian. Each face matches these names in its toolkit's own way; the
// Windows face asks for the first alone.
inline constexpr std::array<std::string_view, 8> song_families{
    "宋体",   "SimSun",           "NSimSun",           "Songti SC",
    "STSong", "AR PL SungtiL GB", "Noto Serif CJK SC", "AR PL UMing CN"};

// Shown when a number read or computed does not fit a double; the user
// corrects the number and calculates again. One sentence a line; a face
// keeps each line whole in its box. The title is not the window's, so that a
// desktop that numbers windows of the same title ("Tremvik <2>") has no
// cause to, and the box is told apart from the calculator in a task list.
inline constexpr std::string_view overflow_title = "计算溢出";
inline constexpr std::string_view overflow_message =
    "溢出错误：输入的数或计算结果太大，超出了可计算的范围。\n请改正后重新计算。";
// The message as a screen reader says it: the same words, with a pause for
// the colon and none for the full stops, which would otherwise be read out.
inline constexpr std::string_view overflow_message_spoken =
    "溢出错误，输入的数或计算结果太大，超出了可计算的范围，请改正后重新计算";
// The message box's one button, for a face whose toolkit does not say it in
// Chinese itself (the Qt face takes Qt's own translation of OK).
inline constexpr std::string_view overflow_button = "确定";

// Shown, before the program ends with a failure status, when the system
// cannot give the window or one of its controls: without them there is
// nothing to wait for.
inline constexpr std::string_view creation_failed_message = "无法创建窗口，程序将退出。";
// Shown when the program meets an error it cannot go on from (the system
// refused memory, say), before it ends with a failure status.
inline constexpr std::string_view fatal_error_message = "程序出现意外错误，将退出。";

} // namespace tremvik
