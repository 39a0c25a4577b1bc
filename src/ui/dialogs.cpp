/*
 * Sends message boxes to the active backend, with the application's title as their caption.
 */
#include "ui/dialogs.h"

#include "ui/application.h"
#include "ui/backend.h"

TModalResult MessageDlg(const String& text, TMsgDlgType type, const TMsgDlgButtons& buttons) {
  // Without an application the box gets a fixed caption.
  String caption = Application ? Application->Title : String(u"update");
  return Backend().MessageBox(text, caption, type, buttons);
}

void ShowMessage(const String& text) { MessageDlg(text, mtInformation, {mbOK}); }
