// The window's colours for the desktops people run: the usual light scheme,
// dark ones, and high contrast. On the fixed backgrounds every text must read
// at 4.5 : 1 or more; under high contrast every colour is the system's.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "window/scheme.h"

namespace tremvik {

// EXPECT_EQ finds this through argument-dependent lookup, so it has to stand in Rgb's own
// namespace. In the unnamed namespace below, googletest would not see it.
bool operator==(Rgb a, Rgb b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Called by googletest when a comparison fails, so that the message shows the three channels
// instead of the raw bytes of the struct.
void PrintTo(Rgb colour, std::ostream *out) {
  *out << "RGB(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

namespace {

// One set of system colours with the answer expected for it. The colours are filled by position,
// so the order of the seven triples matters.
struct Desktop {
  // Serves twice: in failure messages, and as the source of the test's name, where everything but
  // letters and digits becomes an underscore.
  std::string name;
  SystemColours colours;
  // What looks_high_contrast must return for these colours. It is never passed to scheme_for; the
  // tests choose that flag themselves.
  bool looks_high_contrast;
};

// Stands beside Desktop in the unnamed namespace, because googletest looks for it in the namespace
// of the printed type.
void PrintTo(const Desktop &desktop, std::ostream *out) {
  *out << desktop.name;
}

// Face, face text, field, field text, selection, selected text, disabled text.
const Desktop windows_light{"Windows' usual colours",
                            {{240, 240, 240},
                             {0, 0, 0},
                             {255, 255, 255},
                             {0, 0, 0},
                             {0, 120, 215},
                             {255, 255, 255},
                             {109, 109, 109}},
                            false};
// The disabled grey, 190, reaches only about 1.9 : 1 on white, and the selection pair about 3.7 :
// 1. A scheme that copied this grey onto a white box would fail the 4.5 : 1 check.
const Desktop qt_light{"Qt's own light palette",
                       {{239, 239, 239},
                        {0, 0, 0},
                        {255, 255, 255},
                        {0, 0, 0},
                        {48, 140, 198},
                        {255, 255, 255},
                        {190, 190, 190}},
                       false};
// The light text here would vanish on a pale background, so it shows whether the fixed backgrounds
// keep their own black text. White on the selection blue gives about 7.6 : 1, which is why the
// Selection test expects that pair to be kept.
const Desktop adwaita_dark{"GNOME's dark style",
                           {{53, 53, 53},
                            {238, 238, 236},
                            {45, 45, 45},
                            {238, 238, 236},
                            {21, 83, 158},
                            {255, 255, 255},
                            {145, 145, 144}},
                           false};
// Grey 90 on grey 60 comes to about 1.6 : 1, so the scheme has to fall back to its fixed selection
// pair.
const Desktop dark_unreadable_selection{"a dark palette whose selection does not read",
                                        {{30, 30, 30},
                                         {220, 220, 220},
                                         {20, 20, 20},
                                         {230, 230, 230},
                                         {60, 60, 60},
                                         {90, 90, 90},
                                         {120, 120, 120}},
                                        false};
// Selected text is black on a bright selection, the reverse of the light-on-dark text elsewhere in
// this palette.
const Desktop black_high_contrast{"High Contrast Black",
                                  {{0, 0, 0},
                                   {255, 255, 255},
                                   {0, 0, 0},
                                   {255, 255, 255},
                                   {26, 235, 255},
                                   {0, 0, 0},
                                   {63, 242, 63}},
                                  true};
const Desktop white_high_contrast{"High Contrast White",
                                  {{255, 255, 255},
                                   {0, 0, 0},
                                   {255, 255, 255},
                                   {0, 0, 0},
                                   {55, 0, 110},
                                   {255, 255, 255},
                                   {96, 0, 0}},
                                  true};
// The text is yellow, yet the expected answer is true: detection must not insist on pure white
// against black. Yellow on black gives about 19.6 : 1.
const Desktop yellow_high_contrast{
    "yellow on black",
    {{0, 0, 0}, {255, 255, 0}, {0, 0, 0}, {255, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 255, 0}},
    true};

TEST(Contrast, RatiosOfKnownPairs) {
  // The largest possible ratio: (1 + 0.05) / (0 + 0.05) = 21.
  EXPECT_DOUBLE_EQ(contrast_ratio({0, 0, 0}, {255, 255, 255}), 21.0);
  // Swapping the colours must not change the result, so callers need not know which one is
  // lighter.
  EXPECT_DOUBLE_EQ(contrast_ratio({255, 255, 255}, {0, 0, 0}), 21.0);
  EXPECT_DOUBLE_EQ(contrast_ratio({118, 118, 118}, {118, 118, 118}), 1.0);
  // #767676 is the lightest grey that reads on white at 4.5 : 1.
  EXPECT_NEAR(contrast_ratio({118, 118, 118}, {255, 255, 255}), 4.54, 0.01);
  // Pure blue has a relative luminance of 0.0722, so the ratio is 1.05 / 0.1222, about 8.59.
  EXPECT_NEAR(contrast_ratio({0, 0, 255}, {255, 255, 255}), 8.59, 0.01);
  // The heading's blue on the pale cyan.
  EXPECT_NEAR(contrast_ratio(heading_colour, window_colour), 7.16, 0.01);
}

// Empty because it only carries the parameter: each TEST_P below runs once for every desktop in
// the instantiation.
class OnEveryDesktop : public testing::TestWithParam<Desktop> {};

TEST_P(OnEveryDesktop, HighContrastIsToldOnlyByBlackAgainstWhite) {
  EXPECT_EQ(looks_high_contrast(GetParam().colours), GetParam().looks_high_contrast);
}

TEST_P(OnEveryDesktop, TheFixedBackgroundsKeepTheirTextColours) {
  // The flag is false even for the high contrast palettes. The flag alone decides, so the fixed
  // backgrounds must stay whatever the system colours look like.
  const Scheme scheme = scheme_for(GetParam().colours, false);
  EXPECT_EQ(scheme.window, window_colour);
  EXPECT_EQ(scheme.box, box_colour);
  EXPECT_EQ(scheme.heading_text, heading_colour);
  EXPECT_EQ(scheme.label_text, (Rgb{0, 0, 0}));
  EXPECT_EQ(scheme.box_text, (Rgb{0, 0, 0}));
}

// Under high contrast the colours are the user's choice; on the fixed
// backgrounds the text is ours to answer for.
TEST_P(OnEveryDesktop, EveryTextReadsOnItsFixedBackground) {
  const Scheme s = scheme_for(GetParam().colours, false);
  // The disabled colour appears twice because the same grey is drawn on both the box and the
  // window, and it must read on each. The selection is held to a limit of its own.
  const struct {
    const char *what;
    Rgb text;
    Rgb background;
    double at_least;
  } pairs[] = {{"label", s.label_text, s.window, readable_contrast},
               {"heading", s.heading_text, s.window, readable_contrast},
               {"box", s.box_text, s.box, readable_contrast},
               {"disabled box", s.disabled_text, s.box, readable_contrast},
               {"disabled label", s.disabled_text, s.window, readable_contrast},
               {"placeholder", s.placeholder_text, s.box, readable_contrast},
               {"selection", s.selection_text, s.selection, readable_selection_contrast}};
  for (const auto &pair : pairs) {
    // EXPECT rather than ASSERT, so one run reports every pair that fails, each by its name.
    EXPECT_GE(contrast_ratio(pair.text, pair.background), pair.at_least) << pair.what;
  }
}

TEST_P(OnEveryDesktop, HighContrastTakesEveryColourFromTheSystem) {
  const SystemColours &system = GetParam().colours;
  // The flag is true for the ordinary desktops too, so the system's colours must pass through
  // unchanged even where they read poorly.
  const Scheme scheme = scheme_for(system, true);
  EXPECT_EQ(scheme.window, system.face);
  EXPECT_EQ(scheme.label_text, system.face_text);
  EXPECT_EQ(scheme.heading_text, system.face_text);
  EXPECT_EQ(scheme.box, system.field);
  EXPECT_EQ(scheme.box_text, system.field_text);
  EXPECT_EQ(scheme.selection, system.selection);
  EXPECT_EQ(scheme.selection_text, system.selection_text);
  EXPECT_EQ(scheme.disabled_text, system.disabled_text);
  // The system colours hold no placeholder entry, so the placeholder shares the disabled text.
  EXPECT_EQ(scheme.placeholder_text, system.disabled_text);
}

// An empty box is seen only by its frame, so the frame stands out from the
// window around it in every scheme, under high contrast too (white on black:
// a frame drawn darker than the window would be black on black).
TEST_P(OnEveryDesktop, EveryBoxFrameStandsOutFromTheWindow) {
  for (const bool high_contrast : {false, true}) {
    const Scheme scheme = scheme_for(GetParam().colours, high_contrast);
    EXPECT_GE(contrast_ratio(scheme.frame, scheme.window), visible_frame_contrast)
        << (high_contrast ? "high contrast" : "fixed look");
  }
  const Scheme asked = scheme_for_setting(GetParam().colours, true);
  EXPECT_GE(contrast_ratio(asked.frame, asked.window), visible_frame_contrast) << "asked for";
}

// The desktop's setting asks for high contrast while its toolkit's palette
// stays an ordinary one (GNOME's switch, Qt 6.4's GTK theme): the window
// takes black on white; a palette that is high contrast itself serves as is.
TEST_P(OnEveryDesktop, TheDesktopsSettingBringsHighContrast) {
  const SystemColours &system = GetParam().colours;
  const Scheme asked = scheme_for_setting(system, true);
  const Scheme own = scheme_for_setting(system, false);
  if (GetParam().looks_high_contrast) {
    EXPECT_EQ(asked.window, system.face);
    EXPECT_EQ(asked.box_text, system.field_text);
    EXPECT_EQ(own.window, system.face);
    EXPECT_EQ(own.box, system.field);
  } else {
    EXPECT_EQ(asked.window, (Rgb{255, 255, 255}));
    EXPECT_EQ(asked.label_text, (Rgb{0, 0, 0}));
    EXPECT_EQ(asked.box, (Rgb{255, 255, 255}));
    EXPECT_EQ(asked.box_text, (Rgb{0, 0, 0}));
    EXPECT_EQ(asked.selection, fixed_selection_colour);
    EXPECT_EQ(own.window, window_colour);
    EXPECT_EQ(own.box, box_colour);
  }
  EXPECT_TRUE(looks_high_contrast(high_contrast_colours(system)));
  EXPECT_GE(contrast_ratio(asked.selection_text, asked.selection), readable_contrast);
  EXPECT_GE(contrast_ratio(asked.disabled_text, asked.box), readable_contrast);
}

INSTANTIATE_TEST_SUITE_P(Desktops, OnEveryDesktop,
                         testing::Values(windows_light, qt_light, adwaita_dark,
                                         dark_unreadable_selection, black_high_contrast,
                                         white_high_contrast, yellow_high_contrast),
                         [](const testing::TestParamInfo<Desktop> &info) {
                           // Test names must be free of spaces and punctuation, and unique within
                           // the suite. "Windows' usual colours" becomes "Windows__usual_colours";
                           // two names differing only in punctuation would collide.
                           std::string name;
                           for (const char c : info.param.name) {
                             // The cast matters: isalnum is undefined for a negative char, which a
                             // non-ASCII byte can be.
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

TEST(Selection, TheDesktopsPairServesWhereItReads) {
  const Scheme dark = scheme_for(adwaita_dark.colours, false);
  EXPECT_EQ(dark.selection, adwaita_dark.colours.selection);
  EXPECT_EQ(dark.selection_text, adwaita_dark.colours.selection_text);
  const Scheme unreadable = scheme_for(dark_unreadable_selection.colours, false);
  // Background and text are replaced together; mixing one fixed colour with one of the desktop's
  // could again be unreadable.
  EXPECT_EQ(unreadable.selection, fixed_selection_colour);
  EXPECT_EQ(unreadable.selection_text, fixed_selection_text_colour);
}

// A system's high-contrast colours whose text does not stand out from its
// face (a user's own choice on Windows): the frame is black or white instead.
TEST(Frame, BlackOrWhiteWhereTheSystemsTextDoesNotStandOut) {
  const SystemColours dim_on_black{{0, 0, 0},   {40, 40, 40},    {0, 0, 0},  {255, 255, 255},
                                   {0, 0, 255}, {255, 255, 255}, {0, 255, 0}};
  EXPECT_EQ(scheme_for(dim_on_black, true).frame, (Rgb{255, 255, 255}));
  const SystemColours dim_on_white{{255, 255, 255}, {230, 230, 230}, {255, 255, 255}, {0, 0, 0},
                                   {0, 0, 128},     {255, 255, 255}, {96, 96, 96}};
  EXPECT_EQ(scheme_for(dim_on_white, true).frame, (Rgb{0, 0, 0}));
  EXPECT_EQ(scheme_for(black_high_contrast.colours, true).frame, (Rgb{255, 255, 255}));
  EXPECT_EQ(scheme_for(yellow_high_contrast.colours, true).frame, (Rgb{255, 255, 0}));
}

} // namespace
} // namespace tremvik
