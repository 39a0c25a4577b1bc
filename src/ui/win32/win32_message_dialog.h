// A message dialog built at run time for button sets the system's message box lacks: the text
// and a row of buttons below it, sized in dialog units of the form's font. Closing it without
// a button answers Cancel.
#pragma once
#include "platform/text.h"
#include "ui/types.h"

TModalResult ShowMessageDialog(const String& text, const String& caption, const TMsgDlgButtons& buttons);
