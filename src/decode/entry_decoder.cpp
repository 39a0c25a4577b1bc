#include "decode/entry_decoder.h"

#include <algorithm>
#include <future>
#include <memory>

#include "archiver/zip_base_archiver.h"
#include "archiver/zip_exception.h"
#include "decode/crc32.h"
#include "decode/decode_progress.h"
#include "decode/entry_decryption.h"
#include "decode/entry_location.h"
#include "decode/inflater.h"
#include "decode/write_decoded.h"
#include "directory/dir_item.h"
#include "directory/zip_dir_manager.h"

namespace {

constexpr int kChunkSize = 1 << 20;       // one input chunk, and the inflate output buffer
constexpr int kStoredPiece = 65535;       // stored data is written and reported in these pieces
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;
constexpr uint16_t kMethodDeflate64 = 9;
// Entries that need this version or later to extract get no final check and no AES transform.
constexpr uint16_t kUncheckedVersion = 16660;

class TEntryDecoder {
 public:
  TEntryDecoder(TZipBaseArchiver& Arc, TStream& In, TStream& Out, TDirItem& Item, int Count, int64_t Offset)
      : arc_(Arc), in_(&In), out_(Out), item_(Item), count_(Count), offset_(Offset) {}

  bool Decode();

 private:
  bool Encrypted() const { return item_.CentralDir.genPurposeFlag & 1; }
  void ReadLocalHeader();
  void SetLengths();
  std::unique_ptr<TEntryDecryption> CreateDecryption() const;
  bool DecodeData();
  bool VerifyPassword();
  bool FetchChunk(int Slot);
  void FinishDecrypting();
  bool ReadSpanned(uint8_t* Buffer, int n);
  bool DecodeChunk(uint8_t* Data, int n);
  bool CopyStored(const uint8_t* Data, int n);
  bool InflateChunk(uint8_t* Data, int n);
  bool Emit(const uint8_t* Data, int64_t n);
  bool RangeComplete(int64_t ChunkOutput);
  bool PassesFinalCheck();

  TZipBaseArchiver& arc_;
  TStream* in_;  // moves on to the next volume when the data continues there
  TStream& out_;
  TDirItem& item_;
  const int count_;
  const int64_t offset_;

  TZipLocalHeader local_;
  TZipVolumeNumberInfo volume_;
  std::unique_ptr<TEntryDecryption> decryption_;
  TInflater inflater_;
  // Two input chunks when decrypting (one decoded while the next is decrypted), otherwise one.
  std::unique_ptr<uint8_t[]> input_[2];
  int inputLength_[2] = {0, 0};
  std::unique_ptr<uint8_t[]> output_;  // inflate output, reused for every chunk
  bool decryptAhead_ = false;

