/*
 * Runs the form's show, close and modal cycle; showing first realizes the backend window, and
 * ShowModal waits in the backend until Close or a modal result ends the wait.
 */
#include "ui/form.h"

#include "ui/application.h"

TForm::TForm(TComponent* owner) : TControl(owner) {
  // Calls the base setter directly so that construction does not realize a window through the
  // override.
  TControl::SetVisible(false);
  SetColor(clBtnFace);
}

void TForm::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  Changed();
}

std::vector<TControl*> TForm::Controls() const {
  std::vector<TControl*> controls;
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* control = dynamic_cast<TControl*>(Component(i))) controls.push_back(control);
  return controls;
}

void TForm::SetVisible(bool v) {
  if (v == Visible()) return;
  if (v) {
    Backend().Realize(*this);
    if (OnShow) OnShow(this);
  }
  TControl::SetVisible(v);
}

void TForm::Close() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return;
  if (modal_) {
    // A modal form is not hidden here; the result ends the backend's modal wait, and ShowModal
    // then hides it.
    SetModalResult(mrCancel);
    return;
  }
  Hide();
  if (Application && Application->MainForm() == this) Application->Terminate();
}

TModalResult TForm::ShowModal() {
  modal_ = true;
  modalResult_ = mrNone;
  Show();
  TModalResult result = Backend().ShowModal(*this);
  modal_ = false;
  Hide();
  return result;
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}
