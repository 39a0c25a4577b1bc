/*
 * Exercises how entries of an opened archive are searched and tagged: FindFirst and FindNext with
 * an explicit mask, attribute filter and exclusion, the property form that reads FileMasks,
 * ExclusionMasks and Options, the search record they fill, TagFiles, SelectForExtraction and
 * FileCount, and the errors raised without an open archive or for an overlong mask. Archives are
 * built in memory by ZipBuilder and opened through Opened, which keeps the stream and the archiver
 * together. Results are compared as stored entry names in central-directory order, so the tests
 * check both which entries match and the order in which they are visited.
 */
#include "extract/selection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "archiver/zip_archiver.h"
#include "archiver/zip_exception.h"
#include "directory/zip_dir_manager.h"
#include "support/tool_archives.h"
#include "support/zip_builder.h"
#include "support/temp_folder.h"

namespace {

using test::ZipBuilder;
using Names = std::vector<String>;

// Set as the external attribute of folder entries; a search filter of 0x10 in the tables below
// admits them.
constexpr uint32_t kFolder = 0x10;
// Set on secret.dat only; the filters 0x10 and 0 both leave that entry out.
constexpr uint32_t kHiddenFile = 0x22;

// a.txt, docs/, docs/b.txt, docs/sub/, docs/sub/c.txt, in that order.
void AddTree(ZipBuilder& zip) {
  // The order of the Add calls is the central-directory order that every expected name list below
  // relies on.
  zip.Add("a.txt", "alpha");
  zip.Add("docs/", "").externalAttr = kFolder;
  zip.Add("docs/b.txt", "bravo");
  zip.Add("docs/sub/", "").externalAttr = kFolder;
  zip.Add("docs/sub/c.txt", "charlie");
}

// The tree, then a hidden file and an entry without a name, both at the root.
std::string TreeWithOddEntries() {
  ZipBuilder zip;
  AddTree(zip);
  zip.Add("secret.dat", "hush").externalAttr = kHiddenFile;
  // A nameless entry is still an entry at the root; the tables show it passes even the empty
  // filter.
  zip.Add("", "nameless");
  return zip.Build();
}

struct Opened {
  // Declared before zip, so it is built first and destroyed after the archiver that was handed its
  // address.
  TMemoryStream stream;
  TZipArchiver zip{nullptr};

  explicit Opened(const std::string& bytes) {
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    zip.OpenArchive(&stream, false);
  }
  // Reaches the central-directory item through the archiver's directory manager; i is the item's
  // index in that directory.
  TDirItem& Item(int i) { return *zip.DMHandle->CDir.GetItemPtr(i); }

