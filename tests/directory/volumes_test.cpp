// Opening archives and their volumes: volume names, the search for the end record, the volume
// layout detected, the volume requests raised while the directory loads, and the validity check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "archiver/zip_archiver.h"
#include "archiver/zip_exception.h"
#include "directory/zip_dir_manager.h"
#include "extract/names.h"
#include "platform/files.h"
#include "support/temp_folder.h"
#include "support/tool_archives.h"
#include "support/zip_builder.h"
#include "ui/scripted/scripted_backend.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Bytes that no compressor shrinks, the same on every run.
std::string Noise(size_t size, uint32_t seed) {
  std::string out(size, '\0');
  // One linear congruential step per byte; the top byte is taken because the low bits of a
  // power-of-two-modulus generator repeat with short periods.
  for (char& c : out) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return out;
}

// Overwrites exactly width bytes at position with value little-endian, so the string keeps its
// length.
void PutAt(std::string& bytes, size_t position, uint64_t value, int width) {
  std::string field;
  test::PutLE(field, value, width);
  bytes.replace(position, width, field);
}

// A split archive written by hand: each file's local header and data in a volume of its own
// (the stub in front of the first), then the directory and end record in the last volume. The
// directory is recorded as starting at the very end of the volume before the last, as a writer
// that has just filled that volume records it, so loading the directory asks for that volume.
std::vector<std::string> HandSplitVolumes(const Files& files, const std::string& stub = "") {
  test::ZipBuilder zip;
  for (size_t k = 0; k < files.size(); ++k) {
    test::ZipEntry& entry = zip.Add(files[k].first, files[k].second);
    // Entry k's local header and data sit alone on volume k.
    entry.diskNumberStart = static_cast<uint16_t>(k);
    entry.overrideOffset = true;
    // Offsets count from the start of their own volume: the first file follows the stub, and every
    // other file starts its volume at 0.
    entry.offset = k == 0 ? static_cast<uint32_t>(stub.size()) : 0;
  }
  const std::string bytes = zip.Build();
  std::vector<std::string> volumes;
  size_t at = 0;
  for (size_t k = 0; k < files.size(); ++k) {
    // The slice length assumes a 30-byte fixed local header, then the name and the stored data,
    // with no local extra field.
    const size_t size = 30 + files[k].first.size() + files[k].second.size();
    volumes.push_back((k == 0 ? stub : "") + bytes.substr(at, size));
    at += size;
  }
  // The last volume holds only the directory and the end record.
  std::string last = bytes.substr(zip.centralDirStart);
  const size_t end = zip.endRecordStart - zip.centralDirStart;
  PutAt(last, end + 4, files.size(), 2);      // number of this (the last) volume
  PutAt(last, end + 6, files.size() - 1, 2);  // volume on which the directory starts
  // The volume before the last is volumes.back() here; with a single file it is the first volume,
  // and its size includes the stub.
  PutAt(last, end + 16, volumes.back().size(), 4);
  volumes.push_back(last);
  return volumes;
}

void WriteVolumes(const TempFolder& folder, const std::vector<std::string>& names,
                  const std::vector<std::string>& volumes) {
  // ASSERT inside a void helper only returns from the helper, so the calling test carries on.
  ASSERT_EQ(names.size(), volumes.size());
  for (size_t k = 0; k < names.size(); ++k) folder.Write(names[k], volumes[k]);
}

// Records every volume request with the file name the dispatcher settled on.
class TRecordingArchiver : public TZipArchiver {
 public:
  TRecordingArchiver() : TZipArchiver(nullptr) {}

