/*
 * Turns a TForm into a top-level window and keeps the two in step. The constructor builds the menu
 * bar from the model and creates the window; WindowProc binds this peer to it through
 * GWLP_USERDATA from WM_NCCREATE to WM_NCDESTROY, and OnMessage handles the window's messages
 * while it is bound. Sync copies the caption, icon, client size, tab order and visibility onto the
 * window. Child notifications go to their control peers, Enter and Escape go to the focused,
 * default or cancel button, and menu ids index menuItems_; each model action runs through
 * RunUserAction. Finished tells a modal loop when to stop.
 */
#include "ui/win32/win32_form_peer.h"

#include <algorithm>

#include "ui/button.h"
#include "ui/win32/win32_control_peer.h"
#include "ui/win32/win32_convert.h"
#include "ui/win32/win32_user_action.h"

namespace {

constexpr wchar_t kWindowClass[] = L"ZoriventoForm";
// Menu command ids start above the dialog manager's IDOK and IDCANCEL and the control ids.
constexpr UINT kFirstMenuId = 10000;
// The program icon of the resource script.
constexpr WORD kProgramIconId = 1;

// Registers the class once per process, on the first peer's construction; CS_DBLCLKS lets the
// window receive double-click messages, and the big icon comes from the module's own resources.
void RegisterFormClass(WNDPROC procedure) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kProgramIconId));
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);
  registered = true;
}

// bsSingle leaves out the thick frame and the maximize box, so the user cannot resize; bsSizeable,
// and any value not listed, falls through to the full overlapped style.
DWORD StyleOf(TBorderStyle border) {
  switch (border) {
    case bsSingle: return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    case bsDialog: return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    case bsSizeable: break;
  }
  return WS_OVERLAPPEDWINDOW;
}

DWORD ExStyleOf(TBorderStyle border) { return border == bsDialog ? WS_EX_DLGMODALFRAME : 0; }

// Returns the first button, in control order, whose member flag (Default or Cancel) is true, or
// null when none is.
TButton* ButtonWhere(const TForm& form, bool (TButton::*flag)() const) {
  for (TControl* control : form.Controls())
    if (auto* button = dynamic_cast<TButton*>(control); button && (button->*flag)()) return button;
  return nullptr;
}

// Null and disabled buttons are skipped, so Enter or Escape does nothing when the matching button
// is absent or disabled.
void ClickIfEnabled(TButton* button) {
  if (button && button->Enabled()) RunUserAction([button] { button->Click(); });
}

// Returns false when the focus is not on one of our controls or that control does not report
// itself as a push button, so the caller falls back to the default button.
bool ClickFocusedPushButton() {
  HWND focus = GetFocus();
  TWin32ControlPeer* peer = TWin32ControlPeer::Of(focus);
  if (!peer || !(SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) return false;
  peer->Command(focus, BN_CLICKED);
  return true;
}

}  // namespace

// The peer pointer passed as creation data reaches WindowProc at WM_NCCREATE, which sets window_
// before CreateWindowExW returns, so messages sent during creation can already use it. BuildMenu
// runs first, so the menu ids are fixed at construction.
TWin32FormPeer::TWin32FormPeer(TForm& form, HWND owner) : form_(form) {
  RegisterFormClass(WindowProc);
  window_ = CreateWindowExW(ExStyleOf(form.BorderStyle()), kWindowClass, ToWide(form.Caption()).c_str(),
                            StyleOf(form.BorderStyle()), CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, owner, BuildMenu(), GetModuleHandleW(nullptr), this);
}

// WM_NCDESTROY nulls window_, so a window that is already gone is not destroyed a second time.
TWin32FormPeer::~TWin32FormPeer() {
  if (window_) DestroyWindow(window_);
}

