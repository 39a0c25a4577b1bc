// The update command installing a real archive made by Info-ZIP zip into the content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "file_protection.h"
#include "support/tool_archives.h"
#include "support/zip_builder.h"
#include "updater_fixture.h"

namespace {

// Entries every install test puts in the archive. There is a root file with the marker's name, a
// nested page, a 200000-byte entry and an empty one. Paths are written with slashes.
const std::vector<std::pair<std::string, std::string>> kUpdateFiles = {
    {"abouttrv.htm", "<html>4.14</html>"},
    {"html/index.htm", "<html>index</html>"},
    {"video/lessons/lesson 1.txt", std::string(200000, 'v')},
    {"video/lessons/empty.txt", ""},
};

// Each test starts with the marker in place and an empty res folder, so the update command passes
// both early failures and reaches the archive.
class UpdateInstallTest : public UpdaterTest {
 protected:
  void SetUp() override {
    UpdaterTest::SetUp();
    PutMarker();
    std::filesystem::create_directories(package.Native("res"));
  }
  // Reads an installed file relative to the content folder, item 0's folder under the profile.
  std::string Installed(const std::string& relative) const {
    return profile.Read("Zorivento/source/html/" + relative);
  }
};

TEST_F(UpdateInstallTest, InstallsEveryFileWithProgressAndTheSuccessMessage) {
  // The archive is built by an external tool, and the test stops here if that fails.
  ASSERT_TRUE(test::MakeWithInfoZip(package.Native("res/gsm.zip"), kUpdateFiles));
  TfmMain* window = CreateWindows();
  window->Show();
  std::vector<String> statusLines;
  // The status caption is recorded each time messages are processed during extraction, so a
  // per-file caption can be found afterwards. Entry names appear there with backslashes.
  script.OnProcessMessages = [&] { statusLines.push_back(window->Label2->Caption()); };
  window->btnExtract->Click();

  for (const auto& [name, content] : kUpdateFiles) EXPECT_TRUE(Installed(name) == content) << name;
  EXPECT_NE(std::find(statusLines.begin(), statusLines.end(), u"Extracting: video\\lessons\\lesson 1.txt"),
            statusLines.end());
  // The progress bar ends at 100 once every entry is installed.
  EXPECT_EQ(window->pbProgress->Position(), 100);
  EXPECT_EQ(LastMessage().text, u"Обновление успешно. Работу программы можно завершить...");
  EXPECT_FALSE(window->btnExtract->Visible());
  EXPECT_TRUE(window->Button1->Enabled());
  EXPECT_EQ(window->Button1->Left(), 8);
  EXPECT_EQ(window->Button1->Width(), 329);
  EXPECT_FALSE(window->Archiver->Active());
}

// The update archive is protected with the program's password setting, by either scheme.
TEST_F(UpdateInstallTest, InstallsEncryptedArchivesWithoutAskingForThePassword) {
  // The password is the build default, which is also what the program uses when no protected
  // settings file exists.
  const std::string password = UPDATE_ARCHIVE_PASSWORD;
  struct Case {
    const char* name;
    std::string command;  // run in the folder that holds the files
  };
  // Each command is completed below with the quoted archive path and a dot, and it runs inside the
  // source folder, so entry names are relative to it.
  const Case cases[] = {
      {"PKZIP classic by Info-ZIP", "zip -r -q -P " + test::Quote(password) + " "},
      {"WinZip AES-256 by 7-Zip", "7zz a -tzip -bso0 -bsp0 -mem=AES256 -p" + test::Quote(password) + " "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the content folder and removing the last archive make each case start fresh. The
    // marker has to be put back because it lived in the removed folder.
    std::filesystem::remove_all(profile.Native("Zorivento/source/html"));
    PutMarker();
    std::filesystem::remove(package.Native("res/gsm.zip"));
    TempFolder source;
    for (const auto& [name, content] : kUpdateFiles) source.Write(name, content);
    ASSERT_TRUE(test::Run("cd " + test::Quote(source.Native()) + " && " + c.command +
                          test::Quote(package.Native("res/gsm.zip")) + " ."));
    TfmMain* window = CreateWindows();
    window->Show();
    window->btnExtract->Click();
    for (const auto& [name, content] : kUpdateFiles) EXPECT_TRUE(Installed(name) == content) << name;
    EXPECT_EQ(LastMessage().text, u"Обновление успешно. Работу программы можно завершить...");
    EXPECT_TRUE(script.ModalForms().empty());  // no password prompt
  }
}

// The settings file names a wrong password and is protected for the owner only, so it replaces the
// build default. Extraction then needs the prompt, whose queued answer carries the right password.
TEST_F(UpdateInstallTest, AWrongPasswordSettingBringsThePromptWhoseAnswerServesTheRest) {
  const std::string password = UPDATE_ARCHIVE_PASSWORD;
  TempFolder source;
  for (const auto& [name, content] : kUpdateFiles) source.Write(name, content);
  ASSERT_TRUE(test::Run("cd " + test::Quote(source.Native()) + " && zip -r -q -P " + test::Quote(password) + " " +
                        test::Quote(package.Native("res/gsm.zip")) + " ."));
  package.Write("update.settings", "[update]\nUpdateArchivePassword=NotTheRightOne\n");
  // Without owner-only protection the setting would be ignored, as the settings tests show, and
  // the wrong password would never be tried.
  ASSERT_TRUE(Protect(package.Native("update.settings"), kOwnerOnly));
  TfmMain* window = CreateWindows();
  window->Show();
  // Only one answer is queued, so a second prompt would find none.
  script.QueueAnswer(mrOk, Utf8ToString(password));
  window->btnExtract->Click();
  for (const auto& [name, content] : kUpdateFiles) EXPECT_TRUE(Installed(name) == content) << name;
  EXPECT_EQ(script.ModalForms().size(), 1u);  // asked once, the answer kept for the other entries
  EXPECT_EQ(LastMessage().text, u"Обновление успешно. Работу программы можно завершить...");
}

TEST_F(UpdateInstallTest, DamagedEntryAsksAndIgnoreInstallsTheRest) {
  test::ZipBuilder zip;
  zip.Add("first.txt", "one");
  // The stored CRC of the second entry has one bit flipped, so its check fails after its data is
  // read.
  zip.Add("broken.txt", "payload").crc ^= 1;
  zip.AddDeflated("html/last.htm", "<html>last</html>");
  package.Write("res/gsm.zip", zip.Build());
  TfmMain* window = CreateWindows();
  window->Show();
  // Ignore answers the failure dialog for the broken entry. The entries before and after it still
  // install, and the run ends with the success message.
  script.QueueAnswer(mrIgnore);
  window->btnExtract->Click();

  ASSERT_GE(script.Messages().size(), 2u);
  // The failure report is the message just before the final success message.
  const auto& failure = script.Messages()[script.Messages().size() - 2];
  EXPECT_NE(failure.text.find(u"Archiver: Invalid size or check sum of file or unsupported compression format - "
                              u"Native error: 00008. File processing error, possibly disk is full"),
            String::npos);
  EXPECT_EQ(Installed("first.txt"), "one");
  EXPECT_EQ(Installed("html/last.htm"), "<html>last</html>");
  // The entry that failed its check is not left in the content folder.
  EXPECT_FALSE(std::filesystem::exists(profile.Native("Zorivento/source/html/broken.txt")));
  EXPECT_EQ(LastMessage().text, u"Обновление успешно. Работу программы можно завершить...");
}

}  // namespace
