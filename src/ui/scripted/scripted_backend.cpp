/*
 * Implements the test window layer. Each control gets a peer whose Sync appends one
 * DescribeControl line to the state log. Questions take their answers from a first-in, first-out
 * queue, and every message box and modal form is recorded with the answer it got. ShowModal and
 * MessageBox both go through NextAnswer, which takes the front answer or throws std::logic_error
 * naming the question when none is queued. ProcessMessages only counts calls and runs the test's
 * hook, so anything a user would do while a loop waits happens inside that hook.
 */
#include "ui/scripted/scripted_backend.h"

#include <stdexcept>

#include "ui/edit.h"
#include "ui/form.h"
#include "ui/progress_bar.h"
#include "ui/radio_group.h"

namespace {

// Holds references to the backend and the control, so both must outlive the peer.
class TScriptedPeer : public TPeer {
 public:
  TScriptedPeer(TScriptedBackend& backend, TControl& control) : backend_(backend), control_(control) {}
  void Sync() override { backend_.Record(control_); }

 private:
  TScriptedBackend& backend_;
  TControl& control_;
};

// Left, top, width and height joined by commas, e.g. 8,243,217,43.
String Bounds(const TControl& c) {
  return IntToStr(c.Left()) + u"," + IntToStr(c.Top()) + u"," + IntToStr(c.Width()) + u"," + IntToStr(c.Height());
}

// What the control shows beyond the common state; a password box shows only its mask.
String KindDetails(const TControl& control) {
  if (auto* edit = dynamic_cast<const TEdit*>(&control)) {
    // A zero password character shows the text as it is; otherwise the mask keeps the text's
    // length, so "abc" with '*' is logged as text='***'.
    String shown = edit->PasswordChar() ? String(edit->Text().size(), edit->PasswordChar()) : edit->Text();
    return u" text='" + shown + u"'";
  }
  if (auto* group = dynamic_cast<const TRadioGroup*>(&control)) return u" itemIndex=" + IntToStr(group->ItemIndex());
  if (auto* bar = dynamic_cast<const TProgressBar*>(&control)) return u" position=" + IntToStr(bar->Position());
  return {};
}

}  // namespace

String DescribeControl(const TControl& control) {
  return control.Name() + u": caption='" + control.Caption() + u"' visible=" + IntToStr(control.Visible()) +
         u" enabled=" + IntToStr(control.Enabled()) + u" bounds=" + Bounds(control) + KindDetails(control);
}

void TScriptedBackend::QueueAnswer(TModalResult answer, const String& text) { answers_.push_back({answer, text}); }

std::unique_ptr<TPeer> TScriptedBackend::CreatePeer(TControl& control) {
  return std::make_unique<TScriptedPeer>(*this, control);
}

void TScriptedBackend::Record(const TControl& control) { stateLog_.push_back(DescribeControl(control)); }

void TScriptedBackend::ProcessMessages() {
  ++processMessagesCalls_;
  if (OnProcessMessages) OnProcessMessages();
}

TScriptedBackend::TAnswer TScriptedBackend::NextAnswer(const String& question) {
  if (answers_.empty()) throw std::logic_error("no scripted answer for: " + StringToUtf8(question));
  TAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

TModalResult TScriptedBackend::ShowModal(TForm& form) {
  // The form's caption is the question named if the queue is empty. Only the first edit box among
  // the form's controls gets the answer text, and a form without one drops it.
  TAnswer answer = NextAnswer(form.Caption());
  for (TControl* control : form.Controls())
    if (auto* edit = dynamic_cast<TEdit*>(control)) {
      edit->SetText(answer.text);
      break;
    }
  form.SetModalResult(answer.result);
  modalForms_.push_back({form.Caption(), answer.result});
  return answer.result;
}

TModalResult TScriptedBackend::MessageBox(const String& text, const String& caption, TMsgDlgType type,
                                          const TMsgDlgButtons& buttons) {
  // An OK-only box is answered mrOk without the queue only while the queue is empty; if answers
  // are queued, it takes the front one like any other question.
  bool onlyOk = buttons.size() == 1 && buttons.front() == mbOK;
  TModalResult answer = onlyOk && answers_.empty() ? mrOk : NextAnswer(text).result;
  messages_.push_back({text, caption, type, buttons, answer});
  return answer;
}

TSize TScriptedBackend::TextExtent(const TFont& font, const String& text) {
  // The height is halved, rounded up: height 13 gives (13+1)/2 = 7 per character, so "abc"
  // measures 21 by 15.
  int charWidth = (font.Height() + 1) / 2;
  return {static_cast<int>(text.size()) * charWidth, font.Height() + 2};
}
