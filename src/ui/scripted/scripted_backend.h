// The window layer for tests: nothing is drawn, message boxes and modal dialogs take their
// answers from a queue, and everything shown is recorded (message texts, modal dialogs and a
// line per control state change).
//
//   TScriptedBackend script;
//   TBackendScope use(script);
//   script.QueueAnswer(mrCancel);          // for the next question
//   ... run window code ...
//   EXPECT_EQ(script.Messages().back().text, u"...");
//
// A box with only an OK button is answered OK when the queue is empty; any other question with
// an empty queue is a test error (std::logic_error).
#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "ui/backend.h"

class TScriptedBackend : public TBackend {
 public:
  struct TShownMessage {
    String text;
    String caption;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    TModalResult answer;
  };
  struct TShownForm {
    String caption;
    TModalResult answer;
  };

  // The next answer; text goes into the dialog's first edit box (as typed, so it is cut to the
  // box's maximum length).
  void QueueAnswer(TModalResult answer, const String& text = {});
  size_t PendingAnswers() const { return answers_.size(); }

  const std::vector<TShownMessage>& Messages() const { return messages_; }
  const std::vector<TShownForm>& ModalForms() const { return modalForms_; }
  // "Name: caption='...' visible=1 enabled=1 bounds=8,243,217,43 ..." for every change.
  const std::vector<String>& StateLog() const { return stateLog_; }
  int ProcessMessagesCalls() const { return processMessagesCalls_; }
  // Runs on every ProcessMessages: the place where a test plays the user acting meanwhile.
  std::function<void()> OnProcessMessages;

  std::unique_ptr<TPeer> CreatePeer(TControl& control) override;
  void ProcessMessages() override;
  TModalResult ShowModal(TForm& form) override;
  TModalResult MessageBox(const String& text, const String& caption, TMsgDlgType type,
                          const TMsgDlgButtons& buttons) override;
  // Deterministic metrics: each character is half the font height wide (rounded up), a line is
  // the font height plus 2.
  TSize TextExtent(const TFont& font, const String& text) override;

  void Record(const TControl& control);

 private:
  struct TAnswer {
    TModalResult result;
    String text;
  };
  TAnswer NextAnswer(const String& question);

  std::deque<TAnswer> answers_;
  std::vector<TShownMessage> messages_;
  std::vector<TShownForm> modalForms_;
  std::vector<String> stateLog_;
  int processMessagesCalls_ = 0;
};

// One line describing a control's state, as the state log records it.
String DescribeControl(const TControl& control);
