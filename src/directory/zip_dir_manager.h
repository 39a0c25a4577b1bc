// TZipDirManager: the loaded directory of one open archive and the archive-level records.
// This is the life-cycle face the component needs; directory loading fills in LoadDir.
#pragma once
#include <cstdint>

#include "platform/stream.h"
#include "platform/text.h"

class TZipBaseArchiver;

class TZipDirManager {
 public:
  // bCreate: a new, empty archive (no directory, no stub).
  TZipDirManager(TStream* Stream, bool bCreate, TZipBaseArchiver* Arc);

  // Reads the directory of an existing archive; raises EZipException when it cannot.
  void LoadDir();
  // Whether an end-of-central-directory record was found (always true when the component opens
  // corrupted archives).
  bool HasCentralDirEnd();
  // Writes the directory and the end record at the end of the stream.
  void SaveDir();
  // Entries that are not folders.
  int FileCount() const { return 0; }

  TStream* FCompressedStream;
  bool FCreate;
  bool FIsCustomStream;
  TZipBaseArchiver* FArc;
  AnsiString ArchiveComment;
  int64_t StubSize = 0;
  bool Aborted = false;
  int64_t CentralDirOffset = 0;
};
