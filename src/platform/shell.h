// The desktop shell's "open": a web address goes to the browser, a program is started with
// its parameter, and when the program does not exist here (a Windows path such as Notepad's)
// the parameter is handed to the desktop's default application instead. Programs are spawned
// without a shell and never waited for; whether they succeed is not examined.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/text.h"

class TComponent;

// The window state asked for the started program (the values of the system's show commands).
enum class TShowState { ssNormal = 1, ssShow = 5 };

// Opens a web address (or a file) with the desktop's default application (xdg-open). On
// Windows the shell's "open" runs with the owner window (the window that shows the request, or
// none) and the window state; Linux has no use for them.
void ShellOpen(const String& target, const TComponent* owner = nullptr, TShowState show = TShowState::ssNormal);
// Runs program with one parameter (both engine paths), or opens the parameter when the program
// does not exist. On Windows the shell decides: "open" on program with the parameter, no
// working folder.
void ShellOpenWith(const String& program, const String& parameter, const TComponent* owner = nullptr,
                   TShowState show = TShowState::ssNormal);

// The window layer tells the shell which native window (HWND on Windows) shows a component.
using TNativeWindowOf = std::function<void*(const TComponent& window)>;
void SetNativeWindowOf(TNativeWindowOf resolver);
// The native window of a component, or none when no window layer knows it.
void* NativeWindowOf(const TComponent* window);

// Starts argv[0] with the arguments and returns at once. Replaceable, so that tests and
// sandboxes can see what would be started; returns the previous spawner. On Windows the
// spawner sees {file, parameters, owner window, show state} of the shell's "open", the last two
// as decimal numbers.
using TSpawner = std::function<void(const std::vector<std::string>& argv)>;
TSpawner SetSpawner(TSpawner spawner);
