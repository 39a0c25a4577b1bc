// The desktop shell's "open": a web address goes to the browser, a program is started with
// its parameter, and when the program does not exist here (a Windows path such as Notepad's)
// the parameter is handed to the desktop's default application instead. Programs are spawned
// without a shell and never waited for; whether they succeed is not examined.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/text.h"

// Opens a web address (or a file) with the desktop's default application (xdg-open).
void ShellOpen(const String& target);
// Runs program with one parameter (both engine paths), or opens the parameter when the program
// does not exist.
void ShellOpenWith(const String& program, const String& parameter);

// Starts argv[0] with the arguments and returns at once. Replaceable, so that tests and
// sandboxes can see what would be started; returns the previous spawner.
using TSpawner = std::function<void(const std::vector<std::string>& argv)>;
TSpawner SetSpawner(TSpawner spawner);
