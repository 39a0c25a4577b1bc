/*
 * Implements the WinZip AES transform for one entry around lazy keying. GenerateKey and
 * LoadFileStorageStartBlock only record the password, the salt and where the verifier comes from.
 * EnsureKeys, called first by the coding, key and block-writing methods, then derives the keys
 * through DerivedKeysFor and starts the HMAC and a new CTR cipher. DerivedKeysFor caches the last
 * derivation while the password and salt stay the same, and takes keys from the shared prefetch
 * when they are ready there. Coding feeds the encrypted side to the HMAC, and finishing that HMAC
 * yields the code that is written or checked.
 */
#include "decode/aes_crypto_transform.h"

#include <algorithm>

#include "decode/aes_key_prefetch.h"
#include "decode/crypto/hash_registry.h"
#include "decode/crypto/mac_compare.h"
#include "decode/crypto/secure_random.h"

namespace {

// The HMAC and the cipher take the data in slices that stay in the processor's cache between
// the two passes. A multiple of both the SHA-1 block (64) and the AES block (16).
constexpr int kSliceSize = 16 * 1024;

// Reads up to size bytes; a short read leaves the buffer shorter, so a comparison with it fails.
std::vector<uint8_t> ReadUpTo(TStream& stream, size_t size) {
  std::vector<uint8_t> bytes(size);
  // A negative result from Read is treated as 0, so the buffer ends up empty instead of being
  // resized to a huge size.
  bytes.resize(static_cast<size_t>(std::max<int64_t>(stream.Read(bytes.data(), static_cast<int64_t>(size)), 0)));
  return bytes;
}

// The strength byte of the AES extra field: 1, 2 or 3 for 128-, 192- or 256-bit keys.
uint8_t StrengthCode(uint16_t keyLengthBytes) { return static_cast<uint8_t>((keyLengthBytes - 8) / 8); }

}  // namespace

int AesKeyBits(TZipCryptoAlgorithm algorithm) {
  switch (algorithm) {
    case caAES_128: return 128;
    case caAES_192: return 192;
    case caAES_256: return 256;
    default: return 0;
  }
}

// The key length is strength / 8, so 256 bits give a 32-byte key, a 16-byte salt and an 18-byte
// start block.
TAESCryptoTransform::TAESCryptoTransform(int strength, uint16_t cryptVersion, uint16_t actualCompMethod)
    : FHMAC_Context{},
      FPHash(HashDescriptorByName("SHA1")),
      FKeyLengthBytes(static_cast<uint16_t>(strength / 8)),
      FVersion(cryptVersion),
      FActualCompressionMethod(actualCompMethod) {}

TAESCryptoTransform::~TAESCryptoTransform() {
  SecureWipe(FHMAC_Context);
  SecureWipe(FPassword.data(), FPassword.size());
  SecureWipe(FDerivedPassword.data(), FDerivedPassword.size());
}

void TAESCryptoTransform::GenerateKey(const AnsiString& password) {
  SecureWipe(FPassword.data(), FPassword.size());
  FPassword = password;
  // A new random salt is drawn when encrypting, or when decrypting before any salt was loaded. A
  // salt already loaded for decryption is kept, so the keys match the stored data.
  if (FTransformMode == TCryptoTransformMode::Encryption || FSaltValue.empty()) {
    FSaltValue.resize(FKeyLengthBytes / 2);
    FillSecureRandom(FSaltValue.data(), FSaltValue.size());
  }
  ScheduleKeying(VerifierSource::Derived);
}

void TAESCryptoTransform::LoadFileStorageStartBlock(TStream& stream, int64_t offset) {
  stream.Seek(offset, TSeekOrigin::soCurrent);
  FSaltValue = ReadUpTo(stream, FKeyLengthBytes / 2);
  // Scheduling only marks the source as Stored and derives nothing, so EnsureKeys will not
  // overwrite the verifier read next.
  ScheduleKeying(VerifierSource::Stored);
  FPasswordVerificationValue = ReadUpTo(stream, kAesVerifierLength);
}

