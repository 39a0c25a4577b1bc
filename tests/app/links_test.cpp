// Menu commands, the channel button and the About window's links, through the shell layer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/web_addresses.h"
#include "platform/shell.h"
#include "updater_fixture.h"

namespace {

using Argv = std::vector<std::string>;

struct LinkCase {
  const char* name;
  std::function<void()> action;
  Argv expected;
};

class Links : public UpdaterTest, public ::testing::WithParamInterface<LinkCase> {
 protected:
  void SetUp() override {
    UpdaterTest::SetUp();
    previous_ = SetSpawner([this](const Argv& argv) { started.push_back(argv); });
    CreateWindows()->Show();
  }
  void TearDown() override {
    SetSpawner(previous_);
    UpdaterTest::TearDown();
  }
  std::vector<Argv> started;

 private:
  TSpawner previous_;
};

TEST_P(Links, AskTheShellToOpenTheTarget) {
  GetParam().action();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], GetParam().expected);
}

// Notepad does not exist under the test's empty Wine prefix, so the text file itself is opened.
INSTANTIATE_TEST_SUITE_P(
    Table, Links,
    ::testing::Values(
        LinkCase{"channel_button", [] { fmMain->BitBtn1->Click(); }, {"xdg-open", StringToUtf8(kChannelAddress)}},
        LinkCase{"instructions", [] { fmMain->N5->Click(); }, {"xdg-open", "res/Инструкция по установке.txt"}},
        LinkCase{"change_list", [] { fmMain->N2->Click(); }, {"xdg-open", "res/перечень_изменений.txt"}},
        LinkCase{"website_link", [] { fmAbout->Label1->Click(); }, {"xdg-open", StringToUtf8(kWebsiteAddress)}},
        LinkCase{"product_picture", [] { fmAbout->Image1->Click(); }, {"xdg-open", StringToUtf8(kAboutAddress)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdaterTest, NotepadRunsWhenItExists) {
  std::vector<Argv> started;
  TSpawner previous = SetSpawner([&](const Argv& argv) { started.push_back(argv); });
  winePrefix.Write("dosdevices/c:/windows/notepad.exe", "");
  CreateWindows()->N2->Click();
  SetSpawner(previous);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (Argv{winePrefix.Native("dosdevices/c:/windows/notepad.exe"), "res/перечень_изменений.txt"}));
}

struct MouseStep {
  const char* name;
  std::function<void(TLabel&)> act;
  TColor color;
  bool underlined;
};

TEST_F(UpdaterTest, TheLinkChangesColourAndUnderlineWithTheMouse) {
  TSpawner previous = SetSpawner([](const Argv&) {});
  CreateWindows();
  TLabel& link = *fmAbout->Label1;
  EXPECT_EQ(link.Font().Color(), clBlue);
  link.Font().SetStyle(fsItalic);  // other styles stay through the underline changes
  const MouseStep steps[] = {
      {"enter", [](TLabel& l) { l.MouseEnter(); }, clBlue, true},
      {"press", [](TLabel& l) { l.MouseDown(mbLeft, 1, 1); }, clRed, true},
      {"click", [](TLabel& l) { l.Click(); }, clRed, true},
      {"release", [](TLabel& l) { l.MouseUp(mbLeft, 1, 1); }, clPurple, true},
      {"leave", [](TLabel& l) { l.MouseLeave(); }, clPurple, false},
      {"click_again", [](TLabel& l) { l.Click(); }, clRed, false},
  };
  for (const MouseStep& step : steps) {
    step.act(link);
    EXPECT_EQ(link.Font().Color(), step.color) << step.name;
    EXPECT_EQ(link.Font().HasStyle(fsUnderline), step.underlined) << step.name;
    EXPECT_TRUE(link.Font().HasStyle(fsItalic)) << step.name;
  }
  SetSpawner(previous);
}

}  // namespace
