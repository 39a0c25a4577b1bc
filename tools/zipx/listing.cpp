/*
 * Lists an archive's entries. ListEntries walks every entry with FindFirst and FindNext, finds
 * each entry's central directory record by the handle's item number, and writes it as a
 * fixed-column row or a JSON line. Rows are built in a char buffer by Digits, RightAligned and
 * IsoLocalTime, each of which writes at a position and returns the position after its output.
 */
#include "listing.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "archiver/zip_archiver.h"
#include "directory/zip_dir_manager.h"
#include "extract/selection.h"
#include "json_line.h"
#include "platform/codepage.h"

namespace {

// Fixed-width decimal, zero-padded: the listing writes one row per entry, and a directory can
// hold millions of them, so rows are put together without printf.
char* Digits(char* at, uint32_t value, int width) {
  // Fills from the right and keeps only the lowest width digits: Digits(at, 7, 2) writes "07" and
  // Digits(at, 123, 2) writes "23".
  for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
  return at + width;
}

// An entry's MS-DOS date-time as written, in ISO form; no zone is involved (it is local time).
// Writes 19 characters.
char* IsoLocalTime(char* at, uint16_t date, uint16_t time) {
  // The year since 1980 is in bits 9–15, the month in 5–8 and the day in 0–4, so date
  // (45<<9)|(3<<5)|1 gives 2025-03-01.
  at = Digits(at, 1980u + (date >> 9), 4);
  *at++ = '-';
  at = Digits(at, (date >> 5) & 15u, 2);
  *at++ = '-';
  at = Digits(at, date & 31u, 2);
  *at++ = 'T';
  // Hours are in bits 11–15, minutes in 5–10 and halved seconds in 0–4, so time
  // (14<<11)|(30<<5)|10 gives 14:30:20.
  at = Digits(at, time >> 11, 2);
  *at++ = ':';
  at = Digits(at, (time >> 5) & 63u, 2);
  *at++ = ':';
  return Digits(at, (time & 31u) * 2, 2);
}

std::string IsoLocalTime(uint16_t date, uint16_t time) {
  // No terminator is needed, because the string is built from the written range.
  char text[19];
  return std::string(text, IsoLocalTime(text, date, time));
}

// A number right-aligned in a column of width characters (wider numbers take what they need).
char* RightAligned(char* at, int64_t number, int width) {
  char digits[24];
  // 24 characters hold any int64_t in decimal, sign included.
  char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  // For example, 1234 in width 12 gets 8 spaces, and a number longer than the width gets none.
  for (auto pad = width - (end - digits); pad > 0; --pad) *at++ = ' ';
  return std::copy(digits, end, at);
}

std::string Crc32Hex(int32_t crc) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(8, '0');
  // Writes the lowest nibble rightmost and shifts as unsigned so the sign bit is not copied down;
  // crc 255 gives "000000ff".
  for (int i = 7; i >= 0; --i, crc = static_cast<int32_t>(static_cast<uint32_t>(crc) >> 4)) text[i] = kHex[crc & 15];
  return text;
}

void WriteJson(const TZipArchiveItem& item, const TDirItem& entry, std::ostream& out) {
  JsonLine line;
  // "name" joins the item's path and file name, while "stored" is the name as the central
  // directory holds it.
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
  // A row whose numbers fit their column widths takes 55 characters, so 96 leaves room for wider
  // numbers.
  char columns[96];
  char* at = RightAligned(columns, item.UncompressedSize, 12);
  *at++ = ' ';
  at = RightAligned(at, item.CompressedSize, 12);
  *at++ = ' ';
  at = RightAligned(at, entry.CompressionMethod, 5);
  *at++ = ' ';
  *at++ = item.Encrypted ? '*' : ' ';
  *at++ = ' ';
  at = IsoLocalTime(at, item.LastModFileDate, item.LastModFileTime);
  *at++ = ' ';
  *at++ = ' ';
  out.write(columns, at - columns);
  // The name is written after the fixed columns so that a name of any length ends the row.
  out << StringToUtf8(entry.Name) << '\n';
}

}  // namespace

void ListEntries(TZipArchiver& zip, bool json, std::ostream& out) {
  // The header is written only in plain mode; JSON lines have none.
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