void TAESCryptoTransform::ScheduleKeying(VerifierSource verifier) {
  FKeyingScheduled = true;
  FVerifierSource = verifier;
}

bool TAESCryptoTransform::CheckPassword(const AnsiString& password, const TDirItem&) {
  // With a Derived source the verifier exists only after keying, so any pending keying runs first
  // to fill it. The candidate's keys are cached, so a correct password has its keys ready for
  // decoding.
  if (FKeyingScheduled && FVerifierSource == VerifierSource::Derived) EnsureKeys();
  const auto& derived = DerivedKeysFor(password).PasswordVerificationValue;
  return std::ranges::equal(FPasswordVerificationValue, derived);
}

void TAESCryptoTransform::EnsureKeys() {
  if (!FKeyingScheduled) return;
  const TAesDerivedKeys& keys = DerivedKeysFor(FPassword);
  FEncryptionKey = keys.EncryptionKey;
  FHashKey = keys.HashKey;
  // Only a Derived source replaces the verifier. A Stored source keeps the value that
  // LoadFileStorageStartBlock read, and CheckPassword compares against that value.
  if (FVerifierSource == VerifierSource::Derived) {
    FPasswordVerificationValue.assign(keys.PasswordVerificationValue.begin(), keys.PasswordVerificationValue.end());
  }
  HmacStart(FHMAC_Context, FPHash, FHashKey.data(), FKeyLengthBytes);
  FCryptor = std::make_unique<TAesCipher>(FEncryptionKey.data(), FKeyLengthBytes);
  FCryptor->SetMode(cmCTR);
  FKeyingScheduled = false;
}

const TAesDerivedKeys& TAESCryptoTransform::DerivedKeysFor(const AnsiString& password) {
  if (!IsDerivedFor(password)) {
    // The generator is rebuilt even when the prefetch supplies the keys, because IsDerivedFor
    // reads the cached derivation's salt from it.
    FKeyGenerator = std::make_unique<TPBKDF2>(password, FSaltValue, kAesKeyIterations);
    // The prefetch matches on password, salt and key length. If no job matches, the keys are
    // derived here, on this thread.
    std::optional<TAesDerivedKeys> ahead = AesKeyPrefetch().Take(password, FSaltValue, FKeyLengthBytes);
    FDerivedKeys = ahead ? std::move(*ahead) : DeriveKeys(*FKeyGenerator, FKeyLengthBytes);
    SecureWipe(FDerivedPassword.data(), FDerivedPassword.size());
    FDerivedPassword = password;
  }
  return FDerivedKeys;
}

bool TAESCryptoTransform::IsDerivedFor(const AnsiString& password) const {
  return FKeyGenerator != nullptr && FDerivedPassword == password && FKeyGenerator->GetSaltValue() == FSaltValue;
}

std::span<const uint8_t> TAESCryptoTransform::GetKey() {
  EnsureKeys();
  return FEncryptionKey;
}

void TAESCryptoTransform::Reset() {
  // Only a transform that has been keyed is rescheduled, keeping its verifier source; the next
  // operation restarts the keystream and the code.
  if (FCryptor != nullptr) ScheduleKeying(FVerifierSource);
}

int TAESCryptoTransform::DecryptBuffer(const uint8_t* inputBuffer, int inputOffset, int inputCount,
                                       uint8_t* outputBuffer, int outputOffset) {
  return CodeAndAuthenticate(inputBuffer + inputOffset, outputBuffer + outputOffset, inputCount,
                             TCryptoTransformMode::Decryption);
}

int TAESCryptoTransform::EncryptBuffer(const uint8_t* inputBuffer, int inputOffset, int inputCount,
                                       uint8_t* outputBuffer, int outputOffset) {
  return CodeAndAuthenticate(inputBuffer + inputOffset, outputBuffer + outputOffset, inputCount,
                             TCryptoTransformMode::Encryption);
}

