// Push buttons. A button with a modal result closes its modal form with that result; the
// default button answers Enter and the cancel button Escape. TBitBtn adds a picture.
#pragma once
#include "ui/control.h"
#include "ui/picture.h"

class TButton : public TControl {
 public:
  explicit TButton(TComponent* owner) : TControl(owner) {}

  void Click() override;
  bool Default() const { return default_; }
  void SetDefault(bool v) { Set(default_, v); }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { Set(cancel_, v); }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult v) { modalResult_ = v; }

 private:
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = mrNone;
};

class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* owner) : TButton(owner) {}

  const TPicture& Glyph() const { return glyph_; }
  void SetGlyph(TPicture glyph) {
    glyph_ = std::move(glyph);
    Changed();
  }

 private:
  TPicture glyph_;
};
