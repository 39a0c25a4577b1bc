/*
 * Drives the main window and the About window through the scripted backend. The tests cover
 * captions read from res/config.ini, reuse of the About window, the target folder chosen by the
 * radio item, and the layout and messages after the update command. Each test gets a fresh package
 * folder as its current directory from UpdaterTest. CreateWindows must run before fmMain or
 * fmAbout is touched. PutMarker places, under the profile folder, the marker file that decides
 * whether the update command goes on to the archive. After a click, the last message recorded by
 * the scripted backend is the main thing checked.
 */
#include <gtest/gtest.h>

#include "app/target_folder.h"
#include "updater_fixture.h"
#include "archiver/zip_archiver.h"

namespace {

// Whole expected texts, compared as they are with the messages the scripted backend recorded.
const String kNotFound = u"Программа \"Зоривенто-Медиа\" не найдена...";
const String kSucceeded = u"Обновление успешно. Работу программы можно завершить...";

// With no res\config.ini, the labels keep their designed captions, and showing the window does not
// create the file.
TEST_F(UpdaterTest, WithoutAConfigurationFileTheDesignedCaptionsStay) {
  CreateWindows()->Show();
  EXPECT_EQ(fmMain->lblInfo->Caption(), u"(с версии 4.13 до версии 4.14)");
  EXPECT_EQ(fmAbout->lblCompany->Caption(), u"Зоривенто-Медиа v.4.14");
  EXPECT_EQ(fmAbout->lblDate->Caption(), u"Релиз от 25.03.2020");
  EXPECT_FALSE(PathExists(package.Path("res\\config.ini")));
}

TEST_F(UpdaterTest, CaptionsComeFromTheConfigurationFileNextToTheProgram) {
  // CP1251, as Notepad of a Russian Windows saves it: "с версии 4.14 до версии 4.15", ...
  package.Write("res/config.ini",
                "[Info]\r\nmainLabel=(\xF1 4.14 \xE4\xEE 4.15)\r\nabout=Zorivento v.4.15\r\ndate=01.02.2021\r\n");
  // The captions are read when the window is shown. The section here is written [Info], and the
  // lines end in CRLF.
  CreateWindows()->Show();
  EXPECT_EQ(fmMain->lblInfo->Caption(), u"(с 4.14 до 4.15)");
  EXPECT_EQ(fmAbout->lblCompany->Caption(), u"Zorivento v.4.15");
  EXPECT_EQ(fmAbout->lblDate->Caption(), u"01.02.2021");
}

// The section is written [info] in lower case and is still found. Only date is missing, and its
// label becomes empty rather than keeping the designed release text.
TEST_F(UpdaterTest, AMissingDateKeyEmptiesTheDateLabel) {
  package.Write("res/config.ini", "[info]\nmainLabel=x\nabout=y\n");
  CreateWindows()->Show();
  EXPECT_EQ(fmAbout->lblDate->Caption(), u"");
}

// Show rewrites the file. Comment and blank lines are dropped, spaces around names and values are
// trimmed, and the case of names is kept. Lines end in CRLF, and each section is followed by an
// empty line. The value is still read from the trimmed key, as the caption check shows.
TEST_F(UpdaterTest, ShowingTheWindowWritesTheConfigurationBackWithoutComments) {
  package.Write("res/config.ini", "; release data\n[INFO]\n MainLabel = x \n\n; end\nABOUT=y\n[more]\nk=v\n");
  CreateWindows()->Show();
  EXPECT_EQ(package.Read("res/config.ini"), "[INFO]\r\nMainLabel=x\r\nABOUT=y\r\n\r\n[more]\r\nk=v\r\n\r\n");
  EXPECT_EQ(fmMain->lblInfo->Caption(), u"x");
}

TEST_F(UpdaterTest, TheAboutWindowIsCreatedOnceAndShownAgain) {
  CreateWindows()->Show();
  TfmAbout* about = fmAbout;
  // The component count is taken after start-up, so the last check proves that a second About
  // command created no new form.
  int components = app.ComponentCount();
  fmMain->N3->Click();
  EXPECT_TRUE(about->Visible());
  // The About window's Button1 only hides it, and the program is not terminated.
  about->Button1->Click();
  EXPECT_FALSE(about->Visible());
  fmMain->N3->Click();
  EXPECT_TRUE(about->Visible());
  EXPECT_EQ(fmAbout, about);
  EXPECT_EQ(app.ComponentCount(), components);
  EXPECT_FALSE(app.Terminated());
}

struct TargetCase {
  const char* name;
  // nullopt runs the case with no profile value for ALLUSERSPROFILE; item is the radio index given
  // to TargetFolder.
  std::optional<std::string> allUsersProfile;
  int item;
  String expected;
};

class TargetFolders : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetFolders, FollowTheRadioItem) {
  ScopedEnv allUsers("ALLUSERSPROFILE", GetParam().allUsersProfile);
  ScopedEnv windows("WINDIR", "C:\\WINDOWS");
  EXPECT_EQ(TargetFolder(GetParam().item), GetParam().expected);
}

// Item 1 gives this fixed path with or without ALLUSERSPROFILE. Item 0 appends the subfolder to
// that variable, so with the variable unset the result starts with a backslash.
const String kXpFolder = u"C:\\Documents and Settings\\All Users\\Application Data\\Zorivento\\source\\html\\";

INSTANTIATE_TEST_SUITE_P(
    Table, TargetFolders,
    ::testing::Values(TargetCase{"profile_item0", "C:\\ProgramData", 0, u"C:\\ProgramData\\Zorivento\\source\\html\\"},
                      TargetCase{"no_profile_item0", std::nullopt, 0, u"\\Zorivento\\source\\html\\"},
                      TargetCase{"profile_item1", "C:\\ProgramData", 1, kXpFolder},
                      TargetCase{"no_profile_item1", std::nullopt, 1, kXpFolder}),
    [](const auto& info) { return std::string(info.param.name); });

