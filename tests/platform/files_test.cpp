/*
 * Exercises the platform file layer: on Linux, drive letters mapped through a Wine prefix, names
 * matched without regard to case, emulated attributes and Unix modes; on both systems, DOS
 * timestamps, deletion, free space, and the error and size behaviour of file and memory streams.
 */
#include "platform/files.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/dos_time.h"
#include "platform/exception.h"
#include "platform/stream.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace {

#ifndef _WIN32
// The Linux mapping of drives and names; on Windows the system resolves them.
TEST(Files, DriveLettersResolveThroughTheWinePrefix) {
  TempFolder prefix;
  std::filesystem::create_directories(prefix.Native("drive_c/Windows"));
  std::filesystem::create_directories(prefix.Native("dosdevices"));
  // The dosdevices link "c:" is what makes drive C: resolve; with no "d:" link, D: paths find
  // nothing.
  std::filesystem::create_directory_symlink("../drive_c", prefix.Native("dosdevices/c:"));
  prefix.Write("drive_c/Windows/notepad.exe", "MZ");
  ScopedEnv env("WINEPREFIX", prefix.Native());

  // The result keeps the link path rather than the folder it points to.
  EXPECT_EQ(NativePath(u"C:\\Windows\\notepad.exe"), prefix.Native("dosdevices/c:/Windows/notepad.exe"));
  EXPECT_TRUE(FileExists(u"C:\\Windows\\notepad.exe"));
  EXPECT_TRUE(FileExists(u"c:\\WINDOWS\\NOTEPAD.EXE"));  // Windows names ignore case
  EXPECT_TRUE(DirectoryExists(u"C:\\"));
  EXPECT_FALSE(FileExists(u"D:\\anything"));
}

TEST(Files, PathsWithoutDriveStayRootedOrRelative) {
  // A leading backslash maps to the Unix root and a path without one stays relative; only the
  // separators change.
  EXPECT_EQ(NativePath(u"\\definitely-missing\\x.txt"), "/definitely-missing/x.txt");
  EXPECT_EQ(NativePath(u"res\\gsm.zip").substr(0, 4), "res/");
}
#endif

TEST(Files, CaseInsensitiveLookupFindsExistingComponents) {
  TempFolder dir;
  dir.Write("data.z01", "x");
  dir.Write("Docs/a.txt", "a");
  EXPECT_TRUE(FileExists(dir.Path() + u"\\data.Z01"));
#ifndef _WIN32
  EXPECT_EQ(NativePath(dir.Path() + u"\\DOCS\\b.txt"), dir.Native("Docs/b.txt"));  // new files join the existing folder
#endif
  // "docs" matches the existing "Docs", so the new "sub" is made inside it rather than beside it.
  ASSERT_TRUE(ForceDirectories(dir.Path() + u"\\docs\\sub"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.Native("Docs/sub")));
#ifndef _WIN32
  EXPECT_FALSE(std::filesystem::exists(dir.Native("docs")));  // Windows itself finds "Docs" by that name
#endif
}

TEST(Files, CyrillicNamesMatchWithoutRegardToCase) {
  TempFolder dir;
  dir.Write("Инструкция.txt", "x");
  EXPECT_TRUE(FileExists(dir.Path() + u"\\ИНСТРУКЦИЯ.TXT"));
}

TEST(Files, CreatedFilesAreSeenByTheLookupAtOnce) {
  TempFolder dir;
  dir.Write("probe", "");
  EXPECT_FALSE(FileExists(dir.Path() + u"\\NEW.txt"));  // the folder's listing is now cached
  { TFileStream created(dir.Path() + u"\\New.txt", FileMode::fmCreate); }
  EXPECT_TRUE(FileExists(dir.Path() + u"\\NEW.txt"));
  // A file written outside the platform layer is found too, in another case.
  dir.Write("Other.txt", "made by someone else");
  EXPECT_TRUE(FileExists(dir.Path() + u"\\OTHER.TXT"));
}

