// WinZip AES entries through the component: 7-Zip and bsdtar archives, tampering, the password
// event, and the entries that must not be taken for AES.
#include <gtest/gtest.h>

#include "aes_test_archive.h"
#include "archiver/zip_exception.h"
#include "decode/decode_fixtures.h"

namespace {

using aes_test::ZipEntry;

const std::string kPassword = "right password";

// Deterministic mixed text from seed 5, so every run builds the same files.
std::string Sample(size_t size) { return test::MixedText(size, 5); }

const std::vector<std::pair<std::string, std::string>>& Files() {
  static const std::vector<std::pair<std::string, std::string>> files = {
      {"big.txt", Sample(3 << 20)}, {"small.txt", Sample(1000)}, {"empty.txt", ""}};
  return files;
}

std::string Extract(TZipArchiver& zip, const std::string& name) {
  TMemoryStream out;
  // Extracts one entry, named through EnginePath, into a memory stream and returns its bytes.
  zip.ExtractToStream(EnginePath(name), &out);
  return std::string(out.Bytes().begin(), out.Bytes().end());
}

// The native error of extracting name, 0 when it succeeds.
int NativeErrorOf(TZipArchiver& zip, const std::string& name) {
  try {
    Extract(zip, name);
    return 0;
  } catch (const EZipException& e) {
    return e.NativeError;
  }
}

std::string SevenZipArchive(const TempFolder& tmp, const std::string& options) {
  // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(test::MakeWith7z(tmp, "aes.zip", Files(), "-p" + test::Quote(kPassword) + " " + options));
  return tmp.Read("aes.zip");
}

class AesSevenZipDecoding : public ::testing::TestWithParam<const char*> {};

TEST_P(AesSevenZipDecoding, EveryEntryExtractsByteForByte) {
  TempFolder tmp;
  // The parameter is the 7-Zip option string that sets strength and level.
  test::MemoryArchive archive(SevenZipArchive(tmp, GetParam()));
  archive.zip.SetPassword(kPassword);
  for (const auto& [name, content] : Files()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Extract(archive.zip, name) == content);
  }
}

INSTANTIATE_TEST_SUITE_P(StrengthsAndMethods, AesSevenZipDecoding,
                         ::testing::Values("-mem=AES128 -mx0", "-mem=AES128 -mx5", "-mem=AES192 -mx0",
                                           "-mem=AES192 -mx5", "-mem=AES256 -mx0", "-mem=AES256 -mx5"));

TEST(AesDecoding, Ae1WithCrcAndAe2WithoutBothDecode) {
  TempFolder tmp;
  tmp.Write("in/big.txt", Files()[0].second);
  tmp.Write("in/tiny.txt", "tiny");
  if (!aes_test::Run("cd " + tmp.Native("in") + " && bsdtar --format zip --options zip:encryption=aes256 --passphrase " +
                     test::Quote(kPassword) + " -cf " + tmp.Native("b.zip") + " big.txt tiny.txt")) {
    // Skips rather than fails when the installed bsdtar cannot write AES.
    GTEST_SKIP() << "this bsdtar cannot write WinZip AES";
  }
  const std::string bytes = tmp.Read("b.zip");
  const auto entries = aes_test::ReadEntries(bytes);
  // big.txt must be AE-1 and tiny.txt must carry CRC 0, so that both kinds are covered.
  ASSERT_EQ(aes_test::Find(entries, "big.txt").aesVersion, 1);
  ASSERT_EQ(aes_test::Find(entries, "tiny.txt").crc, 0u);
  test::MemoryArchive archive(bytes);
  archive.zip.SetPassword(kPassword);
  EXPECT_TRUE(Extract(archive.zip, "big.txt") == Files()[0].second);
  EXPECT_EQ(Extract(archive.zip, "tiny.txt"), "tiny");
}

