// What is the Win32 face's own, beyond the shared scenarios: layout, fonts,
// colours, stacking and frame from the control table; the input method; the
// boxes' accessible names; the overflow message's own controls; the default
// button's frame as the dialog manager moves it; the end by the close box;
// and a creation the system refuses.

#include <windows.h>

#include <commctrl.h>
#include <imm.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/win32/window_fixture.h"
#include "window/control_table.h"
#include "window/run_window.h"
#include "window/twips.h"
#include "window/win32/dpi.h"
#include "window/win32/form2.h"
#include "window/win32/utf16.h"
#include "window/window_look.h"

namespace tremvik::win32 {
namespace {

// GetWindowRect answers in screen coordinates. Mapping from nullptr, the screen, to the parent
// turns them into the parent's client coordinates, which is what the control table's positions are
// compared with. The count of 2 makes MapWindowPoints take the RECT as two points, left/top and
// right/bottom.
RECT client_rect_of(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT *>(&rect), 2);
  return rect;
}

// The boxes' texts at start are a scenario of their own.
TEST_F(Win32Window, LabelsAndButtonsSayTheirTexts) {
  for (const Control &each : control_table) {
    if (each.kind != ControlKind::Box) {
      EXPECT_EQ(text(each.name), each.text) << each.name;
    }
  }
}

// At the test desktop's 96 dpi: the pixels of the Qt face's layout test.
TEST_F(Win32Window, EveryControlSitsWhereTheLayoutPutsIt) {
  // An assertion rather than an expectation: at another scale the literal pixels would all fail
  // and say nothing about the layout.
  ASSERT_EQ(window_dpi(form_->handle()), 96) << "the figures below are for 96 dpi";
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
  // The loop above trusts twips_to_pixels, so a wrong conversion shared with the window would pass
  // it. These literal pixels pin the conversion itself.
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
  // GetMonitorInfoW fails unless the size is filled in first.
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(form_->handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT frame{};
  GetWindowRect(form_->handle(), &frame);
  // Left plus right is twice the centre, so nothing is halved and rounded. A difference of 2 lets
  // the centre be one pixel off: a frame 525 wide on a work area from 0 to 1920 may sit at 697 to
  // 1222, whose sum 1919 differs from 1920 by 1.
  EXPECT_LE(std::abs((frame.left + frame.right) - (monitor.rcWork.left + monitor.rcWork.right)), 2);
  EXPECT_LE(std::abs((frame.top + frame.bottom) - (monitor.rcWork.top + monitor.rcWork.bottom)), 2);

  EXPECT_NE(SendMessageW(form_->handle(), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(form_->handle(), WM_GETICON, ICON_SMALL, 0), 0);
}

// Every further window opens where the user sees it is another one: the
// second a title bar lower and to the right of the first, and so on, each
// whole within the work area, none hiding the title bar of one already
// there; so many that the cascade reaches the work area's edge start again
// at its corner.
TEST_F(Win32Window, FurtherWindowsOpenCascadedWithinTheWorkArea) {
  const HWND first = form_->handle();
  RECT frame{};
  GetWindowRect(first, &frame);
  POINT client{0, 0};
  ClientToScreen(first, &client);
  const int step = client.y - frame.top;
  ASSERT_GT(step, 10) << "a title bar's height";
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(first, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT &work = monitor.rcWork;
  // Enough windows to reach the bottom of the work area from its middle.
  const int count = (work.bottom - work.top) / 2 / step + 3;

  std::vector<std::unique_ptr<Form2>> more;
  std::vector<RECT> frames{frame};
  for (int i = 0; i < count; ++i) {
    more.push_back(std::make_unique<Form2>(GetModuleHandleW(nullptr), SW_SHOWNORMAL, offered()));
    pump();
    GetWindowRect(more.back()->handle(), &frame);
    frames.push_back(frame);
  }
  EXPECT_EQ(frames[1].left - frames[0].left, step);
  EXPECT_EQ(frames[1].top - frames[0].top, step);
  bool started_again = false;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const RECT &at = frames[i];
    EXPECT_TRUE(at.left >= work.left && at.top >= work.top && at.right <= work.right &&
                at.bottom <= work.bottom)
        << "window " << i << " reaches past the work area";
    started_again = started_again || (at.left == work.left && at.top == work.top);
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(std::abs(at.left - frames[j].left) < step &&
                   std::abs(at.top - frames[j].top) < step)
          << "window " << i << " hides the title bar of window " << j;
    }
  }
  EXPECT_TRUE(started_again) << "the cascade started again at the work area's corner";
  more.clear();
  pump();
}

// A minimised window comes back where it was: one opened meanwhile does not
// take that place.
TEST_F(Win32Window, AWindowOpenedWhileTheFirstIsMinimisedKeepsClearOfItsPlace) {
  RECT first{};
  GetWindowRect(form_->handle(), &first);
  ShowWindow(form_->handle(), SW_MINIMIZE);
  pump();
  ASSERT_TRUE(IsIconic(form_->handle()));
  Form2 second(GetModuleHandleW(nullptr), SW_SHOWNORMAL, offered());
  pump();
  RECT frame{};
  GetWindowRect(second.handle(), &frame);
  EXPECT_FALSE(frame.left == first.left && frame.top == first.top)
      << "the second window opened where the first comes back to";
  ShowWindow(form_->handle(), SW_RESTORE);
  pump();
}

TEST_F(Win32Window, FontsAreTheSongFaceAtTheTablesHeights) {
  const HDC dc = GetDC(form_->handle());
  for (const Control &each : control_table) {
    // WM_GETFONT answers null for a control that was never given a font and draws in the system's.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control(each.name), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr) << each.name;
    LOGFONTW asked{};
    // GetObjectW gives back the font as it was asked for, not the face the system chose for it.
    // That is why the second half of the loop selects the font into a device context and asks
    // there.
    GetObjectW(font, sizeof asked, &asked);
    EXPECT_EQ(to_utf8(asked.lfFaceName), "宋体") << each.name;
    EXPECT_EQ(asked.lfCharSet, GB2312_CHARSET) << each.name;
    EXPECT_EQ(asked.lfWeight, FW_NORMAL) << each.name;
    EXPECT_FALSE(asked.lfItalic || asked.lfUnderline || asked.lfStrikeOut) << each.name;
    // A negative lfHeight asks for the height of the characters without the internal leading, a
    // positive one for the whole cell. The minus sign therefore checks the kind of height as well
    // as its size.
    EXPECT_EQ(-asked.lfHeight, scale_pixels(each.font_pixels, window_dpi(form_->handle())))
        << each.name;

    // The face the system found shows Simplified Chinese.
    const HGDIOBJ old = SelectObject(dc, font);
    EXPECT_EQ(GetTextCharset(dc), GB2312_CHARSET) << each.name;
    WORD glyphs[4] = {};
    // With this flag a character the face lacks comes back as 0xFFFF. Without it, the index would
    // be that of the face's default glyph, and a missing character would go unnoticed.
    GetGlyphIndicesW(dc, L"材积金额", 4, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    for (const WORD glyph : glyphs) {
      EXPECT_NE(glyph, 0xFFFF) << each.name;
    }
    // The font belongs to the control, so it must not stay selected in the context when that is
    // released.
    SelectObject(dc, old);
  }
  ReleaseDC(form_->handle(), dc);
}

TEST_F(Win32Window, ColoursComeFromTheWindowsLook) {
  // Nothing is painted. The test sends the messages a control sends its parent before painting,
  // and the window's handler leaves its text colour, background colour and mode in this context,
  // to be read back after each message.
  const HDC dc = CreateCompatibleDC(nullptr);
  // The handler's answer is a brush handle; its LOGBRUSH tells the colour. The brush is only
  // looked at and stays the window's, so it is not deleted here.
  const auto brush_colour = [](LRESULT brush) {
    LOGBRUSH logical{};
    GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof logical, &logical);
    return logical.lbColor;
  };
  const COLORREF cyan = RGB(window_colour.red, window_colour.green, window_colour.blue);
  // The dialog manager paints the window with this brush.
  EXPECT_EQ(brush_colour(SendMessageW(form_->handle(), WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(form_->handle()))),
            cyan);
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
      // The type of a static control is a number in the low bits, not a set of flags. SS_LEFT is
      // 0, so it can be recognised only by masking and comparing.
      EXPECT_EQ(style & SS_TYPEMASK, each.heading ? DWORD{SS_CENTER} : DWORD{SS_LEFT}) << each.name;
    } else if (each.kind == ControlKind::Box) {
      const LRESULT brush =
          SendMessageW(form_->handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(shown));
      EXPECT_EQ(brush_colour(brush), RGB(255, 255, 255)) << each.name;
      // The brush fills the box, but the strip behind the characters is drawn in the context's
      // background colour. If the two differed, the text would stand on a band of another colour.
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
  // If the layout changed so that the two no longer met, the hit test below would prove nothing;
  // IntersectRect returns false for an empty overlap and the test stops.
  ASSERT_TRUE(IntersectRect(&overlap, &label6, &text11));
  const POINT centre{(overlap.left + overlap.right) / 2, (overlap.top + overlap.bottom) / 2};
  // The point must be in the form's client coordinates, as client_rect_of gives them. The answer
  // is the topmost child there.
  EXPECT_EQ(ChildWindowFromPointEx(form_->handle(), centre, CWP_SKIPINVISIBLE), control("Text11"));

  // GW_CHILD starts at the top of the stacking order and GW_HWNDNEXT goes down. Once a label has
  // been met, everything after it must be a label too.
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

TEST_F(Win32Window, TheInputMethodIsOffInEveryBox) {
  for (const Control &each : control_table) {
    if (each.kind != ControlKind::Box) {
      continue;
    }
    const HIMC context = ImmGetContext(control(each.name));
    EXPECT_EQ(context, nullptr) << each.name;
    if (context != nullptr) {
      ImmReleaseContext(control(each.name), context);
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
    // The interface comes with a reference that this test owns and gives back with Release at the
    // end of each round.
    ASSERT_EQ(AccessibleObjectFromWindow(control(each.name), OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void **>(&accessible)),
              S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    // CHILDID_SELF asks about the box itself, not about an element inside it.
    self.lVal = CHILDID_SELF;
    // The string is allocated for the caller, who frees it. A null one is compared as empty text,
    // and SysFreeString accepts null.
    BSTR name = nullptr;
    EXPECT_EQ(accessible->get_accName(self, &name), S_OK) << each.name;
    EXPECT_EQ(to_utf8(name != nullptr ? std::wstring_view(name) : std::wstring_view()),
              each.accessible_name);
    SysFreeString(name);
    BSTR description = nullptr;
    // The result code is not checked: a missing description leaves the null, which reads as empty
    // text and so matches only an empty entry in the table.
    accessible->get_accDescription(self, &description);
    EXPECT_EQ(
        to_utf8(description != nullptr ? std::wstring_view(description) : std::wstring_view()),
        each.accessible_description);
    SysFreeString(description);
    accessible->Release();
  }
}

// What the calculator does after an overflow is a scenario; here, the box.
TEST_F(Win32Window, TheOverflowMessageIsAnErrorBoxInChinese) {
  // 1e400 lies beyond the largest double, about 1.8e308.
  type_into("Text1", "1e400");
  press(VK_RETURN);
  // An assertion, because the lines below read the last message and need one to be there.
  ASSERT_EQ(answerer_.answered(), 1) << "one overflow message was shown";
  const SeenMessage &seen = answerer_.last();
  EXPECT_EQ(seen.title, overflow_title);
  EXPECT_EQ(seen.text, overflow_message);
  EXPECT_EQ(seen.button, overflow_button);
  EXPECT_TRUE(seen.error_icon);
  EXPECT_EQ(focused(), "Text1") << "the dialog manager gives the focus back";
}

// The frame's ways to close the window end the program as Exit does, in the
// middle of an edit too: the close box (or the system menu), and Alt+F4 in
// the box being typed into, which the system turns into the same command.
struct Closing {
  const char *name;
  void (*close)(HWND window);
};

class Win32WindowClosing : public Win32Window, public testing::WithParamInterface<Closing> {};

TEST_P(Win32WindowClosing, EndsTheLoopWithStatus0) {
  type_into("Text6", "12");
  GetParam().close(form_->handle());
  pump();
  EXPECT_EQ(form_->handle(), nullptr);
  EXPECT_EQ(quit_status(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Win32WindowClosing,
    testing::Values(
        Closing{"CloseBox", [](HWND window) { SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        // Bit 29 of a key message: Alt is down.
        Closing{"AltF4",
                [](HWND) { PostMessageW(GetFocus(), WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29)); }}),
    [](const testing::TestParamInfo<Closing> &info) { return std::string(info.param.name); });

// The default frame, as the dialog manager moves it with the focus: the
// focused pushbutton wears it, and Command1 whenever a box has the focus;
// never two buttons, never none. By keys through IsDialogMessageW, and by
// clicks, which move the focus past the dialog manager.
enum class Move { Tab, ShiftTab, Click };

// One act of the user. A key step leaves `on` null, since keys go wherever the focus is.
struct Step {
  Move move;
  const char *on = nullptr; // what a click goes to
};

// The same key several times over: tabs(2) is two Tab steps.
std::vector<Step> tabs(int times, Move move = Move::Tab) {
  return std::vector<Step>(static_cast<std::size_t>(times), Step{move});
}

// Joins two runs of steps. The first is taken by value, so appending to it leaves the caller's own
// alone.
std::vector<Step> then(std::vector<Step> first, const std::vector<Step> &next) {
  first.insert(first.end(), next.begin(), next.end());
  return first;
}

// The steps start from a fresh window; `focus` and `framed` are what must hold after the last of
// them. The title also becomes the test's name.
struct FrameCase {
  const char *title;
  std::vector<Step> steps;
  const char *focus;
  const char *framed;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside FrameCase. Without
// it a failure would print the struct as raw bytes.
void PrintTo(const FrameCase &c, std::ostream *out) {
  *out << c.title;
}

class Win32WindowFrame : public Win32Window, public testing::WithParamInterface<FrameCase> {
protected:
  // The buttons that wear the default frame, by name.
  std::vector<std::string> framed() const {
    std::vector<std::string> names;
    for (const Control &each : control_table) {
      // A button's type is a number in the low bits, and other types share the bit of
      // BS_DEFPUSHBUTTON. Hence the mask and the comparison. The names come in table order.
      if (each.kind == ControlKind::Button &&
          (GetWindowLongW(control(each.name), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        names.emplace_back(each.name);
      }
    }
    return names;
  }

  // The messages go straight to the control's own procedure, at a point 4 pixels into its client
  // area. A button takes the focus on the press and reports its click on the release, so clicking
  // one also does what it does.
  void click(std::string_view name) {
    const HWND target = control(name);
    const LPARAM inside = MAKELPARAM(4, 4);
    SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageW(target, WM_LBUTTONUP, 0, inside);
    pump();
  }
};

TEST_P(Win32WindowFrame, OneButtonIsFramedAndItIsTheOneEnterPresses) {
  const FrameCase &c = GetParam();
  ASSERT_EQ(framed(), std::vector<std::string>{"Command1"}) << "at start";
  std::size_t done = 0;
  for (const Step &step : c.steps) {
    if (step.move == Move::Click) {
      click(step.on);
    } else {
      press(VK_TAB, step.move == Move::ShiftTab);
    }
    ++done;
    // Checked after every step and not just at the end, because a later move of the focus could
    // put right a frame that was doubled or lost on the way.
    ASSERT_EQ(framed().size(), 1U) << "after step " << done << ", the focus in " << focused();
  }
  EXPECT_EQ(focused(), c.focus);
  EXPECT_EQ(framed(), std::vector<std::string>{c.framed});
  // The frame is only a style; the default id is what Enter falls back on when no pushbutton has
  // the focus. The low word holds the id, the high word says that there is one. The frame may sit
  // on Command3 while the id still names Command1.
  const LRESULT default_id = SendMessageW(form_->handle(), DM_GETDEFID, 0, 0);
  EXPECT_EQ(HIWORD(default_id), DC_HASDEFID);
  EXPECT_EQ(LOWORD(default_id), GetDlgCtrlID(control("Command1"))) << "the default stays";
}

// The counts follow a round of 16 tab stops from Text1: nine boxes, then Command1, Command3 and
// Command5 at 9, 10 and 11 Tabs, then four result boxes from Text6. Backwards, 5 steps are 16 - 5
// = 11 forwards, which is Command5, and 8 are Text12. A stop added or moved changes these numbers.
INSTANTIATE_TEST_SUITE_P(
    KeysAndClicks, Win32WindowFrame,
    testing::Values(
        FrameCase{"nothing pressed", {}, "Text1", "Command1"},
        FrameCase{"Tab", tabs(1), "Text2", "Command1"},
        FrameCase{"Tab to Command1", tabs(9), "Command1", "Command1"},
        FrameCase{"Tab to Command3", tabs(10), "Command3", "Command3"},
        FrameCase{"Tab to Command5", tabs(11), "Command5", "Command5"},
        FrameCase{"Tab past the buttons", tabs(12), "Text6", "Command1"},
        FrameCase{"a round of Tabs", tabs(16), "Text1", "Command1"},
        FrameCase{"Shift+Tab", tabs(1, Move::ShiftTab), "Text13", "Command1"},
        FrameCase{"Shift+Tab to Command5", tabs(5, Move::ShiftTab), "Command5", "Command5"},
        FrameCase{"Shift+Tab back into the boxes", tabs(8, Move::ShiftTab), "Text12", "Command1"},
        FrameCase{"a click on Command3", {{Move::Click, "Command3"}}, "Command3", "Command3"},
        FrameCase{"a click on Command3, then into Text1",
                  {{Move::Click, "Command3"}, {Move::Click, "Text1"}},
                  "Text1",
                  "Command1"},
        FrameCase{"a click on Command3, then Tab", then({{Move::Click, "Command3"}}, tabs(1)),
                  "Command5", "Command5"},
        FrameCase{"Tab to Command3, then a click into Text12",
                  then(tabs(10), {{Move::Click, "Text12"}}), "Text12", "Command1"},
        FrameCase{"a click on Command1, then into a result box",
                  {{Move::Click, "Command1"}, {Move::Click, "Text13"}},
                  "Text13",
                  "Command1"}),
    [](const testing::TestParamInfo<FrameCase> &info) {
      // Test names may hold only letters, digits and underscores, so "Shift+Tab" becomes
      // "Shift_Tab". Names must also be unique: two titles that differ only in punctuation would
      // collide.
      std::string name;
      for (const char c : std::string_view(info.param.title)) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? c : '_';
      }
      return name;
    });

// A creation the system refuses, of the window or of one control, refused
// by a computer-based-training hook as the system refuses one: the program
// says so in a message box and ends with a failure status, leaving no
// window, instead of waiting with none.
struct Refusal {
  // The main window's class. When a control is to be refused, this is the class its parent must
  // have.
  std::wstring window_class;
  int control_id = 0; // 0: the window itself
  // Set by the hook, so that the test can tell a refusal that took place from a creation that was
  // never met.
  bool refused = false;
  HHOOK hook = nullptr;
};
// Neither a hook nor a timer procedure is handed data of the test's own, so they find it here.
// Both run on the thread that set them up. Null means that nothing is to be refused.
thread_local Refusal *refusal = nullptr;

std::wstring class_of(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The system calls this before a window is finished; a nonzero answer to HCBT_CREATEWND makes the
// creation fail and return null to its caller.
LRESULT CALLBACK refuse_creation(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND && refusal != nullptr) {
    const CREATESTRUCTW &creating = *reinterpret_cast<CBT_CREATEWNDW *>(lparam)->lpcs;
    // The window is known by having no parent and by its class. That class may be an atom instead
    // of a string, and IS_INTRESOURCE must rule this out before the comparison reads it as a
    // pointer. A control is known by its parent's class and its id, which a child window's
    // creation carries in hMenu.
    const bool ours = refusal->control_id == 0
                          ? creating.hwndParent == nullptr && !IS_INTRESOURCE(creating.lpszClass) &&
                                refusal->window_class == creating.lpszClass
                          : creating.hwndParent != nullptr &&
                                class_of(creating.hwndParent) == refusal->window_class &&
                                creating.hMenu == reinterpret_cast<HMENU>(
                                                      static_cast<INT_PTR>(refusal->control_id));
    if (ours) {
      refusal->refused = true;
      return 1;
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// A window that came all the same is closed after a while, so that the
// test fails instead of waiting for ever.
void CALLBACK close_a_window_that_came(HWND, UINT, UINT_PTR, DWORD) {
  // KillTimer does not take back a timer message already in the queue, so this can still run after
  // the test has cleared the pointer.
  if (refusal != nullptr) {
    if (const HWND came = FindWindowW(refusal->window_class.c_str(), nullptr)) {
      PostMessageW(came, WM_CLOSE, 0, 0);
    }
  }
}

// The parameter is "form2" for the window itself, or the name of the control to refuse.
class Win32WindowCreation : public Win32Window, public testing::WithParamInterface<const char *> {};

TEST_P(Win32WindowCreation, ARefusedCreationIsToldAndEndsWithAFailureStatus) {
  Refusal refused;
  // Class and id are read from the fixture's window while it still stands; it is destroyed below.
  refused.window_class = class_of(form_->handle());
  if (const std::string_view name = GetParam(); name != "form2") {
    refused.control_id = GetDlgCtrlID(control(name));
  }
  // The fixture's own window has to go first, or the search for a window left over would find it.
  // Pumping takes up the quit it leaves behind, and the reset then lets quit_status_ speak for
  // run_window alone.
  driver_.reset();
  form_.reset();
  pump();
  quit_status_.reset();
  const int answered = answerer_.answered();

  refusal = &refused;
  refused.hook = SetWindowsHookExW(WH_CBT, refuse_creation, nullptr, GetCurrentThreadId());
  ASSERT_NE(refused.hook, nullptr);
  // A timer without a window: its procedure is called from whatever message loop runs on this
  // thread, here the one in run_window if a window came after all.
  const UINT_PTR guard = SetTimer(nullptr, 0, 5000, close_a_window_that_came);
  char *no_arguments[] = {nullptr};
  const int status = run_window(0, no_arguments);
  // All three are undone before any check, since an assertion that fails leaves the function, and
  // `refused` is a local the pointer must not outlive.
  KillTimer(nullptr, guard);
  UnhookWindowsHookEx(refused.hook);
  refusal = nullptr;

  EXPECT_TRUE(refused.refused);
  EXPECT_NE(status, 0);
  ASSERT_EQ(answerer_.answered(), answered + 1) << "one message box";
  EXPECT_EQ(answerer_.last().text, creation_failed_message);
  EXPECT_EQ(answerer_.last().title, window_title);
  EXPECT_TRUE(answerer_.last().error_icon);
  EXPECT_EQ(FindWindowW(refused.window_class.c_str(), nullptr), nullptr) << "no window is left";
  // A quit message left in the queue would end the next loop on this thread at once; pumping
  // brings it to light.
  pump();
  EXPECT_FALSE(quit_status_.has_value()) << "a window that never was ends no loop";
}

// The window, the first control made, a box, and the last control.
INSTANTIATE_TEST_SUITE_P(WindowAndControls, Win32WindowCreation,
                         testing::Values("form2", "Label9", "Text12", "Command5"));

} // namespace
} // namespace tremvik::win32
