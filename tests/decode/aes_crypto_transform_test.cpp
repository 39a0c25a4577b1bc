/*
 * Drives TAESCryptoTransform directly over WinZip AES entries. The entries come from archives
 * written by 7-Zip or bsdtar through the shell, or are built with OpenSSL, and are parsed with
 * aes_test::ReadEntries. DecodeEntry replays the decoder's call order: Initialize, GenerateKey,
 * LoadFileStorageStartBlock, CheckPassword, chunked DecryptBuffer, LoadFileStorageEndBlock, then
 * IsDirItemCorrupted. A stored entry is salt, two verifier bytes, ciphertext and a 10-byte
 * authentication code, and the tamper tests address these parts by offset. The encryption tests
 * compare the writing side with OpenSSL byte for byte.
 */
#include "decode/aes_crypto_transform.h"

#include <gtest/gtest.h>

#include <random>

#include "aes_test_archive.h"
#include "decode/aes_key_derivation.h"
#include "support/temp_folder.h"

namespace {

using aes_test::ZipEntry;

// The password contains a space, so every shell command wraps it in single quotes.
const std::string kPassword = "s3cret pass";

// The same seed always gives the same bytes, because mt19937 is fully specified; each 32-bit
// output is cut to its low byte.
std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (auto& b : bytes) b = static_cast<char>(random());
  return bytes;
}

std::string Text(size_t lines) {
  std::string text;
  // i * 7919 % 1000 scatters the numbers: i = 1 gives 919 and i = 2 gives 838.
  for (size_t i = 0; i < lines; ++i) text += "line " + std::to_string(i * 7919 % 1000) + " of the sample text\n";
  return text;
}

// The plaintexts every tool archive holds.
const std::vector<std::pair<std::string, std::string>>& Contents() {
  // Built once, on first use. 300000 random bytes, 20000 text lines and an empty file cover
  // incompressible, compressible and zero-length data.
  static const std::vector<std::pair<std::string, std::string>> contents = {
      {"random.bin", RandomBytes(300000, 1)}, {"text.txt", Text(20000)}, {"empty.txt", ""}};
  return contents;
}

TMemoryStream StreamOf(const std::string& bytes) {
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  return stream;
}

TDirItem ItemFor(const ZipEntry& entry) {
  // Copies the entry's general-purpose flags, stored CRC and actual compression method into the
  // directory item that Initialize, CheckPassword and IsDirItemCorrupted receive.
  TDirItem item;
  item.CentralDir.genPurposeFlag = entry.flags;
  item.CentralDir.crc32 = entry.crc;
  item.CompressionMethod = entry.actualMethod;
  return item;
}

struct Decoded {
  bool passwordAccepted = false;
  std::string plain;
  bool corrupted = true;
};

// Drives a transform over one stored entry the way the entry decoder does, in chunks of
// uneven sizes so the keystream and the code must carry across calls.
Decoded DecodeEntry(const std::string& archive, const ZipEntry& entry, const AnsiString& password) {
  // WinZip strength 1, 2 or 3 becomes 128, 192 or 256 key bits; for example 3 * 64 + 64 = 256.
  // AE-2 is passed for every entry, whatever the archive records.
  TAESCryptoTransform transform(entry.strength * 64 + 64, kAesVersionAE2, 0);
  const TDirItem item = ItemFor(entry);
  TMemoryStream stream = StreamOf(archive);
  // The stream must sit at the start of the entry's data, where the salt begins, before the start
  // block is read.
  stream.SetPosition(static_cast<int64_t>(entry.dataOffset));
  transform.Initialize(TCryptoTransformMode::Decryption, item);
  transform.GenerateKey(password);
  transform.LoadFileStorageStartBlock(stream, 0);
  Decoded decoded;
  decoded.passwordAccepted = transform.CheckPassword(password, item);
  // The ciphertext length is the stored size minus the start block and the code; for AES-256 that
  // is compSize - 18 - 10.
  std::string data(entry.compSize - transform.GetFileStorageStartBlockSize() - transform.GetFileStorageEndBlockSize(),
                   '\0');
  stream.ReadBuffer(data.data(), static_cast<int64_t>(data.size()));
  auto* bytes = reinterpret_cast<uint8_t*>(data.data());
  // The chunk sizes cycle so that boundaries fall inside 16-byte AES blocks. After 1 and 15 bytes
  // the position is 16; after the next 17 it is 33, one byte into a new block.
  const int chunks[] = {1, 15, 17, 100000, 64, 3};
  for (size_t done = 0, i = 0; done < data.size(); ++i) {
    const int n = static_cast<int>(std::min<size_t>(chunks[i % std::size(chunks)], data.size() - done));
    // Decrypts in place, and each call must report all n bytes as handled.
    EXPECT_EQ(transform.DecryptBuffer(bytes + done, 0, n, bytes + done, 0), n);
    done += n;
  }
  // After the last data byte the stream sits on the code, which the end block reads before the
  // check.
  transform.LoadFileStorageEndBlock(stream, 0);
  decoded.corrupted = transform.IsDirItemCorrupted(item, 0);
  // Method 8 entries are inflated from the raw deflate stream using the known uncompressed size;
  // stored entries are compared as they are.
  decoded.plain = entry.actualMethod == 8 ? aes_test::InflateRaw(data, entry.uncompSize) : data;
  return decoded;
}

