/*
 * Turns model values into Windows ones. Strings are converted between String and std::wstring one
 * code unit at a time. Fonts become font handles, theme or plain colours become a COLORREF or a
 * brush, and ARGB pictures become premultiplied 32-bit bitmaps and icons. Handles come back in
 * owning wrappers.
 */
#include "ui/win32/win32_convert.h"

#include <vector>

std::wstring ToWide(const String& text) { return std::wstring(text.begin(), text.end()); }

String FromWide(const std::wstring& text) { return String(text.begin(), text.end()); }

String WindowText(HWND window) {
  // One extra place holds the terminating null. The string is then cut to the count GetWindowTextW
  // copied, which is 0 if the call fails.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return FromWide(text);
}

TFontHandle CreateFontHandle(const TFont& font) {
  // A negative height asks for the character height, the font's internal leading excluded.
  return TFontHandle(CreateFontW(-font.Height(), 0, 0, 0, font.HasStyle(fsBold) ? FW_BOLD : FW_NORMAL,
                                 font.HasStyle(fsItalic), font.HasStyle(fsUnderline), font.HasStyle(fsStrikeOut),
                                 static_cast<BYTE>(font.Charset()), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, ToWide(font.Name()).c_str()));
}

COLORREF ToColorRef(TColor color) {
  // The low byte of a theme colour is the system colour index: clWindow, 0xFF000005, reads
  // GetSysColor(5).
  if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
  return RGB(ColorRed(color), ColorGreen(color), ColorBlue(color));
}

HBRUSH BrushOf(TColor color, TBrushHandle& ownBrush) {
  // System brushes are shared and not freed here; a plain colour gets a new brush, which replaces
  // whatever ownBrush held.
  if (IsSystemColor(color)) return GetSysColorBrush(static_cast<int>(color & 0xFF));
  ownBrush.reset(CreateSolidBrush(ToColorRef(color)));
  return ownBrush.get();
}

namespace {

uint32_t Premultiplied(uint32_t argb) {
  uint32_t alpha = argb >> 24;
  // Each colour channel is scaled by alpha/255: 0x80FF0000 becomes 0x80800000, since 255 * 128 /
  // 255 = 128.
  auto channel = [&](int shift) { return (((argb >> shift) & 0xFF) * alpha / 255) << shift; };
  return alpha << 24 | channel(16) | channel(8) | channel(0);
}

}  // namespace

TBitmapHandle CreateBitmapHandle(const TPicture& picture) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top-down rows, as the picture keeps them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  TBitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) return bitmap;
  auto* pixels = static_cast<uint32_t*>(bits);
  // Pixels are copied in the picture's order, premultiplied as AlphaBlend expects.
  for (size_t i = 0; i < picture.argb.size(); ++i) pixels[i] = Premultiplied(picture.argb[i]);
  return bitmap;
}

TIconHandle CreateIconHandle(const TPicture& picture) {
  TBitmapHandle color = CreateBitmapHandle(picture);
  // The alpha channel decides; the mask (rows of 16-bit words) only has to exist.
  std::vector<uint8_t> clearMask(static_cast<size_t>((picture.width + 15) / 16 * 2 * picture.height));
  // For a 20x20 picture, (20+15)/16 = 2 words, so each row is 4 bytes and the mask is 80 bytes of
  // zeros.
  TBitmapHandle mask(CreateBitmap(picture.width, picture.height, 1, 1, clearMask.data()));
  // TRUE makes an icon, not a cursor. CreateIconIndirect copies both bitmaps, so the wrappers can
  // free them on return.
  ICONINFO info{TRUE, 0, 0, mask.get(), color.get()};
  return TIconHandle(CreateIconIndirect(&info));
}