#ifndef _WIN32
TEST(Files, AttributesAreEmulatedFromTypeAndPermissions) {
  TempFolder dir;
  dir.Write("f.txt", "x");
  String file = dir.Path() + u"\\f.txt";
  EXPECT_EQ(FileGetAttr(dir.Path()), FileAttr::faDirectory);
  EXPECT_EQ(FileGetAttr(file), FileAttr::faArchive);
  // Read-only clears every write bit of the Unix mode, and setting faArchive alone gives them
  // back.
  ASSERT_TRUE(FileSetAttr(file, FileAttr::faReadOnly | FileAttr::faArchive));
  EXPECT_EQ(FileGetAttr(file), FileAttr::faReadOnly | FileAttr::faArchive);
  struct stat st {};
  ASSERT_EQ(stat(dir.Native("f.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0222, 0u);
  ASSERT_TRUE(FileSetAttr(file, FileAttr::faArchive));
  EXPECT_EQ(FileGetAttr(file), FileAttr::faArchive);
  EXPECT_EQ(FileGetAttr(dir.Path() + u"\\missing"), -1);
}

TEST(Files, UnixModesDropSetIdBits) {
  TempFolder dir;
  dir.Write("run.sh", "#!/bin/sh");
  // 0104755 holds file-type bits and the set-user-id bit 04000; of the low twelve bits only 0755
  // survives.
  ASSERT_TRUE(FileSetUnixMode(dir.Path() + u"\\run.sh", 0104755));
  struct stat st {};
  ASSERT_EQ(stat(dir.Native("run.sh").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
}
#endif

TEST(Files, DosDateTimeRoundTripsThroughTheFileSystem) {
  TempFolder dir;
  dir.Write("t.txt", "x");
  String file = dir.Path() + u"\\t.txt";
  // 2020-03-25 14:36:58 (seconds are stored in two-second steps)
  uint32_t stamp = ((2020 - 1980) << 25) | (3 << 21) | (25 << 16) | (14 << 11) | (36 << 5) | (58 / 2);
  ASSERT_TRUE(FileSetDosDateTime(file, stamp));
  EXPECT_EQ(FileGetDosDateTime(file), stamp);
  EXPECT_FALSE(FileSetDosDateTime(file, 0));  // month 0 names no date
}

TEST(Files, DosTimesBefore1980ClampToTheEarliestDate) {
  // The date half of the stamp is day 1 in bits 0-4, month 1 in bits 5-8 and year 0 above, so Unix
  // time 0 in 1970 becomes 1 January 1980.
  EXPECT_EQ(UnixTimeToDosDateTime(0) >> 16, (1u << 5) | 1u);
}

TEST(Files, DeleteAndCurrentFolder) {
  TempFolder dir;
  dir.Write("gone.txt", "x");
  EXPECT_TRUE(DeleteFile(dir.Path() + u"\\gone.txt"));
  EXPECT_FALSE(FileExists(dir.Path() + u"\\gone.txt"));
  EXPECT_FALSE(GetCurrentDir().empty());
  // Free space is reported even for a path whose folder does not exist yet.
  EXPECT_GT(DiskFree(dir.Path() + u"\\not-yet-there\\x"), 0);
}

TEST(FileStream, OpenAndCreateErrorsNameTheFile) {
  TempFolder dir;
  String missing = dir.Path() + u"\\missing.zip";
  try {
    TFileStream s(missing, FileMode::fmOpenRead);
    FAIL() << "opened a missing file";
  } catch (const EFOpenError& e) {
    // The message includes the full path that failed to open.
    EXPECT_NE(e.Message().find(missing), String::npos);
  }
  String inMissingFolder = dir.Path() + u"\\no-folder\\new.zip";
  EXPECT_THROW(TFileStream(inMissingFolder, FileMode::fmCreate), EFCreateError);
  // A failed create leaves the missing folder uncreated.
  EXPECT_FALSE(std::filesystem::exists(dir.Native("no-folder")));
}

TEST(FileStream, ExactReadRaisesAtTheEnd) {
  TempFolder dir;
  dir.Write("three", "abc");
  TFileStream s(dir.Path() + u"\\three", FileMode::fmOpenRead);
  char buffer[4];
  // Read returns the short count of 3 for a request of 4, while ReadBuffer from position 1 needs 3
  // bytes, finds 2 and raises.
  EXPECT_EQ(s.Read(buffer, 4), 3);
  s.SetPosition(1);
  EXPECT_THROW(s.ReadBuffer(buffer, 3), EReadError);
}

TEST(MemoryStream, GrowsOnWriteAndTruncates) {
  TMemoryStream m;
  m.WriteBuffer("hello", 5);
  // Writing at position 10 of a 5-byte stream grows it to 11; truncating to 2 then pulls the
  // position back from 11 to 2.
  m.SetPosition(10);
  m.WriteBuffer("!", 1);
  EXPECT_EQ(m.Size(), 11);
  m.SetSize(2);
  EXPECT_EQ(m.Position(), 2);
  char buffer[2];
  m.SetPosition(0);
  m.ReadBuffer(buffer, 2);
  EXPECT_EQ(std::string(buffer, 2), "he");
}

}  // namespace
