#include "window/win32/form2.h"

#include <commctrl.h>
#include <imm.h>

#include <utility>

#include "window/result_box_editing.h"
#include "window/twips.h"
#include "window/win32/dpi.h"
#include "window/win32/overflow_message.h"
#include "window/win32/result_box.h"
#include "window/win32/utf16.h"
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

// Control IDs are the table's rows from here on, clear of IDOK and IDCANCEL,
// which IsDialogMessageW sends for Enter and Escape.
constexpr int first_control_id = 100;

// Posted when the control that holds the results as its description loses
// the focus: by the time it arrives, the system has told of the new focus.
constexpr UINT focus_moved_message = WM_APP + 1;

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
    // BS_NOTIFY: the window hears when a button takes the focus, so that
    // the default frame (and Enter) can go to it.
    return {L"BUTTON",
            child | WS_TABSTOP | BS_NOTIFY | (control.default_button ? BS_DEFPUSHBUTTON : 0), 0};
  }
  return {};
}

// The window paints its own background (WM_ERASEBKGND): its colour follows
// the system's scheme, which a class brush would not.
void register_class(HINSTANCE instance, WNDPROC procedure, HBRUSH background) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, class_name, &existing)) {
    return;
  }
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = background;
  window_class.lpszClassName = class_name;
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
    : instance_(instance), announcer_(names_, notifications) {
  register_class(instance_, window_proc, nullptr);
  const std::wstring title = to_utf16(window_title);
  // The size follows in on_create, once the window knows its resolution.
  CreateWindowExW(window_ex_style, class_name, title.c_str(), window_style, CW_USEDEFAULT,
                  CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance_, this);
  centre_on_work_area();
  ShowWindow(window_, show_command);
  SetFocus(saved_focus_);
}

Form2::~Form2() {
  if (window_ != nullptr) {
    DestroyWindow(window_);
  }
  for (HICON icon : {big_icon_, small_icon_}) {
    if (icon != nullptr) {
      DestroyIcon(icon);
    }
  }
}

LRESULT CALLBACK Form2::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto *form = static_cast<Form2 *>(reinterpret_cast<CREATESTRUCTW *>(lparam)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto *form = reinterpret_cast<Form2 *>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  return form->handle_message(message, wparam, lparam);
}

LRESULT Form2::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
  case WM_CREATE:
    on_create();
    return 0;
  case WM_COMMAND:
    on_command(LOWORD(wparam), reinterpret_cast<HWND>(lparam), HIWORD(wparam));
    return 0;
  case WM_CTLCOLORSTATIC:
    return reinterpret_cast<LRESULT>(
        on_label_colour(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam)));
  case WM_CTLCOLOREDIT:
    return reinterpret_cast<LRESULT>(on_box_colour(reinterpret_cast<HDC>(wparam)));
  case WM_CTLCOLORBTN:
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
    if (HIWORD(wparam) == 0) { // not while minimised
      on_activate(LOWORD(wparam) != WA_INACTIVE);
      return 0;
    }
    break;
  case WM_SETFOCUS:
    on_focus();
    return 0;
  case DM_GETDEFID:
    return on_default_id();
  case focus_moved_message:
    announcer_.focus_moved(GetFocus());
    return 0;
  case WM_DPICHANGED:
    on_dpi_changed(HIWORD(wparam), *reinterpret_cast<const RECT *>(lparam));
    return 0;
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  case WM_NCDESTROY:
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    window_ = nullptr;
    return 0;
  default:
    break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

void Form2::on_create() {
  dpi_ = window_dpi(window_);
  fonts_ = std::make_unique<SongFonts>(dpi_);
  create_controls();
  stack_controls();
  lay_out();
  set_icons();
  saved_focus_ = controls_[tab_order.front()];
  sheet_.set_change_listener(
      [this](Field field, const std::string &text) { show_field(field, text); });
}

void Form2::create_controls() {
  // The boxes' texts at start come from the sheet (the "材积" placeholders);
  // they run no change reaction.
  const bool was_writing = std::exchange(writing_box_, true);
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    const Control &control = control_table[row];
    const Creation creation = creation_of(control);
    const std::wstring text =
        to_utf16(control.field ? std::string_view(sheet_.text(*control.field)) : control.text);
    const HWND created = CreateWindowExW(
        creation.ex_style, creation.window_class, text.c_str(), creation.style, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(first_control_id + row)), instance_, nullptr);
    controls_[row] = created;

    if (control.default_button) {
      framed_button_ = created;
    }
    if (control.kind == ControlKind::Box) {
      names_.name(created, control.accessible_name, control.accessible_description);
      // Digits come straight from the keyboard: no composition window for
      // Chinese characters comes between a key and its digit.
      ImmAssociateContextEx(created, nullptr, 0);
      if (const std::optional<int> decimals = result_decimals(*control.field)) {
        keep_point_in_place(created, *decimals);
      }
    }
  }
  writing_box_ = was_writing;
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

