// The Win32 window as the dialog manager drives it: layout, fonts, colours,
// stacking and frame from the control table; Tab, Enter, Space and Escape
// played through IsDialogMessageW as the message loop plays them; typing into
// boxes; the overflow message read from its controls and answered.

#include <windows.h>

#include <commctrl.h>
#include <imm.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/win32/window_fixture.h"
#include "window/control_table.h"
#include "window/twips.h"
#include "window/win32/form2.h"
#include "window/win32/utf16.h"
#include "window/window_look.h"

namespace tremvik::win32 {
namespace {

RECT client_rect_of(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT *>(&rect), 2);
  return rect;
}

const std::vector<std::string_view> tab_cycle{
    "Text1",  "Text2",    "Text3",    "Text5",    "Text4", "Text7",  "Text8",  "Text9",
    "Text12", "Command1", "Command3", "Command5", "Text6", "Text10", "Text11", "Text13"};

TEST_F(Win32Window, StartsWithTheFocusInText1AndOnlyThePlaceholders) {
  EXPECT_EQ(focused(), "Text1");
  for (const Field field : all_fields) {
    const bool placeholder = field == Field::Text6 || field == Field::Text10;
    EXPECT_EQ(text(field_name(field)), placeholder ? "材积" : "") << field_name(field);
  }
  for (const Control &each : control_table) {
    if (each.kind != ControlKind::Box) {
      EXPECT_EQ(text(each.name), each.text) << each.name;
    }
  }
}

// At the test desktop's 96 dpi: the pixels of the Qt face's layout test.
TEST_F(Win32Window, EveryControlSitsWhereTheLayoutPutsIt) {
  ASSERT_EQ(form_->dpi(), 96) << "the figures below are for 96 dpi";
  RECT client{};
  GetClientRect(form_->handle(), &client);
  EXPECT_EQ(client.right, 518);
  EXPECT_EQ(client.bottom, 249);
  for (const Control &each : control_table) {
    const RECT at = client_rect_of(control(each.name));
    EXPECT_EQ(at.left, twips_to_pixels(each.left)) << each.name;
    EXPECT_EQ(at.top, twips_to_pixels(each.top)) << each.name;
    EXPECT_EQ(at.right - at.left, twips_to_pixels(each.width)) << each.name;
    EXPECT_EQ(at.bottom - at.top, twips_to_pixels(each.height)) << each.name;
  }
  const RECT label9 = client_rect_of(control("Label9"));
  EXPECT_EQ(label9.left, 424);
  EXPECT_EQ(label9.right - label9.left, 89);
  const RECT command1 = client_rect_of(control("Command1"));
  EXPECT_EQ(command1.right - command1.left, 107);
}

TEST_F(Win32Window, FrameIsFixedCentredAndCarriesTheIcon) {
  const auto style = static_cast<DWORD>(GetWindowLongW(form_->handle(), GWL_STYLE));
  EXPECT_FALSE(style & WS_THICKFRAME) << "not resizable";
  EXPECT_FALSE(style & WS_MAXIMIZEBOX) << "no maximise";
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_SYSMENU) << "a close box";
  EXPECT_EQ(window_text_utf8(form_->handle()), window_title);

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(form_->handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT frame{};
  GetWindowRect(form_->handle(), &frame);
  EXPECT_LE(std::abs((frame.left + frame.right) - (monitor.rcWork.left + monitor.rcWork.right)), 2);
  EXPECT_LE(std::abs((frame.top + frame.bottom) - (monitor.rcWork.top + monitor.rcWork.bottom)), 2);

  EXPECT_NE(SendMessageW(form_->handle(), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(form_->handle(), WM_GETICON, ICON_SMALL, 0), 0);
}

TEST_F(Win32Window, FontsAreTheSongFaceAtTheTablesHeights) {
  const HDC dc = GetDC(form_->handle());
  for (const Control &each : control_table) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control(each.name), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr) << each.name;
    LOGFONTW asked{};
    GetObjectW(font, sizeof asked, &asked);
    EXPECT_EQ(to_utf8(asked.lfFaceName), "宋体") << each.name;
    EXPECT_EQ(asked.lfCharSet, GB2312_CHARSET) << each.name;
    EXPECT_EQ(asked.lfWeight, FW_NORMAL) << each.name;
    EXPECT_FALSE(asked.lfItalic || asked.lfUnderline || asked.lfStrikeOut) << each.name;
    EXPECT_EQ(-asked.lfHeight, scale_pixels(each.font_pixels, form_->dpi())) << each.name;

    // The face the system found shows Simplified Chinese.
    const HGDIOBJ old = SelectObject(dc, font);
    EXPECT_EQ(GetTextCharset(dc), GB2312_CHARSET) << each.name;
    WORD glyphs[4] = {};
    GetGlyphIndicesW(dc, L"材积金额", 4, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    for (const WORD glyph : glyphs) {
      EXPECT_NE(glyph, 0xFFFF) << each.name;
    }
    SelectObject(dc, old);
  }
  ReleaseDC(form_->handle(), dc);
}

TEST_F(Win32Window, ColoursComeFromTheWindowsLook) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const auto brush_colour = [](LRESULT brush) {
    LOGBRUSH logical{};
    GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof logical, &logical);
    return logical.lbColor;
  };
  const COLORREF cyan = RGB(window_colour.red, window_colour.green, window_colour.blue);
  for (const Control &each : control_table) {
    const HWND shown = control(each.name);
    if (each.kind == ControlKind::Label) {
      const LRESULT brush =
          SendMessageW(form_->handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(shown));
      EXPECT_EQ(brush_colour(brush), cyan) << each.name;
      EXPECT_EQ(GetBkMode(dc), TRANSPARENT) << each.name;
      // Black on the fixed background, whatever the system's text colour.
      EXPECT_EQ(GetTextColor(dc), each.heading ? RGB(0, 0, 255) : RGB(0, 0, 0)) << each.name;
      const auto style = static_cast<DWORD>(GetWindowLongW(shown, GWL_STYLE));
      EXPECT_EQ(style & SS_TYPEMASK, each.heading ? DWORD{SS_CENTER} : DWORD{SS_LEFT}) << each.name;
    } else if (each.kind == ControlKind::Box) {
      const LRESULT brush =
          SendMessageW(form_->handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(shown));
      EXPECT_EQ(brush_colour(brush), RGB(255, 255, 255)) << each.name;
      EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255)) << each.name;
      EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0)) << each.name;
    }
  }
  DeleteDC(dc);
}

