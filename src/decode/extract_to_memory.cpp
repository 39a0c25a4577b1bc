// One named entry into a caller's stream, a buffer or a string.
#include "archiver/zip_base_archiver.h"
#include "archiver/zip_exception.h"
#include "directory/saved_value.h"
#include "directory/zip_dir_manager.h"
#include "extract/selection.h"
#include "platform/codepage.h"

namespace {

void CheckReadyForExtraction(TZipBaseArchiver& zip) {
  // Error 13 when the archive is not active, 26 while an update is in progress.
  if (!zip.FActive) throw EZipException(13, &zip);
  if (zip.InUpdate()) throw EZipException(26, &zip);
}

int ItemNamed(TZipBaseArchiver& zip, const String& FileName) {
  int itemNo = -1;
  // Error 15 carries the name; itemNo is returned only after a match.
  if (!zip.FindItemByName(FileName, itemNo)) throw EZipException(15, {FileName}, &zip);
  return itemNo;
}

// Decodes without progress events; Count 0 decodes and checks the whole entry. While one entry
// is extracted, a name given as a mask matches only in the mask's own folder (Recurse off).
void DecodeIntoMemory(TZipBaseArchiver& zip, const String& FileName, TMemoryStream& memory, int Count,
                      int64_t StartPosition) {
  CheckReadyForExtraction(zip);
  TSavedValue recurseOff(zip.Options().Recurse, false);
  // Progress stays disabled afterwards until ExtractToStream turns it on again.
  zip.FProgressEnabled = false;
  zip.DecodeItemToStream(ItemNamed(zip, FileName), &memory, Count, StartPosition);
}

}  // namespace

bool TZipBaseArchiver::FindItemByName(const String& FileName, int& ItemNo) {
  // An exact name is tried first; otherwise FileName is taken as a search mask over all entries
  // and the first match is used.
  if (DMHandle->CDir.FileExists(FileName, ItemNo)) return true;
  TZipArchiveItem found;
  if (!FindFirst(FileName, found, kAllEntriesSearchAttr, u"")) return false;
  ItemNo = found.Handle.ItemNo;
  return true;
}

void TZipBaseArchiver::ExtractToStream(const String& FileName, TStream* Stream) {
  CheckReadyForExtraction(*this);
  FProgressEnabled = true;
  TSavedValue recurseOff(FOptions->Recurse, false);
  FProcessedFileNo = 0;
  // The start event comes before the name lookup, so a missing name throws after it.
  DoOverallProgress(0, poExtract, ppStart, FProgressCancel);
  int itemNo = ItemNamed(*this, FileName);
  // With one file, the overall progress equals this file's percentage, since (fraction + 0) / 1 *
  // 100.
  FProcessedFileCount = 1;
  TDirItem& item = *DMHandle->CDir.GetItemPtr(itemNo);
  // The progress events report this operation for the item.
  item.Operation = poExtract;
  DecodeItemToStream(itemNo, Stream, 0, 0);
  // The end events are raised after a cancel too, because DecodeItemToStream does not throw then.
  DoFileProgress(item.Name, 100, poExtract, ppEnd, FProgressCancel);
  DoOverallProgress(100, poExtract, ppEnd, FProgressCancel);
}

void TZipBaseArchiver::ExtractToBuffer(const String& FileName, void* Buffer, int Count, int64_t StartPosition) {
  TMemoryStream memory;
  DecodeIntoMemory(*this, FileName, memory, Count, StartPosition);
  // With StartPosition 0 the stream is left at its end and must be rewound; otherwise it already
  // stands at StartPosition.
  if (StartPosition == 0) memory.SetPosition(0);
  memory.ReadBuffer(Buffer, Count);
}

void TZipBaseArchiver::ExtractToString(const String& FileName, String& Text) {
  TMemoryStream memory;
  DecodeIntoMemory(*this, FileName, memory, 0, 0);
  const std::vector<uint8_t>& bytes = memory.Bytes();
  // The decoded bytes are read as ANSI text and converted to String.
  Text = AnsiToString(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
