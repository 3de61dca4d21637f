#include "window/win32/form2.h"

#include <commctrl.h>
#include <imm.h>

#include <utility>

#include "window/twips.h"
#include "window/win32/box_keys.h"
#include "window/win32/dpi.h"
#include "window/win32/fatal_error.h"
#include "window/win32/overflow_message.h"
#include "window/win32/placement.h"
#include "window/win32/utf16.h"
#include "window/win32/workarounds/default_frame.h"
#include "window/window_look.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace tremvik::win32 {

namespace {

constexpr wchar_t class_name[] = L"Tremvik.form2";

// A frame that can be minimised and closed but not resized or maximised: the
// layout is fixed. The window does not paint under its controls.
constexpr DWORD window_style =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD window_ex_style = 0;

// Posted for each function the form asks to run later: it arrives after
// the message being handled, and after what the system tells screen readers
// of it.
constexpr UINT run_later_message = WM_APP + 1;

struct Creation {
  const wchar_t *window_class;
  DWORD style;
  DWORD ex_style;
};

Creation creation_of(const Control &control) {
  constexpr DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  switch (control.kind) {
  case ControlKind::Label:
    // SS_LEFT and SS_CENTER wrap the text within the label's width.
    return {L"STATIC", child | SS_NOPREFIX | (control.heading ? SS_CENTER : SS_LEFT), 0};
  case ControlKind::Box:
    return {L"EDIT", child | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
  case ControlKind::Button:
    // BS_NOTIFY: the window hears when a button takes the focus, for the
    // form and for the default frame.
    return {L"BUTTON",
            child | WS_TABSTOP | BS_NOTIFY | (control.default_button ? BS_DEFPUSHBUTTON : 0), 0};
  }
  return {};
}

// A dialog class of our own: the dialog manager keeps its state in the
// window's extra bytes. The window paints its own background
// (WM_ERASEBKGND): its colour follows the system's scheme, which a class
// brush would not.
void register_class(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, class_name, &existing)) {
    return;
  }
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.cbWndExtra = DLGWINDOWEXTRA;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = class_name;
  // A failure shows when the window is created.
  RegisterClassExW(&window_class);
}

// The program's icon is the first icon group among its resources: the one
// Explorer shows for the .exe.
struct IconRequest {
  int big_size;
  int small_size;
  HICON big = nullptr;
  HICON small = nullptr;
};

BOOL CALLBACK load_first_icon(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR request_address) {
  auto &request = *reinterpret_cast<IconRequest *>(request_address);
  request.big = static_cast<HICON>(
      LoadImageW(module, name, IMAGE_ICON, request.big_size, request.big_size, 0));
  request.small = static_cast<HICON>(
      LoadImageW(module, name, IMAGE_ICON, request.small_size, request.small_size, 0));
  return FALSE; // the first group is the one
}

} // namespace

Form2::Form2(HINSTANCE instance, int show_command, UiaNotifications notifications)
    : instance_(instance), notifications_(notifications) {
  register_class(instance_, window_proc);
  const std::wstring title = to_utf16(window_title);
  // The size follows in on_create, once the window knows its resolution.
  if (CreateWindowExW(window_ex_style, class_name, title.c_str(), window_style, CW_USEDEFAULT,
                      CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance_, this) == nullptr) {
    release();
    throw CreationFailed();
  }
  place_on_work_area(window_, class_name);
  ShowWindow(window_, show_command);
  // Through the dialog manager, as Tab gives the focus: the box's text
  // selected, the default button framed.
  SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(controls_[tab_order.front()]),
               TRUE);
}

Form2::~Form2() {
  if (window_ != nullptr) {
    DestroyWindow(window_);
  }
  release();
}

void Form2::release() {
  for (HICON icon : {std::exchange(big_icon_, nullptr), std::exchange(small_icon_, nullptr)}) {
    if (icon != nullptr) {
      DestroyIcon(icon);
    }
  }
}

// No exception may unwind into the system's code that called the window
// procedure.
LRESULT CALLBACK Form2::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto *form = static_cast<Form2 *>(reinterpret_cast<CREATESTRUCTW *>(lparam)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto *form = reinterpret_cast<Form2 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) {
    return DefDlgProcW(window, message, wparam, lparam);
  }
  try {
    return form->handle_message(message, wparam, lparam);
  } catch (...) {
    end_on_fatal_error(window);
  }
}

