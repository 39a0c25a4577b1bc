// WinZip AES (AE-1 and AE-2) for one entry. The stored data is
//
//   salt (K/2 bytes) | password verification value (2) | AES-CTR data | HMAC-SHA-1 code (10)
//
// for a K-byte key (WinZip AES documentation). The code authenticates the encrypted bytes, so
// DecryptBuffer adds them to the HMAC before decrypting them.
//
// Keys are derived lazily: keying operations only note the password and salt, and the first
// operation that needs the keys derives them, once per password and salt. A transform serves
// one entry.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "archiver/zip_types.h"
#include "decode/aes_key_derivation.h"
#include "decode/crypto/aes_cipher.h"
#include "decode/crypto/hmac.h"
#include "decode/crypto/tpbkdf2.h"
#include "decode/zip_crypto_transform.h"

constexpr int kAesAuthenticationCodeSize = 10;
// Vendor versions of the AES extra field: AE-1 stores the CRC-32, AE-2 stores 0 in its place.
constexpr uint16_t kAesVersionAE1 = 1;
constexpr uint16_t kAesVersionAE2 = 2;

// 128, 192 or 256 for the three AES algorithms, 0 for any other.
int AesKeyBits(TZipCryptoAlgorithm algorithm);

class TAESCryptoTransform : public TZipCryptoTransform {
 public:
  // strength in key bits: 128, 192 or 256.
  TAESCryptoTransform(int strength, uint16_t cryptVersion, uint16_t actualCompMethod);
  ~TAESCryptoTransform() override;

  void GenerateKey(const AnsiString& password) override;
  bool CheckPassword(const AnsiString& password, const TDirItem& item) override;
  std::span<const uint8_t> GetKey() override;
  AnsiString GetPassword() const override { return FPassword; }
  void Reset() override;
  int DecryptBuffer(const uint8_t* inputBuffer, int inputOffset, int inputCount, uint8_t* outputBuffer,
                    int outputOffset) override;
  int EncryptBuffer(const uint8_t* inputBuffer, int inputOffset, int inputCount, uint8_t* outputBuffer,
                    int outputOffset) override;
  std::vector<uint8_t> GetFileStorageStartBlock() override;
  void LoadFileStorageStartBlock(TStream& stream, int64_t offset) override;
  int GetFileStorageStartBlockSize() const override { return FKeyLengthBytes / 2 + kAesVerifierLength; }
  std::vector<uint8_t> GetFileStorageEndBlock() override;
  void LoadFileStorageEndBlock(TStream& stream, int64_t offset) override;
  int GetFileStorageEndBlockSize() const override { return FAuthenticationCodeSize; }
  bool IsDirItemCorrupted(const TDirItem& item, uint32_t crc32) override;
  TZipExtraFieldDataBlock GetExtraFieldData() override;

 private:
  // Where the verifier comes from when the keys are next derived: GenerateKey takes the derived
  // one, LoadFileStorageStartBlock the stored one.
  enum class VerifierSource { Derived, Stored };

  void ScheduleKeying(VerifierSource verifier);
  // Keys the cipher and the HMAC if a keying is scheduled; the keystream and the code restart.
  void EnsureKeys();
  const TAesDerivedKeys& DerivedKeysFor(const AnsiString& password);
  bool IsDerivedFor(const AnsiString& password) const;
  THashDigest FinishAuthenticationCode();
  int CodeAndAuthenticate(const uint8_t* input, uint8_t* output, int count, TCryptoTransformMode direction);

  std::unique_ptr<TPBKDF2> FKeyGenerator;  // of the last derivation
  THMAC_Context FHMAC_Context;
  const THashDesc* FPHash;
  std::unique_ptr<TAesCipher> FCryptor;
  uint16_t FKeyLengthBytes;
  SecureBytes FHashKey;
  SecureBytes FEncryptionKey;
  // The stored value after LoadFileStorageStartBlock (fewer bytes after a short read).
  std::vector<uint8_t> FPasswordVerificationValue;
  std::vector<uint8_t> FSaltValue;
  std::vector<uint8_t> FAuthenticationCode;  // as read; fewer bytes after a short read
  AnsiString FPassword;
  uint16_t FVersion;
  uint16_t FActualCompressionMethod;
  int FAuthenticationCodeSize = kAesAuthenticationCodeSize;

  AnsiString FDerivedPassword;  // FKeyGenerator's password
  TAesDerivedKeys FDerivedKeys;
  bool FKeyingScheduled = false;
  VerifierSource FVerifierSource = VerifierSource::Derived;
};
