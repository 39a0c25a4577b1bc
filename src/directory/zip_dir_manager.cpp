#include "directory/zip_dir_manager.h"

#include <array>

#include "archiver/zip_base_archiver.h"
#include "archiver/zip_exception.h"

namespace {

constexpr uint32_t kEndSignature = 0x06054B50;
constexpr int kEndRecordSize = 22;

void PutLE(uint8_t* p, uint64_t value, int width) {
  for (int i = 0; i < width; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t GetLE(const uint8_t* p, int width) {
  uint64_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

TZipDirManager::TZipDirManager(TStream* Stream, bool bCreate, TZipBaseArchiver* Arc)
    : FCompressedStream(Stream), FCreate(bCreate), FIsCustomStream(Stream != Arc->FCompressedStream), FArc(Arc) {}

void TZipDirManager::LoadDir() {
  // Only an archive without entries can be read until directory loading is in place.
  int64_t size = FCompressedStream->Size();
  std::array<uint8_t, kEndRecordSize> end{};
  if (size >= kEndRecordSize) {
    FCompressedStream->SetPosition(size - kEndRecordSize);
    FCompressedStream->ReadBuffer(end.data(), kEndRecordSize);
  }
  if (size < kEndRecordSize || GetLE(end.data(), 4) != kEndSignature || GetLE(end.data() + 10, 2) != 0)
    throw EZipException(35, nullptr);
  StubSize = size - kEndRecordSize;
  CentralDirOffset = StubSize;
}

bool TZipDirManager::HasCentralDirEnd() { return FArc->FOpenCorruptedArchives || FCompressedStream->Size() >= 22; }

void TZipDirManager::SaveDir() {
  // A directory without entries: the end record alone, its directory offset at its own position.
  std::array<uint8_t, kEndRecordSize> end{};
  int64_t position = FCompressedStream->Seek(0, TSeekOrigin::soEnd);
  PutLE(end.data(), kEndSignature, 4);
  PutLE(end.data() + 16, static_cast<uint32_t>(position), 4);
  PutLE(end.data() + 20, ArchiveComment.size(), 2);
  FCompressedStream->WriteBuffer(end.data(), kEndRecordSize);
  FCompressedStream->WriteBuffer(ArchiveComment.data(), static_cast<int64_t>(ArchiveComment.size()));
}
