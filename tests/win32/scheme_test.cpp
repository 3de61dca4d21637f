// The Win32 window under the system's colour schemes. With dark system
// colours (SetSysColors, as a dark or custom scheme sets them) every label's
// and box's text, drawn and captured, stands out from its background by
// 4.5 : 1 or more. Under High Contrast every colour is the system's: the
// answers to WM_CTLCOLOR* for a given system state, and, where the system
// lets a program switch High Contrast on (SPI_SETHIGHCONTRAST), the window
// itself. Every system setting is put back after each test.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/facts/worked_example.h"
#include "tests/win32/window_fixture.h"
#include "window/control_table.h"
#include "window/scheme.h"
#include "window/win32/scheme_colours.h"

namespace tremvik::win32 {
namespace {

// Checks colours in two ways: SchemeColours is asked directly on a memory DC for a made-up
// SystemState, and the real window is opened, filled with the worked example and photographed. For
// the second way a scoped object changes the system's colours or High Contrast, Capture copies the
// client area into memory, and ink_in finds background and text in a control's rectangle. The
// scoped objects are locals of the test, so they undo their changes in reverse order when it ends,
// skipped or not. Colours are compared as strings in the window tests so that a failure prints
// them readably.
std::string described(Rgb colour) {
  return "RGB(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
         std::to_string(colour.blue) + ")";
}

// Meant for solid brushes, where lbColor is the colour painted. If GetObjectW cannot read the
// handle, the zeroed struct stays as it is and the answer is 0, the same as black.
COLORREF brush_colour(HBRUSH brush) {
  LOGBRUSH logical{};
  GetObjectW(brush, sizeof logical, &logical);
  return logical.lbColor;
}

// The system's colours while it lives; the old ones come back after.
class SystemColoursSet {
public:
  // All the old colours are read before any is changed. COLOR_3DFACE and COLOR_BTNFACE are the
  // same index, so dark_colours sets it twice; both entries save the same old colour, and putting
  // them back twice does no harm.
  explicit SystemColoursSet(const std::vector<std::pair<int, COLORREF>> &colours) {
    for (const auto &[element, colour] : colours) {
      elements_.push_back(element);
      old_.push_back(GetSysColor(element));
      new_.push_back(colour);
    }
    SetSysColors(static_cast<int>(elements_.size()), elements_.data(), new_.data());
  }
  // A copy would put the old colours back a second time, perhaps while the other object still
  // needs the new ones.
  SystemColoursSet(const SystemColoursSet &) = delete;
  SystemColoursSet &operator=(const SystemColoursSet &) = delete;
  ~SystemColoursSet() {
    SetSysColors(static_cast<int>(elements_.size()), elements_.data(), old_.data());
  }

private:
  // Three lists in step: the same index means the same system element. SetSysColors takes them as
  // parallel arrays.
  std::vector<int> elements_;
  std::vector<COLORREF> old_;
  std::vector<COLORREF> new_;
};

// A dark scheme: light text on dark faces and fields.
const std::vector<std::pair<int, COLORREF>> dark_colours{
    {COLOR_WINDOW, RGB(32, 32, 32)},           {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
    {COLOR_BTNFACE, RGB(45, 45, 45)},          {COLOR_BTNTEXT, RGB(240, 240, 240)},
    {COLOR_3DFACE, RGB(45, 45, 45)},           {COLOR_HIGHLIGHT, RGB(0, 120, 215)},
    {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)}, {COLOR_GRAYTEXT, RGB(160, 160, 160)}};

// High Contrast Black's colours.
const std::vector<std::pair<int, COLORREF>> high_contrast_colours{
    {COLOR_WINDOW, RGB(0, 0, 0)},         {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
    {COLOR_BTNFACE, RGB(0, 0, 0)},        {COLOR_BTNTEXT, RGB(255, 255, 255)},
    {COLOR_HIGHLIGHT, RGB(26, 235, 255)}, {COLOR_HIGHLIGHTTEXT, RGB(0, 0, 0)},
    {COLOR_GRAYTEXT, RGB(63, 242, 63)}};

// A contrast of 1 means text and background are the same colour, which is also what an area with
// no pixels reports.
struct Ink {
  Rgb background;
  Rgb text;
  double contrast = 1;
};

// The client area as the window draws it, read back pixel by pixel.
class Capture {
public:
  explicit Capture(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    width_ = client.right;
    height_ = client.bottom;
    // RDW_UPDATENOW has the window and its children painted before the call returns, so the copy
    // below does not catch a stale or half-drawn picture.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const HDC screen = GetDC(window);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    // A negative height makes the bitmap top-down, so row 0 is the top of the window and at() can
    // index by y * width + x. At 32 bits a pixel the rows have no padding either.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
    // GDI may batch its drawing; the bits of a DIB section may be read directly only after a
    // flush.
    GdiFlush();
    const auto *pixels = static_cast<const DWORD *>(bits);
    // The pixels are copied out because the bitmap owns the memory behind bits, which is gone
    // after DeleteObject.
    pixels_.assign(pixels, pixels + static_cast<std::size_t>(width_) * height_);
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back in first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
  }

  // Pixels of the DIB are 0x00RRGGBB, the reverse of a COLORREF: 0x001AEBFF gives red 26, green
  // 235, blue 255. There is no bounds check here; ink_in clips its area to the picture before it
  // asks.
  Rgb at(int x, int y) const {
    const DWORD pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
  }

  // The colour most of the area has is the background; the pixel least like
  // it, the text.
  Ink ink_in(RECT area, const std::vector<RECT> &covered) const {
    std::map<int, int> counts;
    std::vector<Rgb> seen;
    // The area is clipped to the picture, and its right and bottom edges are left out, as PtInRect
    // leaves them out for the covered rectangles.
    for (int y = std::max(0L, area.top); y < std::min<LONG>(height_, area.bottom); ++y) {
      for (int x = std::max(0L, area.left); x < std::min<LONG>(width_, area.right); ++x) {
        const POINT point{x, y};
        if (std::any_of(covered.begin(), covered.end(),
                        [&](const RECT &r) { return PtInRect(&r, point) != FALSE; })) {
          continue;
        }
        const Rgb pixel = at(x, y);
        // The colour is packed into one int as the map's key: 45, 45, 45 becomes 0x2D2D2D. The
        // shifts bind tighter than the bitwise or.
        ++counts[pixel.red << 16 | pixel.green << 8 | pixel.blue];
        seen.push_back(pixel);
      }
    }
    Ink ink{};
    // With no pixel left, because the area is off the picture or wholly covered, the contrast
    // stays 1, so expect_every_text_reads fails rather than passing a control it could not see.
    if (counts.empty()) {
      return ink;
    }
    // If two colours are equally frequent, the one with the smaller packed value wins, since the
    // map is ordered and max_element keeps the first.
    const int most = std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) {
                       return a.second < b.second;
                     })->first;
    ink.background = {most >> 16 & 0xFF, most >> 8 & 0xFF, most & 0xFF};
    ink.text = ink.background;
    for (const Rgb pixel : seen) {
      const double contrast = contrast_ratio(pixel, ink.background);
      // Smoothed edges of letters are blends and contrast less than the strokes, so the strongest
      // pixel stands for the text. One stray pixel is enough to count as text, which is why
      // callers leave out frames and overlapping controls.
      if (contrast > ink.contrast) {
        ink = {ink.background, pixel, contrast};
      }
    }
    return ink;
  }

private:
  int width_ = 0;
  int height_ = 0;
  std::vector<DWORD> pixels_;
};

// MapWindowPoints takes the RECT as two points and moves both from screen to the parent's client
// coordinates. For a direct child of the captured window these are the pixel coordinates of
// Capture.
RECT rect_in_parent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT *>(&rect), 2);
  return rect;
}

