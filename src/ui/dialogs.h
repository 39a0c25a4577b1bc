// Modal message boxes of the active backend.
#pragma once
#include "platform/text.h"
#include "ui/types.h"

// Shows text with the given buttons and returns the button chosen (or how the box was closed).
TModalResult MessageDlg(const String& text, TMsgDlgType type, const TMsgDlgButtons& buttons);
// An information box with an OK button.
void ShowMessage(const String& text);
