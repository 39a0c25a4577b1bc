/*
 * Builds a TForm at run time: a label with the text and a centred row of equal-sized buttons under
 * it, all measured in dialog units of the form's font, then shows it modally. Each button carries
 * its modal result, so clicking it ends ShowModal with that answer.
 */
#include "ui/win32/win32_message_dialog.h"

#include <algorithm>
#include <memory>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/dialog_units.h"
#include "ui/label.h"

namespace {

// All in dialog units, converted per axis from the font's average character size.
constexpr int kMargin = 8, kButtonWidth = 50, kButtonHeight = 14, kButtonGap = 4, kTextGap = 10;

String CaptionOf(TMsgDlgBtn button) {
  switch (button) {
    case mbYes: return u"Yes";
    case mbNo: return u"No";
    case mbOK: return u"OK";
    case mbCancel: return u"Cancel";
    case mbAbort: return u"Abort";
    case mbRetry: return u"Retry";
    case mbIgnore: return u"Ignore";
    case mbAll: return u"All";
    case mbNoToAll: return u"No to All";
    case mbYesToAll: return u"Yes to All";
  }
  return {};
}

class TMessageDialog : public TForm {
 public:
  TMessageDialog(const String& text, const String& caption, const TMsgDlgButtons& buttons) : TForm(Application) {
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetCaption(caption);
    const TSize measure = AverageCharSize(Font());
    auto* message = new TLabel(this);
    // AutoSize is set before the caption, and the label's Width and Height are read afterwards to
    // size the dialog.
    message->SetAutoSize(true);
    message->SetCaption(text);
    message->SetLeft(HorzDialogUnits(kMargin, measure));
    message->SetTop(VertDialogUnits(kMargin, measure));

    int count = static_cast<int>(buttons.size());
    // Example: three buttons make a row of 3*50 + 2*4 = 158 horizontal dialog units. The client
    // width is the wider of the label and the row, plus a margin on each side, and left centres
    // the row in it.
    int rowWidth = HorzDialogUnits(count * kButtonWidth + (count - 1) * kButtonGap, measure);
    int clientWidth = std::max(message->Width(), rowWidth) + 2 * HorzDialogUnits(kMargin, measure);
    int rowTop = message->Top() + message->Height() + VertDialogUnits(kTextGap, measure);
    int left = (clientWidth - rowWidth) / 2;
    for (int i = 0; i < count; ++i) {
      auto* button = new TButton(this);
      button->SetCaption(CaptionOf(buttons[static_cast<size_t>(i)]));
      button->SetModalResult(ModalResultOf(buttons[static_cast<size_t>(i)]));
      // The first button is the default, so Enter answers with it, and Tab moves through the
      // buttons from left to right.
      button->SetDefault(i == 0);
      button->SetTabOrder(i);
      button->SetBounds(left + HorzDialogUnits(i * (kButtonWidth + kButtonGap), measure), rowTop,
                        HorzDialogUnits(kButtonWidth, measure), VertDialogUnits(kButtonHeight, measure));
    }
    SetClientSize(clientWidth, rowTop + VertDialogUnits(kButtonHeight + kMargin, measure));
  }
};

}  // namespace

TModalResult ShowMessageDialog(const String& text, const String& caption, const TMsgDlgButtons& buttons) {
  // The unique_ptr frees the form once ShowModal returns.
  auto dialog = std::make_unique<TMessageDialog>(text, caption, buttons);
  return dialog->ShowModal();
}
