// The window layer on the Windows API: forms are top-level windows with real controls, the
// message loop runs on GetMessage, pending messages are processed with PeekMessage, and message
// boxes are the system's MessageBoxW where its button sets fit.
//
//   TWin32Backend win32;
//   TBackendScope use(win32);
#pragma once
#include "ui/backend.h"

class TWin32Backend : public TBackend {
 public:
  // Loads the common controls (progress bars, visual styles of the buttons) and tells the shell
  // which window shows a form.
  TWin32Backend();
  ~TWin32Backend() override;

  std::unique_ptr<TPeer> CreatePeer(TControl& control) override;
  void Run(TApplication& application) override;
  void Quit() override;
  void ProcessMessages() override;
  TModalResult ShowModal(TForm& form) override;
  TModalResult MessageBox(const String& text, const String& caption, TMsgDlgType type,
                          const TMsgDlgButtons& buttons) override;
  TSize TextExtent(const TFont& font, const String& text) override;
};