// Label6 reaches down into Text11: the box must be on top there; and every
// box and button lies above every label.
TEST_F(Win32Window, BoxesLieAboveTheLabelsTheyOverlap) {
  RECT overlap{};
  const RECT label6 = client_rect_of(control("Label6"));
  const RECT text11 = client_rect_of(control("Text11"));
  ASSERT_TRUE(IntersectRect(&overlap, &label6, &text11));
  const POINT centre{(overlap.left + overlap.right) / 2, (overlap.top + overlap.bottom) / 2};
  EXPECT_EQ(ChildWindowFromPointEx(form_->handle(), centre, CWP_SKIPINVISIBLE), control("Text11"));

  bool label_seen = false;
  for (HWND each = GetWindow(form_->handle(), GW_CHILD); each != nullptr;
       each = GetWindow(each, GW_HWNDNEXT)) {
    wchar_t class_name[16] = {};
    GetClassNameW(each, class_name, 16);
    const bool label = std::wstring_view(class_name) == L"Static";
    EXPECT_FALSE(label_seen && !label) << "a box or button below a label";
    label_seen = label_seen || label;
  }
}

TEST_F(Win32Window, TabAndShiftTabFollowTheCycle) {
  for (std::size_t i = 0; i < tab_cycle.size(); ++i) {
    const std::string_view next = tab_cycle[(i + 1) % tab_cycle.size()];
    const std::string_view previous = tab_cycle[(i + tab_cycle.size() - 1) % tab_cycle.size()];
    focus(tab_cycle[i]);
    press(VK_TAB);
    EXPECT_EQ(focused(), next) << "Tab from " << tab_cycle[i];
    focus(tab_cycle[i]);
    press(VK_TAB, true);
    EXPECT_EQ(focused(), previous) << "Shift+Tab from " << tab_cycle[i];
  }
}