// What is not handled here goes to the dialog manager. This is the window
// procedure, not a dialog procedure: it returns its results itself.
LRESULT Form2::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
  case WM_CREATE:
    return on_create() ? 0 : -1;
  case WM_COMMAND:
    on_command(LOWORD(wparam), reinterpret_cast<HWND>(lparam), HIWORD(wparam));
    return 0;
  case WM_CTLCOLORSTATIC:
    return reinterpret_cast<LRESULT>(
        on_label_colour(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam)));
  case WM_CTLCOLOREDIT:
    return reinterpret_cast<LRESULT>(on_box_colour(reinterpret_cast<HDC>(wparam)));
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
    return reinterpret_cast<LRESULT>(colours_.window_brush());
  case WM_ERASEBKGND:
    colours_.erase(window_, reinterpret_cast<HDC>(wparam));
    return 1;
  case WM_SYSCOLORCHANGE:
  case WM_SETTINGCHANGE:
    // A new scheme, or High Contrast switched on or off.
    colours_.refresh();
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    break;
  case WM_ACTIVATE:
    if (LOWORD(wparam) == WA_INACTIVE) {
      form_.window_left();
    }
    // The dialog manager keeps the focused control, to give it back.
    break;
  case WM_CLOSE:
    // The close box and Alt+F4 go to the form, which ends the program as
    // by Exit; the dialog manager would take them for Escape, which does
    // nothing.
    form_.close_requested();
    return 0;
  case run_later_message:
    if (!later_.empty()) {
      const std::function<void()> then = std::move(later_.front());
      later_.pop_front();
      then();
    }
    return 0;
  case WM_DPICHANGED:
    on_dpi_changed(HIWORD(wparam), *reinterpret_cast<const RECT *>(lparam));
    return 0;
  case WM_DESTROY:
    on_destroy();
    break;
  case WM_NCDESTROY: {
    const HWND window = std::exchange(window_, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return DefDlgProcW(window, message, wparam, lparam);
  }
  default:
    break;
  }
  return DefDlgProcW(window_, message, wparam, lparam);
}

bool Form2::on_create() {
  dpi_ = window_dpi(window_);
  fonts_ = std::make_unique<SongFonts>(dpi_);
  if (!create_controls()) {
    return false;
  }
  // Heard when the window opens; the form takes it away once the window is
  // left.
  names_.describe(window_, usage_spoken);
  // A reader says it is a dialog, as for Windows' own dialogs (#32770).
  names_.give_role(window_, ROLE_SYSTEM_DIALOG);
  stack_controls();
  lay_out();
  set_icons();
  // The button Enter presses from a box; the dialog manager frames it
  // whenever no other button has the focus.
  SendMessageW(window_, DM_SETDEFID, control_id(default_button_row), 0);
  created_ = true;
  return true;
}

bool Form2::create_controls() {
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    const Control &control = control_table[row];
    const Creation creation = creation_of(control);
    // A box starts with what the form shows in it (the "材积" placeholders).
    const std::wstring text = to_utf16(
        control.kind == ControlKind::Box ? std::string_view(form_.text(row)) : control.text);
    const HWND created = CreateWindowExW(
        creation.ex_style, creation.window_class, text.c_str(), creation.style, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control_id(row))), instance_, nullptr);
    if (created == nullptr) {
      return false;
    }
    controls_[row] = created;
    if (control.kind == ControlKind::Label && !control.accessible_name.empty()) {
      names_.name(created, control.accessible_name, {});
    }
    if (control.kind == ControlKind::Box) {
      names_.name(created, control.accessible_name, control.accessible_description);
      // Digits come straight from the keyboard: no composition window for
      // Chinese characters comes between a key and its digit.
      ImmAssociateContextEx(created, nullptr, 0);
      ask_form_before_editing(created, row, form_);
    }
  }
  return true;
}

// Tab follows the z-order, so the boxes and buttons are stacked in the
// table's tab order, on top. The labels lie below them all, so a box is drawn
// above a label that overlaps it. A label fills its rectangle with the
// window's colour, so where two labels overlap, the upper one's rectangle
// hides the lower one's text: the earlier row lies above, which keeps the
// usage text whole beside the narrow unit labels whose rectangles reach into
// it.
void Form2::stack_controls() {
  HWND above = HWND_TOP;
  const auto stack = [&above, this](std::size_t row) {
    SetWindowPos(controls_[row], above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = controls_[row];
  };
  for (const std::size_t row : tab_order) {
    stack(row);
  }
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    if (!takes_focus(control_table[row])) {
      stack(row);
    }
  }
}

