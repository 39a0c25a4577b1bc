/*
 * Reads environment variables and locates the Windows folder and the running program's folder,
 * returning them in engine form.
 */
#include "platform/environment.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/files.h"

String GetEnvironmentVariable(const String& name) {
  const char* v = std::getenv(StringToUtf8(name).c_str());
  return v ? Utf8ToString(v) : String();
}

String GetWindowsDirectory() {
  String windir = GetEnvironmentVariable(u"WINDIR");
  return windir.empty() ? String(u"C:\\Windows") : windir;
}

String ProgramFolder() {
  std::string buffer(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return GetCurrentDir();
  buffer.resize(static_cast<size_t>(n));
  // readlink adds no terminator, hence the resize. A program in "/" keeps "/" as its folder
  // instead of an empty string.
  buffer.erase(buffer.find_last_of('/') == 0 ? 1 : buffer.find_last_of('/'));
  return EnginePath(buffer);
}
