// Conversions from the window layer's values to the Windows API's: UTF-16 text, fonts,
// colours, and pictures as bitmaps and icons.
#pragma once
#include <string>

#include "platform/text.h"
#include "ui/font.h"
#include "ui/picture.h"
#include "ui/win32/win32_handles.h"

std::wstring ToWide(const String& text);
String FromWide(const std::wstring& text);
// The text of a window, as the user left it.
String WindowText(HWND window);

// A font of the face, character height (in pixels), weight, styles and character set asked for.
TFontHandle CreateFontHandle(const TFont& font);
// A theme colour is the desktop's current one.
COLORREF ToColorRef(TColor color);
// A brush of the colour; theme colours use the desktop's shared brushes, which are not freed.
HBRUSH BrushOf(TColor color, TBrushHandle& ownBrush);

// A top-down 32-bit bitmap with premultiplied alpha, as AlphaBlend and image lists take it.
TBitmapHandle CreateBitmapHandle(const TPicture& picture);
TIconHandle CreateIconHandle(const TPicture& picture);