using FileList = std::vector<std::pair<std::string, std::string>>;

void WriteContents(const TempFolder& folder, const FileList& contents = Contents()) {
  // Files go under in/ so the archiving commands can run inside that folder and store bare names.
  for (const auto& [name, content] : contents) folder.Write("in/" + name, content);
}

// Every content file decodes byte for byte with its code intact.
void ExpectArchiveDecodes(const std::string& archive, const FileList& contents = Contents()) {
  // An ASSERT in a void helper returns only from this helper, so the calling test goes on after a
  // failure here.
  const auto entries = aes_test::ReadEntries(archive);
  ASSERT_EQ(entries.size(), contents.size());
  for (const auto& [name, content] : contents) {
    SCOPED_TRACE(name);
    const ZipEntry& entry = aes_test::Find(entries, name);
    // A zero strength means the entry has no AES block.
    ASSERT_NE(entry.strength, 0) << "not an AES entry";
    const Decoded decoded = DecodeEntry(archive, entry, kPassword);
    EXPECT_TRUE(decoded.passwordAccepted);
    EXPECT_FALSE(decoded.corrupted);
    EXPECT_TRUE(decoded.plain == content);
  }
}

struct SevenZipCase {
  const char* method;  // -mem value
  int level;           // -mx: 0 stores, 5 deflates
};

class AesSevenZipTest : public ::testing::TestWithParam<SevenZipCase> {};

TEST_P(AesSevenZipTest, DecodesEveryEntryByteForByte) {
  TempFolder folder;
  WriteContents(folder);
  const std::string archive = folder.Native("out.zip");
  // Running inside in/ and adding "." makes the stored names match the names that Find looks up.
  ASSERT_TRUE(aes_test::Run("cd " + folder.Native("in") + " && 7zz a -tzip '-p" + kPassword + "' -mem=" +
                            GetParam().method + " -mx" + std::to_string(GetParam().level) + " " + archive + " ."));
  ExpectArchiveDecodes(folder.Read("out.zip"));
}

// Every key strength is paired with both the stored and the deflated level.
INSTANTIATE_TEST_SUITE_P(StrengthsAndMethods, AesSevenZipTest,
                         ::testing::Values(SevenZipCase{"AES128", 0}, SevenZipCase{"AES128", 5},
                                           SevenZipCase{"AES192", 0}, SevenZipCase{"AES192", 5},
                                           SevenZipCase{"AES256", 0}, SevenZipCase{"AES256", 5}));