// Entries extracted together, as an extraction to a folder does: the keys of the entries ahead
// are derived while one is decoded. AES-128 entries, plain ones, then AES-256 entries, with the
// component's password right from the start or answered by the password event at the first.
TEST(AesDecoding, EntriesExtractedTogetherDecodeByteForByte) {
  using Files = std::vector<std::pair<std::string, std::string>>;
  struct Group {
    const char* options;
    Files files;
  };
  // The middle group has no options and gets no password, so the archive mixes AES-128,
  // unencrypted and AES-256 entries.
  std::vector<Group> groups = {{"-mem=AES128", {}}, {"", {}}, {"-mem=AES256", {}}};
  for (size_t g = 0; g < groups.size(); ++g) {
    for (int i = 0; i < 5; ++i) {
      // File i of each group is i * 3000 bytes with its own seed, so the first file of every group
      // is empty.
      groups[g].files.emplace_back("g" + std::to_string(g) + "/f" + std::to_string(i) + ".txt",
                                   test::MixedText(i * 3000, static_cast<uint32_t>(10 * g + i)));
    }
  }
  TempFolder tmp;
  for (const Group& group : groups) {
    const std::string password = *group.options ? "-p" + test::Quote(kPassword) + " " : "";
    // All three groups end up in the one batch.zip, as the reads below expect.
    ASSERT_TRUE(test::MakeWith7z(tmp, "batch.zip", group.files, password + group.options));
  }
  // One pass has the right password from the start; the other starts wrong and needs the event to
  // answer.
  for (const char* initialPassword : {kPassword.c_str(), "wrong"}) {
    SCOPED_TRACE(initialPassword);
    const std::string out = std::string("out-") + initialPassword;
    test::FileArchive archive(tmp.Path("batch.zip"));
    archive.zip.SetPassword(initialPassword);
    int asked = 0;
    archive.zip.OnPassword = [&](TComponent*, const String&, AnsiString& password, bool&) {
      ++asked;
      password = kPassword;
    };
    // Each pass writes to its own output folder, so the two passes never mix files.
    archive.zip.SetBaseDir(tmp.Path(out) + u"\\");
    archive.zip.ExtractFiles(u"*.*", 10431, u"");
    // A wrong starting password is asked about only once. The answer is kept and also serves the
    // AES-256 entries that come later.
    EXPECT_EQ(asked, initialPassword == kPassword ? 0 : 1);
    for (const Group& group : groups) {
      for (const auto& [name, content] : group.files) EXPECT_TRUE(tmp.Read(out + "/" + name) == content) << name;
    }
  }
}

class AesArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes_ = SevenZipArchive(tmp_, "-mem=AES256 -mx0");
    entries_ = aes_test::ReadEntries(bytes_);
  }
  const ZipEntry& Entry(const std::string& name) const { return aes_test::Find(entries_, name); }

  TempFolder tmp_;
  std::string bytes_;
  std::vector<ZipEntry> entries_;
};

TEST_F(AesArchive, OneFlippedByteGivesNative8) {
  const ZipEntry& small = Entry("small.txt");
  const struct {
    const char* what;
    uint64_t at;
  } flips[] = {{"ciphertext", small.dataOffset + 18 + 500}, {"stored code", small.dataOffset + small.compSize - 3}};
  for (const auto& flip : flips) {
    SCOPED_TRACE(flip.what);
    std::string altered = bytes_;
    altered[flip.at] ^= 0x10;
    test::MemoryArchive archive(altered);
    archive.zip.SetPassword(kPassword);
    // With the right password, both kinds of damage give native 8.
    EXPECT_EQ(NativeErrorOf(archive.zip, "small.txt"), 8);
  }
}

// The verifier refuses the first password; the handler's answer re-reads the start block.
TEST_F(AesArchive, WrongPasswordThenTheEventsAnswerDecodes) {
  test::MemoryArchive archive(bytes_);
  archive.zip.SetPassword("wrong");
  std::vector<std::pair<String, AnsiString>> asked;
  archive.zip.OnPassword = [&](TComponent*, const String& name, AnsiString& password, bool&) {
    // Records the entry name and the password the event was handed, which is the one that failed.
    asked.emplace_back(name, password);
    password = kPassword;
  };
  EXPECT_TRUE(Extract(archive.zip, "small.txt") == Files()[1].second);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, u"small.txt");
  EXPECT_EQ(asked[0].second, "wrong");
  EXPECT_EQ(archive.zip.Password(), kPassword);  // kept for the following entries
}

