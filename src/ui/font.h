// A control's font: face name, character height in pixels, character set, styles and colour.
// Every change notifies the owner so the backend can redraw.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/text.h"
#include "ui/types.h"

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

constexpr int DEFAULT_CHARSET = 1;
constexpr int RUSSIAN_CHARSET = 204;

class TFont {
 public:
  TFont() = default;
  TFont(const TFont& other) { Assign(other); }
  TFont& operator=(const TFont& other) {
    Assign(other);
    return *this;
  }
  // Copies the look; the change listener stays.
  void Assign(const TFont& other);

  const String& Name() const { return name_; }
  void SetName(const String& v) { Set(name_, v); }
  int Height() const { return height_; }
  void SetHeight(int v) { Set(height_, v); }
  int Charset() const { return charset_; }
  void SetCharset(int v) { Set(charset_, v); }
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles v) { Set(style_, v); }
  bool HasStyle(TFontStyle s) const { return (style_ & s) != 0; }
  TColor Color() const { return color_; }
  void SetColor(TColor v) { Set(color_, v); }

  std::function<void()> OnChange;

 private:
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    if (OnChange) OnChange();
  }

  String name_ = u"Tahoma";
  int height_ = 11;
  int charset_ = DEFAULT_CHARSET;
  TFontStyles style_ = 0;
  TColor color_ = clWindowText;
};
