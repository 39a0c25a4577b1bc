// Windows controls for the model's controls: labels and pictures (STATIC), push buttons and
// picture buttons (BUTTON), radio groups (a group box with radio buttons), progress bars (the
// common controls' PROGRESS_CLASS) and edit boxes (EDIT).
#pragma once
#include <memory>

#include "ui/win32/win32_control_peer.h"

// The peer for any control kind, its windows placed on the form's window.
std::unique_ptr<TWin32ControlPeer> CreateWin32ControlPeer(TControl& control, HWND form);
