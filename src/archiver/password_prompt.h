// The component's own password prompt, shown when no password handler is assigned: a dialog
// built at run time with a masked edit box, OK and Cancel, sized in dialog units of its font.
//
//   AnsiString password;
//   if (AskPassword(u"docs\\a.txt", password)) ...   // false: the user cancelled
#pragma once
#include "platform/text.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"

class TPasswordPrompt : public TForm {
 public:
  TPasswordPrompt(TComponent* Owner, const String& FileName);

  TLabel* Prompt;
  TEdit* Edit;
  TButton* OkButton;
  TButton* CancelButton;
};

// Shows the prompt modally. OK stores the typed text in the ANSI code page into NewPassword and
// returns true; Cancel or closing the window returns false and leaves NewPassword alone.
bool AskPassword(const String& FileName, AnsiString& NewPassword);