  void DoRequestFirstVolume(String& VolumeFileName, bool& Cancel) override {
    // The base class settles the volume file name first, so the name recorded is the one the
    // request resolved to.
    TZipArchiver::DoRequestFirstVolume(VolumeFileName, Cancel);
    Note("first", VolumeFileName);
  }
  void DoRequestLastVolume(String& VolumeFileName, bool& Cancel) override {
    TZipArchiver::DoRequestLastVolume(VolumeFileName, Cancel);
    Note("last", VolumeFileName);
  }
  void DoRequestMiddleVolume(int VolumeNumber, String& VolumeFileName, bool& Cancel) override {
    TZipArchiver::DoRequestMiddleVolume(VolumeNumber, VolumeFileName, Cancel);
    Note("middle", VolumeFileName);
  }

  // Asks for a volume as reading an entry's data does.
  void RequestVolume(int Number) {
    TZipVolumeNumberInfo request;
    // The request carries the last volume number from the loaded end record; with it, number 0
    // comes out as a first-volume request, as the tests expect.
    request.FLastVolumeNumber = DMHandle->CentralDirEnd.diskNumber;
    request.SetVolumeNumber(Number);
    SwitchToVolume(request);
  }
  std::string BytesAt(int64_t Position, int Count) {
    std::string bytes(Count, '\0');
    // Reads from whichever volume SwitchToVolume left open.
    FCompressedStream->SetPosition(Position);
    FCompressedStream->ReadBuffer(bytes.data(), Count);
    return bytes;
  }

  std::vector<std::string> requests;

 private:
  void Note(const char* kind, const String& name) {
    // Only the name part is kept, so expectations do not depend on the temporary folder's path.
    requests.push_back(std::string(kind) + " " + StringToUtf8(NamePart(name)));
  }
};

class Volumes : public ::testing::Test {
 protected:
  TempFolder tmp;
  TScriptedBackend script;  // a dialog without a scripted answer fails the test
  // Routes dialogs to the script for the fixture's lifetime; being declared after script, it is
  // destroyed before it.
  TBackendScope use{script};
  TRecordingArchiver zip;

  void Open(const std::string& name) {
    zip.SetFileName(tmp.Path(name));
    zip.OpenArchive();
  }
  // Returns 0 when opening succeeds, otherwise the native error code of the thrown EZipException;
  // other exceptions pass through.
  int NativeErrorOfOpen(const std::string& name) {
    try {
      Open(name);
    } catch (const EZipException& e) {
      return e.NativeError;
    }
    return 0;
  }
};

TEST_F(Volumes, InfoZipSplitArchiveIsReadThroughItsLowerCaseVolumes) {
  ASSERT_TRUE(test::MakeWithInfoZip(tmp.Native("data.zip"),
                                    {{"a.bin", Noise(100000, 1)}, {"b.bin", Noise(30000, 2)}, {"c.txt", "hi"}},
                                    "-r -q -s 64k"));
  ASSERT_TRUE(std::filesystem::exists(tmp.Native("data.z01")));
  Open("data.zip");
  EXPECT_EQ(zip.SpanningMode(), smSplitting);
  ASSERT_EQ(zip.DMHandle->CDir.Count(), 3);
  EXPECT_TRUE(zip.requests.empty());  // the directory lies in the last volume

  int itemNo = -1;
  ASSERT_TRUE(zip.DMHandle->CDir.FileExists(u"a.bin", itemNo));
  const TZipCentralDir& a = zip.DMHandle->CDir.GetItemPtr(itemNo)->CentralDir;
  ASSERT_EQ(a.diskNumberStart, 0);
  zip.RequestVolume(0);
  // Volume 0 of a split archive is asked for under the upper-case .Z01 extension.
  EXPECT_EQ(zip.requests, std::vector<std::string>{"first data.Z01"});
#ifdef _WIN32
  EXPECT_EQ(zip.VolumeFileName, tmp.Path("data.Z01"));  // the system itself opens data.z01 under that name
#else
  EXPECT_EQ(NativePath(zip.VolumeFileName), tmp.Native("data.z01"));
#endif
  // relOffsetLH counts from the start of volume 0, so the local header signature lies there.
  EXPECT_EQ(zip.BytesAt(a.relOffsetLH, 4), "PK\x03\x04");
  EXPECT_EQ(zip.BytesAt(a.relOffsetLH + 30, 5), "a.bin");
}

