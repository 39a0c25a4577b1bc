#include "platform/environment.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/win/windows_api.h"

namespace {

// Calls a system function that fills a buffer and returns the text's length, or the size it
// needs when the buffer is too small.
template <typename Fill>
String FilledText(DWORD capacity, Fill fill) {
  std::wstring buffer(capacity, L'\0');
  DWORD length = fill(buffer.data(), capacity);
  if (length >= capacity) {
    buffer.assign(length, L'\0');
    length = fill(buffer.data(), length);
  }
  return length < buffer.size() ? FromWide(std::wstring_view(buffer.data(), length)) : String();
}

}  // namespace

String GetEnvironmentVariable(const String& name) {
  const std::wstring wideName = Wide(name);
  return FilledText(256, [&](wchar_t* buffer, DWORD size) { return GetEnvironmentVariableW(wideName.c_str(), buffer, size); });
}

// Asked with a buffer of 1000 characters; the text up to the returned length.
String GetWindowsDirectory() {
  std::wstring buffer(1000, L'\0');
  UINT length = GetWindowsDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
  return FromWide(std::wstring_view(buffer.data(), std::min<size_t>(length, buffer.size())));
}

String ProgramFolder() {
  String path = FilledText(MAX_PATH, [](wchar_t* buffer, DWORD size) {
    DWORD length = GetModuleFileNameW(nullptr, buffer, size);
    return length == size ? size * 2 : length;  // a cut name asks for a larger buffer
  });
  size_t cut = path.find_last_of(u'\\');
  return cut == String::npos ? GetCurrentDir() : path.substr(0, cut);
}
