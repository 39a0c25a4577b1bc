// Rebuilding a directory from the local headers when no usable central directory exists.
// The scan does not trust sizes to skip entry data: it looks for the next local-header
// signature 4 bytes past each one, so a header inside stored data adds an entry too.
#include "archiver/zip_base_archiver.h"
#include "archiver/zip_exception.h"
#include "directory/directory_reader.h"
#include "directory/zip_dir_manager.h"

namespace {

constexpr int64_t kLocalHeaderSize = TZipLocalHeader::kSize;
constexpr uint16_t kMaxRebuiltExtraLength = 260;

TZipCentralDir CentralFromLocal(const TZipLocalHeader& local, int64_t position) {
  TZipCentralDir cd;
  cd.signature = local.signature;
  cd.versionMadeBy = local.extractVersion;
  cd.extractVersion = local.extractVersion;
  cd.genPurposeFlag = local.genPurposeFlag;
  cd.compMethod = local.compMethod;
  cd.lastModTime = local.lastModTime;
  cd.lastModDate = local.lastModDate;
  cd.crc32 = local.crc32;
  cd.compSize = local.compSize;
  cd.unCompSize = local.unCompSize;
  cd.nameLength = local.nameLength;
  cd.extraLength = local.extraLength;
  // An empty entry without a data descriptor is taken for a folder.
  cd.externalAttr = (local.unCompSize != 0 || (local.genPurposeFlag & kFlagDataDescriptor)) ? 0x20 : 0x10;
  cd.relOffsetLH = static_cast<uint32_t>(position);
  return cd;
}

}  // namespace

void TZipDirManager::RebuildDir() {
  int64_t P = FindLocalHeader(0);
  if (P < 0) throw EZipException(35, nullptr);
  const int64_t streamSize = FCompressedStream->Size();
  for (; P >= 0; P = FindLocalHeader(P + 4)) {
    FCompressedStream->SetPosition(P);
    TZipLocalHeader local = ReadRecord<TZipLocalHeader>(*FCompressedStream);
    if (local.compSize < static_cast<uint64_t>(streamSize) && local.extraLength <= kMaxRebuiltExtraLength)
      AddRebuiltEntry(P, local);
  }
}

void TZipDirManager::AddRebuiltEntry(int64_t P, const TZipLocalHeader& local) {
  int i = CDir.Count();
  CDir.SetCount(i + 1);
  PDirItem item = CDir.GetItemPtr(i);
  item->CentralDir = CentralFromLocal(local, P);
  item->CompressionMethod = local.compMethod;
  if ((local.genPurposeFlag & kFlagEncrypted) && local.extractVersion < kOwnCryptoExtractVersion)
    item->EncryptionAlgorithm = caPkzipClassic;

  TDirectoryReader reader(FCompressedStream, P + kLocalHeaderSize);
  String name;
  if (local.nameLength > 0 && reader.Remaining() >= local.nameLength) {
    std::vector<uint8_t> bytes(local.nameLength);
    reader.Read(bytes.data(), bytes.size());
    name = DecodeName(bytes, local.genPurposeFlag, false);
  } else {
    reader.Skip(local.nameLength);
  }
  CDir.SetItemName(i, name);
  if (local.extraLength > 0) ParseExtraField(reader, i);

  item = CDir.GetItemPtr(i);
  if (P >= kZip64Saturated32 && item->CentralDir.relOffsetLH != kZip64Saturated32) {
    // A header beyond 4 GiB: its offset cannot be held in 32 bits, so it moves to the ZIP64 value.
    item->CentralDir.relOffsetLH = kZip64Saturated32;
    item->Zip64ExtInfo.relOffsetLH = P;
  }
  TZipDataDescriptor descriptor;
  if ((local.genPurposeFlag & kFlagDataDescriptor) && FindDataDescriptor(P, descriptor)) {
    item->CentralDir.crc32 = descriptor.crc32;
    item->CentralDir.compSize = descriptor.compSize;
    item->CentralDir.unCompSize = descriptor.unCompSize;
  }
}

int64_t TZipDirManager::FindLocalHeader(int64_t From) {
  int64_t hit = Scanner().Find(From, TZipLocalHeader::kSignature);
  // A signature without a whole header after it is no header.
  return hit >= 0 && FCompressedStream->Size() - hit >= kLocalHeaderSize ? hit : -1;
}

bool TZipDirManager::FindDataDescriptor(int64_t From, TZipDataDescriptor& Descriptor) {
  int64_t hit = Scanner().Find(From, TZipDataDescriptor::kSignature);
  if (hit < 0 || FCompressedStream->Size() - hit < static_cast<int64_t>(TZipDataDescriptor::kSize)) return false;
  int64_t saved = FCompressedStream->Position();
  FCompressedStream->SetPosition(hit);
  Descriptor = ReadRecord<TZipDataDescriptor>(*FCompressedStream);
  FCompressedStream->SetPosition(saved);
  return true;
}