TEST_F(Volumes, DirectoryStartingOnTheFirstVolumeAsksForItWithoutAHandler) {
  // With one file, volume 0 holds a.txt, and the last volume holds the directory, recorded as
  // starting at the end of volume 0.
  WriteVolumes(tmp, {"data.Z01", "data.zip"}, HandSplitVolumes({{"a.txt", "alpha"}}));
  Open("data.zip");
  EXPECT_EQ(zip.SpanningMode(), smSplitting);
  // Loading asks for the first volume, where the directory is recorded to start, then moves on to
  // the last volume when nothing is left there.
  EXPECT_EQ(zip.requests, (std::vector<std::string>{"first data.Z01", "last data.zip"}));
  ASSERT_EQ(zip.DMHandle->CDir.Count(), 1);
  EXPECT_EQ(zip.DMHandle->CDir.GetItemPtr(0)->Name, u"a.txt");
  // No handler was set and no dialog was shown, because the default names exist on disk.
  EXPECT_TRUE(script.Messages().empty());
}

TEST_F(Volumes, AdvancedNamingIsFoundOnlyAfterTheFlipAndStays) {
  WriteVolumes(tmp, {"data_001.zip", "data_002.zip", "data.zip"},
               HandSplitVolumes({{"a.txt", "alpha"}, {"b.txt", "beta"}}));
  // Advanced naming is off at first; the data_NNN names are found only after the default names
  // fail.
  ASSERT_FALSE(zip.SpanningOptions().AdvancedNaming);
  Open("data.zip");
  EXPECT_EQ(zip.SpanningMode(), smSplitting);
  EXPECT_TRUE(zip.SpanningOptions().AdvancedNaming);
  // The directory is recorded on volume 1, a middle volume here, and is found under the advanced
  // name.
  EXPECT_EQ(zip.requests, (std::vector<std::string>{"middle data_002.zip", "last data.zip"}));
  ASSERT_EQ(zip.DMHandle->CDir.Count(), 2);
  zip.RequestVolume(0);
  EXPECT_EQ(zip.requests.back(), "first data_001.zip");
  // Volume 0 holds no stub, so the name of a.txt starts right after the 30 fixed header bytes.
  EXPECT_EQ(zip.BytesAt(30, 5), "a.txt");
  zip.CloseArchive();
  // Closing the archive keeps the switched naming option.
  EXPECT_TRUE(zip.SpanningOptions().AdvancedNaming);
}

TEST_F(Volumes, SelfExtractorWithoutEndRecordOpensItsLastVolume) {
  // A 512-byte stub: MZ followed by 510 filler bytes.
  const std::string stub = "MZ" + std::string(510, '\x90');
  WriteVolumes(tmp, {"data.exe", "data.ZIP"}, HandSplitVolumes({{"a.txt", "alpha"}}, stub));
  Open("data.exe");
  EXPECT_EQ(zip.SpanningMode(), smSplitting);
  // The .exe holds no end record, so the last volume is opened, then the first volume where the
  // directory is recorded to start, then the last again.
  EXPECT_EQ(zip.requests, (std::vector<std::string>{"last data.ZIP", "first data.exe", "last data.ZIP"}));
  ASSERT_EQ(zip.DMHandle->CDir.Count(), 1);
  // The first entry's offset already counts the stub, as HandSplitVolumes wrote it.
  EXPECT_EQ(zip.DMHandle->CDir.GetItemPtr(0)->CentralDir.relOffsetLH, stub.size());
  zip.RequestVolume(0);
  // Skipping the stub and 30 fixed header bytes reaches the name.
  EXPECT_EQ(zip.BytesAt(stub.size() + 30, 5), "a.txt");
}

