// PKZIP classic decryption: archives encrypted by Info-ZIP and 7-Zip and by the test-side cipher,
// the password loop of the pipeline, and IsFilePasswordValid.
#include "decode/pkzip_classic.h"

#include <gtest/gtest.h>

#include "archiver/zip_exception.h"
#include "decode/decode_fixtures.h"
#include "decode/pkzip_test_cipher.h"
#include "extract/selection.h"
#include "support/zip_builder.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

const std::string kPassword = "s3cret Pass";
const Files kFiles = {{"big.txt", test::MixedText(3 << 20, 9)}, {"small.txt", "small text"}, {"empty.txt", ""}};

std::string Extract(TZipBaseArchiver& zip, const std::string& name) {
  TMemoryStream out;
  zip.ExtractToStream(EnginePath(name), &out);
  return test::StreamText(out);
}

TEST(PkzipClassic, KeySchedulePassesTheTestCipher) {
  std::string plain = test::MixedText(5000);
  std::string encrypted = test::PkzipCipher("pw").Encrypt(plain);
  TPkzipKeys keys;
  InitKeys(keys, "pw");
  std::string decrypted = encrypted;
  auto* bytes = reinterpret_cast<uint8_t*>(decrypted.data());
  DecryptData(bytes, 1234, keys);  // in two calls: the state carries over
  DecryptData(bytes + 1234, decrypted.size() - 1234, keys);
  EXPECT_TRUE(decrypted == plain);
}

struct ToolCase {
  const char* label;
  std::function<bool(const TempFolder&)> make;  // writes a.zip
  Files files;
  bool dataDescriptor;
};

bool InfoZip(const TempFolder& tmp, const std::string& options) {
  return test::MakeWithInfoZip(tmp.Native("a.zip"), kFiles, "-r -q -P " + test::Quote(kPassword) + " " + options);
}

// Info-ZIP sets bit 3 on encrypted entries (the check byte is then the high byte of the
// modification time), also when writing to a pipe; 7-Zip does not (the CRC's high byte).
bool InfoZipFromPipe(const TempFolder& tmp) {
  tmp.Write("piped.txt", kFiles[0].second);
  return test::Run("zip -q -P " + test::Quote(kPassword) + " - - < " + test::Quote(tmp.Native("piped.txt")) +
                   " | cat > " + test::Quote(tmp.Native("a.zip")));
}

bool SevenZip(const TempFolder& tmp, const std::string& options) {
  return test::MakeWith7z(tmp, "a.zip", kFiles, "-p" + test::Quote(kPassword) + " -mem=ZipCrypto " + options);
}

const ToolCase kToolCases[] = {
    {"InfoZipDeflated", [](auto& t) { return InfoZip(t, ""); }, kFiles, true},
    {"InfoZipStored", [](auto& t) { return InfoZip(t, "-0"); }, kFiles, true},
    {"InfoZipFromPipe", InfoZipFromPipe, {{"-", kFiles[0].second}}, true},
    {"SevenZipDeflated", [](auto& t) { return SevenZip(t, "-mm=Deflate"); }, kFiles, false},
    {"SevenZipStored", [](auto& t) { return SevenZip(t, "-mx=0"); }, kFiles, false},
};

class EncryptedToolArchive : public testing::TestWithParam<ToolCase> {};

TEST_P(EncryptedToolArchive, DecryptsByteForByte) {
  TempFolder tmp;
  ASSERT_TRUE(GetParam().make(tmp));
  test::FileArchive archive(tmp.Path("a.zip"));
  archive.zip.SetPassword(kPassword);
  const TDirItem& first = *archive.zip.DMHandle->CDir.GetItemPtr(0);
  ASSERT_TRUE(first.CentralDir.genPurposeFlag & 1);
  EXPECT_EQ(bool(first.CentralDir.genPurposeFlag & 8), GetParam().dataDescriptor);
  for (const auto& [name, content] : GetParam().files) EXPECT_TRUE(Extract(archive.zip, name) == content) << name;
}

INSTANTIATE_TEST_SUITE_P(Tools, EncryptedToolArchive, testing::ValuesIn(kToolCases),
                         [](const auto& info) { return std::string(info.param.label); });

// One archive of three entries encrypted by Info-ZIP, shared by the password tests.
class InfoZipEncrypted : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::MakeWithInfoZip(tmp_.Native("a.zip"), kFiles, "-r -q -P " + test::Quote(kPassword)));
    archive_ = std::make_unique<test::FileArchive>(tmp_.Path("a.zip"));
  }
  TZipArchiver& zip() { return archive_->zip; }
  // Where the encryption header of an entry lies, from the local header's own lengths.
  int64_t HeaderStart(const String& name) {
    std::string bytes = test::ReadFile(tmp_.Native("a.zip"));
    auto at = [&](int64_t p) { return static_cast<uint8_t>(bytes[p]) | static_cast<uint8_t>(bytes[p + 1]) << 8; };
    int64_t local = zip().DMHandle->CDir.GetItemPtr(ItemNo(name))->CentralDir.relOffsetLH;
    return local + 30 + at(local + 26) + at(local + 28);
  }
  int ItemNo(const String& name) {
    int itemNo = -1;
    zip().FindItemByName(name, itemNo);
    return itemNo;
  }

  TempFolder tmp_;
  std::unique_ptr<test::FileArchive> archive_;
};

