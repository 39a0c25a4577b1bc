/*
 * Opens files or runs programs through the shell's "open" verb. When a spawner has been installed
 * with SetSpawner, the request goes to it as four UTF-8 strings and the shell is not called.
 */
#include "platform/shell.h"

#include "platform/win/windows_api.h"

#include <shellapi.h>

#include <cstdint>
#include <string>

namespace {

// Empty: requests go to the shell.
TSpawner& ActiveSpawner() {
  static TSpawner spawner;
  return spawner;
}

// The shell's "open" with no working folder; its result is not examined.
void Open(const String& file, const String& parameters, const TComponent* owner, TShowState show) {
  void* window = NativeWindowOf(owner);
  if (ActiveSpawner()) {
    // Passes file, parameters, the owner's native window as a decimal number, and the show state
    // as an integer.
    ActiveSpawner()({StringToUtf8(file), StringToUtf8(parameters), std::to_string(reinterpret_cast<uintptr_t>(window)),
                     std::to_string(static_cast<int>(show))});
    return;
  }
  const std::wstring wideParameters = Wide(parameters);
  ShellExecuteW(static_cast<HWND>(window), L"open", Wide(file).c_str(),
                parameters.empty() ? nullptr : wideParameters.c_str(), nullptr, static_cast<int>(show));
}

}  // namespace

TSpawner SetSpawner(TSpawner spawner) {
  // Returns the spawner it replaces, so a caller can put it back.
  TSpawner previous = std::move(ActiveSpawner());
  ActiveSpawner() = std::move(spawner);
  return previous;
}

void ShellOpen(const String& target, const TComponent* owner, TShowState show) { Open(target, u"", owner, show); }

void ShellOpenWith(const String& program, const String& parameter, const TComponent* owner, TShowState show) {
  Open(program, parameter, owner, show);
}