// bsdtar writes AE-1 (CRC kept) for larger entries and AE-2 (CRC 0) for small ones; both are
// judged by the code alone.
TEST(AesBsdtarTest, DecodesAe1AndAe2Entries) {
  TempFolder folder;
  // The assertions below confirm that each entry got the AES version and CRC the test relies on
  // before anything is decoded.
  const FileList contents = {Contents()[1], {"tiny.txt", "tiny"}};
  WriteContents(folder, contents);
  if (!aes_test::Run("cd " + folder.Native("in") + " && bsdtar --format zip --options zip:encryption=aes256 " +
                     "--passphrase '" + kPassword + "' -cf " + folder.Native("out.zip") + " text.txt tiny.txt")) {
    GTEST_SKIP() << "this bsdtar cannot write WinZip AES";
  }
  const std::string archive = folder.Read("out.zip");
  const auto entries = aes_test::ReadEntries(archive);
  const ZipEntry& ae1 = aes_test::Find(entries, "text.txt");
  ASSERT_EQ(ae1.aesVersion, kAesVersionAE1);
  ASSERT_NE(ae1.crc, 0u);
  const ZipEntry& ae2 = aes_test::Find(entries, "tiny.txt");
  ASSERT_EQ(ae2.aesVersion, kAesVersionAE2);
  ASSERT_EQ(ae2.crc, 0u);
  ExpectArchiveDecodes(archive, contents);
}

class AesTamperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteContents(folder_);
    // The entries are stored (-mx0) with AES-256, so each ciphertext byte lines up with one
    // plaintext byte.
    ASSERT_TRUE(aes_test::Run("cd " + folder_.Native("in") + " && 7zz a -tzip '-p" + kPassword +
                              "' -mem=AES256 -mx0 " + folder_.Native("out.zip") + " random.bin empty.txt"));
    archive_ = folder_.Read("out.zip");
    entries_ = aes_test::ReadEntries(archive_);
  }

  TempFolder folder_;
  std::string archive_;
  std::vector<ZipEntry> entries_;
};