// The empty encrypted file is stored as its 12 header bytes: the password is still checked.
TEST_F(InfoZipEncrypted, EmptyEntryVerifiesThePasswordAndDecodesNothing) {
  ASSERT_EQ(zip().DMHandle->CDir.GetItemPtr(ItemNo(u"empty.txt"))->CentralDir.compSize, 12u);
  int asked = 0;
  zip().OnPassword = [&](TComponent*, const String&, AnsiString& password, bool&) {
    ++asked;
    password = kPassword;
  };
  zip().SetPassword("wrong");
  EXPECT_EQ(Extract(zip(), "empty.txt"), "");
  EXPECT_EQ(asked, 1);
}

TEST_F(InfoZipEncrypted, EmptyPasswordAsksBeforeReadingTheHeader) {
  int64_t headerStart = HeaderStart(u"small.txt");
  std::vector<int64_t> positions;
  zip().OnPassword = [&](TComponent*, const String& name, AnsiString& password, bool&) {
    EXPECT_EQ(name, u"small.txt");
    positions.push_back(zip().FCompressedStream->Position());
    password = positions.size() == 1 ? "wrong" : kPassword;
  };
  EXPECT_EQ(Extract(zip(), "small.txt"), "small text");
  // Asked at once for the empty password, then after reading the header for the wrong one; the
  // answer stays the component's password for the next entries.
  EXPECT_EQ(positions, (std::vector<int64_t>{headerStart, headerStart + 12}));
  EXPECT_EQ(zip().Password(), kPassword);
  EXPECT_TRUE(Extract(zip(), "big.txt") == kFiles[0].second);
  EXPECT_EQ(positions.size(), 2u);
}

TEST_F(InfoZipEncrypted, SkipFileEndsTheEntryWithoutAnError) {
  zip().OnPassword = [](TComponent*, const String&, AnsiString&, bool& skip) { skip = true; };
  TMemoryStream out;
  EXPECT_NO_THROW(zip().DecodeItemToStream(ItemNo(u"big.txt"), &out, 0, 0));
  EXPECT_TRUE(zip().FSkipFile);
  EXPECT_EQ(out.Size(), 0);
}

TEST_F(InfoZipEncrypted, SkippedEntryLeavesNoFileBehind) {
  zip().OnPassword = [](TComponent*, const String&, AnsiString&, bool& skip) { skip = true; };
  zip().SetBaseDir(tmp_.Path("out"));
  zip().ExtractFiles(u"small.txt", kAllEntriesSearchAttr, u"");
  EXPECT_FALSE(std::filesystem::exists(tmp_.Native("out/small.txt")));
}

TEST_F(InfoZipEncrypted, IsFilePasswordValidAnswersWithoutChangingThePassword) {
  zip().SetPassword("kept");
  zip().OnPassword = [](TComponent*, const String&, AnsiString&, bool&) { ADD_FAILURE() << "prompted"; };
  EXPECT_TRUE(zip().IsFilePasswordValid(u"big.txt", kPassword));
  EXPECT_FALSE(zip().IsFilePasswordValid(u"big.txt", "other"));
  EXPECT_TRUE(zip().IsFilePasswordValid(u"empty.txt", kPassword));
  EXPECT_EQ(zip().Password(), "kept");
  EXPECT_FALSE(zip().FSuppressPasswordEvent);
}

// A password whose check byte matches by chance passes the quick look; the full test decodes
// the entry, fails its CRC and answers false. (Info-ZIP's bit 3 puts the time in the check byte.)
TEST_F(InfoZipEncrypted, ChanceMatchOfTheCheckByteFailsTheFullTest) {
  const TDirItem& item = *zip().DMHandle->CDir.GetItemPtr(ItemNo(u"small.txt"));
  std::string header = test::ReadFile(tmp_.Native("a.zip")).substr(HeaderStart(u"small.txt"), 12);
  std::string chance;
  for (int i = 0; chance.empty(); ++i) {
    std::string candidate = "guess" + std::to_string(i);
    test::PkzipCipher cipher(candidate);
    uint8_t check = 0;
    for (unsigned char c : header) check = cipher.Decrypt(c);
    if (check == item.CentralDir.lastModTime >> 8 && candidate != kPassword) chance = candidate;
  }
  zip().SetPassword("kept");
  EXPECT_FALSE(zip().IsFilePasswordValid(u"small.txt", chance));
  EXPECT_EQ(zip().Password(), "kept");
}

TEST(IsFilePasswordValid, UnencryptedEntryIsValidWithoutReading) {
  test::ZipBuilder b;
  b.Add("plain.txt", "plain");
  test::MemoryArchive a(b.Build());
  a.zip.FCompressedStream->SetPosition(3);
  EXPECT_TRUE(a.zip.IsFilePasswordValid(u"plain.txt", "anything"));
  EXPECT_EQ(a.zip.FCompressedStream->Position(), 3);
}

