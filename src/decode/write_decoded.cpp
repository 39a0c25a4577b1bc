#include "decode/write_decoded.h"

#include "archiver/zip_base_archiver.h"

bool WriteDecoded(TZipBaseArchiver& Arc, TStream& Stream, const void* Buffer, int Count) {
  int64_t position = Stream.Position();
  while (Stream.Write(Buffer, Count) != Count) {
    bool cancel = true;
    // Volume -1: the output is not an archive volume; handlers see 0.
    Arc.DoDiskFull(-1, Arc.FFileName, cancel);
    if (cancel) {
      Arc.FProgressCancel = true;
      return false;
    }
    Stream.SetPosition(position);
  }
  return true;
}
