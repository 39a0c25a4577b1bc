// The update command around the extraction: progress handlers, and a close request while
// files are being written.
#include <gtest/gtest.h>

#include <vector>

#include "updater_fixture.h"

namespace {

// Plays the component's progress events where the extraction runs.
class TfmMainWithScriptedExtraction : public TfmMain {
 public:
  using TfmMain::TfmMain;
  std::vector<bool> cancelAfterEvent;

 protected:
  void ExtractAll() override {
    for (double progress : {10.0, 42.9, 100.0}) {
      Archiver->DoFileProgress(u"html\\index.htm", progress, poExtract, ppProcess, Archiver->FProgressCancel);
      Archiver->DoOverallProgress(progress, poExtract, ppProcess, Archiver->FProgressCancel);
      cancelAfterEvent.push_back(Archiver->FProgressCancel);
      if (Archiver->FProgressCancel) return;  // the driver stops at a cancelled event
    }
  }
};

class ExtractionRunTest : public UpdaterTest {
 protected:
  void SetUp() override {
    UpdaterTest::SetUp();
    PutMarker();
    package.Write("res/.keep", "");
    window = CreateWindows<TfmMainWithScriptedExtraction>();
    window->Show();
  }
  TfmMainWithScriptedExtraction* window = nullptr;
};

TEST_F(ExtractionRunTest, ProgressShowsTheFileAndTheTruncatedPercentageAndKeepsTheWindowAlive) {
  std::vector<int> positions;
  script.OnProcessMessages = [&] { positions.push_back(window->pbProgress->Position()); };
  window->btnExtract->Click();
  EXPECT_EQ(window->Label2->Caption(), u"Extracting: html\\index.htm");
  EXPECT_EQ(positions, (std::vector<int>{0, 10, 10, 42, 42, 100}));
  EXPECT_EQ(window->cancelAfterEvent, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(LastMessage().text, u"Обновление успешно. Работу программы можно завершить...");
}

TEST_F(ExtractionRunTest, ClosingDuringTheRunCancelsAtTheNextEventThenQuits) {
  script.OnProcessMessages = [&] {
    if (script.ProcessMessagesCalls() == 1) window->Close();  // the user closes the window
  };
  window->btnExtract->Click();
  EXPECT_EQ(window->cancelAfterEvent, (std::vector<bool>{true}));
  EXPECT_FALSE(window->Archiver->Active());
  EXPECT_TRUE(script.Messages().empty());  // no success claimed for a cancelled run
  EXPECT_FALSE(window->Visible());
  EXPECT_TRUE(app.Terminated());
}

TEST_F(ExtractionRunTest, ClosingWhenNothingRunsClosesAtOnce) {
  window->Button1->Click();
  EXPECT_TRUE(app.Terminated());
}

}  // namespace