TEST_F(Win32Window, EnterInAnyBoxCalculates) {
  for (const Field field : all_fields) {
    SendMessageW(control("Command3"), BM_CLICK, 0, 0);
    pump();
    focus(field_name(field));
    press(VK_RETURN);
    EXPECT_EQ(text("Text6"), "0.0000") << field_name(field);
    EXPECT_EQ(text("Text13"), "0.00") << field_name(field);
    EXPECT_EQ(focused(), field_name(field));
  }
  expect_boxes_show_sheet();
}

struct ButtonKey {
  const char *button;
  WPARAM key;
  const char *text1;
  const char *text6;
  bool open;
};

class Win32WindowButtons : public Win32Window, public testing::WithParamInterface<ButtonKey> {};

TEST_P(Win32WindowButtons, KeysOnAFocusedButtonPressIt) {
  const ButtonKey &c = GetParam();
  type_into("Text1", "4");
  focus(c.button);
  press(c.key);
  EXPECT_EQ(form_->handle() != nullptr, c.open);
  if (c.open) {
    EXPECT_EQ(text("Text1"), c.text1);
    EXPECT_EQ(text("Text6"), c.text6);
    EXPECT_EQ(focused(), c.button);
    expect_boxes_show_sheet();
  } else {
    EXPECT_EQ(quit_status_, 0) << "the program ends with status 0";
  }
}

INSTANTIATE_TEST_SUITE_P(EnterSpaceEscape, Win32WindowButtons,
                         testing::Values(ButtonKey{"Command1", VK_RETURN, "4", "0.0000", true},
                                         ButtonKey{"Command1", VK_SPACE, "4", "0.0000", true},
                                         ButtonKey{"Command3", VK_RETURN, "", "", true},
                                         ButtonKey{"Command3", VK_SPACE, "", "", true},
                                         ButtonKey{"Command5", VK_RETURN, "", "", false},
                                         ButtonKey{"Command5", VK_SPACE, "", "", false},
                                         ButtonKey{"Command1", VK_ESCAPE, "4", "材积", true},
                                         ButtonKey{"Command5", VK_ESCAPE, "4", "材积", true}));

TEST_F(Win32Window, EscapeInABoxDoesNothing) {
  type_into("Text1", "4");
  type_into("Text13", "3");
  for (const char *name : {"Text1", "Text6", "Text12", "Text13"}) {
    focus(name);
    press(VK_ESCAPE);
    ASSERT_NE(form_->handle(), nullptr) << name;
    EXPECT_EQ(focused(), name);
    EXPECT_EQ(text("Text1"), "4");
    EXPECT_EQ(text("Text13"), "3.00");
  }
}

struct Typing {
  const char *what;
  const char *box;
  const char *keys; // characters; '\b' is Backspace
  const char *shown;
  std::size_t caret;
};

class Win32WindowTyping : public Win32Window, public testing::WithParamInterface<Typing> {};

TEST_P(Win32WindowTyping, ShowsTheReformattedTextAtOnce) {
  const Typing &c = GetParam();
  focus(c.box);
  SendMessageW(control(c.box), EM_SETSEL, 0, -1);
  for (const char key : std::string_view(c.keys)) {
    if (key == '\b') {
      press(VK_BACK);
    } else {
      type(std::string(1, key));
    }
  }
  EXPECT_EQ(text(c.box), c.shown);
  EXPECT_EQ(caret(c.box), c.caret);
  expect_boxes_show_sheet();
}

INSTANTIATE_TEST_SUITE_P(
    ResultBoxes, Win32WindowTyping,
    testing::Values(Typing{"1 then 2 over the placeholder", "Text6", "12", "12.0000", 2},
                    Typing{"3 into the empty Text13", "Text13", "3", "3.00", 1},
                    Typing{"3 then 4 into Text13", "Text13", "34", "34.00", 2},
                    Typing{"a point alone is no number yet", "Text11", ".", ".", 1},
                    Typing{"point then 5", "Text11", ".5", "0.5000", 2},
                    Typing{"backspace over the integer digit", "Text13", "3\b", "0.00", 0},
                    Typing{"factor boxes keep what is typed", "Text1", "12", "12", 2},
                    Typing{"the price keeps what is typed", "Text12", "abc", "abc", 3}),
    [](const testing::TestParamInfo<Typing> &info) {
      std::string name;
      for (const char c : std::string_view(info.param.what)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      }
      return name;
    });