// With no marker, the command reports kNotFound and hides itself. Button1 takes the whole row at
// left 8, width 329, the radio group stays enabled, and no res folder is created.
TEST_F(UpdaterTest, WithoutTheMarkerFileTheProgramIsNotFoundAndExitTakesTheRow) {
  CreateWindows()->Show();
  fmMain->btnExtract->Click();
  EXPECT_EQ(LastMessage().text, kNotFound);
  EXPECT_FALSE(fmMain->btnExtract->Visible());
  EXPECT_TRUE(fmMain->Button1->Enabled());
  EXPECT_EQ(fmMain->Button1->Left(), 8);
  EXPECT_EQ(fmMain->Button1->Width(), 329);
  EXPECT_TRUE(fmMain->RadioGroup1->Enabled());
  EXPECT_FALSE(PathExists(package.Path("res")));
}

TEST_F(UpdaterTest, TheWindowsXpItemLooksBelowTheWindowsDrive) {
#ifdef _WIN32
  GTEST_SKIP() << "drive C: is the system's own on Windows; the marker is put through a Wine prefix of the test's own";
#endif
  // WINDIR sets the drive for item 1's fixed path, and the marker is written under the Wine
  // prefix's drive c so that this path reaches it.
  ScopedEnv windows("WINDIR", "C:\\WINDOWS");
  winePrefix.Write("dosdevices/c:/Documents and Settings/All Users/Application Data/Zorivento/source/html/abouttrv.htm",
                   "");
  CreateWindows()->Show();
  fmMain->RadioGroup1->SetItemIndex(1);
  fmMain->btnExtract->Click();
  // The marker was found: the run went on to the archive, whose folder is missing here.
  EXPECT_TRUE(StartsWith(LastMessage().text, u"Exception: ")) << StringToUtf8(LastMessage().text);
}

// The expected message comes from opening a TZipArchiver just as the main window's is set up, so
// the test follows whatever text the component gives when the res folder is missing.
TEST_F(UpdaterTest, WithoutTheResFolderTheComponentsErrorIsReportedAndEverythingStaysDisabled) {
  PutMarker();
  String expected;
  {
    TZipArchiver probe(nullptr);
    probe.SetName(u"Archiver");
    probe.SetFileName(u"res\\gsm.zip");
    try {
      probe.OpenArchive();
    } catch (const Exception& e) {
      expected = u"Exception: " + e.Message();
    }
  }
  // If opening had not thrown, expected would be empty and the comparison below would prove
  // nothing.
  ASSERT_FALSE(expected.empty());
  CreateWindows()->Show();
  fmMain->btnExtract->Click();
  EXPECT_EQ(LastMessage().text, expected);
  // After this failure, the extract button stays visible but disabled, Button1 is disabled at left
  // 231, and the radio group is disabled too.
  EXPECT_FALSE(fmMain->btnExtract->Enabled());
  EXPECT_TRUE(fmMain->btnExtract->Visible());
  EXPECT_FALSE(fmMain->Button1->Enabled());
  EXPECT_EQ(fmMain->Button1->Left(), 231);
  EXPECT_FALSE(fmMain->RadioGroup1->Enabled());
}

// With the marker and a res folder but no gsm.zip, an empty archive is made. Its 22 bytes are an
// empty ZIP file, only the end of central directory record.
TEST_F(UpdaterTest, AMissingArchiveIsCreatedEmptyAndTheUpdateSucceeds) {
  PutMarker();
  package.Write("res/config.ini", "[info]\n");
  CreateWindows()->Show();
  fmMain->btnExtract->Click();
  EXPECT_EQ(LastMessage().text, kSucceeded);
  // A single message: the success text, with no prompt or error before it.
  EXPECT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(package.Read("res/gsm.zip").size(), 22u);
  EXPECT_FALSE(fmMain->Archiver->Active());
  EXPECT_EQ(fmMain->Archiver->Password(), UPDATE_ARCHIVE_PASSWORD);
  // BaseDir is item 0's folder under ALLUSERSPROFILE, which the fixture points at the profile
  // folder.
  EXPECT_EQ(fmMain->Archiver->BaseDir(), Utf8ToString(profile.Native()) + u"\\Zorivento\\source\\html\\");
  EXPECT_FALSE(fmMain->btnExtract->Visible());
  EXPECT_EQ(fmMain->Button1->Left(), 8);
  EXPECT_EQ(fmMain->Button1->Width(), 329);
  EXPECT_TRUE(fmMain->Button1->Enabled());
  EXPECT_FALSE(fmMain->RadioGroup1->Enabled());
}

// Checks the stored property values the main window's Archiver is created with, and that both
// progress handlers are assigned.
TEST_F(UpdaterTest, TheArchiverCarriesTheStoredValues) {
  TZipArchiver& zip = *CreateWindows()->Archiver;
  EXPECT_EQ(zip.Owner(), fmMain);
  EXPECT_EQ(zip.Zip64Mode(), zmDisabled);
  EXPECT_EQ(zip.CompressionMode(), 1);
  EXPECT_EQ(zip.SpanningOptions().CustomVolumeSize(), 65536);
  EXPECT_TRUE(zip.Options().FlushBuffers);
  EXPECT_TRUE(zip.Options().OEMFileNames);
  EXPECT_EQ(zip.Options().OverwriteMode, omAlways);
  EXPECT_TRUE(zip.OnFileProgress && zip.OnOverallProgress);
}

}  // namespace
