// The platform layer over the Windows API: attributes, share modes, the system's code pages and
// folders as the system reports them.
#ifdef _WIN32
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "platform/win/windows_api.h"
#include "support/temp_folder.h"

namespace {

TEST(WindowsFiles, AttributesGoToTheSystemAsTheyAre) {
  TempFolder dir;
  dir.Write("f.txt", "x");
  const String file = dir.Path() + u"\\f.txt";
  // Masked, since a folder may carry other attribute bits besides faDirectory.
  EXPECT_EQ(FileGetAttr(dir.Path()) & FileAttr::faDirectory, FileAttr::faDirectory);
  for (uint32_t attr : {FileAttr::faReadOnly | FileAttr::faArchive, FileAttr::faHidden, FileAttr::faSysFile | FileAttr::faHidden,
                        FileAttr::faArchive}) {
    ASSERT_TRUE(FileSetAttr(file, attr)) << attr;
    // Wine keeps no archive bit of its own and reports every file as archived.
    EXPECT_EQ(FileGetAttr(file) & ~FileAttr::faArchive, attr & ~FileAttr::faArchive);
    // Beyond the archive bit, FileGetAttr passes on the system's own value unchanged.
    EXPECT_EQ(FileGetAttr(file), static_cast<int64_t>(GetFileAttributesW(reinterpret_cast<const wchar_t*>(file.c_str()))));
  }
  // A missing file gives -1, not the all-ones DWORD that GetFileAttributesW returns on failure.
  EXPECT_EQ(FileGetAttr(dir.Path() + u"\\missing"), -1);
}

TEST(WindowsFiles, ReadOnlyFilesRefuseWriting) {
  TempFolder dir;
  dir.Write("ro.txt", "x");
  const String file = dir.Path() + u"\\ro.txt";
  ASSERT_TRUE(FileSetAttr(file, FileAttr::faReadOnly));
  // Wine keeps the attribute as Unix permissions, which do not stop root.
  HANDLE probe = CreateFileW(reinterpret_cast<const wchar_t*>(file.c_str()), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // Write access was granted anyway: the attribute is cleared again and the test skipped, since
  // the refusal cannot be checked.
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    FileSetAttr(file, FileAttr::faArchive);
    GTEST_SKIP() << "the system lets this user write read-only files";
  }
  // A read-write open of a read-only file raises EFOpenError, while a read-only open still
  // succeeds.
  EXPECT_THROW(TFileStream(file, FileMode::fmOpenReadWrite), EFOpenError);
  EXPECT_NO_THROW(TFileStream(file, FileMode::fmOpenRead));
  // Clears the read-only attribute again before the folder is removed.
  FileSetAttr(file, FileAttr::faArchive);
}

// One pair of open modes and whether the second open is expected to succeed while the first is
// held.
struct ShareCase {
  uint16_t first;   // mode of the open file
  uint16_t second;  // mode of a second open of the same file
  bool allowed;
};

TEST(WindowsFiles, ShareModesFollowTheModeWord) {
  using namespace FileMode;
  // A second open must both allow what the first is doing and be allowed by the first's share
  // mode: in the second row the first writes and the second denies writing, so it is refused.
  const ShareCase cases[] = {
      {fmOpenReadWrite | fmShareDenyWrite, fmOpenRead | fmShareDenyNone, true},  // the archive read twice
      {fmOpenReadWrite | fmShareDenyWrite, fmOpenRead | fmShareDenyWrite, false},  // the first writes
      {fmOpenRead | fmShareDenyWrite, fmOpenRead | fmShareDenyNone, true},
      {fmOpenRead | fmShareDenyWrite, fmOpenReadWrite | fmShareDenyNone, false},
      {fmOpenRead | fmShareDenyNone, fmOpenReadWrite | fmShareDenyNone, true},
      {fmOpenRead | fmShareDenyRead, fmOpenRead | fmShareDenyNone, false},
      {fmOpenRead | fmShareExclusive, fmOpenRead | fmShareDenyNone, false},
      {fmOpenRead | fmShareCompat, fmOpenRead | fmShareDenyNone, false},
      {fmOpenRead | fmShareDenyNone, fmOpenRead | fmShareExclusive, false},
      {fmCreate, fmOpenRead | fmShareDenyNone, false},
  };
  TempFolder dir;
  const String file = dir.Path() + u"\\shared.zip";
  dir.Write("shared.zip", "PK");
  for (const ShareCase& c : cases) {
    // The first stream stays open for the whole iteration; the second closes at the end of the try
    // block or never opens.
    TFileStream first(file, c.first);
    bool opened = true;
    try {
      TFileStream second(file, c.second);
    } catch (const EFOpenError&) {
      opened = false;
    }
    EXPECT_EQ(opened, c.allowed) << std::hex << c.first << " then " << c.second;
  }
}

TEST(WindowsFiles, FlushAndSizeOfAnOpenFile) {
  TempFolder dir;
  TFileStream s(dir.Path() + u"\\grow.bin", FileMode::fmCreate);
  s.WriteBuffer("0123456789", 10);
  EXPECT_TRUE(s.Flush());
  // Shrinking from 10 to 4 bytes pulls the position back from 10 to 4.
  s.SetSize(4);
  EXPECT_EQ(s.Size(), 4);
  EXPECT_EQ(s.Position(), 4);
  s.SetSize(1LL << 32);  // past 4 GiB: the sizes are 64-bit through the whole call chain
  EXPECT_EQ(s.Size(), 1LL << 32);
  EXPECT_EQ(s.Seek(0, TSeekOrigin::soEnd), 1LL << 32);
  s.SetSize(0);
}

TEST(WindowsFiles, CreatingOverAnExistingFileEmptiesIt) {
  TempFolder dir;
  dir.Write("old.txt", "old content");
  { TFileStream created(dir.Path() + u"\\old.txt", FileMode::fmCreate); }
  EXPECT_EQ(dir.Read("old.txt"), "");
}

TEST(WindowsCodePages, TheSystemPagesAreTheRussianOnes) {
  // The suites run with a Russian locale, which Wine turns into these system code pages.
  EXPECT_EQ(OemCodePage(), static_cast<int>(GetOEMCP()));
  EXPECT_EQ(AnsiCodePage(), static_cast<int>(GetACP()));
  EXPECT_EQ(OemCodePage(), 866);
  EXPECT_EQ(AnsiCodePage(), 1251);
  EXPECT_EQ(AnsiToString("\xCF\xF0\xE8\xE2\xE5\xF2"), u"Привет");
  EXPECT_EQ(StringToAnsi(u"Привет"), "\xCF\xF0\xE8\xE2\xE5\xF2");
  // OemToAnsi turns the 866 bytes of the code page suite into its 1251 bytes.
  EXPECT_EQ(OemToAnsi("\x8F\xE0\xA8\xA2\xA5\xE2"), "\xCF\xF0\xE8\xE2\xE5\xF2");
}

TEST(WindowsEnvironment, FoldersAndVariablesAsTheSystemReportsThem) {
  SetEnvironmentVariableW(L"ZIP_TEST_VARIABLE", L"значение");
  EXPECT_EQ(GetEnvironmentVariable(u"ZIP_TEST_VARIABLE"), u"значение");
  // Passing nullptr deletes the variable, and a missing variable reads back as an empty string.
  SetEnvironmentVariableW(L"ZIP_TEST_VARIABLE", nullptr);
  EXPECT_EQ(GetEnvironmentVariable(u"ZIP_TEST_VARIABLE"), u"");
  // A 3000-character value must come back whole.
  String long_value(3000, u'x');
  SetEnvironmentVariableW(L"ZIP_TEST_VARIABLE", reinterpret_cast<const wchar_t*>(long_value.c_str()));
  EXPECT_EQ(GetEnvironmentVariable(u"ZIP_TEST_VARIABLE"), long_value);
  SetEnvironmentVariableW(L"ZIP_TEST_VARIABLE", nullptr);
  // substr(1) skips the drive letter, so any drive passes, but the rest must read ":\windows" in
  // lower case.
  EXPECT_EQ(GetWindowsDirectory().substr(1), u":\\windows");
  EXPECT_TRUE(DirectoryExists(ProgramFolder()));
  EXPECT_FALSE(IsDriveRemovable(u"C:"));
}

}  // namespace
#endif