TEST(IsFilePasswordValid, UnsupportedMethodIsInvalidWhateverThePassword) {
  test::ZipBuilder b;
  test::ZipEntry& e = b.Add("bz.bin", test::PkzipEncrypt("pw", "bzip2 bytes", 0));
  e.method = 12;
  e.flags = 1;
  test::MemoryArchive a(b.Build());
  EXPECT_FALSE(a.zip.IsFilePasswordValid(u"bz.bin", "pw"));
}

// An entry encrypted by the test-side cipher, with bit 3: the check byte is the time's high byte.
TEST(IsFilePasswordValid, TestCipherEntryWithDataDescriptor) {
  const std::string content = test::MixedText(20000);
  test::ZipBuilder b;
  test::ZipEntry e;
  e.name = "d.txt";
  e.flags = 1 | 8;
  e.descriptor = true;
  e.crc = test::Crc32(content);
  e.stored = test::PkzipEncrypt("pw", content, static_cast<uint8_t>(e.time >> 8));
  e.compSize = static_cast<uint32_t>(e.stored.size());
  e.uncompSize = static_cast<uint32_t>(content.size());
  b.AddRaw(e);
  test::MemoryArchive a(b.Build());
  EXPECT_TRUE(a.zip.IsFilePasswordValid(u"d.txt", "pw"));
  a.zip.SetPassword("pw");
  EXPECT_TRUE(Extract(a.zip, "d.txt") == content);
}

// An entry of several input chunks, encrypted by the test-side cipher. Such entries have their
// next chunk decrypted on a worker thread while the current one is decoded.
std::string LongEncryptedArchive(const std::string& content, bool deflated) {
  test::ZipBuilder b;
  test::ZipEntry e;
  e.name = "long.txt";
  e.method = deflated ? 8 : 0;
  e.flags = 1;
  e.crc = test::Crc32(content);
  e.stored = test::PkzipEncrypt("pw", deflated ? test::Deflate(content) : content, static_cast<uint8_t>(e.crc >> 24));
  e.compSize = static_cast<uint32_t>(e.stored.size());
  e.uncompSize = static_cast<uint32_t>(content.size());
  b.AddRaw(e);
  return b.Build();
}

class ClassicOverSeveralChunks : public testing::TestWithParam<bool> {
 protected:
  // Deflated MixedText keeps about a third, so both forms span at least three input chunks.
  const std::string content_ = test::MixedText(GetParam() ? 9 << 20 : 3 << 20, 4);
  test::MemoryArchive archive_{LongEncryptedArchive(content_, GetParam())};
  void SetUp() override { archive_.zip.SetPassword("pw"); }
};

TEST_P(ClassicOverSeveralChunks, DecryptsTheWholeEntryInOrder) {
  EXPECT_TRUE(Extract(archive_.zip, "long.txt") == content_);
}

// The range is in after the first chunks; the decoder stops with the next chunk on the worker.
TEST_P(ClassicOverSeveralChunks, RangeEndingEarlyGivesItsBytes) {
  std::string range(100, '\0');
  archive_.zip.ExtractToBuffer(u"long.txt", range.data(), 100, (1 << 20) + 5);
  EXPECT_EQ(range, content_.substr((1 << 20) + 5, 100));
}

TEST_P(ClassicOverSeveralChunks, CancelPartWayStopsWithoutAnError) {
  int events = 0;
  archive_.zip.FProgressEnabled = true;
  archive_.zip.OnFileProgress = [&](TComponent*, const String&, double, TZipProcessOperation, TZipProgressPhase phase,
                                    bool& cancel) {
    if (phase == ppProcess && ++events == 2) cancel = true;
  };
  TMemoryStream out;
  archive_.zip.DecodeItemToStream(0, &out, 0, 0);
  EXPECT_TRUE(archive_.zip.FProgressCancel);
  EXPECT_LT(out.Size(), static_cast<int64_t>(content_.size()));
  EXPECT_TRUE(test::StreamText(out) == content_.substr(0, out.Size()));
}

INSTANTIATE_TEST_SUITE_P(Methods, ClassicOverSeveralChunks, testing::Bool(),
                         [](const auto& info) { return info.param ? "Deflated" : "Stored"; });

TEST(IsFilePasswordValid, MissingEntryAndClosedArchive) {
  test::ZipBuilder b;
  b.Add("plain.txt", "plain");
  test::MemoryArchive a(b.Build());
  try {
    a.zip.IsFilePasswordValid(u"none.txt", "pw");
    ADD_FAILURE() << "no exception";
  } catch (const EZipException& e) {
    EXPECT_EQ(e.NativeError, 42);
  }
  a.zip.CloseArchive();
  try {
    a.zip.IsFilePasswordValid(u"plain.txt", "pw");
    ADD_FAILURE() << "no exception";
  } catch (const EZipException& e) {
    EXPECT_EQ(e.NativeError, 13);
  }
}

}  // namespace
