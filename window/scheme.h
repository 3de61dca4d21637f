#pragma once

// The colours the window is drawn in, worked out from what the desktop
// offers. The window's background and its boxes' are fixed (window_look.h),
// so their text must be the colour those backgrounds were chosen for, black,
// whatever the desktop's scheme: a dark scheme's near-white text would be
// near-white on the pale cyan and on the white boxes. A user who has asked
// the system for high contrast gets the system's colours throughout instead,
// as every program there is expected to follow them.

#include "window/window_look.h"

namespace tremvik {

// The desktop's own colours, as a toolkit names them: those of a dialog's
// face, of an editable field, of selected text, and of text that cannot be
// used.
struct SystemColours {
  Rgb face;
  Rgb face_text;
  Rgb field;
  Rgb field_text;
  Rgb selection;
  Rgb selection_text;
  Rgb disabled_text;
};

struct Scheme {
  Rgb window;
  Rgb label_text;
  Rgb heading_text;
  Rgb box;
  Rgb box_text;
  Rgb selection;
  Rgb selection_text;
  // Of a box that cannot be used and of a box's placeholder; none is shown
  // today, but a toolkit draws them from its palette all the same.
  Rgb disabled_text;
  Rgb placeholder_text;
  // The frame of a box without the focus, which shows where an empty box is.
  Rgb frame;
};

// The text and background colours of the usual scheme, kept on the fixed
// backgrounds whatever scheme the desktop has.
inline constexpr Rgb fixed_text_colour{0, 0, 0};
// A grey that reads at 5.2 : 1 on the pale cyan and at 6.3 : 1 on white.
inline constexpr Rgb fixed_grey_text_colour{96, 96, 96};
// Selected text where the desktop's own pair does not read: navy and white.
inline constexpr Rgb fixed_selection_colour{0, 0, 128};
inline constexpr Rgb fixed_selection_text_colour{255, 255, 255};
// A box's frame on the pale cyan: 3.9 : 1.
inline constexpr Rgb fixed_frame_colour{118, 118, 118};

// WCAG's minimum for body text, which every pair of text and background the
// window draws on its fixed backgrounds must reach.
inline constexpr double readable_contrast = 4.5;
// A desktop's own selection colours are its designers' pair, drawn on the
// selection's own background; they serve down to WCAG's minimum for large
// text and marks (Qt's light palette: 3.7 : 1; Windows': 4.5 : 1).
inline constexpr double readable_selection_contrast = 3.0;
// WCAG's minimum for what shows where a control is: a box's frame against
// the window around it, in every scheme.
inline constexpr double visible_frame_contrast = 3.0;

// The ring that shows which control has the focus, 2 pixels wide just inside
// its outline, stands out from what it covers by 3 : 1 or more (WCAG's focus
// appearance): navy on a light control, a light blue on a dark one, which
// ever contrasts more with the control's own background.
inline constexpr int focus_ring_width = 2;
inline constexpr double focus_ring_contrast = 3.0;
inline constexpr Rgb focus_ring_on_light{0, 0, 128};
inline constexpr Rgb focus_ring_on_dark{135, 206, 250};
Rgb focus_ring_colour(Rgb control_background);
// The page draws its ring outside the control, where browsers draw theirs,
// in the blue they use for it, which a user of a browser knows: 5.6 : 1 on
// the white boxes, 4.7 : 1 on the pale cyan.
inline constexpr Rgb page_focus_ring_colour{0, 96, 223};

// What marks a box whose figure the form cannot read, and a notice that the
// page cannot calculate: a dark red, 6.5 : 1 on white.
inline constexpr Rgb invalid_colour{192, 0, 0};
// The frame of the page's white message box over the form: a dark grey,
// 9.7 : 1 on white, without the weight of the text's black.
inline constexpr Rgb message_frame_colour{68, 68, 68};

// WCAG 2's relative luminance (0 for black, 1 for white) and the contrast
// ratio of two colours, from 1 : 1 to 21 : 1.
double relative_luminance(Rgb colour);
double contrast_ratio(Rgb first, Rgb second);

// Where the system gives no high-contrast setting of its own (Linux: Qt 6.4
// tells nothing of one), a desktop is taken to ask for high contrast when
// both its face and its fields are near black against near white, 19 : 1 or
// more: high-contrast themes are (black on white, white or yellow on black),
// ordinary light and dark schemes are not (Qt's own light palette is 18.3 : 1
// on its face).
bool looks_high_contrast(const SystemColours &system);

// The fixed look with black text, or under high contrast the system's
// colours throughout. Either way a box's frame stands out from the window by
// 3 : 1 or more: under high contrast it is the window's text colour, or
// black or white where that text does not stand out.
Scheme scheme_for(const SystemColours &system, bool high_contrast);

// The colours a desktop's high-contrast setting of its own asks for, where
// the toolkit's palette need not follow that setting (Qt 6.4's GTK theme
// answers GNOME's with its light palette): the palette's own where they look
// high contrast, otherwise black on white, as GNOME's high-contrast style,
// with navy selections.
SystemColours high_contrast_colours(const SystemColours &system);

// The scheme where the desktop may say it wants high contrast beside its
// palette: high contrast when it says so or the palette looks it.
Scheme scheme_for_setting(const SystemColours &system, bool setting_asks_high_contrast);

} // namespace tremvik
