/*
 * Opens archives written by outside tools and checks what the directory manager reads from them:
 * UTF-8 flagged names, the archive comment, ZIP64 sizes, folder entries, case-insensitive lookup
 * and a self-extractor stub in front of the zip data. Each test builds its archive in a fresh
 * temporary folder and stops through ASSERT when the tool cannot produce it.
 */
#include <gtest/gtest.h>

#include "archiver/zip_archiver.h"
#include "directory/zip_dir_manager.h"
#include "support/temp_folder.h"
#include "support/tool_archives.h"

namespace {

// Opens the archive in its constructor, so the loaded directory can be read right after
// construction.
struct Opened {
  TZipArchiver zip{nullptr};
  explicit Opened(const String& path) {
    zip.SetFileName(path);
    zip.OpenArchive();
  }
  TZipDirArray& dir() { return zip.DMHandle->CDir; }
};

TEST(ToolArchivesLoading, PythonZipfileWithUtf8NamesAndComment) {
  TempFolder tmp;
  ASSERT_TRUE(test::MakeWithPython(tmp.Native("py.zip"), {"--deflate", "--comment", "release 4.14", "docs/",
                                                          "docs/Инструкция.txt=#40", "a b.txt=@3000"}));
  Opened o(tmp.Path("py.zip"));
  ASSERT_EQ(o.dir().Count(), 3);
  EXPECT_EQ(o.dir().GetItemPtr(1)->Name, u"docs/Инструкция.txt");
  EXPECT_TRUE(o.dir().GetItemPtr(1)->CentralDir.genPurposeFlag & 0x0800);
  EXPECT_EQ(o.dir().GetItemPtr(2)->CentralDir.unCompSize, 3000u);
  EXPECT_EQ(o.zip.Comment(), "release 4.14");
  // Three entries but a file count of two, because the folder entry docs/ is not counted.
  EXPECT_EQ(o.zip.FileCount(), 2);
  // A single-file archive is its own last volume.
  EXPECT_EQ(o.zip.VolumeNumberInfo().VolumeKind(), vnkLast);
}

// zipfile puts the ZIP64 block in the local header only; the central header keeps real sizes.
TEST(ToolArchivesLoading, PythonZipfileForcedZip64) {
  TempFolder tmp;
  ASSERT_TRUE(test::MakeWithPython(tmp.Native("z64.zip"), {"--zip64", "big.bin=@5000", "small.txt=#2"}));
  Opened o(tmp.Path("z64.zip"));
  ASSERT_EQ(o.dir().Count(), 2);
  const TDirItem& big = *o.dir().GetItemPtr(0);
  // The size read for the first entry is 5000, the value the central header holds.
  EXPECT_EQ(big.CentralDir.unCompSize, 5000u);
  EXPECT_EQ(o.dir().GetItemPtr(1)->Name, u"small.txt");
}

TEST(ToolArchivesLoading, InfoZipTreeWithFolders) {
  TempFolder tmp;
  ASSERT_TRUE(test::MakeWithInfoZip(tmp.Native("iz.zip"), {{"top.txt", "top"}, {"sub/inner.txt", std::string(10000, 'i')},
                                                           {"sub/empty/", ""}}));
  Opened o(tmp.Path("iz.zip"));
  int itemNo = -1;
  // The upper-case query still finds sub/inner.txt, so lookup ignores case.
  EXPECT_TRUE(o.dir().FileExists(u"SUB/INNER.TXT", itemNo));
  EXPECT_EQ(o.dir().GetItemPtr(itemNo)->CentralDir.unCompSize, 10000u);
  EXPECT_TRUE(o.dir().FileExists(u"sub/empty/", itemNo));
  EXPECT_EQ(o.zip.FileCount(), 2);
  // A plain archive has no stub.
  EXPECT_EQ(o.zip.DMHandle->StubSize, 0);
}

TEST(ToolArchivesLoading, InfoZipSelfExtractorWithAdjustedOffsets) {
  TempFolder tmp;
  ASSERT_TRUE(test::MakeWithInfoZip(tmp.Native("plain.zip"), {{"a.txt", "alpha"}, {"b.txt", "beta"}}));
  // MZ plus 4094 filler bytes makes a stub of exactly 4096 bytes.
  tmp.Write("sfx.exe", "MZ" + std::string(4094, '\x90') + test::ReadFile(tmp.Native("plain.zip")));
  ASSERT_TRUE(test::Run("zip -A -q " + test::Quote(tmp.Native("sfx.exe"))));  // offsets now count from the file start
  tmp.Write("raw.exe", "MZ" + std::string(4094, '\x90') + test::ReadFile(tmp.Native("plain.zip")));
  // One copy has offsets adjusted to count from the file start, the other still counts from the
  // start of the zip data; loading must report the same 4096-byte stub and first header offset for
  // both.
  for (const char* name : {"sfx.exe", "raw.exe"}) {
    Opened o(tmp.Path(name));
    EXPECT_EQ(o.zip.DMHandle->StubSize, 4096) << name;
    EXPECT_EQ(o.dir().GetItemPtr(0)->CentralDir.relOffsetLH, 4096u) << name;
  }
}

}  // namespace
