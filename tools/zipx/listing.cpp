#include "listing.h"

#include <cinttypes>
#include <cstdio>

#include "archiver/zip_archiver.h"
#include "directory/zip_dir_manager.h"
#include "extract/selection.h"
#include "json_line.h"
#include "platform/codepage.h"

namespace {

// An entry's MS-DOS date-time as written, in ISO form; no zone is involved (it is local time).
std::string IsoLocalTime(uint16_t date, uint16_t time) {
  char text[24];
  std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", 1980u + (date >> 9), (date >> 5) & 15u,
                date & 31u, time >> 11, (time >> 5) & 63u, (time & 31u) * 2);
  return text;
}

std::string Crc32Hex(int32_t crc) {
  char text[9];
  std::snprintf(text, sizeof text, "%08" PRIx32, static_cast<uint32_t>(crc));
  return text;
}

void WriteJson(const TZipArchiveItem& item, const TDirItem& entry, std::ostream& out) {
  JsonLine line;
  line.Add("name", item.StoredPath + item.FileName)
      .Add("stored", entry.Name)
      .Add("size", item.UncompressedSize)
      .Add("compressed", item.CompressedSize)
      .Add("method", static_cast<int>(entry.CompressionMethod))
      .Add("encrypted", item.Encrypted)
      .Add("crc32", Crc32Hex(item.CRC))
      .Add("modified", IsoLocalTime(item.LastModFileDate, item.LastModFileTime))
      .Add("attributes", static_cast<int64_t>(item.ExternalFileAttributes))
      .Add("comment", CodePageToString(item.Comment, OemCodePage()));
  out << line.Text() << '\n';
}

void WriteRow(const TZipArchiveItem& item, const TDirItem& entry, std::ostream& out) {
  char columns[96];
  std::snprintf(columns, sizeof columns, "%12" PRId64 " %12" PRId64 " %5u %c %s  ", item.UncompressedSize,
                item.CompressedSize, static_cast<unsigned>(entry.CompressionMethod), item.Encrypted ? '*' : ' ',
                IsoLocalTime(item.LastModFileDate, item.LastModFileTime).c_str());
  out << columns << StringToUtf8(entry.Name) << '\n';
}

}  // namespace

void ListEntries(TZipArchiver& zip, bool json, std::ostream& out) {
  if (!json) out << "        Size   Compressed Method  Modified             Name\n";
  TZipArchiveItem item;
  for (bool found = zip.FindFirst(u"*.*", item, kAllEntriesSearchAttr, u""); found; found = zip.FindNext(item)) {
    const TDirItem& entry = *zip.DMHandle->CDir.GetItemPtr(item.Handle.ItemNo);
    if (json) {
      WriteJson(item, entry, out);
    } else {
      WriteRow(item, entry, out);
    }
  }
}