TWin32FormPeer* TWin32FormPeer::Of(HWND window) {
  wchar_t className[64] = {};
  // The class name is checked before GWLP_USERDATA is read, so the stored value is treated as a
  // form peer only on windows of this class.
  if (!window || !GetClassNameW(window, className, 64) || std::wstring(className) != kWindowClass) return nullptr;
  return reinterpret_cast<TWin32FormPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Only two levels are built: each top item becomes a popup and its children become commands. Ids
// run on from kFirstMenuId in the order they are appended, so an id minus kFirstMenuId indexes
// menuItems_; with top menus of 3 and 2 items, the ids are 10000 to 10002 and 10003 to 10004.
HMENU TWin32FormPeer::BuildMenu() {
  TMainMenu* menu = form_.Menu();
  if (!menu) return nullptr;
  HMENU bar = CreateMenu();
  for (TMenuItem* top : menu->Items()) {
    HMENU popup = CreatePopupMenu();
    for (TMenuItem* item : top->Items()) {
      AppendMenuW(popup, MF_STRING, kFirstMenuId + menuItems_.size(), ToWide(item->Caption()).c_str());
      menuItems_.push_back(item);
    }
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), ToWide(top->Caption()).c_str());
  }
  return bar;
}

bool TWin32FormPeer::Finished() const { return form_.ModalResult() != mrNone || !form_.Visible(); }

// The size and the tab order are applied before the first show, because ShowFirstTime reads the
// window rectangle to centre it.
void TWin32FormPeer::Sync() {
  if (!window_) return;
  if (WindowText(window_) != form_.Caption()) SetWindowTextW(window_, ToWide(form_.Caption()).c_str());
  ApplyIcon();
  ApplyClientSize();
  ArrangeTabOrder();
  InvalidateRect(window_, nullptr, TRUE);
  if (form_.Visible() && !IsWindowVisible(window_)) ShowFirstTime();
  if (!form_.Visible() && IsWindowVisible(window_)) ShowWindow(window_, SW_HIDE);
}

void TWin32FormPeer::ApplyIcon() {
  // The icon handle is made only once, so a later change of the form's icon is not applied; icon_
  // keeps it alive for both sizes.
  if (icon_ || form_.Icon().Empty()) return;
  icon_ = CreateIconHandle(form_.Icon());
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_.get()));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_.get()));
}

// The frame and the menu bar are added around the designed client area. A menu bar too long for
// the width wraps onto more lines, which only the window itself can tell, so the size is checked
// once more afterwards.
void TWin32FormPeer::ApplyClientSize() {
  // The cached -1 sizes make the first call always resize.
  if (form_.ClientWidth() == clientWidth_ && form_.ClientHeight() == clientHeight_) return;
  clientWidth_ = form_.ClientWidth();
  clientHeight_ = form_.ClientHeight();
  RECT frame{0, 0, clientWidth_, clientHeight_};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), GetMenu(window_) != nullptr,
                     static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(window_, &client);
  // Example: a 400x300 client gives a 416x359 frame; if the menu wraps and the client becomes only
  // 280 high, the height grows by 20 to 379.
  height += clientHeight_ - (client.bottom - client.top);
  width += clientWidth_ - (client.right - client.left);
  SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The dialog manager moves the focus in z-order: controls that take focus go to the top in
