/*
 * Tests the in-memory INI store: unchanged write-back through UpdateFile over a table of inputs,
 * lookups that ignore case and trim values, reading ANSI text, and that write-back leaves no
 * temporary file, keeps the permissions on Unix and raises when it fails.
 */
#include "platform/ini_store.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>

#include "platform/exception.h"
#include "support/temp_folder.h"

namespace {

// name becomes the test's name through the lambda at the end of INSTANTIATE_TEST_SUITE_P.
struct WriteBackCase {
  const char* name;
  std::string before;
  std::string after;
};

class IniWriteBack : public ::testing::TestWithParam<WriteBackCase> {};

// Each case writes before, loads it and writes it back with no changes, and compares the bytes
// with after.
TEST_P(IniWriteBack, KeepsEncodingDropsCommentsAndTrims) {
  TempFolder folder;
  folder.Write("config.ini", GetParam().before);
  TMemIniFile(folder.Path("config.ini")).UpdateFile();
  EXPECT_EQ(folder.Read("config.ini"), GetParam().after);
}

// "Версия" in CP1251.
const std::string kVersionCp1251 = "\xC2\xE5\xF0\xF1\xE8\xFF";

// Expected output: CRLF line ends, a blank line after each section, comments and lines before the
// first section dropped, and keys and values trimmed. A line without = is kept but trimmed, and a
// file with no section comes out empty.
INSTANTIATE_TEST_SUITE_P(
    Table, IniWriteBack,
    ::testing::Values(
        WriteBackCase{"comments_blank_lines_and_preamble",
                      "preamble line\n; comment\n[Info]\n  mainLabel =  v4.15  \n\n;x=1\nDate=1.2.2020\n"
                      "just text  \n[Other]\nA=b=c\n",
                      "[Info]\r\nmainLabel=v4.15\r\nDate=1.2.2020\r\njust text\r\n\r\n[Other]\r\nA=b=c\r\n\r\n"},
        WriteBackCase{"ansi_text_stays_ansi", "[info]\r\nabout=" + kVersionCp1251 + "\r\n",
                      "[info]\r\nabout=" + kVersionCp1251 + "\r\n\r\n"},
        WriteBackCase{"utf8_keeps_its_mark", "\xEF\xBB\xBF[info]\nabout=\xD0\x92\n",
                      "\xEF\xBB\xBF[info]\r\nabout=\xD0\x92\r\n\r\n"},
        WriteBackCase{"utf16_keeps_its_mark", std::string("\xFF\xFE[\0i\0]\0\n\0", 10),
                      std::string("\xFF\xFE[\0i\0]\0\r\0\n\0\r\0\n\0", 16)},
        WriteBackCase{"no_sections_leaves_an_empty_file", "; only a comment\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniStore, NamesMatchWithoutRegardToCaseAndValuesAreTrimmed) {
  TempFolder folder;
  // The byte order mark makes it UTF-8; section and key match in any case, the spaces around the
  // value go while the inner one stays, and the same key in another section gives the default.
  folder.Write("a.ini", "\xEF\xBB\xBF[INFO]\nMAINLABEL = \xD1\x81 4.14 \n");
  TMemIniFile ini(folder.Path("a.ini"));
  EXPECT_EQ(ini.ReadString(u"info", u"mainLabel", u"?"), u"с 4.14");
  EXPECT_EQ(ini.ReadString(u"info", u"date", u"?"), u"?");
  EXPECT_EQ(ini.ReadString(u"other", u"mainLabel", u"?"), u"?");
}

TEST(IniStore, ReadsAnsiFilesInTheAnsiCodePage) {
  TempFolder folder;
  folder.Write("a.ini", "[info]\nabout=" + kVersionCp1251 + "\n");
  EXPECT_EQ(TMemIniFile(folder.Path("a.ini")).ReadString(u"info", u"about", u""), u"Версия");
}

TEST(IniStore, WriteBackLeavesNoTemporaryFileAndKeepsThePermissions) {
  TempFolder folder;
  folder.Write("config.ini", "[info]\n");
#ifndef _WIN32
  ::chmod(folder.Native("config.ini").c_str(), 0640);
#endif
  TMemIniFile(folder.Path("config.ini")).UpdateFile();
  int files = 0;
  // Only regular files are counted, so exactly one means the temporary file written along the way
  // is gone.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Native())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
#ifndef _WIN32  // Unix permission bits; Windows keeps no mode to compare
  struct stat st {};
  ::stat(folder.Native("config.ini").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
#endif
}

TEST(IniStore, AFailedWriteBackRaisesAndLeavesNoTemporaryFile) {
  TempFolder folder;
  folder.Write("config.ini/inside", "");  // a folder where the file should be: the rename fails
  EXPECT_THROW(TMemIniFile(folder.Path("config.ini")).UpdateFile(), Exception);
  // One entry means only the folder named config.ini remains, and it survives the failed rename
  // together with its contents.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Native())) ++entries;
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(std::filesystem::exists(folder.Native("config.ini/inside")));
}

}  // namespace
