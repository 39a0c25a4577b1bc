// Runs a model handler for a user action in Qt: an Exception goes to the application's error
// report instead of unwinding through Qt's event loop.
#pragma once
#include <functional>

void RunUserAction(const std::function<void()>& handler);
