// The window layer on a terminal: message boxes and modal dialogs become prompts. Without a
// terminal nobody can answer, so every question takes its safe way out (Cancel, then Abort,
// then No, which skips) and an information box just prints its text; a script never hangs.
// Forms are not drawn.
#pragma once
#include <iosfwd>

#include "ui/backend.h"

class TConsoleBackend : public TBackend {
 public:
  // Standard input and error; interactive when standard input is a terminal.
  TConsoleBackend();
  TConsoleBackend(std::istream& in, std::ostream& out, bool interactive);

  std::unique_ptr<TPeer> CreatePeer(TControl&) override { return nullptr; }
  TModalResult ShowModal(TForm& form) override;
  TModalResult MessageBox(const String& text, const String& caption, TMsgDlgType type,
                          const TMsgDlgButtons& buttons) override;
  // A character cell terminal: 8 × 16 pixels per character.
  TSize TextExtent(const TFont& font, const String& text) override;

 private:
  bool ReadLine(std::string& line, bool hidden);
  TModalResult AskForButton(const TMsgDlgButtons& buttons);

  std::istream& in_;
  std::ostream& out_;
  bool interactive_;
};

// The answer given when nobody can be asked.
TModalResult UnattendedAnswer(const TMsgDlgButtons& buttons);