TEST_F(AesArchive, WrongPasswordSkippedByTheEventGivesNoError) {
  test::MemoryArchive archive(bytes_);
  archive.zip.SetPassword("wrong");
  // Setting skip in the handler abandons the entry without an error.
  archive.zip.OnPassword = [](TComponent*, const String&, AnsiString&, bool& skip) { skip = true; };
  EXPECT_EQ(NativeErrorOf(archive.zip, "small.txt"), 0);
}

TEST_F(AesArchive, EmptyEntryComparesVerifierAndCode) {
  // 16 salt + 2 verifier + 10 code bytes.
  ASSERT_EQ(Entry("empty.txt").compSize, 16u + 2u + 10u);
  test::MemoryArchive archive(bytes_);
  archive.zip.SetPassword(kPassword);
  EXPECT_EQ(Extract(archive.zip, "empty.txt"), "");
  std::string altered = bytes_;
  // Offset 27 is the last of the 28 bytes, inside the code.
  altered[Entry("empty.txt").dataOffset + 27] ^= 0x01;
  test::MemoryArchive damaged(altered);
  damaged.zip.SetPassword(kPassword);
  EXPECT_EQ(NativeErrorOf(damaged.zip, "empty.txt"), 8);
}

// With bit 0 cleared the entry is not encrypted: its stored bytes come out as they are.
TEST_F(AesArchive, AesBlockWithoutEncryptionFlagIsNotDecrypted) {
  const ZipEntry& small = Entry("small.txt");
  std::string altered = bytes_;
  // Offset 8 of the central header and offset 6 of the local header hold the general-purpose
  // flags. Clearing bit 0 in both marks the entry as not encrypted.
  altered[small.centralOffset + 8] &= ~1;
  altered[small.localOffset + 6] &= ~1;
  test::MemoryArchive archive(altered);
  archive.zip.SetPassword(kPassword);
  // Turned on here, and the expected output is the raw stored bytes, salt and code included.
  archive.zip.SetExtractCorruptedFiles(true);
  EXPECT_EQ(Extract(archive.zip, "small.txt"), bytes_.substr(small.dataOffset, small.compSize));
}

// A version needed of 16660 or more keeps the AES block from being read: the entry is never
// decrypted as AES, and its method 99 is not one the decoder knows.
TEST_F(AesArchive, HighExtractVersionIsNeverAes) {
  const ZipEntry& small = Entry("small.txt");
  std::string altered = bytes_;
  // Offset 6 of the central header is the version needed, stored little-endian: low byte first,
  // then high byte.
  altered[small.centralOffset + 6] = static_cast<char>(16660 & 0xFF);
  altered[small.centralOffset + 7] = static_cast<char>(16660 >> 8);
  test::MemoryArchive archive(altered);
  archive.zip.SetPassword(kPassword);
  // The pointer difference gives small.txt's position in entries_, which is used as the
  // component's item index.
  ASSERT_EQ(archive.Item(static_cast<int>(&small - entries_.data())).EncryptionAlgorithm, caPkzipClassic);
  int asked = 0;
  // Counts every password request and skips it; none may occur.
  archive.zip.OnPassword = [&](TComponent*, const String&, AnsiString&, bool& skip) { ++asked, skip = true; };
  // Native 8 arrives without the password event ever being raised.
  EXPECT_EQ(NativeErrorOf(archive.zip, "small.txt"), 8);
  EXPECT_EQ(asked, 0);
}

TEST_F(AesArchive, IsFilePasswordValidAnswersForAesEntries) {
  test::MemoryArchive archive(bytes_);
  archive.zip.SetPassword("component's own");
  for (const char* name : {"small.txt", "big.txt", "empty.txt"}) {
    SCOPED_TRACE(name);
    // Each entry answers for each password, including the empty entry, which has only the verifier
    // and the code to check.
    EXPECT_TRUE(archive.zip.IsFilePasswordValid(EnginePath(name), kPassword));
    EXPECT_FALSE(archive.zip.IsFilePasswordValid(EnginePath(name), "wrong"));
  }
  // Checking a password leaves the component's own password unchanged.
  EXPECT_EQ(archive.zip.Password(), "component's own");
}

}  // namespace