// The answers to WM_CTLCOLOR* for a given system state, the system itself
// untouched.
struct StateCase {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores, and
  // no two cases may share one.
  const char *name;
  SystemState state;
  // What is expected: true if the answers must be the system's colours, false if they must be the
  // fixed ones.
  bool system_colours;
};

class SchemeColoursFor : public testing::TestWithParam<StateCase> {};

// A memory DC is enough, since the answers consist of a returned brush and the colours and mode
// set on the DC.
TEST_P(SchemeColoursFor, LabelsAndBoxes) {
  const StateCase &c = GetParam();
  const SchemeColours colours(c.state);
  const SystemColours &system = c.state.colours;
  const HDC dc = CreateCompatibleDC(nullptr);
  for (const bool heading : {false, true}) {
    // Labels draw their text transparently, so the brush alone is the background. Heading and
    // plain label differ only in the fixed colours, blue against black; with the system's colours
    // both take the face text.
    const HBRUSH brush = colours.label(dc, heading);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    if (c.system_colours) {
      EXPECT_EQ(brush_colour(brush), colour_ref(system.face));
      EXPECT_EQ(GetTextColor(dc), colour_ref(system.face_text)) << "heading: " << heading;
    } else {
      EXPECT_EQ(brush_colour(brush), colour_ref(window_colour));
      EXPECT_EQ(GetTextColor(dc), heading ? RGB(0, 0, 255) : RGB(0, 0, 0));
    }
  }
  const HBRUSH brush = colours.box(dc);
  EXPECT_EQ(brush_colour(brush), c.system_colours ? colour_ref(system.field) : RGB(255, 255, 255));
  // A box's text is drawn on the DC's background colour, so this must match the brush or the
  // letters would stand in patches of another colour.
  EXPECT_EQ(GetBkColor(dc), brush_colour(brush));
  EXPECT_EQ(GetTextColor(dc), c.system_colours ? colour_ref(system.field_text) : RGB(0, 0, 0));
  EXPECT_EQ(brush_colour(colours.window_brush()),
            c.system_colours ? colour_ref(system.face) : colour_ref(window_colour));
  DeleteDC(dc);
}

