// A password prompt built at run time, answered through the scripted backend.
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/dialog_units.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/scripted/scripted_backend.h"

namespace {

// Builds a password dialog at run time and drives it through ShowModal with answers from
// TScriptedBackend. The form's client size comes from AverageCharSize of its font in dialog units.
// The edit is named so that it can be found in the backend's state log. Its password character and
// maximum length decide what that log shows and how much typed text is kept. The OK and Cancel
// buttons give mrOk and mrCancel as the modal result.
struct PasswordPrompt {
  explicit PasswordPrompt(TComponent* owner) : form(new TForm(owner)) {
    form->SetBorderStyle(bsDialog);
    form->SetCaption(u"Password for \"a.txt\"");
    TSize measure = AverageCharSize(form->Font());
    // With the scripted measure of 6 × 13, 180 × 63 units gives 270 × 102 pixels.
    form->SetClientSize(HorzDialogUnits(180, measure), VertDialogUnits(63, measure));
    auto* label = new TLabel(form);
    label->SetAutoSize(true);
    label->SetCaption(u"Enter password: ");
    edit = new TEdit(form);
    edit->SetName(u"Edit");
    edit->SetPasswordChar(u'*');
    // Typed text longer than 255 characters is cut, so the 300 queued characters become 255.
    edit->SetMaxLength(255);
    auto* ok = new TButton(form);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    auto* cancel = new TButton(form);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
  }
  TForm* form;
  TEdit* edit;
};

class RuntimeDialog : public ::testing::Test {
 protected:
  TScriptedBackend script;
  TBackendScope use{script};
  TApplication app;
};

TEST_F(RuntimeDialog, OkReturnsTheTypedTextCutToTheMaximumLength) {
  PasswordPrompt prompt(&app);
  // The queued answer carries both the button result and the text typed into the edit.
  script.QueueAnswer(mrOk, String(300, u'x'));
  EXPECT_EQ(prompt.form->ShowModal(), mrOk);
  EXPECT_EQ(prompt.edit->Text(), String(255, u'x'));
  EXPECT_FALSE(prompt.form->Visible());
  // ModalForms records each form shown modally, including its caption.
  EXPECT_EQ(script.ModalForms().back().caption, u"Password for \"a.txt\"");
}

TEST_F(RuntimeDialog, ThePasswordNeverAppearsInTheStateLog) {
  PasswordPrompt prompt(&app);
  script.QueueAnswer(mrOk, u"secret");
  prompt.form->ShowModal();
  for (const String& line : script.StateLog()) EXPECT_EQ(line.find(u"secret"), String::npos) << StringToUtf8(line);
  // The six letters of "secret" appear as six asterisks, and the name set with SetName starts the
  // log line.
  EXPECT_NE(std::find(script.StateLog().begin(), script.StateLog().end(),
                      u"Edit: caption='' visible=1 enabled=1 bounds=0,0,0,0 text='******'"),
            script.StateLog().end());
}

TEST_F(RuntimeDialog, CancelReturnsCancel) {
  PasswordPrompt prompt(&app);
  script.QueueAnswer(mrCancel);
  EXPECT_EQ(prompt.form->ShowModal(), mrCancel);
}

TEST_F(RuntimeDialog, SizesComeFromTheFontInDialogUnits) {
  PasswordPrompt prompt(&app);  // scripted Tahoma 11: measure 6 × 13
  EXPECT_EQ(prompt.form->ClientWidth(), 270);
  EXPECT_EQ(prompt.form->ClientHeight(), 102);
}

}  // namespace
