// The window layer on Qt 6 Widgets. Runs under any X or Wayland display, and with
// QT_QPA_PLATFORM=offscreen, where a form can still be rendered into an image.
#pragma once
#include <QImage>
#include <memory>

#include "ui/backend.h"

class QApplication;

class TQtBackend : public TBackend {
 public:
  // Creates the QApplication unless one exists; argc and argv must outlive the backend.
  TQtBackend(int& argc, char** argv);
  ~TQtBackend() override;

  std::unique_ptr<TPeer> CreatePeer(TControl& control) override;
  void Run(TApplication& application) override;
  void Quit() override;
  void ProcessMessages() override;
  TModalResult ShowModal(TForm& form) override;
  TModalResult MessageBox(const String& text, const String& caption, TMsgDlgType type,
                          const TMsgDlgButtons& buttons) override;
  TSize TextExtent(const TFont& font, const String& text) override;

  // The form's window as drawn now, frame excluded (the form must have been shown).
  QImage Grab(TForm& form);

 private:
  std::unique_ptr<QApplication> ownApplication_;
};
