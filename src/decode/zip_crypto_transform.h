// The per-entry crypto interface of the archive engine: one object keys itself from a password,
// reads (or produces) the bytes an encryption scheme stores before and after an entry's data,
// transforms the data in between and judges the result. The decoder drives it like this:
//
//   transform.Initialize(TCryptoTransformMode::Decryption, item);
//   transform.GenerateKey(password);
//   transform.LoadFileStorageStartBlock(archive, 0);   // then CheckPassword(password, item)
//   ... transform.DecryptBuffer(chunk, 0, n, chunk, 0) for every chunk ...
//   transform.LoadFileStorageEndBlock(archive, 0);     // then IsDirItemCorrupted(item, crc)
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "directory/dir_item.h"
#include "directory/extra_field.h"
#include "platform/stream.h"
#include "platform/text.h"

enum class TCryptoTransformMode { Encryption, Decryption };

class TZipCryptoTransform {
 public:
  virtual ~TZipCryptoTransform() = default;

  virtual void GenerateKey(const AnsiString& password) = 0;
  virtual bool CheckPassword(const AnsiString& password, const TDirItem& item) = 0;
  // The cipher key of the current keying.
  virtual std::span<const uint8_t> GetKey() = 0;
  virtual AnsiString GetPassword() const = 0;
  virtual void Initialize(TCryptoTransformMode mode, const TDirItem& item);
  // Starts the data transform over with the current keys.
  virtual void Reset() = 0;
  // Transform inputCount bytes from inputBuffer + inputOffset to outputBuffer + outputOffset;
  // the two ranges may be the same. Return the number of bytes written.
  virtual int DecryptBuffer(const uint8_t* inputBuffer, int inputOffset, int inputCount, uint8_t* outputBuffer,
                            int outputOffset) = 0;
  virtual int EncryptBuffer(const uint8_t* inputBuffer, int inputOffset, int inputCount, uint8_t* outputBuffer,
                            int outputOffset) = 0;
  // The bytes stored in front of the entry's data.
  virtual std::vector<uint8_t> GetFileStorageStartBlock() = 0;
  // Skip offset bytes, then read the start block from stream.
  virtual void LoadFileStorageStartBlock(TStream& stream, int64_t offset) = 0;
  virtual int GetFileStorageStartBlockSize() const = 0;
  // The bytes stored after the entry's data.
  virtual std::vector<uint8_t> GetFileStorageEndBlock() = 0;
  // Skip offset bytes, then read the end block from stream.
  virtual void LoadFileStorageEndBlock(TStream& stream, int64_t offset) = 0;
  virtual int GetFileStorageEndBlockSize() const = 0;
  // True when the decoded entry fails the scheme's final check.
  virtual bool IsDirItemCorrupted(const TDirItem& item, uint32_t crc32) = 0;
  // The extra-field block that describes the encryption to a reader.
  virtual TZipExtraFieldDataBlock GetExtraFieldData() = 0;

 protected:
  TZipCryptoTransform() = default;
  TZipCryptoTransform(const TZipCryptoTransform&) = delete;
  TZipCryptoTransform& operator=(const TZipCryptoTransform&) = delete;

  TCryptoTransformMode FTransformMode = TCryptoTransformMode::Decryption;
};

inline void TZipCryptoTransform::Initialize(TCryptoTransformMode mode, const TDirItem&) { FTransformMode = mode; }
