// Runs a model handler for a user action on Windows: an Exception goes to the application's
// error report instead of unwinding through the system's window procedures.
#pragma once
#include <functional>

void RunUserAction(const std::function<void()>& handler);
