/*
 * Turns FProgress over FProgressMax into the archiver's file and overall progress events.
 */
#include "decode/decode_progress.h"

#include "archiver/zip_base_archiver.h"
#include "directory/dir_item.h"

bool ReportDecodeProgress(TZipBaseArchiver& Arc, const TDirItem& Item) {
  if (!Arc.FProgressEnabled) return true;
  double fraction = static_cast<double>(Arc.FProgress) / static_cast<double>(Arc.FProgressMax);
  Arc.DoFileProgress(Item.Name, fraction * 100, Item.Operation, ppProcess, Arc.FProgressCancel);
  if (Arc.FProgressCancel) return false;
  // Adds the finished-file count to this file's fraction; a fraction of 0.5 on file 1 of 4 gives
  // 37.5.
  double overall = (fraction + Arc.FProcessedFileNo) / Arc.FProcessedFileCount * 100;
  Arc.DoOverallProgress(overall, Item.Operation, ppProcess, Arc.FProgressCancel);
  return !Arc.FProgressCancel;
}
