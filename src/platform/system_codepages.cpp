#include "platform/codepage.h"

bool IsAscii(std::string_view bytes) {
  for (unsigned char c : bytes)
    if (c >= 0x80) return false;
  return true;
}

String AnsiToString(std::string_view bytes) { return CodePageToString(bytes, AnsiCodePage()); }

AnsiString StringToAnsi(std::u16string_view text) { return StringToCodePage(text, AnsiCodePage()); }

AnsiString OemToAnsi(std::string_view bytes) {
  // Single-byte pages map byte for byte, so the bytes after a zero keep their places.
  std::string_view head = bytes.substr(0, bytes.find('\0'));
  if (IsAscii(head)) return AnsiString(bytes);
  return StringToAnsi(CodePageToString(head, OemCodePage())) + AnsiString(bytes.substr(head.size()));
}
