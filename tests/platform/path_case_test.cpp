// Every path operation reaches a file whose folder and name are spelled in another case, as on
// Windows, whether the path exists as spelled or only in another case.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

TEST(PathCase, EveryOperationFindsFolderAndNameInAnotherCase) {
  TempFolder dir;
  dir.Write("Reports/Annual.TXT", "x");
  const String exact = dir.Path() + u"\\Reports\\Annual.TXT";
  const String otherCase = dir.Path() + u"\\REPORTS\\annual.txt";
  const uint32_t stamp = ((2021 - 1980) << 25) | (7 << 21) | (4 << 16) | (9 << 11) | (15 << 5) | 10;

  for (const String& path : {exact, otherCase}) {
    SCOPED_TRACE(StringToUtf8(path));
    EXPECT_TRUE(FileExists(path));
    EXPECT_TRUE(PathExists(path));
    EXPECT_FALSE(DirectoryExists(path));
    ASSERT_TRUE(FileSetAttr(path, FileAttr::faReadOnly | FileAttr::faArchive));
    EXPECT_EQ(FileGetAttr(path) & FileAttr::faReadOnly, FileAttr::faReadOnly);
    ASSERT_TRUE(FileSetAttr(path, FileAttr::faArchive));
    EXPECT_EQ(FileGetAttr(path) & FileAttr::faReadOnly, 0);
    ASSERT_TRUE(FileSetDosDateTime(path, stamp));
    EXPECT_EQ(FileGetDosDateTime(path), stamp);
  }
  EXPECT_TRUE(DirectoryExists(dir.Path() + u"\\reports"));
  // Missing names stay missing, in any case, and fail without creating anything.
  for (const String& missing : {dir.Path() + u"\\REPORTS\\other.txt", dir.Path() + u"\\Other\\Annual.TXT"}) {
    SCOPED_TRACE(StringToUtf8(missing));
    EXPECT_FALSE(PathExists(missing));
    EXPECT_EQ(FileGetAttr(missing), -1);
    EXPECT_FALSE(FileSetAttr(missing, FileAttr::faArchive));
    EXPECT_FALSE(FileSetDosDateTime(missing, stamp));
    EXPECT_EQ(FileGetDosDateTime(missing), -1);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Native("Other")));
}

#ifndef _WIN32
TEST(PathCase, UnixModeReachesANameInAnotherCase) {
  TempFolder dir;
  dir.Write("Tools/Run.sh", "#!/bin/sh");
  ASSERT_TRUE(FileSetUnixMode(dir.Path() + u"\\tools\\RUN.SH", 0750));
  EXPECT_EQ(std::filesystem::status(dir.Native("Tools/Run.sh")).permissions(),
            static_cast<std::filesystem::perms>(0750));
  EXPECT_FALSE(FileSetUnixMode(dir.Path() + u"\\tools\\missing.sh", 0750));
}
#endif

}  // namespace
