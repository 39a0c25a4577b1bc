/*
 * Converts between byte strings in a given code page and engine text by way of wide strings. Each
 * direction sizes the output with a first system call and fills it with a second.
 */
#include "platform/codepage.h"

#include "platform/win/windows_api.h"

int OemCodePage() { return static_cast<int>(GetOEMCP()); }
int AnsiCodePage() { return static_cast<int>(GetACP()); }

String CodePageToString(std::string_view bytes, int codePage) {
  if (bytes.empty()) return {};
  const int inputLength = static_cast<int>(bytes.size());
  int length = MultiByteToWideChar(codePage, 0, bytes.data(), inputLength, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), inputLength, wide.data(), length);
  return FromWide(wide);
}

AnsiString StringToCodePage(std::u16string_view text, int codePage) {
  if (text.empty()) return {};
  const std::wstring wide = Wide(text);
  const int inputLength = static_cast<int>(wide.size());
  // Passes "?" as the replacement for characters the code page lacks. A failed sizing call returns
  // 0, which gives an empty result.
  int length = WideCharToMultiByte(codePage, 0, wide.data(), inputLength, nullptr, 0, "?", nullptr);
  AnsiString bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), inputLength, bytes.data(), length, "?", nullptr);
  return bytes;
}
