/*
 * Decodes each fixed record field by field in on-disk order, little-endian, through TLeReader.
 * Each Read must consume exactly kSize bytes, so the field order and widths here must match the
 * struct's kSize: for the local header, 4 + 5 × 2 + 3 × 4 + 2 × 2 = 30. Signatures are read like
 * any other field and left for the caller to check.
 */
#include "directory/zip_records.h"

TZipLocalHeader TZipLocalHeader::Read(TLeReader& r) {
  TZipLocalHeader h;
  h.signature = r.U32();
  h.extractVersion = r.U16();
  h.genPurposeFlag = r.U16();
  h.compMethod = r.U16();
  h.lastModTime = r.U16();
  h.lastModDate = r.U16();
  h.crc32 = r.U32();
  h.compSize = r.U32();
  h.unCompSize = r.U32();
  h.nameLength = r.U16();
  h.extraLength = r.U16();
  return h;
}

// 4 + 6 × 2 + 3 × 4 + 5 × 2 + 2 × 4 = 46 bytes, matching kSize.
TZipCentralDir TZipCentralDir::Read(TLeReader& r) {
  TZipCentralDir h;
  h.signature = r.U32();
  h.versionMadeBy = r.U16();
  h.extractVersion = r.U16();
  h.genPurposeFlag = r.U16();
  h.compMethod = r.U16();
  h.lastModTime = r.U16();
  h.lastModDate = r.U16();
  h.crc32 = r.U32();
  h.compSize = r.U32();
  h.unCompSize = r.U32();
  h.nameLength = r.U16();
  h.extraLength = r.U16();
  h.commentLength = r.U16();
  h.diskNumberStart = r.U16();
  h.internalAttr = r.U16();
  h.externalAttr = r.U32();
  h.relOffsetLH = r.U32();
  return h;
}

// 4 + 4 × 2 + 2 × 4 + 2 = 22 bytes; the comment that follows is not read.
TZipCentralDirEnd TZipCentralDirEnd::Read(TLeReader& r) {
  TZipCentralDirEnd e;
  e.signature = r.U32();
  e.diskNumber = r.U16();
  e.startDiskNumber = r.U16();
  e.entriesOnDisk = r.U16();
  e.entriesCentralDir = r.U16();
  e.centralDirSize = r.U32();
  e.offsetStartDir = r.U32();
  e.commentLength = r.U16();
  return e;
}

// 4 + 8 + 2 × 2 + 2 × 4 + 4 × 8 = 56 bytes; the 64-bit counts and offsets are read as signed
// values.
TZip64CentralDirEnd TZip64CentralDirEnd::Read(TLeReader& r) {
  TZip64CentralDirEnd e;
  e.signature = r.U32();
  e.centralDirEndSize = r.I64();
  e.versionMadeBy = r.U16();
  e.versionNeededToExtract = r.U16();
  e.diskNumber = r.U32();
  e.startDiskNumber = r.U32();
  e.entriesOnDisk = r.I64();
  e.entriesCentralDir = r.I64();
  e.centralDirSize = r.I64();
  e.offsetStartDir = r.I64();
  return e;
}

// 4 + 4 + 8 + 4 = 20 bytes.
TZip64CentralDirEndLocator TZip64CentralDirEndLocator::Read(TLeReader& r) {
  TZip64CentralDirEndLocator l;
  l.signature = r.U32();
  l.startDiskNumber = r.U32();
  l.offsetStartDirEnd = r.I64();
  l.totalNumberOfDisks = r.U32();
  return l;
}

TZipDataDescriptor TZipDataDescriptor::Read(TLeReader& r) {
  TZipDataDescriptor d;
  d.signature = r.U32();
  d.crc32 = r.U32();
  d.compSize = r.U32();
  d.unCompSize = r.U32();
  return d;
}
