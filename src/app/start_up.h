// The program's start-up: the main window (which owns the taskbar button), the hidden About
// window, which must exist before the main window is first shown, and the message loop.
#pragma once
#include "ui/application.h"

void RunUpdater(TApplication& application);
