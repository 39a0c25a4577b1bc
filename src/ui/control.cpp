/*
 * Implements the base control. SetBounds stores the new geometry and calls Changed, which syncs
 * the peer once the backend has created one. Each input event calls its handler only when one is
 * set.
 */
#include "ui/control.h"

#include "ui/form.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // A control starts with its form's font, as a control whose font follows its parent.
  if (auto* form = dynamic_cast<TForm*>(owner)) font_ = form->Font();
  // Set after the copy, so a handler copied along with the form's font is replaced by this
  // control's.
  font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() = default;

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed();
}

TForm* TControl::ParentForm() const { return dynamic_cast<TForm*>(Owner()); }

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::MouseDown(TMouseButton button, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, x, y);
}

void TControl::MouseUp(TMouseButton button, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, x, y);
}

void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::Changed() {
  if (peer_) peer_->Sync();
}
