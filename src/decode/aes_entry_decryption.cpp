/*
 * Wraps one TAESCryptoTransform in the TEntryDecryption interface and creates it only for AES
 * entries. The calls must come in this order: the constructor schedules keying with a random salt,
 * CheckPassword reads the real salt and the stored verifier, Decrypt decodes in place, and
 * IsIntact reads and checks the trailing code.
 */
#include "archiver/zip_base_archiver.h"
#include "decode/aes_crypto_transform.h"
#include "decode/entry_decryption.h"

namespace {

// WinZip AES through its transform: salt and verifier before the data, the authentication code
// after it. Every AES entry is read as AE-2, so the code is the only final check.
class TAesEntryDecryption : public TEntryDecryption {
 public:
  TAesEntryDecryption(const TDirItem& Item, const AnsiString& Password, uint16_t ActualMethod)
      : item_(Item), transform_(AesKeyBits(Item.EncryptionAlgorithm), kAesVersionAE2, ActualMethod) {
    transform_.Initialize(TCryptoTransformMode::Decryption, Item);
    transform_.GenerateKey(Password);
  }

  int64_t OverheadSize() override {
    // For AES-256 this is 16 salt bytes, 2 verifier bytes and a 10-byte code, 28 bytes around the
    // data.
    return transform_.GetFileStorageStartBlockSize() + transform_.GetFileStorageEndBlockSize();
  }
  bool CheckPassword(TStream& In, const AnsiString& Password) override {
    transform_.LoadFileStorageStartBlock(In, 0);
    return transform_.CheckPassword(Password, item_);
  }
  void PasswordChanged(const AnsiString& Password) override {
    if (transform_.GetPassword() != Password) transform_.GenerateKey(Password);
  }
  void Decrypt(uint8_t* Buffer, int Count) override { transform_.DecryptBuffer(Buffer, 0, Count, Buffer, 0); }
  bool IsIntact(TStream& In, const TDirItem& Item, uint32_t FinishedCrc) override {
    transform_.LoadFileStorageEndBlock(In, 0);
    return !transform_.IsDirItemCorrupted(Item, FinishedCrc);
  }

 private:
  // Held by reference, so the item must outlive this object.
  const TDirItem& item_;
  TAESCryptoTransform transform_;
};

}  // namespace

std::unique_ptr<TEntryDecryption> CreateAesDecryption(TZipBaseArchiver& Arc, TDirItem& Item,
                                                      const AnsiString& Password) {
  if (AesKeyBits(Item.EncryptionAlgorithm) == 0) return nullptr;
  return std::make_unique<TAesEntryDecryption>(Item, Password, Arc.FCompressionMethod);
}