  // Stored names of the entries a search finds, in the order found.
  Names Found(const std::function<bool(TZipArchiveItem&)>& first) {
    Names names;
    TZipArchiveItem F;
    // first fills F and reports whether anything matched; FindNext then reuses the same record,
    // and Handle.ItemNo gives the index of each entry found.
    for (bool found = first(F); found; found = zip.FindNext(F)) names.push_back(Item(F.Handle.ItemNo).Name);
    return names;
  }
  Names Explicit(const String& mask, int attr, const String& exclusion) {
    return Found([&](TZipArchiveItem& F) { return zip.FindFirst(mask, F, attr, exclusion); });
  }
  Names Tagged() {
    Names names;
    // Walks the directory by index, so tagged names come out in central-directory order regardless
    // of the order in which they were tagged.
    for (int i = 0; i < zip.DMHandle->CDir.Count(); ++i)
      if (Item(i).Tagged) names.push_back(Item(i).Name);
    return names;
  }
};

// kAll lists every entry in index order; kRoot keeps those with no folder before their last
// character, which is what a non-recursive '*.*' sees.
const Names kAll = {u"a.txt", u"docs/", u"docs/b.txt", u"docs/sub/", u"docs/sub/c.txt", u"secret.dat", u""};
const Names kRoot = {u"a.txt", u"docs/", u"secret.dat", u""};

struct ExplicitCase {
  const char* what;
  String mask;
  int attr;
  String exclusion;
  bool recurse;
  TZipStorePathMode storePath;
  Names expected;
};

class ExplicitSearch : public testing::TestWithParam<ExplicitCase> {};

// Each row opens a fresh copy of the tree, so no options or tags carry over between rows.
TEST_P(ExplicitSearch, FindsTheExpectedEntriesInIndexOrder) {
  const ExplicitCase& c = GetParam();
  Opened a(TreeWithOddEntries());
  a.zip.Options().Recurse = c.recurse;
  a.zip.Options().StorePath = c.storePath;
  EXPECT_EQ(a.Explicit(c.mask, c.attr, c.exclusion), c.expected) << c.what;
}

// Masks use '\\' while exclusions compare against the stored '/' form. Without recursion a mask
// sees only its own folder, and a wildcard-free name becomes a direct lookup that ignores both
// filter and exclusion; with recursion the same name is scanned and excluded.
INSTANTIATE_TEST_SUITE_P(
    Table, ExplicitSearch,
    testing::Values(
        ExplicitCase{"everything with recursion", u"*.*", 10431, u"", true, spRelativePath, kAll},
        ExplicitCase{"root level only without recursion", u"*.*", 10431, u"", false, spRelativePath, kRoot},
        ExplicitCase{"'*' crosses folders with recursion", u"docs\\*.txt", 10431, u"", true, spRelativePath,
                     {u"docs/b.txt", u"docs/sub/c.txt"}},
        ExplicitCase{"the mask's own folder without recursion", u"docs\\*.txt", 10431, u"", false, spRelativePath,
                     {u"docs/b.txt"}},
        ExplicitCase{"a bare name matches the name part", u"c.txt", 10431, u"", true, spRelativePath,
                     {u"docs/sub/c.txt"}},
        ExplicitCase{"a bare name without recursion is a lookup at the root", u"c.txt", 10431, u"", false,
                     spRelativePath, {}},
        ExplicitCase{"the drive is dropped, leaving a rooted mask", u"C:\\docs\\*.txt", 10431, u"", true,
                     spRelativePath, {}},
        ExplicitCase{"the drive is dropped", u"C:*.txt", 10431, u"", true, spRelativePath,
                     {u"a.txt", u"docs/b.txt", u"docs/sub/c.txt"}},
        ExplicitCase{"the drive is kept with full paths and drives", u"C:*.txt", 10431, u"", true,
                     spFullPathWithDrive, {}},
        ExplicitCase{"exclusion in stored form", u"*.*", 10431, u"docs/*", true, spRelativePath, kRoot},
        ExplicitCase{"exclusion in local form excludes nothing", u"*.*", 10431, u"docs\\*", true, spRelativePath,
                     kAll},
        ExplicitCase{"lookup folds ASCII case", u"DOCS\\B.TXT", 10431, u"", false, spRelativePath,
                     {u"docs/b.txt"}},
        ExplicitCase{"lookup ignores filter and exclusion", u"DOCS\\B.TXT", 0, u"*", false, spRelativePath,
                     {u"docs/b.txt"}},
        ExplicitCase{"a scan applies the exclusion", u"DOCS\\B.TXT", 10431, u"*", true, spRelativePath, {}},
        ExplicitCase{"the folder filter hides the hidden file", u"*.*", 0x10, u"", true, spRelativePath,
                     {u"a.txt", u"docs/", u"docs/b.txt", u"docs/sub/", u"docs/sub/c.txt", u""}},
        ExplicitCase{"an empty filter admits plain files only", u"*.*", 0, u"", true, spRelativePath,
                     {u"a.txt", u"docs/b.txt", u"docs/sub/c.txt", u""}},
        ExplicitCase{"bits outside 0x1E have no effect", u"*.*", 0x10 | 0x02 | 0x04 | 0x08, u"", true,
                     spRelativePath, kAll},
        ExplicitCase{"an empty mask finds nothing", u"", 10431, u"", true, spRelativePath, {}}),
    [](const testing::TestParamInfo<ExplicitCase>& info) { return "case" + std::to_string(info.index); });

struct PropertiesCase {
  const char* what;
  std::vector<String> masks;
  std::vector<String> exclusions;
  int searchAttr;
  bool recurse;
  Names expected;
};

class PropertySearch : public testing::TestWithParam<PropertiesCase> {};

// This FindFirst takes no arguments: masks, exclusions, filter and recursion all come from the
// archiver's lists and options, which must be set before the search.
TEST_P(PropertySearch, UsesTheComponentsListsAndFilter) {
  const PropertiesCase& c = GetParam();
  Opened a(TreeWithOddEntries());
  for (const String& m : c.masks) a.zip.FileMasks().Add(m);
  for (const String& x : c.exclusions) a.zip.ExclusionMasks().Add(x);
  a.zip.Options().SearchAttr = c.searchAttr;
  a.zip.Options().Recurse = c.recurse;
  EXPECT_EQ(a.Found([&](TZipArchiveItem& F) { return a.zip.FindFirst(F); }), c.expected) << c.what;
}

// List masks are matched against the whole local name with '\\' separators, so a bare 'c.txt' or a
// '/' mask finds nothing; an entry is found when any mask matches and no exclusion does.
INSTANTIATE_TEST_SUITE_P(
    Table, PropertySearch,
    testing::Values(
        PropertiesCase{"everything", {u"*.*"}, {}, 10431, true, kAll},
        PropertiesCase{"no masks select nothing", {}, {}, 10431, true, {}},
        PropertiesCase{"empty lines never match", {u""}, {u""}, 10431, true, {}},
        PropertiesCase{"masks compare with the local form", {u"docs\\*.txt"}, {}, 10431, true,
                       {u"docs/b.txt", u"docs/sub/c.txt"}},
        PropertiesCase{"a stored-form mask matches nothing", {u"docs/*.txt"}, {}, 10431, true, {}},
        PropertiesCase{"only the whole name is compared", {u"c.txt"}, {}, 10431, true, {}},
        PropertiesCase{"a folder entry keeps its trailing separator", {u"docs\\sub\\"}, {}, 10431, true,
                       {u"docs/sub/"}},
        PropertiesCase{"any line selects, any exclusion removes", {u"*.txt", u"*.dat"}, {u"docs\\sub\\*"}, 10431,
                       true, {u"a.txt", u"docs/b.txt", u"secret.dat"}},
        PropertiesCase{"the filter comes from the options", {u"*.*"}, {}, 0, true,
                       {u"a.txt", u"docs/b.txt", u"docs/sub/c.txt", u""}},
        PropertiesCase{"without recursion each mask keeps to its folder", {u"docs\\*", u"*.txt"}, {}, 10431, false,
                       {u"a.txt", u"docs/b.txt", u"docs/sub/"}},
        PropertiesCase{"without recursion '*.*' sees the root", {u"*.*"}, {}, 10431, false, kRoot}),
    [](const testing::TestParamInfo<PropertiesCase>& info) { return "case" + std::to_string(info.index); });

// FileName is the last component without a trailing separator and StoredPath the folders before it
// in '\\' form; so the folder entry 'docs/' reports 'docs' with an empty path.
TEST(SearchRecord, ReportsLocalNameParts) {
  struct Parts {
    String fileName;
    String storedPath;
    bool operator==(const Parts&) const = default;
  };
  Opened a(TreeWithOddEntries());
  std::vector<Parts> found;
  TZipArchiveItem F;
  for (bool more = a.zip.FindFirst(u"*.*", F, 10431, u""); more; more = a.zip.FindNext(F))
    found.push_back({F.FileName, F.StoredPath});
  std::vector<Parts> expected = {{u"a.txt", u""},   {u"docs", u""},       {u"b.txt", u"docs\\"},
                                 {u"sub", u"docs\\"}, {u"c.txt", u"docs\\sub\\"}, {u"secret.dat", u""},
                                 {u"", u""}};
  // Compared with EXPECT_TRUE because Parts has no printer for gtest to show.
  EXPECT_TRUE(found == expected);
}

// Flag bit 0 makes the entry encrypted; CRC is signed, so 0xCBF43926 reads back negative, and both
// sizes are the seven bytes of 'payload'.
TEST(SearchRecord, CopiesTheCentralDirectoryFields) {
  ZipBuilder zip;
  test::ZipEntry& e = zip.Add("x.bin", "payload");
  e.flags = 0x0001;
  e.crc = 0xCBF43926;
  e.date = 0x5A21;
  e.time = 0x6C3F;
  e.externalAttr = 0x21;
  e.comment = "note";
  Opened a(zip.Build());
  TZipArchiveItem F;
  ASSERT_TRUE(a.zip.FindFirst(u"*.*", F, 10431, u""));
  EXPECT_TRUE(F.Encrypted);
  EXPECT_EQ(F.CRC, static_cast<int32_t>(0xCBF43926));
  EXPECT_LT(F.CRC, 0);
  EXPECT_EQ(F.LastModFileDate, 0x5A21);
  EXPECT_EQ(F.LastModFileTime, 0x6C3F);
  EXPECT_EQ(F.ExternalFileAttributes, 0x21u);
  EXPECT_EQ(F.Comment, "note");
  EXPECT_EQ(F.CompressedSize, 7);
  EXPECT_EQ(F.UncompressedSize, 7);
}

// Both 32-bit sizes are set to 0xFFFFFFFF, so the real ones must come from the ZIP64 block in the
// central extra field; kHuge needs more than 32 bits.
TEST(SearchRecord, TakesSaturatedSizesFromTheZip64Block) {
  constexpr int64_t kHuge = 0x100000005;
  std::string block;
  test::PutLE(block, kHuge, 8);  // uncompressed size, then compressed size (APPNOTE 4.5.3)
  test::PutLE(block, 5, 8);
  ZipBuilder zip;
  test::ZipEntry& e = zip.Add("big.bin", "alpha");
  e.compSize = e.uncompSize = 0xFFFFFFFF;
  e.centralExtra = test::ExtraBlock(0x0001, block);
  Opened a(zip.Build());
  TZipArchiveItem F;
  ASSERT_TRUE(a.zip.FindFirst(u"big.bin", F, 10431, u""));
  EXPECT_EQ(F.UncompressedSize, kHuge);
  EXPECT_EQ(F.CompressedSize, 5);
}

// The rate is the percentage saved, clamped to 0..100: 25 of 100 gives 75, 30 of 20 would be -50
// and gives 0, and an uncompressed size of 0 gives 100.
TEST(SearchRecord, CompressionRateIsThePercentageSavedWithinZeroToHundred) {
  struct Case {
    uint32_t compressed;
    uint32_t uncompressed;
    double rate;
  };
  for (const Case& c : {Case{0, 0, 100}, Case{4, 0, 100}, Case{25, 100, 75}, Case{100, 100, 0}, Case{30, 20, 0}}) {
    ZipBuilder zip;
    test::ZipEntry& e = zip.Add("x", std::string(c.compressed, 'x'));
    // Method 8 with an overridden uncompressed size lets the two sizes differ without real
    // compressed data.
    e.method = 8;
    e.uncompSize = c.uncompressed;
    Opened a(zip.Build());
    TZipArchiveItem F;
    ASSERT_TRUE(a.zip.FindFirst(u"x", F, 10431, u""));
    EXPECT_DOUBLE_EQ(F.CompressionRate, c.rate) << c.compressed << "/" << c.uncompressed;
  }
}

// Failing FindNext does not touch the record: F keeps every field of the last match, and a second
// call fails again.
TEST(SearchRecord, FindNextAfterTheLastMatchLeavesTheRecordAsItWas) {
  Opened a(TreeWithOddEntries());
  TZipArchiveItem F;
  ASSERT_TRUE(a.zip.FindFirst(u"docs\\sub\\*.txt", F, 10431, u""));
  ASSERT_FALSE(a.zip.FindNext(F));
  EXPECT_EQ(F.FileName, u"c.txt");
  EXPECT_EQ(F.StoredPath, u"docs\\sub\\");
  EXPECT_EQ(F.UncompressedSize, 7);
  EXPECT_EQ(F.CRC, static_cast<int32_t>(test::Crc32("charlie")));
  EXPECT_FALSE(a.zip.FindNext(F));
}

// TagFiles first clears earlier tags: after everything was tagged, the '*.txt' call leaves only
// the three text files.
TEST(Tagging, TagFilesMarksExactlyTheFoundEntries) {
  Opened a(TreeWithOddEntries());
  a.zip.TagFiles(u"*.*", 10431, u"");
  a.zip.TagFiles(u"*.txt", 10431, u"");
  EXPECT_EQ(a.Tagged(), (Names{u"a.txt", u"docs/b.txt", u"docs/sub/c.txt"}));
}

// 'docs\\s*' matches 'docs/sub/' and 'docs/sub/c.txt', and the '*.txt' exclusion removes the file,
// so only the folder stays tagged.
TEST(Tagging, TagFilesByPropertiesUsesTheLists) {
  Opened a(TreeWithOddEntries());
  a.zip.TagFiles(u"*.*", 10431, u"");
  a.zip.FileMasks().Add(u"docs\\s*");
  a.zip.ExclusionMasks().Add(u"*.txt");
  a.zip.TagFilesByProperties();
  EXPECT_EQ(a.Tagged(), (Names{u"docs/sub/"}));
}

// A mask naming one entry returns that entry's index (2 for docs/b.txt) and adds its tag to those
// already set; a name that matches nothing returns kNoEntrySelected and leaves the tags as they
// were.
TEST(Tagging, ExtractionOfOneNamedEntryTagsItAloneWithoutClearing) {
  Opened a(TreeWithOddEntries());
  a.zip.Options().Recurse = false;
  a.zip.TagFiles(u"a.txt", 10431, u"");
  EXPECT_EQ(SelectForExtraction(a.zip, u"docs\\b.txt", 10431, u""), 2);
  EXPECT_EQ(a.Tagged(), (Names{u"a.txt", u"docs/b.txt"}));
  EXPECT_EQ(SelectForExtraction(a.zip, u"missing.txt", 10431, u""), kNoEntrySelected);
  EXPECT_EQ(a.Tagged(), (Names{u"a.txt", u"docs/b.txt"}));
}

TEST(Tagging, ExtractionOfManyEntriesRetagsEverything) {
  struct Case {
    bool recurse;
    String mask;
    int attr;
    String exclusion;
    Names expected;
  };
  // In each of these cases the earlier tag on a.txt is cleared and kAllTaggedEntries is returned;
  // with recursion even a plain name counts as many entries.
  for (const Case& c : {Case{true, u"docs\\b.txt", 10431, u"", {u"docs/b.txt"}},
                        Case{false, u"docs\\*.txt", 10431, u"", {u"docs/b.txt"}},
                        Case{false, u"docs\\b.txt", 10431, u"*", {u"docs/b.txt"}},  // a lookup ignores the exclusion
                        Case{false, u"docs\\b.txt", 0, u"", {u"docs/b.txt"}}}) {
    Opened a(TreeWithOddEntries());
    a.zip.Options().Recurse = c.recurse;
    a.zip.TagFiles(u"a.txt", 10431, u"");
    EXPECT_EQ(SelectForExtraction(a.zip, c.mask, c.attr, c.exclusion), kAllTaggedEntries);
    EXPECT_EQ(a.Tagged(), c.expected) << std::string(c.mask.begin(), c.mask.end());
  }
}

TEST(FileCount, CountsEntriesThatAreNotFolders) {
  ZipBuilder zip;
  AddTree(zip);
  Opened a(zip.Build());
  // Five entries, two of them folders, leave three.
  EXPECT_EQ(a.zip.FileCount(), 3);
}

// FileCount finds all three files even with Recurse off, then puts the caller's setting back.
TEST(FileCount, RestoresRecurse) {
  ZipBuilder zip;
  AddTree(zip);
  Opened a(zip.Build());
  a.zip.Options().Recurse = false;
  EXPECT_EQ(a.zip.FileCount(), 3);
  EXPECT_FALSE(a.zip.Options().Recurse);
}

// 'hidden/' carries the folder bit plus 0x02 and is counted, giving a.txt and hidden/.
TEST(FileCount, AHiddenFolderCountsAsAFile) {
  ZipBuilder zip;
  zip.Add("a.txt", "alpha");
  zip.Add("shown/", "").externalAttr = kFolder;
  zip.Add("hidden/", "").externalAttr = kFolder | 0x02;
  Opened a(zip.Build());
  EXPECT_EQ(a.zip.FileCount(), 2);
}

// The archive is written on disk by the external Info-ZIP tool and opened by file name rather than
// from a stream.
TEST(FileCount, OfAnInfoZipTree) {
  TempFolder tmp;
  std::string path = tmp.Native("tree.zip");
  ASSERT_TRUE(test::MakeWithInfoZip(path, {{"a.txt", "alpha"}, {"docs/b.txt", "bravo"}, {"docs/sub/c.txt", "c"}}));
  TZipArchiver zip(nullptr);
  zip.SetFileName(EnginePath(path));
  zip.OpenArchive();
  EXPECT_EQ(zip.FileCount(), 3);
  TZipArchiveItem F;
  // The folder entry is found by its path without a trailing separator when the filter admits
  // folders.
  EXPECT_TRUE(zip.FindFirst(u"docs\\sub", F, 0x10, u""));
  EXPECT_EQ(F.FileName, u"sub");
}

// Each selection call on an archiver that never opened an archive must raise EZipException with
// NativeError 13.
TEST(SelectionErrors, NeedAnOpenArchive) {
  TZipArchiver zip(nullptr);
  TZipArchiveItem F;
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"FindFirst", [&] { zip.FindFirst(F); }},
      {"FindFirst with masks", [&] { zip.FindFirst(u"*.*", F, 10431, u""); }},
      {"FindNext", [&] { zip.FindNext(F); }},
      {"TagFiles", [&] { zip.TagFiles(u"*.*", 10431, u""); }},
      {"TagFilesByProperties", [&] { zip.TagFilesByProperties(); }},
      {"FileCount", [&] { zip.FileCount(); }},
  };
  for (const auto& [what, call] : calls) {
    try {
      call();
      // Reached only when the call returned instead of throwing.
      ADD_FAILURE() << what << " did not raise";
    } catch (const EZipException& e) {
      EXPECT_EQ(e.NativeError, 13) << what;
    }
  }
}

// The record holds up to 259 characters: 259 is searched and finds nothing, 'C:' plus 259 fits
// because the drive is removed first, and 260 raises EZipException with NativeError 61 whose
// message quotes the mask.
TEST(SelectionErrors, AMaskTooLongForTheRecordIsRefusedNotCut) {
  Opened a(TreeWithOddEntries());
  TZipArchiveItem F;
  String fits(259, u'x');
  EXPECT_FALSE(a.zip.FindFirst(fits, F, 10431, u""));
  EXPECT_FALSE(a.zip.FindFirst(u"C:" + fits, F, 10431, u""));  // the drive goes before the length counts
  String tooLong = u"a.txt" + String(255, u'*');
  try {
    a.zip.FindFirst(tooLong, F, 10431, u"");
    ADD_FAILURE() << "a 260-character mask was accepted";
  } catch (const EZipException& e) {
    EXPECT_EQ(e.NativeError, 61);
    EXPECT_NE(e.Message().find(tooLong), String::npos);
  }
}

}  // namespace
