/*
 * Looks up the system's message for an error code and trims it. When no text exists, it falls back
 * to "System error" and the number.
 */
#include "platform/win/windows_api.h"

String SystemErrorText(DWORD error) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  String message = length ? Trim(FromWide(std::wstring_view(text, length))) : u"System error " + IntToStr(error);
  LocalFree(text);
  return message;
}
