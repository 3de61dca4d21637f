// What a screen reader is told of the results, seen as a reader of MSAA sees
// it: the WinEvents of this process, hooked out of context as a reader hooks
// them and delivered in the order the system queues them. Which way the news
// goes (a UI Automation notification, or a description change announced)
// shows in those events, with what the window is offered of the system.
// Wine keeps no Dynamic Annotation and has no UI Automation notification
// event: the text a reader reads back is compared only on Windows.

#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/facts/worked_example.h"
#include "tests/win32/window_fixture.h"
#include "window/control_table.h"
#include "window/results_sentence.h"
#include "window/win32/uia_notifications.h"
#include "window/win32/utf16.h"

namespace tremvik::win32 {
namespace {

// What a reader is told after the worked example and after Clear.
const std::string worked_example_heard = results_sentence(test::calculated_example());
const std::string cleared_heard = results_sentence([] {
  TimberSheet sheet;
  sheet.clear();
  return sheet;
}());

struct SeenEvent {
  DWORD event;
  HWND window;
  LONG object;
  LONG child;
};
thread_local std::vector<SeenEvent> *seen_events = nullptr;

void CALLBACK record_event(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                           DWORD) {
  if (seen_events != nullptr &&
      (event == EVENT_OBJECT_FOCUS || event == EVENT_OBJECT_DESCRIPTIONCHANGE)) {
    seen_events->push_back({event, window, object, child});
  }
}

class Win32ScreenReader : public Win32Window {
protected:
  void SetUp() override {
    Win32Window::SetUp();
    seen_events = &events_;
    hook_ = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                            record_event, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook_, nullptr);
  }
  void TearDown() override {
    UnhookWinEvent(hook_);
    seen_events = nullptr;
    Win32Window::TearDown();
  }

  // As Windows 7 to Windows 10 1703 offer it: no notification event.
  UiaNotifications offered() const override { return {}; }

  // The focus and description events since the last call, as "focus Text1"
  // or "description Text12", in the order a reader receives them.
  std::vector<std::string> events() {
    pump();
    std::vector<std::string> seen;
    for (const SeenEvent &each : std::exchange(events_, {})) {
      std::string line = each.event == EVENT_OBJECT_FOCUS ? "focus " : "description ";
      line += name_of(each.window);
      if (each.object != OBJID_CLIENT || each.child != CHILDID_SELF) {
        line += " (object " + std::to_string(each.object) + ", child " +
                std::to_string(each.child) + ")";
      }
      seen.push_back(line);
    }
    return seen;
  }

  std::string name_of(HWND window) const {
    for (std::size_t row = 0; row < control_table.size(); ++row) {
      if (control_of(*form_, row) == window) {
        return std::string(control_table[row].name);
      }
    }
    return window == form_->handle() ? "form2" : "another window";
  }

  void type_worked_example() {
    for (const auto &[field, text] : test::worked_example) {
      type_into(control_table[row_of(field)].name, text);
    }
  }

  void expect_read_back(std::string_view where, std::string_view heard) {
    if (const std::optional<std::string> read = read_description(control(where))) {
      EXPECT_EQ(*read, heard) << "what a reader reads back on " << where;
    }
  }

  // Enter in `box` brings the overflow message, no reader is told of a
  // description on the way, and the box says what it is for.
  void expect_enter_tells_nothing_but_the_message(std::string_view box) {
    events();
    press(VK_RETURN);
    ASSERT_EQ(answerer_.answered(), 1);
    for (const std::string &each : events()) {
      EXPECT_EQ(each.rfind("description", 0), std::string::npos) << each;
    }
    expect_read_back(box, control_table[row_named(box)].accessible_description);
  }