// The same values as in dark_colours, the face and its text first, then the field and its text.
const SystemColours dark{{45, 45, 45},  {240, 240, 240}, {32, 32, 32},   {255, 255, 255},
                         {0, 120, 215}, {255, 255, 255}, {160, 160, 160}};
const SystemColours black{{0, 0, 0},      {255, 255, 255}, {0, 0, 0},    {255, 255, 255},
                          {26, 235, 255}, {0, 0, 0},       {63, 242, 63}};
const SystemColours white{{255, 255, 255}, {0, 0, 0},       {255, 255, 255}, {0, 0, 0},
                          {55, 0, 110},    {255, 255, 255}, {96, 0, 0}};
// A High Contrast scheme of the user's own, not black and white at all.
const SystemColours own{{0, 0, 64},  {255, 255, 0},   {0, 0, 96},   {0, 255, 255},
                        {255, 0, 0}, {255, 255, 255}, {128, 128, 0}};

// "black_and_white_off" and "high_contrast_black" have the same colours and differ only in the
// flag, which shows that the flag decides and not the colours. The dark case likewise keeps the
// fixed colours.
INSTANTIATE_TEST_SUITE_P(States, SchemeColoursFor,
                         testing::Values(StateCase{"dark", {false, dark}, false},
                                         StateCase{"black_and_white_off", {false, black}, false},
                                         StateCase{"high_contrast_black", {true, black}, true},
                                         StateCase{"high_contrast_white", {true, white}, true},
                                         StateCase{"high_contrast_own", {true, own}, true}),
                         [](const testing::TestParamInfo<StateCase> &info) {
                           return std::string(info.param.name);
                         });

// Every label's and box's text on the window as drawn.
void expect_every_text_reads(HWND window, const Capture &picture,
                             const std::vector<HWND> &controls) {
  // A label's rectangle may reach under a box or button, whose pixels would then be taken for the
  // label's, so these rectangles are left out when labels are measured.
  std::vector<RECT> boxes_and_buttons;
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    if (control_table[row].kind != ControlKind::Label) {
      boxes_and_buttons.push_back(rect_in_parent(controls[row]));
    }
  }
  static_cast<void>(window);
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    const Control &each = control_table[row];
    RECT area = rect_in_parent(controls[row]);
    Ink ink;
    if (each.kind == ControlKind::Label) {
      ink = picture.ink_in(area, boxes_and_buttons);
    } else if (each.kind == ControlKind::Box) {
      InflateRect(&area, -3, -3); // inside the frame
      ink = picture.ink_in(area, {});
    } else {
      continue;
    }
    // The weakest acceptable ratio is readable_contrast; the message names the control and both
    // colours found.
    EXPECT_GE(ink.contrast, readable_contrast)
        << each.name << ": " << described(ink.text) << " on " << described(ink.background);
  }
}

class Win32WindowScheme : public Win32Window {
protected:
  // Left empty on purpose: the window must not exist until the test has set the system up, so each
  // test calls open() itself.
  void SetUp() override {}
  void open() { Win32Window::SetUp(); }

  // An ASSERT here ends only this helper, not the test that called it; the test is marked failed
  // but goes on.
  void type_example() {
    for (const auto &[field, value] : test::worked_example) {
      type_into(control_table[row_of(field)].name, value);
    }
    // Enter calculates, so the result box has text to measure as well.
    press(VK_RETURN);
    ASSERT_EQ(text("Text13"), test::calculated_example().text(Field::Amount));
    SetFocus(control("Command5")); // no caret or selection in a box
    pump();
  }

  // In the order of control_table, as expect_every_text_reads looks them up by row.
  std::vector<HWND> controls() const {
    std::vector<HWND> all;
    for (std::size_t row = 0; row < control_table.size(); ++row) {
      all.push_back(control_of(*form_, row));
    }
    return all;
  }
};

