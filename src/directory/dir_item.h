// TDirItem: one entry of the loaded central directory, held by value in a TZipDirArray.
// Fields marked "writing side" stay empty after loading.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "archiver/zip_types.h"
#include "directory/extra_field.h"
#include "directory/zip_records.h"
#include "platform/stream.h"
#include "platform/text.h"

struct TDirItem {
  TZipCentralDir CentralDir;  // fixed part as read, or rebuilt from the local header
  String Name;                // decoded or from the Unicode block; "/" separators as stored
  String OldName;             // previous name during a rename (writing side)
  AnsiString Comment;         // entry comment bytes, unconverted
  std::vector<TZipExtraFieldDataBlock> ExtraFields;  // every block of the central header, in order
  TZipCryptoAlgorithm EncryptionAlgorithm = caPkzipClassic;
  bool bHugeFile = false;  // the central header carried a ZIP64 block
  TZip64ExtendedInfo Zip64ExtInfo;
  bool Modified = false;  // changed in the running update transaction (writing side)
  AnsiString Password;    // to encrypt the entry with (writing side)
  // Source of an entry being added (writing side). The item holds a reference; it owns the
  // stream when bDestroyStream is set, and a caller-owned stream is given as a non-owning
  // pointer (the aliasing constructor of std::shared_ptr with an empty owner).
  std::shared_ptr<TStream> Stream;
  bool bDestroyStream = false;
  int32_t Position = 0;  // start inside Stream (writing side)
  bool Tagged = false;   // selected for the running operation
  String SrcFileName;    // source file of an entry being added (writing side)
  uint16_t CompressionMethod = 0;  // compMethod, or the actual method of the AES block
  uint8_t CompressionMode = 0;     // level 0 to 9 for adding (writing side)
  TZipProcessOperation Operation = poAdd;
  bool UseOldAesVariant = false;  // never set by loading
};

using PDirItem = TDirItem*;
