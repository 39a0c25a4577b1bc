// DecodeEntry: turns the stored data of one archive entry back into its content.
//
//   SeekLocalHeader(arc, item);                       // the archive stream at the local header
//   bool ok = DecodeEntry(arc, *arc.FCompressedStream, out, item, 0, 0);
//
// Count 0 with Offset 0 decodes the whole entry and checks its length and CRC-32 (or the AES
// authentication code). Count > 0 decodes until the bytes Offset .. Offset + Count - 1 are in
// Out and skips the final check; Out then stands at byte Offset when Offset > 0, and the caller
// rewinds it when Offset is 0.
//
// False when the data failed to decode or to check, when the password event skipped the entry
// (FSkipFile) or when decoding was cancelled (FProgressCancel). Method 9 (Deflate64) raises
// native error 55; stream read errors and exceptions from event handlers pass through.
#pragma once
#include <cstdint>

#include "platform/stream.h"

struct TDirItem;
class TZipBaseArchiver;

bool DecodeEntry(TZipBaseArchiver& Arc, TStream& InStream, TStream& OutStream, TDirItem& Item, int Count,
                 int64_t Offset);
