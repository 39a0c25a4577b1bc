/*
 * Fits PKZIP classic decryption to TEntryDecryption. The local header's CRC, time and flags feed
 * the header check, which also keys keys_. Decrypt then goes on from those keys chunk by chunk,
 * and IsIntact judges the entry by its finished CRC.
 */
#include "decode/entry_decryption.h"
#include "decode/pkzip_classic.h"
#include "directory/zip_records.h"

namespace {

class TPkzipDecryption : public TEntryDecryption {
 public:
  explicit TPkzipDecryption(const TZipLocalHeader& Local)
      : crc32_(Local.crc32), modTime_(Local.lastModTime), flags_(Local.genPurposeFlag) {}

  int64_t OverheadSize() override { return kPkzipHeaderSize; }

  // An empty password counts as wrong before anything is read.
  bool CheckPassword(TStream& In, const AnsiString& Password) override {
    return !Password.empty() && CheckPkzipHeader(In, Password, keys_, crc32_, modTime_, flags_);
  }

  void PasswordChanged(const AnsiString&) override {}  // the next check starts the keys afresh
  // keys_ must hold the state a passing CheckPassword left, since decryption continues from it;
  // Count is widened to DecryptData's int64_t.
  void Decrypt(uint8_t* Buffer, int Count) override { DecryptData(Buffer, Count, keys_); }
  bool IsIntact(TStream&, const TDirItem& Item, uint32_t FinishedCrc) override { return CrcMatches(Item, FinishedCrc); }

 private:
  TPkzipKeys keys_;
  uint32_t crc32_;
  uint16_t modTime_;
  uint16_t flags_;
};

}  // namespace

std::unique_ptr<TEntryDecryption> CreatePkzipDecryption(const TZipLocalHeader& Local) {
  return std::make_unique<TPkzipDecryption>(Local);
}
