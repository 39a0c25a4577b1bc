// Locating the end of central directory record and the ZIP64 records before it (APPNOTE 4.3.14
// to 4.3.16). The end record has no fixed place: a comment of up to 65535 bytes may follow it,
// so candidates in the last 65600 bytes are tested from the end backwards.
#include <algorithm>
#include <vector>

#include "directory/zip_dir_manager.h"

namespace {

constexpr int64_t kEndSearchWindow = 65600;

template <class Record>
bool ReadRecordAt(TStream& stream, int64_t position, Record& record) {
  // Gives false instead of throwing when the record would start before the stream or pass its end.
  if (position < 0 || position + static_cast<int64_t>(Record::kSize) > stream.Size()) return false;
  int64_t saved = stream.Position();
  stream.SetPosition(position);
  record = ReadRecord<Record>(stream);
  stream.SetPosition(saved);
  return true;
}

}  // namespace

bool TZipDirManager::FindCentralDirEnd(TZipCentralDirEnd& End, int64_t& EndPos, uint32_t Signature) {
  EndPos = -1;
  // Outputs are reset first, so a failed search leaves no comment or record from an earlier call.
  ArchiveComment.clear();
  End = TZipCentralDirEnd{};
  int64_t size = FCompressedStream->Size();
  // A stream shorter than the window is read whole, and the scan then starts at offset 0.
  int64_t window = std::min(size, kEndSearchWindow);
  std::vector<uint8_t> tail(static_cast<size_t>(window));
  int64_t saved = FCompressedStream->Position();
  FCompressedStream->SetPosition(size - window);
  FCompressedStream->ReadBuffer(tail.data(), window);
  FCompressedStream->SetPosition(saved);

  const uint8_t sig[4] = {static_cast<uint8_t>(Signature), static_cast<uint8_t>(Signature >> 8),
                          static_cast<uint8_t>(Signature >> 16), static_cast<uint8_t>(Signature >> 24)};
  // Walking backwards, i is the last byte of a match, so the valid candidate nearest the end wins.
  for (int64_t i = window - 1; i >= 3; --i) {
    if (tail[i] != sig[3] || tail[i - 1] != sig[2] || tail[i - 2] != sig[1] || tail[i - 3] != sig[0]) continue;
    // Converts the match back to a stream offset; a hit ending at the last byte gives size - 4,
    // too short for a whole record, and CheckCentralDirEnd rejects it.
    int64_t candidate = size - window + i - 3;
    if (CheckCentralDirEnd(candidate, End)) {
      EndPos = candidate;
      break;
    }
  }
  if (EndPos < 0) return false;
  // CheckCentralDirEnd has already required that commentLength fits after the record, so this read
  // stays inside the stream.
  if (End.commentLength > 0) {
    ArchiveComment.resize(End.commentLength);
    FCompressedStream->SetPosition(EndPos + TZipCentralDirEnd::kSize);
    FCompressedStream->ReadBuffer(ArchiveComment.data(), End.commentLength);
    FCompressedStream->SetPosition(saved);
  }
  return true;
}

bool TZipDirManager::CheckCentralDirEnd(int64_t P, TZipCentralDirEnd& End) {
  int64_t size = FCompressedStream->Size();
  int64_t afterRecord = P + static_cast<int64_t>(TZipCentralDirEnd::kSize);
  // End keeps the last candidate tested: volume detection reads its disk number.
  if (!ReadRecordAt(*FCompressedStream, P, End)) {
    // Only the signature is set, so a caller reading the disk numbers gets 0.
    End = TZipCentralDirEnd{};
    End.signature = TZipCentralDirEnd::kSignature;
    return false;
  }
  if (End.startDiskNumber > End.diskNumber) return false;
  if (End.entriesOnDisk > End.entriesCentralDir) return false;
  int64_t dirSize = End.centralDirSize;
  // A directory of afterRecord bytes or more cannot lie before the record's end; a saturated size
  // is left for the ZIP64 record.
  if (End.centralDirSize != kZip64Saturated32 && dirSize >= afterRecord) return false;
  // On a single disk, offset plus size must stay below afterRecord: with afterRecord 1022 and size
  // 200, an offset of 822 or more is refused.
  if (End.startDiskNumber == End.diskNumber && End.offsetStartDir != kZip64Saturated32 &&
      static_cast<int64_t>(End.offsetStartDir) >= afterRecord - dirSize)
    return false;
  return End.commentLength <= size - afterRecord;
}

bool TZipDirManager::FindZip64Locator(int64_t& EndPos) {
  constexpr int64_t kSize = TZip64CentralDirEndLocator::kSize;
  // The locator must sit directly before the end record; on success EndPos moves to the locator's
  // start.
  if (EndPos <= kSize || !ReadRecordAt(*FCompressedStream, EndPos - kSize, Zip64CentralDirEndLocator)) return false;
  if (Zip64CentralDirEndLocator.signature != TZip64CentralDirEndLocator::kSignature) return false;
  EndPos -= kSize;
  return true;
}

bool TZipDirManager::ReadZip64CentralDirEnd(int64_t& EndPos) {
  constexpr int64_t kSize = TZip64CentralDirEnd::kSize;
  // The offset comes from Zip64CentralDirEndLocator, so FindZip64Locator must have succeeded
  // first.
  if (EndPos <= kSize ||
      !ReadRecordAt(*FCompressedStream, Zip64CentralDirEndLocator.offsetStartDirEnd, Zip64CentralDirEnd))
    return false;
  if (Zip64CentralDirEnd.signature != TZip64CentralDirEnd::kSignature) return false;
  EndPos -= kSize;
  return true;
}
