// Self-extractor stubs: bytes in front of the archive proper. The directory is found by measuring
// back from the end record, so the stub's size is the distance between where entry 0's local
// header is and where its stored offset says it is.
#include <algorithm>

#include "archiver/zip_exception.h"
#include "directory/signature_scanner.h"
#include "directory/zip_dir_manager.h"

namespace {

int64_t EffectiveOffset(const TDirItem& item) {
  return item.CentralDir.relOffsetLH == kZip64Saturated32 ? item.Zip64ExtInfo.relOffsetLH
                                                          : static_cast<int64_t>(item.CentralDir.relOffsetLH);
}

int64_t EffectiveCompSize(const TDirItem& item) {
  return item.CentralDir.compSize == kZip64Saturated32 ? item.Zip64ExtInfo.compSize
                                                       : static_cast<int64_t>(item.CentralDir.compSize);
}

bool SameAsCentral(const TZipLocalHeader& local, const TZipCentralDir& central) {
  return local.crc32 == central.crc32 && local.extractVersion == central.extractVersion &&
         local.compMethod == central.compMethod && local.lastModTime == central.lastModTime &&
         local.lastModDate == central.lastModDate && local.compSize == central.compSize &&
         local.unCompSize == central.unCompSize;
}

}  // namespace

void TZipDirManager::DetectStubSize(int64_t EndPos) {
  if (CentralDirEnd.entriesCentralDir == 0) {
    StubSize = EndPos;  // everything before the end records counts as stub
    return;
  }
  for (int64_t F = FindSignatureForward(EffectiveOffset(*CDir.GetItemPtr(0)), TZipLocalHeader::kSignature); F >= 0;
       F = FindSignatureForward(F + 1, TZipLocalHeader::kSignature)) {
    if (MatchFirstLocalHeader(F)) {
      StubSize = F;
      return;
    }
  }
}

bool TZipDirManager::MatchFirstLocalHeader(int64_t F) {
  TStream& s = *FCompressedStream;
  if (s.Size() - F < static_cast<int64_t>(TZipLocalHeader::kSize)) return false;
  int64_t saved = s.Position();
  s.SetPosition(F);
  TZipLocalHeader local = ReadRecord<TZipLocalHeader>(s);
  bool nameComplete = s.Size() - s.Position() >= local.nameLength;
  s.SetPosition(saved);
  if (!nameComplete || local.signature != TZipLocalHeader::kSignature) return false;
  return F == 0 || SameAsCentral(local, CDir.GetItemPtr(0)->CentralDir);
}

int64_t TZipDirManager::FindSignatureForward(int64_t From, uint32_t Pattern) { return Scanner().Find(From, Pattern); }

TSignatureScanner& TZipDirManager::Scanner() {
  if (!scanner_ || scannedStream_ != FCompressedStream) {
    scanner_ = std::make_unique<TSignatureScanner>(*FCompressedStream);
    scannedStream_ = FCompressedStream;
  }
  return *scanner_;
}

bool TZipDirManager::StubOffsetApplied() {
  // Offsets that already count from the start of the stream reach at least the stub's end.
  for (int i = 0; i < CDir.Count(); ++i) {
    const TDirItem& item = *CDir.GetItemPtr(i);
    if (EffectiveCompSize(item) > 0) return EffectiveOffset(item) >= StubSize;
  }
  return true;
}

void TZipDirManager::ApplyStubOffset() {
  // Folder entries keep their stored offsets. An offset kept in the ZIP64 block moves there, so
  // a ZIP64 archive behind a stub reads its entries from the right place.
  for (int i = 0; i < CDir.Count(); ++i) {
    TDirItem& item = *CDir.GetItemPtr(i);
    if (item.CentralDir.externalAttr & 0x10) continue;
    if (item.CentralDir.relOffsetLH == kZip64Saturated32) {
      item.Zip64ExtInfo.relOffsetLH += StubSize;
    } else {
      item.CentralDir.relOffsetLH += static_cast<uint32_t>(StubSize);
    }
  }
}

void TZipDirManager::CheckArchiveSize() {
  // Unsigned and checked at each step, so that no sum of hostile sizes can wrap around.
  const uint64_t size = static_cast<uint64_t>(FCompressedStream->Size());
  uint64_t total = 0;
  for (int i = 0; i < CDir.Count(); ++i) {
    total += std::min(static_cast<uint64_t>(EffectiveCompSize(*CDir.GetItemPtr(i))), size + 1);
    if (total > size) throw EZipException(57, nullptr);
  }
}