TEST_F(Win32WindowScheme, UnderDarkSystemColoursEveryTextReads) {
  // Set before open(), so that the window meets the dark colours from its creation.
  const SystemColoursSet dark_scheme(dark_colours);
  // Makes sure the new colours took hold; otherwise the test would pass on an ordinary light
  // scheme.
  ASSERT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(255, 255, 255));
  open();
  type_example();
  const Capture picture(form_->handle());
  expect_every_text_reads(form_->handle(), picture, controls());
  // The fixed backgrounds stay.
  EXPECT_EQ(described(picture.ink_in({0, 0, 518, 12}, {}).background), described(window_colour));
  RECT inside = rect_in_parent(control("Text13"));
  // Three pixels off each side keep the box's frame out of the count.
  InflateRect(&inside, -3, -3);
  EXPECT_EQ(described(picture.ink_in(inside, {}).background), described(box_colour));
}

// High Contrast on, as the user switches it on, and off again afterwards.
class HighContrastOn {
public:
  // Each HIGHCONTRASTW needs its cbSize before the call. SPIF_SENDCHANGE tells the open windows of
  // the change. The state is read back afterwards because a call that reports success is not taken
  // as proof that High Contrast is on.
  HighContrastOn() {
    old_.cbSize = sizeof old_;
    SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof old_, &old_, 0);
    HIGHCONTRASTW on{};
    on.cbSize = sizeof on;
    on.dwFlags = HCF_HIGHCONTRASTON;
    set_ = SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof on, &on, SPIF_SENDCHANGE) != FALSE;
    HIGHCONTRASTW now{};
    now.cbSize = sizeof now;
    SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof now, &now, 0);
    set_ = set_ && (now.dwFlags & HCF_HIGHCONTRASTON) != 0;
  }
  HighContrastOn(const HighContrastOn &) = delete;
  HighContrastOn &operator=(const HighContrastOn &) = delete;
  ~HighContrastOn() {
    HIGHCONTRASTW off{};
    off.cbSize = sizeof off;
    // The other flags come back as they were saved; the constructor had replaced them all with the
    // one bit.
    off.dwFlags = old_.dwFlags & ~HCF_HIGHCONTRASTON;
    if (set_) {
      SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof off, &off, SPIF_SENDCHANGE);
    }
  }
  // A test must ask this and skip if it is false, since its expectations hold only with High
  // Contrast on.
  bool set() const { return set_; }

private:
  HIGHCONTRASTW old_{};
  bool set_ = false;
};

TEST_F(Win32WindowScheme, UnderHighContrastTheWindowTakesTheSystemsColours) {
  // Declared before high_contrast and so undone after it: whatever switching High Contrast off
  // does to the colours, the saved ones are written last.
  const SystemColoursSet scheme(high_contrast_colours);
  const HighContrastOn high_contrast;
  if (!high_contrast.set()) {
    GTEST_SKIP() << "this system does not let a program switch High Contrast on; the colours "
                    "for it are tested above with the state given";
  }
  open();
  type_example();
  const Capture picture(form_->handle());
  expect_every_text_reads(form_->handle(), picture, controls());
  EXPECT_EQ(described(picture.ink_in({0, 0, 518, 12}, {}).background), described({0, 0, 0}));
  const HDC dc = CreateCompatibleDC(nullptr);
  // Asks the window as a control does before it paints: the DC in wParam, the control in lParam,
  // the brush as the result. The brush stays the window's, so it is not deleted here.
  const auto label = reinterpret_cast<HBRUSH>(
      SendMessageW(form_->handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(control("Label1"))));
  // Compared with what the system reports now, not with the table above, so the check holds
  // whichever High Contrast colours are in force.
  EXPECT_EQ(brush_colour(label), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_BTNTEXT)) << "the heading too";
  // The same DC serves again; the answer for the box replaces the text colour the label left in
  // it.
  const auto box = reinterpret_cast<HBRUSH>(
      SendMessageW(form_->handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(control("Text1"))));
  EXPECT_EQ(brush_colour(box), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
  DeleteDC(dc);
}

// Switched on while the window is open: it follows at once.
TEST_F(Win32WindowScheme, HighContrastSwitchedOnWhileOpenIsFollowed) {
  const SystemColoursSet scheme(high_contrast_colours);
  // Opened with black system colours but before this test switches High Contrast on, so the black
  // background looked for below has to come from the switch, not from the opening.
  open();
  const HighContrastOn high_contrast;
  if (!high_contrast.set()) {
    GTEST_SKIP() << "this system does not let a program switch High Contrast on";
  }
  // Lets the window handle what the switch left in the queue before the picture is taken.
  pump();
  const Capture picture(form_->handle());
  EXPECT_EQ(described(picture.ink_in({0, 0, 518, 12}, {}).background), described({0, 0, 0}));
}

} // namespace
} // namespace tremvik::win32