// their tab order, the others to the bottom, beneath every focusable window (as a label lies
// beneath the windowed controls it shares a place with).
void TWin32FormPeer::ArrangeTabOrder() {
  // Runs once, so controls added after the first Sync are not placed.
  if (tabOrderArranged_) return;
  std::vector<TControl*> controls = form_.Controls();
  std::stable_sort(controls.begin(), controls.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
  // The stable sort by TabOrder and the stable partition move negative tab orders to the end while
  // keeping their order: 2, -1, 0, 1 become 0, 1, 2, -1. Each control peer places its windows
  // after previous and returns the last one it placed.
  std::stable_partition(controls.begin(), controls.end(), [](TControl* c) { return c->TabOrder() >= 0; });
  HWND previous = nullptr;
  for (TControl* control : controls)
    if (auto* peer = dynamic_cast<TWin32ControlPeer*>(control->Peer())) previous = peer->PlaceInTabOrder(previous);
  tabOrderArranged_ = true;
}

void TWin32FormPeer::ShowFirstTime() {
  // The position is set only on the first show, so later shows keep wherever the user moved the
  // window.
  if (!shownOnce_) {
    RECT frame;
    GetWindowRect(window_, &frame);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    int left = form_.Left(), top = form_.Top();
    if (form_.Position() == poScreenCenter) {
      RECT work;
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
      // The work area leaves out the taskbar: with a 1920-wide work area and a 400-wide window,
      // left is 760.
      left = work.left + (work.right - work.left - width) / 2;
      top = work.top + (work.bottom - work.top - height) / 2;
    }
    SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    shownOnce_ = true;
  }
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
}

// A form remembers which of its controls had the focus, as a dialog does, and starts with the
// first in tab order.
void TWin32FormPeer::Activated(bool active) {
  if (!active) {
    focus_ = GetFocus();
    return;
  }
  // Falls back to the first tab stop when the remembered window is gone, is no longer a child, or
  // is disabled or hidden.
  if (!focus_ || !IsChild(window_, focus_) || !IsWindowEnabled(focus_) || !IsWindowVisible(focus_))
    focus_ = GetNextDlgTabItem(window_, nullptr, FALSE);
  if (focus_) SetFocus(focus_);
}

void TWin32FormPeer::Command(WPARAM wParam, LPARAM lParam) {
  WORD id = LOWORD(wParam);
  auto* child = reinterpret_cast<HWND>(lParam);
  // Notifications carrying IDOK or IDCANCEL are treated as Enter and Escape rather than forwarded
  // to a control peer.
  if (TWin32ControlPeer* peer = TWin32ControlPeer::Of(child); peer && id != IDOK && id != IDCANCEL) {
    peer->Command(child, HIWORD(wParam));
  } else if (id == IDOK) {  // Enter: the push button with the focus, else the default button
    if (!ClickFocusedPushButton()) ClickIfEnabled(ButtonWhere(form_, &TButton::Default));
  } else if (id == IDCANCEL) {  // Escape
    ClickIfEnabled(ButtonWhere(form_, &TButton::Cancel));
  } else if (id >= kFirstMenuId && id - kFirstMenuId < menuItems_.size()) {
    TMenuItem* item = menuItems_[id - kFirstMenuId];
    RunUserAction([item] { item->Click(); });
  }
}

LRESULT TWin32FormPeer::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      Command(wParam, lParam);
      return 0;
    case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN: case WM_CTLCOLOREDIT:
      // The brush that Colors returns paints the control's background; windows of other classes
      // fall through to DefWindowProcW.
      if (TWin32ControlPeer* peer = TWin32ControlPeer::Of(reinterpret_cast<HWND>(lParam)))
        return reinterpret_cast<LRESULT>(peer->Colors(reinterpret_cast<HDC>(wParam)));
      break;
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (TWin32ControlPeer* peer = TWin32ControlPeer::Of(item->hwndItem)) peer->Draw(*item);
      return TRUE;
    }
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window_, &client);
      // The form's colour fills the whole client area; background_ keeps any brush that BrushOf
      // creates. Returning TRUE reports that the background is erased.
      FillRect(reinterpret_cast<HDC>(wParam), &client, BrushOf(form_.Color(), background_));
      return TRUE;
    }
    case WM_ACTIVATE:
      Activated(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case DM_GETDEFID:
      // The default button answers Enter (its id tells the dialog manager which one it is).
      if (TButton* button = ButtonWhere(form_, &TButton::Default))
        if (auto* peer = dynamic_cast<TWin32ControlPeer*>(button->Peer()))
          return MAKELRESULT(GetDlgCtrlID(peer->Handle()), DC_HASDEFID);
      return 0;
    case WM_CLOSE:
      // WM_CLOSE does not reach DefWindowProcW, so the window is not destroyed here; the model's
      // Close decides what happens.
      RunUserAction([this] { form_.Close(); });
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK TWin32FormPeer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages that come before WM_NCCREATE find no peer and go to DefWindowProcW.
  if (message == WM_NCCREATE) {
    auto* peer = static_cast<TWin32FormPeer*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    peer->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
  }
  auto* peer = reinterpret_cast<TWin32FormPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // WM_NCDESTROY is a window's last message; unbinding here means neither the destructor nor later
  // code uses a dead handle, and this message itself goes to DefWindowProcW.
  if (message == WM_NCDESTROY && peer) {
    peer->window_ = nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    peer = nullptr;
  }
  return peer ? peer->OnMessage(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}