// Counter mode codes both ways with the same keystream; the code covers the encrypted side,
// which is the input when decrypting and the output when encrypting.
int TAESCryptoTransform::CodeAndAuthenticate(const uint8_t* input, uint8_t* output, int count,
                                             TCryptoTransformMode direction) {
  EnsureKeys();
  const uint8_t* encrypted = direction == TCryptoTransformMode::Decryption ? input : output;
  for (int done = 0; done < count; done += kSliceSize) {
    const int slice = std::min(kSliceSize, count - done);
    // In-place decryption, as TAesEntryDecryption uses, overwrites the ciphertext, so each slice
    // goes to the HMAC before EncodeBuffer. When encrypting, the ciphertext exists only after it.
    // For example, 40000 bytes are coded as 16384, 16384 and 7232; a count of 0 or less codes
    // nothing.
    if (direction == TCryptoTransformMode::Decryption) HmacAdd(FHMAC_Context, encrypted + done, slice);
    FCryptor->EncodeBuffer(input + done, output + done, slice);
    if (direction == TCryptoTransformMode::Encryption) HmacAdd(FHMAC_Context, encrypted + done, slice);
  }
  return count;
}

std::vector<uint8_t> TAESCryptoTransform::GetFileStorageStartBlock() {
  EnsureKeys();
  // For a 32-byte key this is 16 salt bytes followed by the 2 verifier bytes.
  std::vector<uint8_t> block = FSaltValue;
  block.insert(block.end(), FPasswordVerificationValue.begin(), FPasswordVerificationValue.end());
  return block;
}

THashDigest TAESCryptoTransform::FinishAuthenticationCode() {
  EnsureKeys();
  THashDigest mac{};
  HmacFinish(FHMAC_Context, mac);
  return mac;
}

std::vector<uint8_t> TAESCryptoTransform::GetFileStorageEndBlock() {
  THashDigest mac = FinishAuthenticationCode();
  FAuthenticationCode.assign(mac.begin(), mac.begin() + FAuthenticationCodeSize);
  SecureWipe(mac);
  return FAuthenticationCode;
}

// AE-1 and AE-2 entries both end with the code; AE-2 only drops the CRC-32.
void TAESCryptoTransform::LoadFileStorageEndBlock(TStream& stream, int64_t offset) {
  stream.Seek(offset, TSeekOrigin::soCurrent);
  FAuthenticationCode = ReadUpTo(stream, FAuthenticationCodeSize);
}

bool TAESCryptoTransform::IsDirItemCorrupted(const TDirItem& item, uint32_t crc32) {
  THashDigest mac = FinishAuthenticationCode();
  // A transform that was never keyed authenticates nothing.
  const bool authentic = FCryptor != nullptr &&
                         FAuthenticationCode.size() == static_cast<size_t>(FAuthenticationCodeSize) &&
                         MacEqual(mac.data(), FAuthenticationCode.data(), FAuthenticationCode.size());
  SecureWipe(mac);
  // The entry counts as corrupted when the code does not match, or, for AE-1 only, when the
  // finished CRC-32 differs from the central directory's value.
  return !authentic || (FVersion == kAesVersionAE1 && crc32 != item.CentralDir.crc32);
}

TZipExtraFieldDataBlock TAESCryptoTransform::GetExtraFieldData() {
  constexpr uint16_t kAesExtraDataSize = 7;
  // The seven bytes are little-endian where a value is two bytes wide. For version 2, a 32-byte
  // key and method 8 they are 2, 0, 'A', 'E', 3, 8, 0.
  auto data = std::make_shared<std::vector<uint8_t>>(std::vector<uint8_t>{
      static_cast<uint8_t>(FVersion), static_cast<uint8_t>(FVersion >> 8), 'A', 'E', StrengthCode(FKeyLengthBytes),
      static_cast<uint8_t>(FActualCompressionMethod), static_cast<uint8_t>(FActualCompressionMethod >> 8)});
  return TZipExtraFieldDataBlock{kAesExtraId, kAesExtraDataSize, std::move(data)};
}
