// Modal message boxes on Windows. The button sets the system's MessageBoxW offers (OK; OK,
// Cancel; Abort, Retry, Ignore; Yes, No, Cancel; Yes, No; Retry, Cancel) use it; any other set
// (Abort, Ignore; Yes, No, No to All, Yes to All; ...) gets a dialog built at run time.
#pragma once
#include "platform/text.h"
#include "ui/types.h"

TModalResult ShowWin32MessageBox(const String& text, const String& caption, TMsgDlgType type,
                                 const TMsgDlgButtons& buttons);
