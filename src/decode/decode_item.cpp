/*
 * Decodes one central-directory entry into a stream by positioning the archive at its local
 * header, queuing upcoming AES keys, then running DecodeEntry.
 */
#include "archiver/zip_base_archiver.h"
#include "archiver/zip_exception.h"
#include "decode/aes_key_lookahead.h"
#include "decode/entry_decoder.h"
#include "decode/entry_location.h"
#include "directory/zip_dir_manager.h"

void TZipBaseArchiver::DecodeItemToStream(int ItemNo, TStream* Stream, int Count, int64_t Offset) {
  if (ItemNo < 0 || ItemNo >= DMHandle->CDir.Count()) throw EZipException(16, this);
  TDirItem& item = *DMHandle->CDir.GetItemPtr(ItemNo);
  SeekLocalHeader(*this, item);
  PostUpcomingAesKeys(*this, ItemNo);
  bool ok = DecodeEntry(*this, *FCompressedStream, *Stream, item, Count, Offset);
  // A cancel, a password skip or a tolerated corrupt entry returns without throwing.
  if (!ok && !FProgressCancel && !FExtractCorruptedFiles && !FSkipFile) throw EZipException(8, this);
}
