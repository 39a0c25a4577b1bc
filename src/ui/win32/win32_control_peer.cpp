/*
 * Keeps one control's child windows in step with the model and passes their mouse input back to
 * it. CreateChild makes each window a child of the form, gives it the next control id, subclasses
 * it with SubclassProc and stores the peer as a window property so that Of can find the peer from
 * the window. The first window created is the main one. Sync pushes bounds, kind state, text,
 * font, enabled state and visibility to the windows. When a window is destroyed first,
 * WM_NCDESTROY drops it from the list, and the destructor ends only the windows still listed.
 */
#include "ui/win32/win32_control_peer.h"

#include <windowsx.h>

#include "ui/win32/win32_convert.h"
#include "ui/win32/win32_user_action.h"

namespace {

// SetWindowSubclass and RemoveWindowSubclass must use this same id together with SubclassProc.
constexpr UINT_PTR kSubclassId = 1;
// The window property that leads from a child window back to its peer.
constexpr wchar_t kPeerProperty[] = L"ZoriventoControlPeer";
// Control ids start above the dialog manager's IDOK and IDCANCEL.
int nextControlId = 100;

// Compares only what CreateFontHandle uses; the colour is left out because Colors sets it on the
// device context.
bool SameFace(const TFont& a, const TFont& b) {
  return a.Name() == b.Name() && a.Height() == b.Height() && a.Charset() == b.Charset() && a.Style() == b.Style();
}

// Any message not named as a right or middle button message, the left-button ones included, maps
// to mbLeft.
TMouseButton ButtonOf(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: return mbRight;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: return mbMiddle;
    default: return mbLeft;
  }
}

}  // namespace

TWin32ControlPeer::TWin32ControlPeer(TControl& control, HWND form) : control_(control), form_(form) {}

TWin32ControlPeer::~TWin32ControlPeer() {
  // The form's window may have taken its children with it already; those left are ours to end.
  for (HWND window : std::vector<HWND>(windows_)) {
    // The subclass and the property are removed before DestroyWindow, so the window's WM_NCDESTROY
    // no longer reaches this peer.
    RemoveWindowSubclass(window, SubclassProc, kSubclassId);
    RemovePropW(window, kPeerProperty);
    DestroyWindow(window);
  }
}

HWND TWin32ControlPeer::CreateChild(const wchar_t* windowClass, DWORD style, DWORD exStyle) {
  // The window is created at zero size, and the first Sync sets its bounds. Ids come from one
  // counter shared by all peers, so they keep rising across forms.
  HWND window = CreateWindowExW(exStyle, windowClass, L"", style | WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, form_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId++)),
                                GetModuleHandleW(nullptr), nullptr);
  // The peer pointer travels as the subclass data, which SubclassProc casts back; the property
  // lets Of find the peer from the window alone.
  SetWindowSubclass(window, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  SetPropW(window, kPeerProperty, this);
  windows_.push_back(window);
  return window;
}

TWin32ControlPeer* TWin32ControlPeer::Of(HWND window) {
  return window ? static_cast<TWin32ControlPeer*>(GetPropW(window, kPeerProperty)) : nullptr;
}

void TWin32ControlPeer::Sync() {
  // A peer whose windows were all destroyed with the form has nothing to update.
  if (windows_.empty()) return;
  SetWindowPos(Handle(), nullptr, control_.Left(), control_.Top(), control_.Width(), control_.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  SyncKind();
  // Text is set only when it differs from what the window shows. Text already in the window, such
  // as what the user just typed, is therefore not replaced, and TextReplaced is not called.
  if (String text = ShownText(); WindowText(Handle()) != text) {
    SetWindowTextW(Handle(), ToWide(text).c_str());
    TextReplaced();
  }
  ApplyFont();
  for (HWND window : windows_) {
    EnableWindow(window, control_.Enabled());
    ShowWindow(window, control_.Visible() ? SW_SHOWNA : SW_HIDE);
    // Colours come from WM_CTLCOLOR* when the window paints.
    InvalidateRect(window, nullptr, TRUE);
  }
}

void TWin32ControlPeer::ApplyFont() {
  // Windows a kind adds later (radio buttons) get the font too.
  if (font_ && SameFace(fontApplied_, control_.Font()) && windowsWithFont_ == windows_.size()) return;
  TFontHandle font = CreateFontHandle(control_.Font());
  for (HWND window : windows_) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  font_ = std::move(font);
  fontApplied_ = control_.Font();
  windowsWithFont_ = windows_.size();
}

HBRUSH TWin32ControlPeer::Colors(HDC dc) {
  SetTextColor(dc, ToColorRef(control_.Font().Color()));
  SetBkColor(dc, ToColorRef(control_.Color()));
  return BrushOf(control_.Color(), background_);
}

HWND TWin32ControlPeer::PlaceInTabOrder(HWND previous) {
  if (!TakesFocus()) {
    // A control that takes no focus goes to the bottom, and previous is passed on unchanged so
    // that the next control follows the last focusable one.
    for (HWND window : windows_) SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return previous;
  }
  for (HWND window : windows_) {
    // Each window goes after the one placed before it; with no previous window the first goes to
    // the top. A peer with several windows keeps them in creation order and returns the last.
    SetWindowPos(window, previous ? previous : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = window;
  }
  return previous;
}

// The order a Windows control reports a click in: press, click (a release inside), release.
bool TWin32ControlPeer::HandleMouse(HWND window, UINT message, LPARAM lParam) {
  int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
      // Capture sends the release to this window even if the pointer has left it, so a press
      // always gets its release.
      SetCapture(window);
      RunUserAction([&] { control_.MouseDown(ButtonOf(message), x, y); });
      return true;
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP: {
      ReleaseCapture();
      RECT box;
      GetClientRect(window, &box);
      POINT at{x, y};
      // Only a left release inside the client rectangle counts as a click, and Click runs before
      // MouseUp.
      if (message == WM_LBUTTONUP && PtInRect(&box, at)) RunUserAction([&] { control_.Click(); });
      RunUserAction([&] { control_.MouseUp(ButtonOf(message), x, y); });
      return true;
    }
    case WM_MOUSEMOVE:
      // MouseEnter fires once per entry. TrackMouseEvent asks for the WM_MOUSELEAVE that clears
      // the flag, and returning false lets the window still handle the move.
      if (!mouseInside_) {
        mouseInside_ = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        RunUserAction([&] { control_.MouseEnter(); });
      }
      return false;
    case WM_MOUSELEAVE:
      mouseInside_ = false;
      RunUserAction([&] { control_.MouseLeave(); });
      return true;
  }
  return false;
}

void TWin32ControlPeer::Forget(HWND window) { std::erase(windows_, window); }

LRESULT CALLBACK TWin32ControlPeer::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                 DWORD_PTR data) {
  auto* peer = reinterpret_cast<TWin32ControlPeer*>(data);
  // On WM_NCDESTROY the window is unhooked and dropped from windows_, so Handle and Sync stop
  // using it.
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, SubclassProc, kSubclassId);
    RemovePropW(window, kPeerProperty);
    peer->Forget(window);
  } else if (peer->reportMouse_ && window == peer->Handle() && peer->HandleMouse(window, message, lParam)) {
    return 0;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}
