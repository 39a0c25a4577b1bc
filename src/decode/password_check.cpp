// IsFilePasswordValid: does a password open one entry? A quick look at the encryption header,
// then, when that passes, a full test decode that catches a check byte matched by chance.
#include "archiver/zip_base_archiver.h"
#include "archiver/zip_exception.h"
#include "decode/entry_decryption.h"
#include "decode/entry_location.h"
#include "decode/pkzip_classic.h"
#include "directory/saved_value.h"
#include "directory/zip_dir_manager.h"
#include "extract/selection.h"

namespace {

// The component decodes with Password and never prompts while this lives; its own password and
// the prompt come back on every way out.
class TPasswordTrial {
 public:
  TPasswordTrial(TZipBaseArchiver& zip, const AnsiString& Password)
      : zip_(zip), savedPassword_(zip.Password()), suppressed_(zip.FSuppressPasswordEvent, true) {
    zip.SetPassword(Password);
  }
  ~TPasswordTrial() { zip_.SetPassword(savedPassword_); }
  TPasswordTrial(const TPasswordTrial&) = delete;
  TPasswordTrial& operator=(const TPasswordTrial&) = delete;

 private:
  TZipBaseArchiver& zip_;
  AnsiString savedPassword_;
  TSavedValue<bool> suppressed_;
};

// Moves the stream from a local header to what follows its name and extra field. A short read is
// no error here; the missing fields count as zero.
void SkipLocalHeader(TStream& stream) {
  uint8_t bytes[TZipLocalHeader::kSize] = {};
  stream.Read(bytes, TZipLocalHeader::kSize);
  TZipLocalHeader local = ReadRecord<TZipLocalHeader>(std::span<const uint8_t>(bytes));
  stream.Seek(int64_t{local.nameLength} + local.extraLength, TSeekOrigin::soCurrent);
}

// The encryption header alone, with the central record's values.
bool QuickCheck(TZipBaseArchiver& zip, TDirItem& item, const AnsiString& Password) {
  TStream& stream = *zip.FCompressedStream;
  if (item.EncryptionAlgorithm != caPkzipClassic) {
    std::unique_ptr<TEntryDecryption> aes = CreateAesDecryption(zip, item, Password);
    return aes && aes->CheckPassword(stream, Password);
  }
  if (zip.FSpanningMode != smNone) return false;
  TPkzipKeys scratch;
  const TZipCentralDir& central = item.CentralDir;
  return CheckPkzipHeader(stream, Password, scratch, central.crc32, central.lastModTime, central.genPurposeFlag);
}

}  // namespace

bool TZipBaseArchiver::IsFilePasswordValid(const String& FileName, const AnsiString& Password) {
  if (!FActive) throw EZipException(13, this);
  TZipArchiveItem found;
  if (!FindFirst(FileName, found, kAllEntriesSearchAttr, u"")) throw EZipException(42, {FileName}, this);
  if (!found.Encrypted) return true;
  int itemNo = found.Handle.ItemNo;
  TDirItem& item = *DMHandle->CDir.GetItemPtr(itemNo);
  SeekLocalHeader(*this, item);
  SkipLocalHeader(*FCompressedStream);
  if (item.CompressionMethod != 0 && item.CompressionMethod != 8) return false;
  // A multi-volume archive is judged by the full test alone.
  if (!QuickCheck(*this, item, Password) && FSpanningMode == smNone) return false;
  TPasswordTrial trial(*this, Password);
  try {
    TestItem(itemNo);
    return true;
  } catch (...) {
    return false;
  }
}
