// Directories and end records that lie: entry counts and sizes the directory cannot hold, an end
// record that names itself as the directory, ZIP64 locators pointing outside the file, a longest
// comment made of record signatures, empty names. Opening either loads what is really there,
// rebuilds the directory from the local headers, or fails with a clear error; never more.
#include <string>

#include "directory/zip_dir_manager.h"
#include "hostile/hostile_archive.h"
#include "support/zip_builder.h"

namespace hostile {
namespace {

void PutAt(std::string& bytes, int64_t position, uint64_t value, int width) {
  std::string field;
  test::PutLE(field, value, width);
  bytes.replace(static_cast<size_t>(position), width, field);
}

// Offsets inside the end records (APPNOTE 4.3.14 to 4.3.16).
constexpr int kEndDirSize = 12;       // 4 bytes
constexpr int kEndDirOffset = 16;     // 4 bytes
constexpr int kLocatorOffset = 8;     // of the ZIP64 end record, 8 bytes
constexpr int kZip64DirSize = 40;     // 8 bytes
constexpr int kZip64LocatorSize = 20;
constexpr int kZip64EndSize = 56;

// Two honest entries, with the builder kept for the offsets of what it built.
struct TwoEntries {
  test::ZipBuilder b;
  explicit TwoEntries(bool zip64 = false) {
    b.Add("a.txt", "alpha");
    b.AddDeflated("b.txt", std::string(1000, 'b'));
    b.zip64 = zip64;
  }
  std::string Build() { return b.Build(); }
  int64_t Locator() const { return b.endRecordStart - kZip64LocatorSize; }
  int64_t Zip64End() const { return Locator() - kZip64EndSize; }
};

std::string WithCount(int64_t count, bool zip64 = false) {
  TwoEntries t(zip64);
  t.b.entryCountOverride = count;
  return t.Build();
}

// The end record names its own position as the directory, of size 0, holding one entry.
std::string EndRecordPointingIntoItself() {
  TwoEntries t;
  t.b.entryCountOverride = 1;
  std::string bytes = t.Build();
  PutAt(bytes, t.b.endRecordStart + kEndDirSize, 0, 4);
  PutAt(bytes, t.b.endRecordStart + kEndDirOffset, t.b.endRecordStart, 4);
  return bytes;
}

std::string EndRecordDirSize(uint32_t size) {
  TwoEntries t;
  std::string bytes = t.Build();
  PutAt(bytes, t.b.endRecordStart + kEndDirSize, size, 4);
  return bytes;
}

std::string Zip64DirSize(uint64_t size) {
  TwoEntries t(true);
  std::string bytes = t.Build();
  PutAt(bytes, t.Zip64End() + kZip64DirSize, size, 8);
  return bytes;
}

std::string LocatorPointingAt(uint64_t offset) {
  TwoEntries t(true);
  std::string bytes = t.Build();
  PutAt(bytes, t.Locator() + kLocatorOffset, offset, 8);
  return bytes;
}

std::string LocatorPointingAtItself() {
  TwoEntries t(true);
  std::string bytes = t.Build();
  PutAt(bytes, t.Locator() + kLocatorOffset, t.Locator(), 8);
  return bytes;
}

// The last central header's name runs on past the end of the file.
std::string CentralNameRunningPastTheEnd() {
  test::ZipBuilder b;
  b.Add("a.txt", "alpha");
  b.Add("b.txt", "beta");
  std::string bytes = b.Build();
  const int64_t secondCentral = b.centralDirStart + 46 + 5;
  PutAt(bytes, secondCentral + 28, 0xFFFF, 2);
  return bytes;
}

// 65,535 bytes of every record signature, one after another.
std::string SignatureComment() {
  const std::string cycle = "PK\x01\x02PK\x03\x04PK\x05\x06PK\x06\x06PK\x06\x07PK\x07\x08";
  std::string comment;
  while (comment.size() < 65535) comment += cycle;
  comment.resize(65535);
  return comment;
}

std::string WithSignatureComment() {
  TwoEntries t;
  t.b.comment = SignatureComment();
  return t.Build();
}

// The real end record fails its checks (its first volume after its own), so every candidate is
// in the comment, and the rebuild scans through the comment as well.
std::string SignatureCommentWithoutEndRecord() {
  TwoEntries t;
  t.b.comment = SignatureComment();
  std::string bytes = t.Build();
  PutAt(bytes, t.b.endRecordStart + 6, 1, 2);
  return bytes;
}

std::string Named(const std::string& first, const std::string& second) {
  test::ZipBuilder b;
  b.Add(first, "first");
  b.Add(second, "second");
  return b.Build();
}

struct DirectoryCase {
  const char* label;
  std::string (*bytes)();
  const char* corruptedOn;   // the outcome with OpenCorruptedArchives on (the default)
  const char* corruptedOff;  // and off
};

void PrintTo(const DirectoryCase& c, std::ostream* out) { *out << c.label; }

const DirectoryCase kDirectoryCases[] = {
    {"CountLargerThanTheDirectory", [] { return WithCount(1000); }, "rebuilt 2", "read error"},
    {"CountSmallerThanTheDirectory", [] { return WithCount(1); }, "loaded 1", "loaded 1"},
    {"Count0xFFFFWithoutZip64", [] { return WithCount(0xFFFF); }, "rebuilt 2", "rebuilt 2"},
    {"Zip64CountOfFourBillion", [] { return WithCount(0xFFFFFFFF, true); }, "rebuilt 2", "read error"},
    {"EndRecordPointingIntoItself", EndRecordPointingIntoItself, "rebuilt 2", "read error"},
    {"DirectorySizeLargerThanTheFile", [] { return EndRecordDirSize(0x7FFFFFFF); }, "rebuilt 2", "native 48"},
    {"Zip64DirectoryStartingBeforeTheFile", [] { return Zip64DirSize(1ull << 40); }, "rebuilt 2", "read error"},
    {"Zip64LocatorOutsideTheFile", [] { return LocatorPointingAt(1ull << 40); }, "native 40", "native 40"},
    {"Zip64LocatorAtMinusOne", [] { return LocatorPointingAt(~0ull); }, "native 40", "native 40"},
    {"Zip64LocatorPointingAtItself", LocatorPointingAtItself, "native 40", "native 40"},
    {"CentralNameRunningPastTheEnd", CentralNameRunningPastTheEnd, "rebuilt 2", "read error"},
    {"CommentOfSignatures", WithSignatureComment, "loaded 2", "loaded 2"},
    {"CommentOfSignaturesWithoutEndRecord", SignatureCommentWithoutEndRecord, "rebuilt 2", "native 48"},
    // The rebuild meets the empty name again: the name index refuses a second entry after it.
    {"EmptyNameFirst", [] { return Named("", "b.txt"); }, "native 59", "native 59"},
    {"EmptyNameLast", [] { return Named("a.txt", ""); }, "loaded 2", "loaded 2"},
};

class LyingDirectory : public HostileArchive, public ::testing::WithParamInterface<DirectoryCase> {
 protected:
  std::string OpenOutcome(bool corrupted) {
    const std::string bytes = GetParam().bytes();
    root.Write("o.zip", bytes);
    TZipArchiver archive(nullptr);
    archive.SetOpenCorruptedArchives(corrupted);
    archive.SetFileName(root.Path("o.zip"));
    try {
      archive.OpenArchive();
    } catch (const EZipException& e) {
      return "native " + std::to_string(e.NativeError);
    } catch (const EReadError&) {
      return "read error";
    }
    const TZipDirManager& dm = *archive.DMHandle;
    const bool rebuilt = dm.CentralDirOffset == static_cast<int64_t>(bytes.size());
    return (rebuilt ? "rebuilt " : "loaded ") + std::to_string(archive.DMHandle->CDir.Count());
  }
};

TEST_P(LyingDirectory, OpensWhatIsThereOrFailsClearly) {
  EXPECT_EQ(OpenOutcome(true), GetParam().corruptedOn);
  EXPECT_EQ(OpenOutcome(false), GetParam().corruptedOff);
}

INSTANTIATE_TEST_SUITE_P(Records, LyingDirectory, ::testing::ValuesIn(kDirectoryCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(HostileArchive, RebuiltDirectoryExtractsTheEntriesThatAreThere) {
  Open(WithCount(1000));
  Extract();
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
  EXPECT_EQ(Added(), (Paths{"base/", "base/a.txt", "base/b.txt"}));
  EXPECT_EQ(ReadUnderBase("b.txt"), std::string(1000, 'b'));
}

TEST_F(HostileArchive, CommentOfSignaturesIsKeptWholeAndTheEntriesExtract) {
  Open(WithSignatureComment());
  EXPECT_TRUE(zip.Comment() == SignatureComment());
  Extract();
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
  EXPECT_EQ(Added(), (Paths{"base/", "base/a.txt", "base/b.txt"}));
}

// An empty name stands for the base folder itself: the file cannot be created there. Testing
// decodes it like any entry.
TEST_F(HostileArchive, EmptyNamedEntryFailsWithNative19AndLeavesNothing) {
  Open(Named("a.txt", ""));
  Extract();
  Test();
  EXPECT_EQ(failures, (std::vector<Failure>{{"", poExtract, 19}}));
  EXPECT_EQ(Added(), (Paths{"base/", "base/a.txt"}));
}

}  // namespace
}  // namespace hostile
