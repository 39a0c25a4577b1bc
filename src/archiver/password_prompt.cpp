/*
 * Builds the password dialog in code: its size and every control's position are given in dialog
 * units and converted through the average character size of the form's font, so the layout follows
 * the font. AskPassword shows it modally and reads the edit box only after OK.
 */
#include "archiver/password_prompt.h"

#include <memory>

#include "platform/codepage.h"
#include "platform/format.h"
#include "ui/application.h"
#include "ui/dialog_units.h"

namespace {

constexpr int kMaxPasswordLength = 255;

// Places a control at a position and size given in dialog units.
void PlaceInUnits(TControl& control, const TSize& measure, int left, int top, int width, int height) {
  // Each value is converted on its own, horizontal ones with the horizontal measure and vertical
  // ones with the vertical.
  control.SetBounds(HorzDialogUnits(left, measure), VertDialogUnits(top, measure), HorzDialogUnits(width, measure),
                    VertDialogUnits(height, measure));
}

TButton* AddButton(TForm* form, const String& caption, TModalResult result) {
  auto* button = new TButton(form);
  button->SetCaption(caption);
  button->SetModalResult(result);
  return button;
}

}  // namespace

TPasswordPrompt::TPasswordPrompt(TComponent* Owner, const String& FileName) : TForm(Owner) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetCaption(Format(u"Password for \"%s\"", {FileName}));
  const TSize measure = AverageCharSize(Font());
  SetClientSize(HorzDialogUnits(180, measure), VertDialogUnits(63, measure));

  Prompt = new TLabel(this);
  Prompt->SetAutoSize(true);
  Prompt->SetCaption(u"Enter password: ");
  Prompt->SetLeft(HorzDialogUnits(8, measure));
  Prompt->SetTop(VertDialogUnits(8, measure));

  Edit = new TEdit(this);
  Edit->SetName(u"Edit");
  Edit->SetPasswordChar(u'*');
  Edit->SetMaxLength(kMaxPasswordLength);
  Edit->SetTabOrder(0);
  // Aligned with the label; one line of the font with its frame is 12 vertical units high.
  PlaceInUnits(*Edit, measure, 8, 19, 164, 12);

  OkButton = AddButton(this, u"OK", mrOk);
  OkButton->SetDefault(true);
  OkButton->SetTabOrder(1);
  // OK spans units 38 to 88 and Cancel 92 to 142, leaving 38 units on each side of the 180-unit
  // width.
  PlaceInUnits(*OkButton, measure, 38, 41, 50, 14);

  CancelButton = AddButton(this, u"Cancel", mrCancel);
  CancelButton->SetCancel(true);
  CancelButton->SetTabOrder(2);
  PlaceInUnits(*CancelButton, measure, 92, 41, 50, 14);
}

bool AskPassword(const String& FileName, AnsiString& NewPassword) {
  // The dialog is destroyed when the function returns, after its text has been read.
  auto prompt = std::make_unique<TPasswordPrompt>(Application, FileName);
  if (prompt->ShowModal() != mrOk) return false;
  NewPassword = StringToAnsi(prompt->Edit->Text());
  return true;
}