void Form2::centre_on_work_area() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  RECT frame{};
  GetWindowRect(window_, &frame);
  const RECT &work = monitor.rcWork;
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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

void Form2::on_command(int id, HWND from, UINT code) {
  // Escape comes as IDCANCEL from IsDialogMessageW. It does nothing here.
  if (id == IDCANCEL && from == nullptr) {
    return;
  }
  const Control *control = row_of(from);
  if (control == nullptr) {
    return;
  }
  switch (control->kind) {
  case ControlKind::Button:
    if (code == BN_CLICKED) {
      run_action(control->action, sheet_, *this);
    } else if (code == BN_SETFOCUS) {
      frame_as_default(from);
    } else if (code == BN_KILLFOCUS) {
      on_focus_leaving(from);
    }
    break;
  case ControlKind::Box:
    if (code == EN_CHANGE) {
      box_edited(*control->field);
    } else if (code == EN_SETFOCUS) {
      frame_as_default(nullptr);
    } else if (code == EN_KILLFOCUS) {
      on_focus_leaving(from);
    }
    break;
  case ControlKind::Label:
    break;
  }
}

HBRUSH Form2::on_label_colour(HDC dc, HWND label) {
  const Control *control = row_of(label);
  return colours_.label(dc, control != nullptr && control->heading);
}

HBRUSH Form2::on_box_colour(HDC dc) {
  return colours_.box(dc);
}

// A window that is not a dialog loses its focused control when another
// window (the message box) is active in between: it is kept here and given
// back, so the user types on where they were.
void Form2::on_activate(bool active) {
  if (!active) {
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window_, focus)) {
      saved_focus_ = focus;
    }
  } else if (saved_focus_ != nullptr) {
    SetFocus(saved_focus_);
  }
}

void Form2::on_focus() {
  if (saved_focus_ != nullptr) {
    SetFocus(saved_focus_);
  }
}

// The system tells readers of the new focus after the old control has
// heard that it loses it; the holder's own description goes back after that.
void Form2::on_focus_leaving(HWND control) {
  if (control == announcer_.holder()) {
    PostMessageW(window_, focus_moved_message, 0, 0);
  }
}

void Form2::on_dpi_changed(int dpi, const RECT &suggested) {
  dpi_ = dpi;
  fonts_ = std::make_unique<SongFonts>(dpi_);
  lay_out();
  set_icons();
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT Form2::on_default_id() const {
  return MAKELRESULT(GetDlgCtrlID(framed_button_), DC_HASDEFID);
}

void Form2::report_overflow() {
  show_overflow_message(window_);
}

// The focus stays where the user is, so that Enter goes on calculating from
// there; a screen reader hears the results all the same.
void Form2::announce(const std::string &sentence) {
  const HWND focus = GetFocus();
  const Control *focused = row_of(focus);
  if (focused == nullptr) {
    return;
  }
  announcer_.announce(focus, focused->accessible_description, sentence);
}

void Form2::close_window() {
  // The loop ends with status 0 once the window is gone.
  DestroyWindow(window_);
}

void Form2::box_edited(Field field) {
  if (writing_box_) {
    return;
  }
  sheet_.replace(field, window_text_utf8(box(field)));
}

void Form2::show_field(Field field, const std::string &text) {
  const HWND shown = box(field);
  const std::wstring new_text = to_utf16(text);
  if (window_text(shown) == new_text) {
    return;
  }
  // Setting the text puts the caret at the start; keep it where the user
  // had it, so a reformat while typing does not push the next digit behind
  // the decimals.
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(shown, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const bool was_writing = std::exchange(writing_box_, true);
  SetWindowTextW(shown, new_text.c_str());
  writing_box_ = was_writing;
  const std::size_t caret = caret_after_rewrite(end, new_text.size());
  SendMessageW(shown, EM_SETSEL, caret, caret);
}

// Enter presses the focused button, and the default button from anywhere
// else; the thick default frame shows which one Enter will press.
void Form2::frame_as_default(HWND button) {
  HWND framed = button;
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    if (framed == nullptr && control_table[row].default_button) {
      framed = controls_[row];
    }
  }
  framed_button_ = framed;
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    if (control_table[row].kind == ControlKind::Button) {
      const HWND each = controls_[row];
      const DWORD style = each == framed ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
      if ((GetWindowLongW(each, GWL_STYLE) & BS_TYPEMASK) != style) {
        SendMessageW(each, BM_SETSTYLE, style, TRUE);
      }
    }
  }
}

const Control *Form2::row_of(HWND control) const {
  if (control == nullptr) {
    return nullptr;
  }
  const int row = GetDlgCtrlID(control) - first_control_id;
  if (row < 0 || row >= static_cast<int>(control_table.size()) ||
      controls_[static_cast<std::size_t>(row)] != control) {
    return nullptr;
  }
  return &control_table[static_cast<std::size_t>(row)];
}

HWND Form2::box(Field field) const {
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    if (control_table[row].field == field) {
      return controls_[row];
    }
  }
  return nullptr;
}

} // namespace tremvik::win32
