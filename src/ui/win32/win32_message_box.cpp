/*
 * Shows a message with MessageBoxW when the requested buttons equal one of the system's sets,
 * adding an icon for the message type, and hands any other set to the run-time dialog. The
 * system's answer id is mapped back to a modal result.
 */
#include "ui/win32/win32_message_box.h"

#include <optional>

#include "ui/win32/win32_convert.h"
#include "ui/win32/win32_message_dialog.h"

namespace {

struct TSystemButtonSet {
  TMsgDlgButtons buttons;
  UINT style;
};

// A set must equal an entry with == to use the system box; OK, Cancel, Ignore, for example, has no
// entry and goes to ShowMessageDialog.
const TSystemButtonSet kSystemButtonSets[] = {
    {{mbOK}, MB_OK},
    {{mbOK, mbCancel}, MB_OKCANCEL},
    {{mbAbort, mbRetry, mbIgnore}, MB_ABORTRETRYIGNORE},
    {{mbYes, mbNo, mbCancel}, MB_YESNOCANCEL},
    {{mbYes, mbNo}, MB_YESNO},
    {{mbRetry, mbCancel}, MB_RETRYCANCEL},
};

std::optional<UINT> SystemStyleOf(const TMsgDlgButtons& buttons) {
  for (const TSystemButtonSet& set : kSystemButtonSets)
    if (set.buttons == buttons) return set.style;
  return std::nullopt;
}

// mtCustom, and any type not listed, adds no icon flag.
UINT IconOf(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return MB_ICONWARNING;
    case mtError: return MB_ICONERROR;
    case mtInformation: return MB_ICONINFORMATION;
    case mtConfirmation: return MB_ICONQUESTION;
    case mtCustom: break;
  }
  return 0;
}

// Any answer not listed, including the 0 that MessageBoxW returns on failure, becomes mrCancel.
TModalResult ResultOf(int answer) {
  switch (answer) {
    case IDOK: return mrOk;
    case IDCANCEL: return mrCancel;
    case IDABORT: return mrAbort;
    case IDRETRY: return mrRetry;
    case IDIGNORE: return mrIgnore;
    case IDYES: return mrYes;
    case IDNO: return mrNo;
  }
  return mrCancel;
}

}  // namespace

TModalResult ShowWin32MessageBox(const String& text, const String& caption, TMsgDlgType type,
                                 const TMsgDlgButtons& buttons) {
  std::optional<UINT> style = SystemStyleOf(buttons);
  if (!style) return ShowMessageDialog(text, caption, buttons);
  // Modal to the window the user works in, so that window waits for the answer.
  int answer = MessageBoxW(GetActiveWindow(), ToWide(text).c_str(), ToWide(caption).c_str(), *style | IconOf(type));
  return ResultOf(answer);
}
