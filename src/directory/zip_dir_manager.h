// TZipDirManager: the loaded central directory of one open archive and its end records.
//
//   TZipDirManager dm(stream, false, &archiver);
//   dm.LoadDir();                    // end record, ZIP64 records, every central header
//   for (int i = 0; i < dm.CDir.Count(); ++i) use(*dm.CDir.GetItemPtr(i));
//
// LoadDir finds the end record from the end of the stream, positions on the directory by
// measuring back from it, corrects the offsets behind a self-extractor stub and, when no usable
// directory exists and the component allows it, rebuilds one from the local headers.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "directory/overlapped_entries.h"
#include "directory/zip_dir_array.h"
#include "directory/signature_scanner.h"
#include "directory/zip_records.h"
#include "platform/stream.h"
#include "platform/text.h"

class TZipBaseArchiver;
class TDirectoryReader;

class TZipDirManager {
 public:
  // bCreate: a new, empty archive (empty directory, no stub).
  TZipDirManager(TStream* Stream, bool bCreate, TZipBaseArchiver* Arc);

  void LoadDir();
  // Searches for the end record; answers true whenever the component opens corrupted archives.
  bool HasCentralDirEnd();
  // Writes the directory's end record at the end of the stream (an empty directory only: the
  // engine does not write entries).
  void SaveDir();
  void ApplyStubOffset();
  bool IsSFXArchive();
  // The entries whose stored data overlaps another entry's; worked out on first use after a load.
  const TOverlappedEntries& OverlappedEntries();

  TStream* FCompressedStream;
  bool FCreate;
  bool FIsCustomStream;
  TZipBaseArchiver* FArc;
  TZipDirArray RBCDir;  // saved copy for update transactions (writing side)
  TZipDirArray CDir;
  AnsiString ArchiveComment;
  TZip64CentralDirEndLocator Zip64CentralDirEndLocator;
  TZip64CentralDirEnd Zip64CentralDirEnd;
  TZipCentralDirEnd CentralDirEnd;
  int64_t StubSize = 0;
  bool FZip64 = false;
  bool Aborted = false;
  int64_t CentralDirOffset = 0;

 private:
  friend class TDirectoryReader;

  void ResetDir();
  // End-record search over the last 65600 bytes, candidates nearest the end first.
  bool FindCentralDirEnd(TZipCentralDirEnd& End, int64_t& EndPos, uint32_t Signature);
  bool CheckCentralDirEnd(int64_t P, TZipCentralDirEnd& End);
  bool FindZip64Locator(int64_t& EndPos);
  bool ReadZip64CentralDirEnd(int64_t& EndPos);

  void LoadEntries(int64_t EndPos);
  int64_t DirectoryStart(int64_t EndPos) const;
  int64_t DeclaredEntryCount() const;
  int64_t DeclaredDirectorySize() const;
  void ReadEntry(TDirectoryReader& reader, int i, std::span<uint8_t> nameBuffer);
  String DecodeName(std::span<const uint8_t> bytes, uint16_t genPurposeFlag, bool detectUtf8) const;
  void ParseExtraField(TDirectoryReader& reader, int i);
  void InterpretExtraBlock(int i, const TZipExtraFieldDataBlock& block);
  void Fallback();

  void DetectStubSize(int64_t EndPos);
  bool MatchFirstLocalHeader(int64_t F);
  int64_t FindSignatureForward(int64_t From, uint32_t Pattern);
  bool StubOffsetApplied();
  void CheckArchiveSize();

  void RebuildDir();
  void AddRebuiltEntry(int64_t P, const TZipLocalHeader& header);
  int64_t FindLocalHeader(int64_t From);
  bool FindDataDescriptor(int64_t From, TZipDataDescriptor& Descriptor);

  // Makes the given volume of the archive current (multi-volume archives only).
  void SwitchVolume(int volume);

  // Forward searches over the current stream share one read-ahead.
  TSignatureScanner& Scanner();

  int loadingLastDisk_ = -1;  // last volume of the directory being loaded
  std::optional<TOverlappedEntries> overlapped_;
  std::unique_ptr<TSignatureScanner> scanner_;
  TStream* scannedStream_ = nullptr;
};
