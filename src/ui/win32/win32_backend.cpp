#include "ui/win32/win32_backend.h"

#include "platform/shell.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/win32/win32_control_peers.h"
#include "ui/win32/win32_convert.h"
#include "ui/win32/win32_form_peer.h"
#include "ui/win32/win32_message_box.h"

// windows.h turns the name into MessageBoxA or MessageBoxW; here it is the backend's member.
#undef MessageBox

namespace {

TWin32FormPeer& FormPeer(const TForm& form) { return static_cast<TWin32FormPeer&>(*form.Peer()); }

// Every form but the main one stays above the main form's window.
HWND OwnerFor(const TForm& form) {
  TForm* main = Application ? Application->MainForm() : nullptr;
  if (!main || main == &form || !main->Peer()) return nullptr;
  return FormPeer(*main).Handle();
}

// The window that shows a form, for the shell calls that name their owner window.
void* FormWindow(const TComponent& component) {
  auto* form = dynamic_cast<const TForm*>(&component);
  auto* peer = form ? dynamic_cast<TWin32FormPeer*>(form->Peer()) : nullptr;
  return peer ? peer->Handle() : nullptr;
}

// Keyboard navigation (Tab, arrows, Enter, Escape) goes to the form the message is for.
void Dispatch(MSG& message) {
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  if (TWin32FormPeer::Of(root) && IsDialogMessageW(root, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

// Waits for and dispatches one message; false once the loop must end (WM_QUIT, which is
// posted again for the outer loop to see).
bool PumpOne() {
  MSG message;
  BOOL got = GetMessageW(&message, nullptr, 0, 0);
  if (got <= 0) {
    if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
    return false;
  }
  Dispatch(message);
  return true;
}

// The thread's enabled top-level windows other than the one given, disabled while a modal form
// runs.
std::vector<HWND> DisableOthers(HWND modal) {
  std::vector<HWND> windows;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* found = reinterpret_cast<std::vector<HWND>*>(data);
        if (IsWindowVisible(window) && IsWindowEnabled(window)) found->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  std::erase(windows, modal);
  for (HWND window : windows) EnableWindow(window, FALSE);
  return windows;
}

}  // namespace

TWin32Backend::TWin32Backend() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  SetNativeWindowOf(FormWindow);
}

TWin32Backend::~TWin32Backend() { SetNativeWindowOf(nullptr); }

std::unique_ptr<TPeer> TWin32Backend::CreatePeer(TControl& control) {
  if (auto* form = dynamic_cast<TForm*>(&control)) return std::make_unique<TWin32FormPeer>(*form, OwnerFor(*form));
  return CreateWin32ControlPeer(control, FormPeer(*control.ParentForm()).Handle());
}

void TWin32Backend::Run(TApplication& application) {
  TBackend::Run(application);
  while (!application.Terminated() && PumpOne()) {
  }
}

void TWin32Backend::Quit() { PostQuitMessage(0); }

void TWin32Backend::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Dispatch(message);
  }
}

TModalResult TWin32Backend::ShowModal(TForm& form) {
  TWin32FormPeer& peer = FormPeer(form);
  std::vector<HWND> disabled = DisableOthers(peer.Handle());
  while (!peer.Finished() && PumpOne()) {
  }
  // Enabled again before the form hides, so the activation goes back to its owner.
  for (HWND window : disabled) EnableWindow(window, TRUE);
  return form.ModalResult() != mrNone ? form.ModalResult() : mrCancel;
}

TModalResult TWin32Backend::MessageBox(const String& text, const String& caption, TMsgDlgType type,
                                       const TMsgDlgButtons& buttons) {
  return ShowWin32MessageBox(text, caption, type, buttons);
}

TSize TWin32Backend::TextExtent(const TFont& font, const String& text) {
  TFontHandle handle = CreateFontHandle(font);
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, handle.get());
  std::wstring wide = ToWide(text);
  SIZE size{};
  GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return {size.cx, size.cy};
}
