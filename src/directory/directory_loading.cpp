// Reading the central directory (APPNOTE 4.3.12) into CDir: every central header with its name,
// extra field and comment, after the end records told where the directory lies.
#include <algorithm>
#include <vector>

#include "archiver/zip_base_archiver.h"
#include "archiver/zip_exception.h"
#include "directory/directory_reader.h"
#include "directory/zip_dir_manager.h"
#include "extract/names.h"
#include "platform/codepage.h"

namespace {

constexpr int64_t kCentralHeaderSize = TZipCentralDir::kSize;

// Stored name bytes as the 8-bit string the code-page routines take.
std::string_view AsChars(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

void TZipDirManager::LoadDir() {
  ResetDir();
  StubSize = 0;
  loadingLastDisk_ = -1;
  TZipCentralDirEnd end;
  int64_t EndPos = -1;
  if (!FindCentralDirEnd(end, EndPos, TZipCentralDirEnd::kSignature)) return Fallback();
  CentralDirEnd = end;
  FZip64 = FindZip64Locator(EndPos);
  if (FZip64 && !ReadZip64CentralDirEnd(EndPos)) throw EZipException(40, nullptr);
  if (!FZip64 && CentralDirEnd.entriesCentralDir == kZip64Saturated16) return Fallback();

  int startDisk = CentralDirEnd.startDiskNumber != kZip64Saturated16 ? CentralDirEnd.startDiskNumber
                  : FZip64                                           ? static_cast<int>(Zip64CentralDirEnd.startDiskNumber)
                                                                     : 0;
  int lastDisk = CentralDirEnd.diskNumber != kZip64Saturated16 ? CentralDirEnd.diskNumber
                 : FZip64 ? static_cast<int>(Zip64CentralDirEndLocator.totalNumberOfDisks) - 1
                          : 0;
  loadingLastDisk_ = lastDisk;
  bool multiVolume = FArc->FSpanningMode != smNone;
  if (multiVolume) SwitchVolume(startDisk);
  try {
    LoadEntries(EndPos);
  } catch (const Exception&) {
    if (!FArc->FOpenCorruptedArchives) throw;
    return Fallback();
  }
  if (!FArc->FOpenCorruptedArchives && !multiVolume) CheckArchiveSize();
  if (lastDisk == 0) DetectStubSize(EndPos);
  if (!StubOffsetApplied()) ApplyStubOffset();
}

int64_t TZipDirManager::DeclaredEntryCount() const {
  return FZip64 ? static_cast<int64_t>(static_cast<uint32_t>(Zip64CentralDirEnd.entriesCentralDir))
                : CentralDirEnd.entriesCentralDir;
}

int64_t TZipDirManager::DeclaredDirectorySize() const {
  return FZip64 ? Zip64CentralDirEnd.centralDirSize : static_cast<int64_t>(CentralDirEnd.centralDirSize);
}

int64_t TZipDirManager::DirectoryStart(int64_t EndPos) const {
  // A single-file archive's directory is found by measuring back from the end record, not by
  // its stored offset: that is what lets an archive behind a self-extractor stub open.
  if (FArc->FSpanningMode != smNone)
    return FZip64 ? Zip64CentralDirEnd.offsetStartDir : static_cast<int64_t>(CentralDirEnd.offsetStartDir);
  return EndPos - DeclaredDirectorySize();
}

void TZipDirManager::LoadEntries(int64_t EndPos) {
  int64_t count = DeclaredEntryCount();
  int64_t start = DirectoryStart(EndPos);
  int64_t streamSize = FCompressedStream->Size();
  // Every central header takes at least 46 bytes: a count the directory cannot hold is damage,
  // found before anything is allocated for it.
  bool sizeKnown = FZip64 || CentralDirEnd.centralDirSize != kZip64Saturated32;
  int64_t region = sizeKnown ? DeclaredDirectorySize() : streamSize - start;
  if (start < 0 || start > streamSize || region < 0 || count > region / kCentralHeaderSize)
    throw EReadError(ReadErrorMessage());
  // Storage for the entries this volume can hold; a directory that goes on in later volumes
  // grows the array as its entries are read.
  int64_t onThisVolume = (streamSize - start) / kCentralHeaderSize;
  CDir.SetCount(0);
  CDir.SetCount(static_cast<int>(std::min(count, onThisVolume)));

  TDirectoryReader reader(FCompressedStream, start);
  std::vector<uint8_t> nameBuffer(65536);
  for (int i = 0; i < count; ++i) {
    if (reader.Remaining() < kCentralHeaderSize && FArc->FSpanningMode != smNone) {
      SwitchVolume(FArc->FVolumeNumberInfo->VolumeNumber() + 1);
      reader.Reset(FCompressedStream, 0);
    }
    if (i == 0) CentralDirOffset = reader.Position();
    if (i >= CDir.Count()) CDir.SetCount(i + 1);
    ReadEntry(reader, i, nameBuffer);
  }
}

void TZipDirManager::ReadEntry(TDirectoryReader& reader, int i, std::span<uint8_t> nameBuffer) {
  uint8_t fixed[TZipCentralDir::kSize];
  reader.Read(fixed, sizeof fixed);
  PDirItem item = CDir.GetItemPtr(i);
  item->CentralDir = ReadRecord<TZipCentralDir>(std::span<const uint8_t>(fixed));
  const TZipCentralDir& cd = item->CentralDir;
  if ((cd.genPurposeFlag & kFlagEncrypted) && cd.extractVersion < kOwnCryptoExtractVersion)
    item->EncryptionAlgorithm = caPkzipClassic;
  item->CompressionMethod = cd.compMethod;

  auto name = nameBuffer.first(cd.nameLength);
  reader.Read(name.data(), name.size());
  CDir.SetItemName(i, name.empty() ? String() : DecodeName(name, cd.genPurposeFlag, true));
  if (cd.extraLength > 0) ParseExtraField(reader, i);
  item = CDir.GetItemPtr(i);
  item->Comment.assign(item->CentralDir.commentLength, '\0');
  reader.Read(item->Comment.data(), item->Comment.size());
}

String TZipDirManager::DecodeName(std::span<const uint8_t> bytes, uint16_t genPurposeFlag, bool detectUtf8) const {
  AnsiString raw(AsChars(bytes));
  if (FArc->FOptions->OEMFileNames && !(genPurposeFlag & kFlagUtf8Name)) raw = OemToAnsi(raw);
  if (detectUtf8) return DecodeStoredName(raw);
  return AnsiToString(std::string_view(raw).substr(0, raw.find('\0')));
}

void TZipDirManager::ParseExtraField(TDirectoryReader& reader, int i) {
  PDirItem item = CDir.GetItemPtr(i);
  const int64_t extraLength = item->CentralDir.extraLength;
  item->bHugeFile = false;
  int64_t consumed = 0;
  while (consumed + 4 <= extraLength) {
    uint8_t header[4];
    reader.Read(header, sizeof header);
    consumed += 4;
    TZipExtraFieldDataBlock block;
    block.headerID = static_cast<uint16_t>(header[0] | (header[1] << 8));
    // A block that overruns the extra field is cut to what is left of it.
    block.dataSize = static_cast<uint16_t>(std::min<int64_t>(header[2] | (header[3] << 8), extraLength - consumed));
    block.pData = std::make_shared<std::vector<uint8_t>>(block.dataSize);
    reader.Read(block.pData->data(), block.dataSize);
    consumed += block.dataSize;
    item->ExtraFields.push_back(block);
    InterpretExtraBlock(i, block);
  }
  reader.Skip(static_cast<size_t>(extraLength - consumed));
}

void TZipDirManager::InterpretExtraBlock(int i, const TZipExtraFieldDataBlock& block) {
  PDirItem item = CDir.GetItemPtr(i);
  std::span<const uint8_t> data = block.Data();
  const TZipCentralDir& cd = item->CentralDir;
  switch (block.headerID) {
    case kZip64ExtraId: {
      // Values are present only for saturated fields, in this order (APPNOTE 4.5.3).
      TLeReader r(data);
      if (cd.unCompSize == kZip64Saturated32 && r.Remaining() >= 8) item->Zip64ExtInfo.uncompSize = r.I64();
      if (cd.compSize == kZip64Saturated32 && r.Remaining() >= 8) item->Zip64ExtInfo.compSize = r.I64();
      if (cd.relOffsetLH == kZip64Saturated32 && r.Remaining() >= 8) item->Zip64ExtInfo.relOffsetLH = r.I64();
      if (cd.diskNumberStart == kZip64Saturated16 && r.Remaining() >= 2) item->Zip64ExtInfo.diskNumberStart = r.U16();
      item->bHugeFile = true;
      break;
    }
    case kUnicodeNameExtraId: {
      TUnicodeExtendedInfo unicode;
      if (unicode.Load(data.data(), static_cast<int32_t>(data.size()))) CDir.SetItemName(i, unicode.FName);
      break;
    }
    case kAesExtraId: {
      // Vendor version (2), vendor id (2), key strength (1), actual compression method (2).
      if (cd.extractVersion >= kOwnCryptoExtractVersion || data.size() < 7) break;
      static constexpr TZipCryptoAlgorithm kByStrength[] = {caAES_128, caAES_192, caAES_256};
      uint8_t strength = data[4];
      if (strength >= 1 && strength <= 3) item->EncryptionAlgorithm = kByStrength[strength - 1];
      item->CompressionMethod = static_cast<uint16_t>(data[5] | (data[6] << 8));
      break;
    }
    default:
      break;
  }
}

void TZipDirManager::Fallback() {
  CDir.Clear();
  if (FArc->FSpanningMode != smNone) throw EZipException(44, nullptr);
  RebuildDir();
  CentralDirOffset = FCompressedStream->Size();
}