  std::vector<SeenEvent> events_;
  HWINEVENTHOOK hook_ = nullptr;
};

struct SheetKey {
  const char *where;
  WPARAM key;
  std::string_view heard;
};

void PrintTo(const SheetKey &c, std::ostream *out) {
  *out << (c.key == VK_RETURN ? "Enter" : "Space") << " on " << c.where;
}

class Win32ScreenReaderKeys : public Win32ScreenReader,
                              public testing::WithParamInterface<SheetKey> {};

TEST_P(Win32ScreenReaderKeys, TellTheFocusedControlTheResultsWhereItIs) {
  const SheetKey &c = GetParam();
  type_worked_example();
  focus(c.where);
  events();
  press(c.key);
  EXPECT_EQ(focused(), c.where) << "the focus stays";
  // Without the notification event, the description change is the news.
  EXPECT_EQ(events(), std::vector<std::string>{"description " + std::string(c.where)});
  expect_read_back(c.where, c.heard);
}

INSTANTIATE_TEST_SUITE_P(CalculateAndClear, Win32ScreenReaderKeys,
                         testing::Values(SheetKey{"Text12", VK_RETURN, worked_example_heard},
                                         SheetKey{"Text1", VK_RETURN, worked_example_heard},
                                         SheetKey{"Text13", VK_RETURN, worked_example_heard},
                                         SheetKey{"Command1", VK_RETURN, worked_example_heard},
                                         SheetKey{"Command1", VK_SPACE, worked_example_heard},
                                         SheetKey{"Command3", VK_RETURN, cleared_heard},
                                         SheetKey{"Command3", VK_SPACE, cleared_heard}),
                         [](const testing::TestParamInfo<SheetKey> &info) {
                           return std::string(info.param.key == VK_RETURN ? "Enter" : "Space") +
                                  "On" + info.param.where;
                         });

TEST_F(Win32ScreenReader, EachCalculateFromTheSameBoxIsToldAgain) {
  type_worked_example();
  focus("Text12");
  events();
  press(VK_RETURN);
  press(VK_RETURN); // the same results again are news all the same
  EXPECT_EQ(events(), (std::vector<std::string>{"description Text12", "description Text12"}));
  expect_read_back("Text12", worked_example_heard);

  type_into("Text12", "2400");
  press(VK_RETURN);
  EXPECT_EQ(focused(), "Text12");
  EXPECT_EQ(text("Text13"), "1186.80");
  EXPECT_EQ(events(), std::vector<std::string>{"description Text12"});
  expect_read_back("Text12", "第1行 材积 0.4000 立方米，第2行 材积 0.0945 立方米，"
                             "材积合计 0.4945 立方米，金额 1186.80");
}

// Given back while the control still had the focus, its own description
// would be read out after the results; given back before the system told of
// the new focus, it would be read for the control being left.
TEST_F(Win32ScreenReader, OwnDescriptionComesBackOnceTheNewFocusIsTold) {
  type_worked_example();
  focus("Text12");
  press(VK_RETURN);
  events();

  press(VK_TAB);
  ASSERT_EQ(focused(), "Command1");
  EXPECT_EQ(events(), (std::vector<std::string>{"focus Command1", "description Text12"}));
  if (const std::optional<std::string> read = read_description(control("Text12"))) {
    EXPECT_EQ(*read, control_table[row_named("Text12")].accessible_description);
  }

  press(VK_SPACE);
  press(VK_TAB, true);
  ASSERT_EQ(focused(), "Text12");
  EXPECT_EQ(events(), (std::vector<std::string>{"description Command1", "focus Text12",
                                                "description Command1"}));
  if (const std::optional<std::string> read = read_description(control("Command1"))) {
    EXPECT_EQ(*read, "") << "a button has no description of its own";
  }
}

TEST_F(Win32ScreenReader, AnOverflowTellsNoResults) {
  type_worked_example();
  type_into("Text4", "1e400");
  expect_enter_tells_nothing_but_the_message("Text4");
}

// Results heard, then an overflow in the box that holds them: the box takes
// its own description back without a word, so that the message is what is
// heard, and the way back says what the box is.
TEST_F(Win32ScreenReader, AnOverflowAfterResultsGivesTheBoxItsOwnBackQuietly) {
  type_worked_example();
  focus("Text12");
  events();
  press(VK_RETURN);
  ASSERT_EQ(events(), std::vector<std::string>{"description Text12"});
  expect_read_back("Text12", worked_example_heard);
  type_into("Text12", "1e400");
  expect_enter_tells_nothing_but_the_message("Text12");
}

// A reader says the window is a dialog, as Windows' own dialogs report,
// though its class is the program's own. Wine's oleacc keeps no Dynamic
// Annotation, so there the role reads as Windows gives it to the class.
TEST_F(Win32ScreenReader, TheWindowIsADialog) {
  IAccessible *accessible = nullptr;
  ASSERT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(form_->handle(), OBJID_CLIENT,
                                                      __uuidof(IAccessible),
                                                      reinterpret_cast<void **>(&accessible)));
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role{};
  const HRESULT read = accessible->get_accRole(self, &role);
  accessible->Release();
  ASSERT_HRESULT_SUCCEEDED(read);
  ASSERT_EQ(role.vt, VT_I4);
  RecordProperty("window_role", static_cast<int>(role.lVal));
  if (under_wine()) {
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_CLIENT) << "Wine has learnt Dynamic Annotation: check it here";
    return;
  }
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_DIALOG);
}

// Where this system has UI Automation's notification event and a reader
// listens to UI Automation, the results go out that way alone; otherwise as
// a description change. Wine 8 has no such event.
class Win32ScreenReaderOnThisSystem : public Win32ScreenReader {
protected:
  UiaNotifications offered() const override { return UiaNotifications::of_system(); }
};

TEST_F(Win32ScreenReaderOnThisSystem, TellsTheResultsTheWayTheSystemOffers) {
  wchar_t directory[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
  const HMODULE uia =
      LoadLibraryW((std::wstring(directory, length) + L"\\uiautomationcore.dll").c_str());
  ASSERT_NE(uia, nullptr) << "Windows 7 and later have UI Automation";
  const bool has_event = GetProcAddress(uia, "UiaRaiseNotificationEvent") != nullptr;
  using ClientsAreListening = BOOL(WINAPI *)();
  const auto listening = reinterpret_cast<ClientsAreListening>(
      reinterpret_cast<void (*)()>(GetProcAddress(uia, "UiaClientsAreListening")));
  const bool readers = listening != nullptr && listening() != FALSE;
  const bool notification = has_event && readers;
  RecordProperty("notification_event", has_event ? "offered" : "not offered");
  RecordProperty("uia_clients", readers ? "listening" : "none");

  type_worked_example();
  focus("Text12");
  events();
  press(VK_RETURN);
  EXPECT_EQ(focused(), "Text12");
  // One way or the other, never both: a reader of both would say it twice.
  // The description changes either way, unannounced beside a notification.
  EXPECT_EQ(events(), notification ? std::vector<std::string>{}
                                   : std::vector<std::string>{"description Text12"});
  expect_read_back("Text12", worked_example_heard);
}

} // namespace
} // namespace tremvik::win32
