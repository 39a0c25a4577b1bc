#include "ui/button.h"

#include "ui/form.h"

void TButton::Click() {
  // OnClick runs before the modal result is handed to the form.
  TControl::Click();
  if (modalResult_ != mrNone)
    if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
}
