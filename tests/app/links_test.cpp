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
  Argv onLinux;
  Argv onWindows;
};

class Links : public UpdaterTest, public ::testing::WithParamInterface<LinkCase> {
 protected:
  void SetUp() override {
    UpdaterTest::SetUp();
    previous_ = SetSpawner([this](const Argv& argv) { started.push_back(argv); });
    SetNativeWindowOf(StandInWindows);
    CreateWindows()->Show();
  }
  void TearDown() override {
    SetNativeWindowOf(nullptr);
    SetSpawner(previous_);
    UpdaterTest::TearDown();
  }
  // The scripted backend has no native windows: the main window stands in as window 1, the
  // About window as window 2.
  static void* StandInWindows(const TComponent& window) {
    return reinterpret_cast<void*>(&window == fmMain ? 1 : &window == fmAbout ? 2 : 0);
  }
  std::vector<Argv> started;

 private:
  TSpawner previous_;
};

TEST_P(Links, AskTheShellToOpenTheTarget) {
  GetParam().action();
  ASSERT_EQ(started.size(), 1u);
#ifdef _WIN32
  EXPECT_EQ(started[0], GetParam().onWindows);
#else
  EXPECT_EQ(started[0], GetParam().onLinux);
#endif
}

// On Linux, Notepad does not exist under the test's empty Wine prefix, so the text file itself is
// opened. On Windows the shell gets {file, parameters, owner window, show state}: Notepad with
// the main window as owner and the normal state, the About window's links with the About
// window as owner and the state "show", the channel page with no owner.
const std::string kNotepad = "c:\\windows\\notepad.exe";
INSTANTIATE_TEST_SUITE_P(
    Table, Links,
    ::testing::Values(LinkCase{"channel_button", [] { fmMain->BitBtn1->Click(); },
                               {"xdg-open", StringToUtf8(kChannelAddress)},
                               {StringToUtf8(kChannelAddress), "", "0", "1"}},
                      LinkCase{"instructions", [] { fmMain->N5->Click(); },
                               {"xdg-open", "res/Инструкция по установке.txt"},
                               {kNotepad, "res\\Инструкция по установке.txt", "1", "1"}},
                      LinkCase{"change_list", [] { fmMain->N2->Click(); }, {"xdg-open", "res/перечень_изменений.txt"},
                               {kNotepad, "res\\перечень_изменений.txt", "1", "1"}},
                      LinkCase{"website_link", [] { fmAbout->Label1->Click(); },
                               {"xdg-open", StringToUtf8(kWebsiteAddress)},
                               {StringToUtf8(kWebsiteAddress), "", "2", "5"}},
                      LinkCase{"product_picture", [] { fmAbout->Image1->Click(); },
                               {"xdg-open", StringToUtf8(kAboutAddress)},
                               {StringToUtf8(kAboutAddress), "", "2", "5"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdaterTest, NotepadRunsWhenItExists) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows's shell finds Notepad itself; the program only names it";
#endif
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
