/*
 * Writes ZIP archives byte by byte for tests. Entries added through Add, AddDeflated or AddRaw are
 * kept in order. Build then writes each local header with its data, then the central directory,
 * then, when zip64 is set, the ZIP64 end record and its locator, and last the end record. Crc32
 * and PutLE are written by hand, and zlib is used only by Deflate. Build is const but stores the
 * positions of the central directory and the end record in mutable fields, so those fields mean
 * something only after Build has run.
 */
#include "support/zip_builder.h"

#include <zlib.h>

#include <stdexcept>

namespace test {

uint32_t Crc32(const std::string& data) {
  // Bitwise CRC-32 with the reflected polynomial, starting from all ones and inverted at the end.
  // For example, Crc32("") returns ~0xFFFFFFFF, which is 0.
  uint32_t crc = 0xFFFFFFFF;
  for (unsigned char byte : data) {
    crc ^= byte;
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // XORed in only on a set bit, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string Deflate(const std::string& data) {
  z_stream z{};
  // windowBits of -15 gives raw deflate with no zlib header or trailer. The level is 6 and
  // memLevel is 8.
  if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflateInit2");
  // deflateBound sizes the buffer so that one deflate call with Z_FINISH can finish the stream.
  // Any result other than Z_STREAM_END throws.
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int r = deflate(&z, Z_FINISH);
  // The stream is freed before r is checked, so it is released on the throwing path too.
  deflateEnd(&z);
  if (r != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(z.total_out);
  return out;
}

void PutLE(std::string& out, uint64_t value, int width) {
  // Writes the low width bytes, least significant first, and drops higher bits. For example,
  // PutLE(out, 0x12345, 2) appends 0x45 and then 0x23.
  for (int i = 0; i < width; ++i) out += static_cast<char>(value >> (8 * i));
}

std::string ExtraBlock(uint16_t id, const std::string& data) {
  std::string out;
  PutLE(out, id, 2);
  // The size field is two bytes wide, so only the low 16 bits of data.size() are kept.
  PutLE(out, data.size(), 2);
  return out + data;
}

ZipEntry& ZipBuilder::Add(const std::string& name, const std::string& content) {
  ZipEntry e;
  e.name = name;
  e.stored = content;
  e.crc = Crc32(content);
  e.compSize = e.uncompSize = static_cast<uint32_t>(content.size());
  // The returned reference points into entries_, a vector, so use it before the next Add.
  // WriteCorrupted does this when it changes crc on the same line.
  return AddRaw(e);
}

ZipEntry& ZipBuilder::AddDeflated(const std::string& name, const std::string& content) {
  ZipEntry e;
  e.name = name;
  e.stored = Deflate(content);
  // The CRC covers the uncompressed content, while compSize counts the deflated bytes.
  e.method = 8;
  e.crc = Crc32(content);
  e.compSize = static_cast<uint32_t>(e.stored.size());
  e.uncompSize = static_cast<uint32_t>(content.size());
  return AddRaw(e);
}

ZipEntry& ZipBuilder::AddRaw(const ZipEntry& entry) {
  entries_.push_back(entry);
  return entries_.back();
}

std::string ZipBuilder::Build() const {
  std::string out = stub;
  // When offsetsFromArchiveStart is set, offsets are measured from the end of the stub. For
  // example, with a 100-byte stub the first local header is at byte 100 but is stored as offset 0.
  const int64_t base = offsetsFromArchiveStart ? static_cast<int64_t>(stub.size()) : 0;
  std::vector<uint32_t> offsets;
  for (const auto& e : entries_) {
    // The offset is taken before the header is written, so it points at the header's signature.
    // overrideOffset writes e.offset instead, for damaged archives.
    offsets.push_back(e.overrideOffset ? e.offset : static_cast<uint32_t>(out.size() - base));
    bool descriptor = e.descriptor;
    PutLE(out, 0x04034B50, 4);
    PutLE(out, e.extractVersion, 2);
    PutLE(out, e.flags, 2);
    PutLE(out, e.method, 2);
    PutLE(out, e.time, 2);
    PutLE(out, e.date, 2);
    // With a descriptor, the local CRC and sizes are zero and the real values follow the data.
    // Build does not set a flag bit for this; any such bit must come from e.flags.
    PutLE(out, descriptor ? 0 : e.crc, 4);
    PutLE(out, descriptor ? 0 : e.compSize, 4);
    PutLE(out, descriptor ? 0 : e.uncompSize, 4);
    PutLE(out, e.name.size(), 2);
    PutLE(out, e.localExtra.size(), 2);
    out += e.name + e.localExtra + e.stored;
    if (descriptor) {
      PutLE(out, 0x08074B50, 4);
      PutLE(out, e.crc, 4);
      PutLE(out, e.compSize, 4);
      PutLE(out, e.uncompSize, 4);
    }
  }
  // An absolute position in out that includes the stub, unlike the offsets written into the
  // archive.
  centralDirStart = static_cast<int64_t>(out.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    const auto& e = entries_[i];
    PutLE(out, 0x02014B50, 4);
    PutLE(out, e.versionMadeBy, 2);
    PutLE(out, e.extractVersion, 2);
    PutLE(out, e.flags, 2);
    PutLE(out, e.method, 2);
    PutLE(out, e.time, 2);
    PutLE(out, e.date, 2);
    PutLE(out, e.crc, 4);
    PutLE(out, e.compSize, 4);
    PutLE(out, e.uncompSize, 4);
    PutLE(out, e.name.size(), 2);
    PutLE(out, e.centralExtra.size(), 2);
    PutLE(out, e.comment.size(), 2);
    PutLE(out, e.diskNumberStart, 2);
    PutLE(out, 0, 2);
    PutLE(out, e.externalAttr, 4);
    // offsets[i] matches entries_[i] because both loops walk the entries in the same order.
    PutLE(out, offsets[i], 4);
    out += e.name + e.centralExtra + e.comment;
  }
  const int64_t dirSize = static_cast<int64_t>(out.size()) - centralDirStart;
  // The override changes only the counts in the end records. Every entry is still written to the
  // central directory.
  const int64_t count = entryCountOverride >= 0 ? entryCountOverride : static_cast<int64_t>(entries_.size());
  if (zip64) {
    const int64_t zip64EndPos = static_cast<int64_t>(out.size());
    PutLE(out, 0x06064B50, 4);
    PutLE(out, 44, 8);
    PutLE(out, 45, 2);
    PutLE(out, 45, 2);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    PutLE(out, count, 8);
    PutLE(out, count, 8);
    PutLE(out, dirSize, 8);
    // This offset is relative to base. The locator below stores zip64EndPos as an absolute
    // position in out.
    PutLE(out, centralDirStart - base, 8);
    PutLE(out, 0x07064B50, 4);
    PutLE(out, 0, 4);
    PutLE(out, zip64EndPos, 8);
    PutLE(out, 1, 4);
  }
  endRecordStart = static_cast<int64_t>(out.size());
  PutLE(out, 0x06054B50, 4);
  PutLE(out, 0, 2);
  PutLE(out, 0, 2);
  // With zip64, the saturated values 0xFFFF and 0xFFFFFFFF send a reader to the ZIP64 record.
  // Without it, the count keeps only its low 16 bits.
  PutLE(out, zip64 ? 0xFFFF : count, 2);
  PutLE(out, zip64 ? 0xFFFF : count, 2);
  PutLE(out, zip64 ? 0xFFFFFFFF : dirSize, 4);
  PutLE(out, zip64 ? 0xFFFFFFFF : centralDirStart - base, 4);
  PutLE(out, comment.size(), 2);
  // The length field counts only comment, so trailing sits after the comment the record declares.
  return out + comment + trailing;
}

}  // namespace test