TEST_F(Win32WindowTyping, ThePointOfAResultBoxStaysInPlace) {
  type_into("Text13", "593");
  ASSERT_EQ(text("Text13"), "593.00");
  SendMessageW(control("Text13"), EM_SETSEL, 4, 4); // «593.|00»
  press(VK_BACK);
  EXPECT_EQ(text("Text13"), "593.00");
  EXPECT_EQ(caret("Text13"), 3u);
  press(VK_DELETE); // «593|.00»
  EXPECT_EQ(text("Text13"), "593.00");
  EXPECT_EQ(caret("Text13"), 4u);
  SendMessageW(control("Text13"), EM_SETSEL, 3, 3);
  type(".");
  EXPECT_EQ(text("Text13"), "593.00");
  EXPECT_EQ(caret("Text13"), 4u);
  press(VK_BACK); // back over the point again
  EXPECT_EQ(caret("Text13"), 3u);
  press(VK_BACK); // an ordinary Backspace: «59|.00»
  EXPECT_EQ(text("Text13"), "59.00");
  expect_boxes_show_sheet();
}

TEST_F(Win32Window, TheInputMethodIsOffInEveryBox) {
  for (const Field field : all_fields) {
    const HIMC context = ImmGetContext(control(field_name(field)));
    EXPECT_EQ(context, nullptr) << field_name(field);
    if (context != nullptr) {
      ImmReleaseContext(control(field_name(field)), context);
    }
  }
}

TEST_F(Win32Window, ScreenReadersHearTheBoxesNamesAndDescriptions) {
  if (under_wine()) {
    GTEST_SKIP() << "Wine's oleacc keeps no Dynamic Annotation; Windows does";
  }
  for (const Control &each : control_table) {
    if (each.kind != ControlKind::Box) {
      continue;
    }
    IAccessible *accessible = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(control(each.name), OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void **>(&accessible)),
              S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    EXPECT_EQ(accessible->get_accName(self, &name), S_OK) << each.name;
    EXPECT_EQ(to_utf8(name != nullptr ? std::wstring_view(name) : std::wstring_view()),
              each.accessible_name);
    SysFreeString(name);
    BSTR description = nullptr;
    accessible->get_accDescription(self, &description);
    EXPECT_EQ(
        to_utf8(description != nullptr ? std::wstring_view(description) : std::wstring_view()),
        each.accessible_description);
    SysFreeString(description);
    accessible->Release();
  }
}

TEST_F(Win32Window, OverflowIsReportedAndTheCalculatorGoesOn) {
  const std::vector<std::pair<const char *, const char *>> good{
      {"Text1", "4"},  {"Text2", "20"}, {"Text3", "5"}, {"Text5", "10"},   {"Text4", "3"},
      {"Text7", "15"}, {"Text8", "3"},  {"Text9", "7"}, {"Text12", "1200"}};
  for (const auto &[name, value] : good) {
    type_into(name, value);
  }
  type_into("Text4", "1e400");

  const SeenMessage seen = press_answering_message(VK_RETURN);
  ASSERT_TRUE(seen.shown) << "an overflow message was shown";
  EXPECT_EQ(seen.title, overflow_title);
  EXPECT_EQ(seen.text, overflow_message);
  EXPECT_EQ(seen.button, overflow_button);
  EXPECT_TRUE(seen.error_icon);
  ASSERT_NE(form_->handle(), nullptr);
  SetForegroundWindow(form_->handle());
  pump();
  EXPECT_EQ(focused(), "Text4");
  for (const auto &[name, value] : good) {
    EXPECT_EQ(text(name), std::string_view(name) == "Text4" ? "1e400" : value) << name;
  }
  EXPECT_EQ(text("Text6"), "0.4000");
  EXPECT_EQ(text("Text10"), "");
  expect_boxes_show_sheet();

  type_into("Text4", "3");
  press(VK_RETURN);
  EXPECT_EQ(text("Text13"), "593.40");
}

TEST_F(Win32Window, ClosingTheWindowEndsTheLoopWithStatus0) {
  type_into("Text6", "12");
  SendMessageW(form_->handle(), WM_SYSCOMMAND, SC_CLOSE, 0); // Alt+F4 and the close box
  pump();
  EXPECT_EQ(form_->handle(), nullptr);
  EXPECT_EQ(quit_status_, 0);
}

} // namespace
} // namespace tremvik::win32
