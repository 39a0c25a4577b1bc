/*
 * Checks message boxes on two backends. The scripted backend answers from a queue and records
 * every box. The console backend reads answers from a stream when a terminal is attached;
 * otherwise, and at end of input, it picks a fixed answer from the buttons, which the table spells
 * out.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "ui/console/console_backend.h"
#include "ui/dialogs.h"
#include "ui/scripted/scripted_backend.h"

namespace {

TEST(ScriptedMessageBox, AnswersFromTheQueueAndRecordsWhatWasShown) {
  TScriptedBackend script;
  TBackendScope use(script);
  script.QueueAnswer(mrRetry);
  EXPECT_EQ(MessageDlg(u"Disk error", mtError, {mbAbort, mbRetry, mbIgnore}), mrRetry);
  // ShowMessage needs no queued answer and is recorded with mrOk.
  ShowMessage(u"Готово");
  ASSERT_EQ(script.Messages().size(), 2u);
  EXPECT_EQ(script.Messages()[0].text, u"Disk error");
  EXPECT_EQ(script.Messages()[0].buttons, (TMsgDlgButtons{mbAbort, mbRetry, mbIgnore}));
  EXPECT_EQ(script.Messages()[1].text, u"Готово");
  EXPECT_EQ(script.Messages()[1].answer, mrOk);
}

TEST(ScriptedMessageBox, AQuestionWithoutAScriptedAnswerIsATestError) {
  TScriptedBackend script;
  TBackendScope use(script);
  // A question with buttons and an empty queue throws, so the test fails instead of guessing an
  // answer.
  EXPECT_THROW(MessageDlg(u"Overwrite?", mtConfirmation, {mbYes, mbNo}), std::logic_error);
}

struct UnattendedCase {
  TMsgDlgButtons buttons;
  TModalResult answer;
};

class ConsoleWithoutTerminal : public ::testing::TestWithParam<UnattendedCase> {};

TEST_P(ConsoleWithoutTerminal, TakesTheSafeWayOut) {
  std::istringstream in("Yes\nRetry\n");  // never read: nobody is there to answer
  std::ostringstream out;
  // false means no terminal. The answer comes from the buttons alone: Cancel when present,
  // otherwise Abort, otherwise No, and OK for OK alone.
  TConsoleBackend console(in, out, false);
  EXPECT_EQ(console.MessageBox(u"question", u"update", mtConfirmation, GetParam().buttons), GetParam().answer);
  // The message text is still written to output even though no answer is read.
  EXPECT_NE(out.str().find("question"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleWithoutTerminal,
    ::testing::Values(UnattendedCase{{mbOK}, mrOk}, UnattendedCase{{mbOK, mbCancel}, mrCancel},
                      UnattendedCase{{mbAbort, mbRetry, mbIgnore}, mrAbort}, UnattendedCase{{mbAbort, mbIgnore}, mrAbort},
                      UnattendedCase{{mbYes, mbNo, mbNoToAll, mbYesToAll}, mrNo}));

TEST(ConsoleOnTerminal, AsksUntilAButtonIsNamed) {
  // "maybe" names no button, so the question is asked again. The lowercase "retry" is accepted as
  // Retry.
  std::istringstream in("maybe\nretry\n");
  std::ostringstream out;
  TConsoleBackend console(in, out, true);
  EXPECT_EQ(console.MessageBox(u"Disk error", u"update", mtError, {mbAbort, mbRetry, mbIgnore}), mrRetry);
}

TEST(ConsoleOnTerminal, EndOfInputTakesTheSafeWayOut) {
  std::istringstream in("");
  std::ostringstream out;
  TConsoleBackend console(in, out, true);
  EXPECT_EQ(console.MessageBox(u"Overwrite?", u"update", mtConfirmation, {mbYes, mbNo}), mrNo);
}

}  // namespace
