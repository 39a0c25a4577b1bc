// A one-line edit box. With a password character every typed character shows as that
// character; MaxLength 0 means no limit.
#pragma once
#include "ui/control.h"

class TEdit : public TControl {
 public:
  explicit TEdit(TComponent* owner) : TControl(owner) { SetColor(clWindow); }

  const String& Text() const { return text_; }
  // Text as typed by the user: cut to MaxLength.
  void SetText(const String& v) {
    bool tooLong = maxLength_ > 0 && v.size() > static_cast<size_t>(maxLength_);
    Set(text_, tooLong ? v.substr(0, maxLength_) : v);
  }
  char16_t PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char16_t v) { Set(passwordChar_, v); }
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int v) { Set(maxLength_, v); }

 private:
  String text_;
  char16_t passwordChar_ = 0;
  int maxLength_ = 0;
};