  uint32_t crc_ = 0xFFFFFFFF;
  int64_t dataLength_ = 0;
  int64_t expectedSize_ = 0;
  int64_t declaredSize_ = 0;  // what the length check compares with
  int64_t bytesRead_ = 0;
  int64_t bytesWritten_ = 0;
  int64_t startInChunk_ = 0;
  int64_t bytesFetched_ = 0;
  bool cancelled_ = false;
  bool overran_ = false;
  // Declared last: destroyed first, so a decryption still running on the worker is waited for
  // before the chunk and the decryption it uses go away.
  std::future<void> decrypting_;
};

bool TEntryDecoder::Decode() {
  volume_.FLastVolumeNumber = LastVolumeNumber(*arc_.DMHandle);
  volume_.SetVolumeNumber(LocalHeaderVolume(*arc_.DMHandle, item_));
  ReadLocalHeader();
  SetLengths();
  arc_.FProgressMax = offset_ + count_ != 0 ? offset_ + count_ : expectedSize_;
  if (arc_.FProgressMax == 0) arc_.FProgressMax = 2;

  arc_.FSkipFile = false;
  bool ok = false;
  switch (item_.CompressionMethod) {
    case kMethodStored:
    case kMethodDeflated:
      ok = DecodeData();
      FinishDecrypting();  // an early end may leave the next chunk on the worker
      break;
    case kMethodDeflate64:
      throw EZipException(55, nullptr);
    default:
      break;  // unsupported: nothing more is read
  }
  if (count_ == 0 && bytesWritten_ != declaredSize_) ok = false;
  if (!ok) return false;
  if (count_ != 0 || item_.CentralDir.extractVersion >= kUncheckedVersion) return true;
  return PassesFinalCheck();
}

// The local lengths decide where the data begins; they may differ from the central ones.
void TEntryDecoder::ReadLocalHeader() {
  local_ = ReadRecord<TZipLocalHeader>(*in_);
  in_->Seek(int64_t{local_.nameLength} + local_.extraLength, TSeekOrigin::soCurrent);
}

void TEntryDecoder::SetLengths() {
  const TZipCentralDir& central = item_.CentralDir;
  bool zip64Sizes = central.compSize == 0xFFFFFFFF;
  dataLength_ = zip64Sizes ? item_.Zip64ExtInfo.compSize : central.compSize;
  expectedSize_ = zip64Sizes ? item_.Zip64ExtInfo.uncompSize : central.unCompSize;
  declaredSize_ = central.unCompSize == 0xFFFFFFFF ? item_.Zip64ExtInfo.uncompSize : central.unCompSize;
  // Stored data is never read from inside the central directory.
  int64_t position = in_->Position();
  if (arc_.FSpanningMode == smNone && position + dataLength_ > arc_.DMHandle->CentralDirOffset)
    dataLength_ = arc_.DMHandle->CentralDirOffset - position;
}

std::unique_ptr<TEntryDecryption> TEntryDecoder::CreateDecryption() const {
  if (item_.EncryptionAlgorithm == caPkzipClassic) return CreatePkzipDecryption(local_);
  if (item_.CentralDir.extractVersion >= kUncheckedVersion) return nullptr;
  return CreateAesDecryption(arc_, item_, arc_.FPassword);
}

// The chunk loop: read, decrypt, copy or inflate, write, one chunk at a time. Decryption is a
// serial chain as costly as inflating, so with more than one chunk the next chunk is read and
// decrypted on a second thread while this one is decoded; events stay on the caller's thread.
bool TEntryDecoder::DecodeData() {
  if (Encrypted()) {
    decryption_ = CreateDecryption();
    if (!decryption_) return false;
    dataLength_ -= decryption_->OverheadSize();
    if (!VerifyPassword()) return false;
  }
  if (!inflater_.Init()) return false;
  if (dataLength_ <= 0) return true;
  decryptAhead_ = decryption_ && dataLength_ > kChunkSize;
  int slot = 0;
  if (!FetchChunk(slot)) return false;
  for (;;) {
    FinishDecrypting();
    int n = inputLength_[slot];
    bool more = bytesRead_ + n < dataLength_;
    bool nextFetched = decryptAhead_ && more && FetchChunk(slot ^ 1);
    int64_t writtenBefore = bytesWritten_;
    if (!DecodeChunk(input_[slot].get(), n)) return false;
    bytesRead_ += n;
    if (RangeComplete(bytesWritten_ - writtenBefore) || cancelled_ || !more) return true;
    if (decryptAhead_) {
      if (!nextFetched) return false;
      slot ^= 1;
    } else if (!FetchChunk(slot)) {
      return false;
    }
  }
}

// Reads the next chunk of stored data into Slot and decrypts it: on the worker when decrypting
// ahead, otherwise at once.
bool TEntryDecoder::FetchChunk(int Slot) {
  int n = static_cast<int>(std::min<int64_t>(kChunkSize, dataLength_ - bytesFetched_));
  if (!input_[Slot]) {
    int64_t size = std::min<int64_t>(kChunkSize, dataLength_);
    input_[Slot] = std::make_unique_for_overwrite<uint8_t[]>(size);
  }
  uint8_t* chunk = input_[Slot].get();
  if (!ReadSpanned(chunk, n)) return false;
  bytesFetched_ += n;
  inputLength_[Slot] = n;
  if (!decryption_) return true;
  if (!decryptAhead_) {
    decryption_->Decrypt(chunk, n);
    return true;
  }
  decrypting_ = std::async(std::launch::async, [d = decryption_.get(), chunk, n] { d->Decrypt(chunk, n); });
  return true;
}

void TEntryDecoder::FinishDecrypting() {
  if (decrypting_.valid()) decrypting_.get();
}

// Repeats until the password passes or the password event skips the entry; a password from the
// event stays in the component for the following entries.
bool TEntryDecoder::VerifyPassword() {
  int64_t headerPosition = in_->Position();
  for (;;) {
    in_->SetPosition(headerPosition);
    bool passed = decryption_->CheckPassword(*in_, arc_.FPassword);
    // With the event suppressed a wrong password decodes to garbage, which the final check catches.
    if (passed || arc_.FSuppressPasswordEvent) return true;
    arc_.DoPassword(item_.Name, arc_.FPassword, arc_.FSkipFile);
    if (arc_.FSkipFile) return false;
    decryption_->PasswordChanged(arc_.FPassword);
  }
}

// Data of a spanned or split archive runs on into the next volume.
bool TEntryDecoder::ReadSpanned(uint8_t* Buffer, int n) {
  int64_t got = in_->Read(Buffer, n);
  while (got < n) {
    if (volume_.VolumeNumber() >= volume_.FLastVolumeNumber) return false;
    volume_.SetVolumeNumber(volume_.VolumeNumber() + 1);
    arc_.SwitchToVolume(volume_);
    in_ = arc_.FCompressedStream;
    in_->SetPosition(0);
    got += in_->Read(Buffer + got, n - got);
    if (in_->Position() == 0) break;
  }
  return got == n;
}

// False when the chunk failed to decode; a cancel returns true and sets cancelled_.
bool TEntryDecoder::DecodeChunk(uint8_t* Data, int n) {
  return item_.CompressionMethod == kMethodStored ? CopyStored(Data, n) : InflateChunk(Data, n);
}

bool TEntryDecoder::CopyStored(const uint8_t* Data, int n) {
  for (int done = 0; done < n;) {
    int piece = std::min(kStoredPiece, n - done);
    arc_.FProgress = bytesRead_ + done + piece;
    if (!ReportDecodeProgress(arc_, item_) || !Emit(Data + done, piece)) {
      cancelled_ = true;
      return !overran_;
    }
    done += piece;
  }
  return true;
}

bool TEntryDecoder::InflateChunk(uint8_t* Data, int n) {
  if (!output_) output_ = std::make_unique_for_overwrite<uint8_t[]>(kChunkSize);
  inflater_.SetInput(Data, n);
  for (;;) {
    inflater_.SetOutput(output_.get(), kChunkSize);
    int64_t before = inflater_.TotalOut();
    arc_.FProgress = before;
    if (!ReportDecodeProgress(arc_, item_)) {
      cancelled_ = true;
      return true;
    }
    TInflateStatus status = inflater_.Inflate();
    if (status == TInflateStatus::Failed) return false;
    if (!Emit(output_.get(), inflater_.TotalOut() - before)) {
      cancelled_ = true;
      return !overran_;
    }
    bool inputUsedUp = inflater_.OutputRoom() > 0 && inflater_.InputLeft() == 0;
    if (inputUsedUp || status == TInflateStatus::Ended) return true;
  }
}

// Writes decoded bytes and adds them to the CRC. When a whole entry is decoded and damaged
// entries are not wanted, output beyond the declared size fails the entry at once: the length
// check would fail anyway, and a small entry must not be able to fill the disk.
bool TEntryDecoder::Emit(const uint8_t* Data, int64_t n) {
  if (n == 0) return true;
  if (count_ == 0 && !arc_.FExtractCorruptedFiles && bytesWritten_ + n > declaredSize_) {
    overran_ = true;
    return false;
  }
  if (!WriteDecoded(arc_, out_, Data, static_cast<int>(n))) return false;
  crc_ = UpdateCRC32(crc_, Data, n);
  bytesWritten_ += n;
  return true;
}

// Partial extraction: until the requested range begins, each chunk's output replaces the last
// one in Out (emptied, so no stale bytes of a longer earlier chunk can pass for data).
bool TEntryDecoder::RangeComplete(int64_t ChunkOutput) {
  if (bytesWritten_ < offset_) {
    out_.SetSize(0);
    out_.SetPosition(0);
  } else if (bytesWritten_ - ChunkOutput < offset_) {
    startInChunk_ = ChunkOutput - (bytesWritten_ - offset_);
  }
  if (count_ == 0 || offset_ + count_ > bytesWritten_) return false;
  if (offset_ > 0) out_.SetPosition(startInChunk_);
  return true;
}

bool TEntryDecoder::PassesFinalCheck() {
  if (decryption_) return decryption_->IsIntact(*in_, item_, ~crc_);
  return CrcMatches(item_, ~crc_);
}

}  // namespace

bool DecodeEntry(TZipBaseArchiver& Arc, TStream& InStream, TStream& OutStream, TDirItem& Item, int Count,
                 int64_t Offset) {
  TEntryDecoder decoder(Arc, InStream, OutStream, Item, Count, Offset);
  return decoder.Decode();
}
