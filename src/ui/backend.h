// The window layer's backend: it renders forms and controls, runs the message loop and shows
// message boxes. Window code talks only to the model classes (TForm, TLabel, ...); each model
// object gets a peer from the active backend the first time its form is shown.
//
//   TScriptedBackend script;           // or TQtBackend, TConsoleBackend
//   TBackendScope use(script);         // active until the scope ends
#pragma once
#include <memory>

#include "platform/text.h"
#include "ui/font.h"
#include "ui/types.h"

class TApplication;
class TControl;
class TForm;

// The backend's side of one model object; Sync() copies the model's whole state into it.
class TPeer {
 public:
  virtual ~TPeer() = default;
  virtual void Sync() = 0;
};

class TBackend {
 public:
  virtual ~TBackend() = default;

  // Creates the peers of a form and of its controls (once), then syncs them.
  void Realize(TForm& form);

  // Called with the form already realized: forms first, then their controls.
  virtual std::unique_ptr<TPeer> CreatePeer(TControl& control) = 0;
  // Shows the main form and runs the message loop until the application terminates.
  virtual void Run(TApplication& application);
  virtual void Quit() {}
  virtual void ProcessMessages() {}
  // Runs a modal loop over a shown form until it has a modal result.
  virtual TModalResult ShowModal(TForm& form) = 0;
  virtual TModalResult MessageBox(const String& text, const String& caption, TMsgDlgType type,
                                  const TMsgDlgButtons& buttons) = 0;
  // Size of a single line of text in the font, in pixels.
  virtual TSize TextExtent(const TFont& font, const String& text) = 0;
};

// The active backend; a console backend when none was chosen.
TBackend& Backend();
void SetBackend(TBackend* backend);

// Makes a backend active for the lifetime of the scope, then restores the previous one.
class TBackendScope {
 public:
  explicit TBackendScope(TBackend& backend);
  ~TBackendScope();
  TBackendScope(const TBackendScope&) = delete;
  TBackendScope& operator=(const TBackendScope&) = delete;

 private:
  TBackend* previous_;
};