TEST_F(Volumes, SingleFileArchiveRaisesNoVolumeEvent) {
  test::ZipBuilder builder;
  builder.Add("a.txt", "alpha");
  tmp.Write("data.zip", builder.Build());
  Open("data.zip");
  EXPECT_EQ(zip.SpanningMode(), smNone);
  EXPECT_TRUE(zip.requests.empty());
  EXPECT_EQ(zip.VolumeNumberInfo().VolumeKind(), vnkLast);
  EXPECT_EQ(zip.DMHandle->CDir.Count(), 1);
}

TEST_F(Volumes, CancelledVolumeRequestGivesNative45) {
  WriteVolumes(tmp, {"data.Z01", "data.zip"}, HandSplitVolumes({{"a.txt", "alpha"}}));
  // The handler cancels the first-volume request raised while the directory loads.
  zip.OnRequestFirstVolume = [](TComponent*, String&, bool& Cancel) { Cancel = true; };
  EXPECT_EQ(NativeErrorOfOpen("data.zip"), 45);
  // A failed open leaves the archiver inactive.
  EXPECT_FALSE(zip.Active());
}

TEST_F(Volumes, MissingVolumeWithoutHandlerGivesNative45WithoutADialog) {
  WriteVolumes(tmp, {"data.Z01", "data.Z02", "data.zip"}, HandSplitVolumes({{"a.txt", "alpha"}, {"b.txt", "beta"}}));
  // Removing volume 0 leaves volume 1, where the directory is recorded to start, and the last
  // volume.
  std::filesystem::remove(tmp.Native("data.Z01"));
  Open("data.zip");  // the directory lies on the volumes that are there
  try {
    zip.RequestVolume(0);
    // Reaching this point means the request for the missing volume returned without an error.
    ADD_FAILURE() << "no error";
  } catch (const EZipException& e) {
    // A missing volume gives the same native code as a cancelled request.
    EXPECT_EQ(e.NativeError, 45);
  }
  // Without a handler, the missing volume fails at once instead of prompting.
  EXPECT_TRUE(script.Messages().empty());
}

// A damaged end record that names a later volume, next to the file of the volume before it: the
// search would otherwise examine the same file for ever.
class DamagedEndRecord : public Volumes, public ::testing::WithParamInterface<std::pair<bool, int>> {};