TEST_F(AesTamperTest, OneFlippedByteFailsTheCode) {
  const ZipEntry& entry = aes_test::Find(entries_, "random.bin");
  // With AES-256 the data starts after a 16-byte salt and a 2-byte verifier, at offset 18, and the
  // last 10 stored bytes are the code. So compSize - 11 is the last ciphertext byte.
  const struct {
    const char* what;
    uint64_t at;
  } cases[] = {{"first data byte", entry.dataOffset + 18},
               {"last data byte", entry.dataOffset + entry.compSize - 11},
               {"first code byte", entry.dataOffset + entry.compSize - 10},
               {"last code byte", entry.dataOffset + entry.compSize - 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string altered = archive_;
    // Flipping one bit leaves the verifier intact, so the password is still accepted and only the
    // code comparison catches the change.
    altered[c.at] ^= 0x01;
    const Decoded decoded = DecodeEntry(altered, entry, kPassword);
    EXPECT_TRUE(decoded.passwordAccepted);
    EXPECT_TRUE(decoded.corrupted);
  }
}

TEST_F(AesTamperTest, EmptyEntryChecksVerifierAndCodeOverNoData) {
  const ZipEntry& entry = aes_test::Find(entries_, "empty.txt");
  // An empty entry stores only 16 salt bytes, 2 verifier bytes and the 10-byte code.
  ASSERT_EQ(entry.compSize, 16u + 12u);
  EXPECT_FALSE(DecodeEntry(archive_, entry, kPassword).corrupted);
  std::string altered = archive_;
  // compSize - 5 falls inside the code, so the code check fails even though there is no data.
  altered[entry.dataOffset + entry.compSize - 5] ^= 0x80;
  EXPECT_TRUE(DecodeEntry(altered, entry, kPassword).corrupted);
  EXPECT_FALSE(DecodeEntry(archive_, entry, "wrong").passwordAccepted);
}

// The decoder's password loop: a wrong password is refused by the verifier; the next password
// re-keys the same transform, the start block is read again, and the entry decodes.
TEST_F(AesTamperTest, WrongThenRightPasswordOnOneTransform) {
  const ZipEntry& entry = aes_test::Find(entries_, "random.bin");
  const TDirItem item = ItemFor(entry);
  TMemoryStream stream = StreamOf(archive_);
  TAESCryptoTransform transform(256, kAesVersionAE2, 0);
  transform.Initialize(TCryptoTransformMode::Decryption, item);
  // The transform is keyed with the wrong password first, as the decoder does before it asks for
  // another.
  transform.GenerateKey("wrong");
  const auto start = static_cast<int64_t>(entry.dataOffset);
  stream.SetPosition(start);
  transform.LoadFileStorageStartBlock(stream, 0);
  EXPECT_FALSE(transform.CheckPassword("wrong", item));

  // Re-keying replaces the stored password and the derived keys on the same object.
  transform.GenerateKey(kPassword);
  EXPECT_EQ(transform.GetPassword(), kPassword);
  // Reading the start block moved the stream past the salt and verifier, so it is moved back
  // before they are read again.
  stream.SetPosition(start);
  transform.LoadFileStorageStartBlock(stream, 0);
  ASSERT_TRUE(transform.CheckPassword(kPassword, item));
  // 28 = 16 salt + 2 verifier + 10 code bytes for AES-256.
  std::string data(entry.compSize - 28, '\0');
  stream.ReadBuffer(data.data(), static_cast<int64_t>(data.size()));
  auto* bytes = reinterpret_cast<uint8_t*>(data.data());
  // One call covers all the data, unlike the chunks in DecodeEntry.
  transform.DecryptBuffer(bytes, 0, static_cast<int>(data.size()), bytes, 0);
  transform.LoadFileStorageEndBlock(stream, 0);
  EXPECT_FALSE(transform.IsDirItemCorrupted(item, 0));
  EXPECT_TRUE(data == Contents()[0].second);
}

// A truncated archive gives no error from the transform; the comparisons fail instead.
TEST_F(AesTamperTest, ShortReadsFailTheComparisons) {
  const ZipEntry& entry = aes_test::Find(entries_, "empty.txt");
  const TDirItem item = ItemFor(entry);
  // The lengths cut the 28-byte empty entry at several points. 0 and 10 lose salt, 17 ends
  // mid-verifier, 18 has salt and verifier, and 27 lacks only the last code byte.
  for (const size_t kept : {size_t{0}, size_t{10}, size_t{17}, size_t{18}, size_t{27}}) {
    SCOPED_TRACE(kept);
    TMemoryStream stream = StreamOf(archive_.substr(entry.dataOffset, kept));
    stream.SetPosition(0);
    TAESCryptoTransform transform(256, kAesVersionAE2, 0);
    transform.Initialize(TCryptoTransformMode::Decryption, item);
    transform.GenerateKey(kPassword);
    transform.LoadFileStorageStartBlock(stream, 0);
    const bool accepted = transform.CheckPassword(kPassword, item);
    // Only with all 18 start bytes does the verifier match; fewer bytes leave it unmatched without
    // raising an error.
    EXPECT_EQ(accepted, kept >= 18);
    transform.LoadFileStorageEndBlock(stream, 0);
    // The code is never complete below 28 bytes, so every case counts as corrupted.
    EXPECT_TRUE(transform.IsDirItemCorrupted(item, 0));
  }
}

// Without a key there is no code to match, not even a stored code of zeros.
TEST(AesTransformTest, NeverKeyedTransformAuthenticatesNothing) {
  // A zero code of the right length is still rejected, because the transform was never given a
  // key.
  TMemoryStream stream = StreamOf(std::string(kAesAuthenticationCodeSize, '\0'));
  stream.SetPosition(0);
  TAESCryptoTransform transform(256, kAesVersionAE2, 0);
  transform.LoadFileStorageEndBlock(stream, 0);
  EXPECT_TRUE(transform.IsDirItemCorrupted(TDirItem{}, 0));
}

struct OracleCase {
  int bits;
  size_t size;
};

class AesOracleTest : public ::testing::TestWithParam<OracleCase> {};

// Entries encrypted by OpenSSL alone decode, across chunk boundaries that split AES blocks.
TEST_P(AesOracleTest, DecryptsWhatOpenSslEncrypted) {
  // The plaintext seed is the key size, so each strength gets different data.
  const auto [bits, size] = GetParam();
  const std::string plain = RandomBytes(size, bits);
  // The salt is half the key length in bytes: 128 bits gives 8 bytes and 256 gives 16.
  const std::string salt = RandomBytes(bits / 16, 7);
  const Bytes stored = aes_test::OpenSslAesEntry(kPassword, Bytes(salt.begin(), salt.end()), Bytes(plain.begin(), plain.end()));
  ZipEntry entry;
  // bits / 64 - 1 reverses the mapping in DecodeEntry: 256 gives strength 3.
  entry.strength = static_cast<uint8_t>(bits / 64 - 1);
  entry.compSize = stored.size();
  entry.uncompSize = size;
  const Decoded decoded = DecodeEntry(std::string(stored.begin(), stored.end()), entry, kPassword);
  EXPECT_TRUE(decoded.passwordAccepted);
  EXPECT_FALSE(decoded.corrupted);
  EXPECT_TRUE(decoded.plain == plain);
}

// 0, 1 and 33 bytes cover empty and partial blocks. 4096 * 16 + 5 = 65541 is 4096 whole blocks
// plus 5 bytes. 200003 runs through the chunk cycle of 100100 bytes twice.
INSTANTIATE_TEST_SUITE_P(Strengths, AesOracleTest,
                         ::testing::Values(OracleCase{128, 0}, OracleCase{128, 33}, OracleCase{192, 4096 * 16 + 5},
                                           OracleCase{256, 1}, OracleCase{256, 200003}));

// The writing side produces exactly what OpenSSL makes from the same password and salt.
TEST(AesEncryptionTest, MatchesOpenSslWriterAndDescribesItself) {
  const std::string plain = RandomBytes(70001, 3);
  for (const int bits : {128, 192, 256}) {
    SCOPED_TRACE(bits);
    // The third argument is the actual compression method, written into the extra field as 0x08
    // 0x00.
    TAESCryptoTransform transform(bits, kAesVersionAE2, 8);
    transform.Initialize(TCryptoTransformMode::Encryption, TDirItem{});
    transform.GenerateKey(kPassword);
    // The salt is drawn during GenerateKey. The start block is the salt plus the 2 verifier bytes,
    // bits / 16 + 2 bytes in all.
    Bytes stored = transform.GetFileStorageStartBlock();
    ASSERT_EQ(stored.size(), static_cast<size_t>(bits / 16 + 2));
    // The key must equal PBKDF2-SHA1 over the password and salt with 1000 iterations, bits / 8
    // bytes long.
    EXPECT_TRUE(std::ranges::equal(transform.GetKey(),
                                   OpenSslPbkdf2Sha1(Bytes(kPassword.begin(), kPassword.end()),
                                                     Bytes(stored.begin(), stored.end() - 2), 1000, bits / 8)));
    Bytes data(plain.begin(), plain.end());
    // Encrypting 5 bytes and then the rest checks that the keystream position carries across
    // calls.
    transform.EncryptBuffer(data.data(), 0, 5, data.data(), 0);
    transform.EncryptBuffer(data.data(), 5, static_cast<int>(data.size()) - 5, data.data(), 5);
    stored.insert(stored.end(), data.begin(), data.end());
    const Bytes code = transform.GetFileStorageEndBlock();
    stored.insert(stored.end(), code.begin(), code.end());
    const Bytes salt(stored.begin(), stored.begin() + bits / 16);
    // The whole stored entry, from salt through code, must match what OpenSSL builds from the same
    // salt.
    EXPECT_EQ(stored, aes_test::OpenSslAesEntry(kPassword, salt, Bytes(plain.begin(), plain.end())));

    const auto block = transform.GetExtraFieldData();
    EXPECT_EQ(block.headerID, 0x9901);
    // The extra-field data holds vendor version 2 (AE-2, little-endian), the vendor ID "AE", the
    // strength, and then the actual method 8 (little-endian).
    EXPECT_EQ(Bytes(block.Data().begin(), block.Data().end()),
              (Bytes{0x02, 0x00, 'A', 'E', static_cast<uint8_t>(bits / 64 - 1), 0x08, 0x00}));
  }
}

TEST(AesEncryptionTest, EveryKeyingDrawsAFreshSalt) {
  TAESCryptoTransform transform(256, kAesVersionAE2, 0);
  transform.Initialize(TCryptoTransformMode::Encryption, TDirItem{});
  transform.GenerateKey(kPassword);
  const Bytes first = transform.GetFileStorageStartBlock();
  transform.GenerateKey(kPassword);
  const Bytes second = transform.GetFileStorageStartBlock();
  // Only the salts are compared; the last two bytes are the verifier.
  EXPECT_FALSE(std::equal(first.begin(), first.end() - 2, second.begin()));
}

// AE-1 keeps the CRC-32 beside the code; a version-1 transform checks both.
TEST(AesAe1Test, ChecksCrcAndCode) {
  const std::string plain = "AE-1 entry";
  // A fixed salt makes the AE-1 entry reproducible.
  const Bytes salt(16, 0x11);
  const Bytes stored = aes_test::OpenSslAesEntry(kPassword, salt, Bytes(plain.begin(), plain.end()));
  const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(plain.data()), plain.size()));
  for (const bool crcRight : {true, false}) {
    TMemoryStream stream = StreamOf(std::string(stored.begin(), stored.end()));
    stream.SetPosition(0);
    TAESCryptoTransform transform(256, kAesVersionAE1, 0);
    TDirItem item;
    item.CentralDir.crc32 = crc;
    transform.Initialize(TCryptoTransformMode::Decryption, item);
    transform.GenerateKey(kPassword);
    transform.LoadFileStorageStartBlock(stream, 0);
    ASSERT_TRUE(transform.CheckPassword(kPassword, item));
    Bytes data(plain.size());
    stream.ReadBuffer(data.data(), static_cast<int64_t>(data.size()));
    transform.DecryptBuffer(data.data(), 0, static_cast<int>(data.size()), data.data(), 0);
    transform.LoadFileStorageEndBlock(stream, 0);
    // Under AE-1 the CRC passed in is checked against the directory CRC as well as the code, so a
    // one-bit CRC difference alone marks the entry corrupted.
    EXPECT_EQ(transform.IsDirItemCorrupted(item, crcRight ? crc : crc ^ 1), !crcRight);
  }
}

