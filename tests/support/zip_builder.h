// A byte-level ZIP writer for tests. It shares no code with the engine (its own CRC-32 and
// little-endian writer), so a fault in the engine cannot cancel itself out, and it can write what
// real tools never do: stubs, damaged or lying records, odd extra blocks.
//
//   ZipBuilder zip;
//   zip.Add("a.txt", "hello");
//   std::string bytes = zip.Build();
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace test {

uint32_t Crc32(const std::string& data);
// Raw deflate (no zlib header) of data, as ZIP stores it.
std::string Deflate(const std::string& data);

void PutLE(std::string& out, uint64_t value, int width);
// An extra block: header ID, data size, data.
std::string ExtraBlock(uint16_t id, const std::string& data);

struct ZipEntry {
  std::string name;
  std::string stored;  // the bytes that follow the local header
  uint16_t method = 0;
  uint16_t flags = 0;
  uint16_t extractVersion = 20;
  uint16_t versionMadeBy = 20;
  uint16_t time = 0x7000;  // 14:00:00
  uint16_t date = 0x5079;  // 2020-03-25
  uint32_t crc = 0;
  uint32_t compSize = 0;
  uint32_t uncompSize = 0;
  uint32_t externalAttr = 0x20;
  uint16_t diskNumberStart = 0;
  std::string localExtra;
  std::string centralExtra;
  std::string comment;
  bool descriptor = false;  // write a data descriptor after the data
  bool overrideOffset = false;
  uint32_t offset = 0;  // written as the central offset when overrideOffset is set
};

class ZipBuilder {
 public:
  // A stored entry with its CRC and sizes filled in.
  ZipEntry& Add(const std::string& name, const std::string& content);
  // A deflated entry with its CRC and sizes filled in.
  ZipEntry& AddDeflated(const std::string& name, const std::string& content);
  ZipEntry& AddRaw(const ZipEntry& entry);

  std::string stub;                    // bytes in front of the archive
  bool offsetsFromArchiveStart = true;  // stored offsets ignore the stub (as when a stub is prepended)
  bool zip64 = false;                   // write ZIP64 end records and saturate the end record
  std::string comment;
  std::string trailing;  // bytes after the end record and its comment
  int64_t entryCountOverride = -1;      // value for both entry counts of the end record

  std::string Build() const;
  // Offsets in the built archive (after Build).
  mutable int64_t centralDirStart = 0;
  mutable int64_t endRecordStart = 0;

 private:
  std::vector<ZipEntry> entries_;
};

}  // namespace test