TEST_P(DamagedEndRecord, NamingAnExistingPreviousVolumeEndsAsNoEndRecord) {
  test::ZipBuilder builder;
  builder.Add("a.txt", "alpha");
  std::string bytes = builder.Build();
  PutAt(bytes, builder.endRecordStart + 4, 1, 2);  // last volume 1...
  PutAt(bytes, builder.endRecordStart + 6, 5, 2);  // ...directory on volume 5: the record fails its checks
  tmp.Write("data.zip", bytes);
  // The same damaged bytes under the name of volume 0, the file the search turns to for the
  // previous volume, where it meets the same record again.
  tmp.Write("data.Z01", bytes);
  // The expected native code depends on this flag: 44 when corrupted archives may be opened, 48
  // when they may not.
  zip.SetOpenCorruptedArchives(GetParam().first);
  EXPECT_EQ(NativeErrorOfOpen("data.zip"), GetParam().second);
  EXPECT_FALSE(zip.Active());
  // After the failed open, the flag still holds the value set before it.
  EXPECT_EQ(zip.OpenCorruptedArchives(), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(OpenCorruptedArchives, DamagedEndRecord,
                         ::testing::Values(std::pair{true, 44}, std::pair{false, 48}));

struct VolumeNameCase {
  TZipSpanningMode mode;
  bool advanced;
  const char16_t* name;
  int index;
  const char16_t* expected;
};

class VolumeFileNames : public ::testing::TestWithParam<VolumeNameCase> {};

TEST_P(VolumeFileNames, FollowTheLayoutAndNamingScheme) {
  const VolumeNameCase& c = GetParam();
  TZipArchiver zip(nullptr);
  zip.SetSpanningMode(c.mode);
  zip.SpanningOptions().AdvancedNaming = c.advanced;
  String name = c.name;
  // false computes the name without looking at the disk.
  zip.MakeVolumeFileName(name, c.index, false);
  EXPECT_EQ(name, c.expected);
}

// Split naming numbers volume k as .Z followed by k+1, with at least two digits; -1 names the last
// volume; an .exe keeps its name for volume 0 and becomes .ZIP for the last. Spanned disks share
// one name unless advanced naming adds _NNN, and smNone never renames.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumeFileNames,
    ::testing::Values(VolumeNameCase{smSplitting, false, u"C:\\a\\data.zip", 0, u"C:\\a\\data.Z01"},
                      VolumeNameCase{smSplitting, false, u"C:\\a\\data.zip", 1, u"C:\\a\\data.Z02"},
                      VolumeNameCase{smSplitting, false, u"C:\\a\\data.zip", 99, u"C:\\a\\data.Z100"},
                      VolumeNameCase{smSplitting, false, u"C:\\a\\data.zip", -1, u"C:\\a\\data.zip"},
                      VolumeNameCase{smSplitting, true, u"C:\\a\\data.zip", 0, u"C:\\a\\data_001.zip"},
                      VolumeNameCase{smSplitting, true, u"C:\\a\\data.zip", 1, u"C:\\a\\data_002.zip"},
                      VolumeNameCase{smSplitting, true, u"C:\\a\\data.zip", -1, u"C:\\a\\data.zip"},
                      VolumeNameCase{smSplitting, false, u"C:\\a\\data.exe", 0, u"C:\\a\\data.exe"},
                      VolumeNameCase{smSplitting, false, u"C:\\a\\data.exe", 1, u"C:\\a\\data.Z02"},
                      VolumeNameCase{smSplitting, true, u"C:\\a\\data.EXE", 0, u"C:\\a\\data.exe"},
                      VolumeNameCase{smSplitting, false, u"C:\\a\\data.exe", -1, u"C:\\a\\data.ZIP"},
                      VolumeNameCase{smSplitting, false, u"C:\\a\\data.zip", -2, u"C:\\a\\data.zip"},
                      VolumeNameCase{smSpanning, false, u"A:\\data.zip", 3, u"A:\\data.zip"},
                      VolumeNameCase{smSpanning, true, u"A:\\data.zip", 3, u"A:\\data_004.zip"},
                      VolumeNameCase{smSpanning, false, u"A:\\data.exe", 0, u"A:\\data.exe"},
                      VolumeNameCase{smSpanning, true, u"A:\\data.exe", 0, u"A:\\data_001.exe"},
                      VolumeNameCase{smSpanning, true, u"A:\\data.zip", -1, u"A:\\data.zip"},
                      VolumeNameCase{smNone, true, u"C:\\a\\data.zip", 0, u"C:\\a\\data.zip"},
                      VolumeNameCase{smNone, false, u"C:\\a\\data.exe", -1, u"C:\\a\\data.exe"}));

// With a stub set, a .zip archive's split volumes are named as an .exe archive's: .exe for volume
// 0 and .ZIP for the last.
TEST(VolumeFileName, ASelfExtractorStubMakesSplitVolumeNamesThoseOfAProgram) {
  TZipArchiver zip(nullptr);
  zip.SetSpanningMode(smSplitting);
  zip.SetSFXStub(u"C:\\sfx\\stub.bin");
  for (auto [index, expected] : {std::pair{0, u"C:\\a\\data.exe"}, std::pair{-1, u"C:\\a\\data.ZIP"}}) {
    String name = u"C:\\a\\data.zip";
    zip.MakeVolumeFileName(name, index, false);
    EXPECT_EQ(name, expected);
  }
}

TEST(VolumeFileName, ProbingASpannedDiskFindsTheOtherNamingScheme) {
  TempFolder tmp;
  TZipArchiver zip(nullptr);
  zip.SetSpanningMode(smSpanning);
  const String archive = tmp.Path("data.zip");
  // With probe true, MakeVolumeFileName checks the disk for the name of the other naming scheme.
  auto nameOfVolume = [&](int index, bool probe) {
    String name = archive;
    zip.MakeVolumeFileName(name, index, probe);
    return StringToUtf8(NamePart(name));
  };
  EXPECT_EQ(nameOfVolume(1, true), "data.zip");  // neither exists: the first result stands
  tmp.Write("data_002.zip", "disk 2");
  EXPECT_EQ(nameOfVolume(1, true), "data_002.zip");
  // Without probing, the plain name stands even though data_002.zip exists.
  EXPECT_EQ(nameOfVolume(1, false), "data.zip");
  // Probing changes only the returned name, not the naming option.
  EXPECT_FALSE(zip.SpanningOptions().AdvancedNaming);
}

// The validity check, with the entry test observed.
class TValidityArchiver : public TZipArchiver {
 public:
  TValidityArchiver() : TZipArchiver(nullptr) {}
  int entryTests = 0;
  bool failEntryTest = false;

 protected:
  // Counts calls and throws on request, so tests see whether the validity check reached the entry
  // test and how its failure is taken.
  void TestArchiveForValidity() override {
    ++entryTests;
    // The entry test runs while the archive is open.
    EXPECT_TRUE(Active());
    if (failEntryTest) throw EZipException(8, this);
  }
};

class ValidArchiveFile : public ::testing::Test {
 protected:
  TempFolder tmp;
  TValidityArchiver zip;

  // After IsValidArchiveFile, the archiver must be closed, with no directory manager and no
  // stream, corrupted archives allowed and no spanning mode, whatever the outcome.
  bool Check(const std::string& name, const std::string& bytes) {
    tmp.Write(name, bytes);
    zip.SetFileName(tmp.Path(name));
    bool valid = zip.IsValidArchiveFile();
    EXPECT_FALSE(zip.Active());
    EXPECT_FALSE(zip.DMHandle);
    EXPECT_EQ(zip.FCompressedStream, nullptr);
    EXPECT_TRUE(zip.OpenCorruptedArchives());
    EXPECT_EQ(zip.SpanningMode(), smNone);
    return valid;
  }
  static std::string WithoutEndRecord() {
    test::ZipBuilder builder;
    builder.Add("a.txt", "alpha");
    builder.Add("b.txt", "beta");
    std::string bytes = builder.Build();
    // Cutting at the end record keeps the entries and the directory but drops the end record.
    return bytes.substr(0, builder.endRecordStart);
  }
};

TEST_F(ValidArchiveFile, OrdinaryArchiveIsValidWithoutTestingEntries) {
  test::ZipBuilder builder;
  builder.Add("a.txt", "alpha");
  EXPECT_TRUE(Check("ok.zip", builder.Build()));
  // An archive whose end record is found needs no entry test.
  EXPECT_EQ(zip.entryTests, 0);
}

TEST_F(ValidArchiveFile, ArchiveWithoutEndRecordIsRebuiltAndTested) {
  EXPECT_TRUE(Check("cut.zip", WithoutEndRecord()));
  // Rebuilt from its entries, the archive gets exactly one entry test.
  EXPECT_EQ(zip.entryTests, 1);
}

TEST_F(ValidArchiveFile, FailedEntryTestMakesItInvalid) {
  zip.failEntryTest = true;
  EXPECT_FALSE(Check("cut.zip", WithoutEndRecord()));
  EXPECT_EQ(zip.entryTests, 1);
}

TEST_F(ValidArchiveFile, FileWithoutZipDataIsInvalid) {
  // 1000 bytes of text hold no zip signature.
  EXPECT_FALSE(Check("text.zip", std::string(1000, 'x')));
  EXPECT_EQ(zip.entryTests, 0);
}

TEST_F(ValidArchiveFile, MissingFileIsInvalid) {
  zip.SetFileName(tmp.Path("missing.zip"));
  // A missing file gives false instead of letting an exception escape.
  EXPECT_FALSE(zip.IsValidArchiveFile());
}

}  // namespace
