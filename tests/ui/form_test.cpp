/*
 * Checks form behaviour under the scripted backend: OnShow, closing the main form versus other
 * forms, refusal through OnCloseQuery, modal results from buttons, font inheritance, auto-sizing
 * and reporting of exceptions.
 */
#include "ui/form.h"

#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/scripted/scripted_backend.h"

namespace {

class FormTest : public ::testing::Test {
 protected:
  TScriptedBackend script;
  TBackendScope use{script};
  // Members are built in declaration order, so the backend is in place before the application is
  // created, and they are destroyed in reverse.
  TApplication app;
};

TEST_F(FormTest, OnShowRunsEachTimeTheFormBecomesVisible) {
  TForm* form = nullptr;
  app.CreateForm(form);
  int shows = 0;
  form->OnShow = [&](TComponent*) { ++shows; };
  form->Show();
  // Showing a form that is already visible does not fire OnShow again. Only hidden-to-visible
  // changes count, which gives 2.
  form->Show();
  form->Hide();
  form->Show();
  EXPECT_EQ(shows, 2);
}

TEST_F(FormTest, ClosingTheMainFormEndsTheApplicationAndOtherFormsOnlyHide) {
  TForm* mainForm = nullptr;
  TForm* other = nullptr;
  app.CreateForm(mainForm);
  app.CreateForm(other);
  other->Show();
  // Closing a form that is not the main form only hides it. Closing the first created form,
  // mainForm, terminates the application.
  other->Close();
  EXPECT_FALSE(other->Visible());
  EXPECT_FALSE(app.Terminated());
  mainForm->Show();
  mainForm->Close();
  EXPECT_TRUE(app.Terminated());
}

TEST_F(FormTest, CloseQueryCanRefuse) {
  TForm* form = nullptr;
  app.CreateForm(form);
  form->OnCloseQuery = [](TComponent*, bool& canClose) { canClose = false; };
  form->Show();
  form->Close();
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(app.Terminated());
}

TEST_F(FormTest, AButtonWithAModalResultGivesItToItsForm) {
  TForm* form = nullptr;
  app.CreateForm(form);
  auto* ok = new TButton(form);
  ok->SetModalResult(mrOk);
  // Clicking a button with a modal result gives that result to the form that owns the button.
  ok->Click();
  EXPECT_EQ(form->ModalResult(), mrOk);
}

TEST_F(FormTest, ControlsStartWithTheFormsFont) {
  TForm* form = nullptr;
  app.CreateForm(form);
  form->Font().SetHeight(15);
  auto* label = new TLabel(form);
  EXPECT_EQ(label->Font().Height(), 15);
}

TEST_F(FormTest, AnAutoSizedEmptyLabelKeepsTheHeightOfALine) {
  TForm* form = nullptr;
  app.CreateForm(form);
  auto* label = new TLabel(form);
  label->SetAutoSize(true);
  // With empty text the label measures one space, 6 × 13. "Extracting: a.txt" has 17 characters of
  // 6 pixels each.
  EXPECT_EQ(label->Width(), 6);  // one space in the scripted metrics
  EXPECT_EQ(label->Height(), 13);
  label->SetCaption(u"Extracting: a.txt");
  EXPECT_EQ(label->Width(), 17 * 6);
}

TEST_F(FormTest, AnExceptionFromAUserActionIsReportedNotPassedOn) {
  // HandleEvent catches the exception and shows its text through the backend as an error message
  // instead of rethrowing.
  app.HandleEvent([] { throw Exception(u"Cannot open file \"x\"."); });
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Messages()[0].text, u"Cannot open file \"x\".");
  EXPECT_EQ(script.Messages()[0].type, mtError);
}

}  // namespace
