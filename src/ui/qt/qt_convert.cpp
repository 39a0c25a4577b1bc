/*
 * Converts the model's strings, fonts, colours and pictures into Qt values; both string directions
 * copy UTF-16 code units unchanged.
 */
#include "ui/qt/qt_convert.h"

QString ToQString(const String& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

String FromQString(const QString& text) { return String(reinterpret_cast<const char16_t*>(text.utf16()), text.size()); }

QFont ToQFont(const TFont& font) {
  QFont q(ToQString(font.Name()));
  // Height is taken as pixels; the font's charset and colour are not part of the QFont.
  q.setPixelSize(font.Height());
  q.setBold(font.HasStyle(fsBold));
  q.setItalic(font.HasStyle(fsItalic));
  q.setUnderline(font.HasStyle(fsUnderline));
  q.setStrikeOut(font.HasStyle(fsStrikeOut));
  return q;
}

QColor ToQColor(TColor color, const QPalette& palette) {
  switch (color) {
    case clBtnFace: return palette.color(QPalette::Window);
    case clWindowText: return palette.color(QPalette::WindowText);
    case clWindow: return palette.color(QPalette::Base);
    // Three theme colours come from the palette, and any other value is split into its red, green
    // and blue channels.
    default: return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color));
  }
}

QImage ToQImage(const TPicture& picture) {
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) image.setPixel(x, y, picture.argb[static_cast<size_t>(y * picture.width + x)]);
  return image;
}