void Form2::lay_out() {
  const auto pixels = [this](int twips) { return twips_to_pixels(twips, dpi_); };
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    const Control &control = control_table[row];
    SetWindowPos(controls_[row], nullptr, pixels(control.left), pixels(control.top),
                 pixels(control.width), pixels(control.height), SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(controls_[row], WM_SETFONT,
                 reinterpret_cast<WPARAM>(fonts_->at(control.font_pixels)), TRUE);
  }
  const SIZE size =
      window_size_for_client({pixels(window_width_twips), pixels(window_height_twips)},
                             window_style, window_ex_style, dpi_);
  SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form2::set_icons() {
  IconRequest request{system_metric(SM_CXICON, dpi_), system_metric(SM_CXSMICON, dpi_)};
  EnumResourceNamesW(instance_, RT_GROUP_ICON, load_first_icon,
                     reinterpret_cast<LONG_PTR>(&request));
  // The title bar and the taskbar take them from the window.
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(request.big));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(request.small));
  for (HICON old :
       {std::exchange(big_icon_, request.big), std::exchange(small_icon_, request.small)}) {
    if (old != nullptr) {
      DestroyIcon(old);
    }
  }
}

// Escape comes as IDCANCEL from IsDialogMessageW, from no control: it does
// nothing.
void Form2::on_command(int id, HWND from, UINT code) {
  const std::size_t row = row_of(from);
  if (row == control_table.size() || id != control_id(row)) {
    return;
  }
  switch (code) {
  case EN_CHANGE: {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(from, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    form_.box_edited(row, window_text_utf8(from), end);
    break;
  }
  case BN_CLICKED:
    form_.button_pressed(row);
    break;
  case EN_SETFOCUS:
    form_.focus_moved(row);
    frame_default_button(window_, controls_[default_button_row], control_id(default_button_row));
    break;
  case BN_SETFOCUS:
    form_.focus_moved(row);
    frame_focused_button(window_, from);
    break;
  default:
    break;
  }
}

HBRUSH Form2::on_label_colour(HDC dc, HWND label) {
  const std::size_t row = row_of(label);
  return colours_.label(dc, row < control_table.size() && control_table[row].heading);
}

HBRUSH Form2::on_box_colour(HDC dc) {
  return colours_.box(dc);
}

void Form2::on_dpi_changed(int dpi, const RECT &suggested) {
  // The controls keep drawing with the old fonts until they have the new
  // ones: the old go only after lay_out.
  const std::unique_ptr<SongFonts> old_fonts =
      std::exchange(fonts_, std::make_unique<SongFonts>(dpi));
  dpi_ = dpi;
  lay_out();
  set_icons();
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The annotation service finds the names by their windows, so they go while
// the windows are still there. A window whose creation failed ends no loop:
// the caller says so and ends the program.
void Form2::on_destroy() {
  names_.clear();
  if (created_) {
    PostQuitMessage(0);
  }
}

void Form2::show_text(std::size_t row, std::string_view text, std::size_t caret) {
  const HWND box = controls_[row];
  const std::wstring shown = to_utf16(text);
  SetWindowTextW(box, shown.c_str());
  // Setting the text puts the caret at the start.
  SendMessageW(box, EM_SETSEL, caret, caret);
}

void Form2::describe(std::size_t row, std::string_view text, bool tell_readers) {
  const HWND described = controls_[row];
  names_.describe(described, text);
  if (tell_readers) {
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, described, OBJID_CLIENT, CHILDID_SELF);
  }
}

// A reader of MSAA alone never hears the notification: it goes out only
// while a client of UI Automation listens.
bool Form2::notify(std::size_t row, std::string_view text) {
  return notifications_.reach_readers() && notifications_.raise(controls_[row], to_utf16(text));
}

// Tab and Enter are the dialog manager's here, and the message box gives
// the focus back as it closes; this serves a form that moves the focus
// itself. WM_NEXTDLGCTL moves it as Tab does: a box's text selected, the
// default frame moved.
void Form2::give_focus(std::size_t row) {
  SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(controls_[row]), TRUE);
}

// The window shows every text alike, as typed: a desktop keyboard's point
// key gives a point, and a box is read by the same rule as ever.
void Form2::show_validity(std::size_t, bool) {}

void Form2::describe_window(std::string_view text) {
  names_.describe(window_, text);
}

void Form2::show_overflow_message() {
  win32::show_overflow_message(window_);
}

void Form2::close_window() {
  // The loop ends with status 0 once the window is gone.
  DestroyWindow(window_);
}

void Form2::later(std::function<void()> then) {
  later_.push_back(std::move(then));
  PostMessageW(window_, run_later_message, 0, 0);
}

std::size_t Form2::row_of(HWND control) const {
  if (control == nullptr) {
    return control_table.size();
  }
  const int row = GetDlgCtrlID(control) - first_control_id;
  if (row < 0 || row >= static_cast<int>(control_table.size()) ||
      controls_[static_cast<std::size_t>(row)] != control) {
    return control_table.size();
  }
  return static_cast<std::size_t>(row);
}

} // namespace tremvik::win32