TEST(AesKeyDerivationTest, SplitsPbkdf2OutputIntoKeysAndVerifier) {
  const std::string password = "pass";
  for (const uint16_t k : {16, 24, 32}) {
    SCOPED_TRACE(k);
    // A salt of k / 2 bytes gives 8, 12 and 16 bytes for the three key lengths.
    const Bytes salt(k / 2, 0xA5);
    const TPBKDF2 generator(password, salt, kAesKeyIterations);
    const TAesDerivedKeys keys = DeriveKeys(generator, k);
    // 2k + 2 PBKDF2 bytes: the first k are the AES key, the next k the HMAC key, and the last 2
    // the verifier.
    const Bytes expected = OpenSslPbkdf2Sha1(Bytes(password.begin(), password.end()), salt, 1000, 2 * k + 2);
    EXPECT_EQ(Bytes(keys.EncryptionKey.begin(), keys.EncryptionKey.end()), Bytes(expected.begin(), expected.begin() + k));
    EXPECT_EQ(Bytes(keys.HashKey.begin(), keys.HashKey.end()), Bytes(expected.begin() + k, expected.begin() + 2 * k));
    EXPECT_EQ(Bytes(keys.PasswordVerificationValue.begin(), keys.PasswordVerificationValue.end()),
              Bytes(expected.end() - 2, expected.end()));
  }
}

TEST(AesKeyBitsTest, MapsAlgorithms) {
  // The classic algorithm has no AES key, so it maps to 0.
  EXPECT_EQ(AesKeyBits(caPkzipClassic), 0);
  EXPECT_EQ(AesKeyBits(caAES_128), 128);
  EXPECT_EQ(AesKeyBits(caAES_192), 192);
  EXPECT_EQ(AesKeyBits(caAES_256), 256);
}

}  // namespace
