/*
 * Extra-field data is read without failing on short input: ReadPresent caps each read at the bytes
 * left, and the readers built on it pad or shorten their results. TUnicodeExtendedInfo parses its
 * block through a memory stream and writes signature, unit count and UTF-16LE units in that order.
 */
#include "directory/extra_field.h"

#include <algorithm>

#include "directory/le_reader.h"

std::span<const uint8_t> TZipExtraFieldDataBlock::Data() const {
  if (!pData) return {};
  // dataSize 10 over 6 held bytes yields 6 bytes.
  return std::span<const uint8_t>(*pData).first(std::min<size_t>(dataSize, pData->size()));
}

TZipExtraFieldDataBlock DuplicateBlock(const TZipExtraFieldDataBlock& block) {
  TZipExtraFieldDataBlock copy = block;
  if (block.pData) {
    auto data = block.Data();
    // Only the visible bytes are copied, so the duplicate holds min(dataSize, held) bytes.
    copy.pData = std::make_shared<std::vector<uint8_t>>(data.begin(), data.end());
  }
  return copy;
}

namespace {

// Up to count bytes from the stream's position: no more than the stream still holds.
std::vector<uint8_t> ReadPresent(TStream& stream, int64_t count) {
  // A position past the end clamps to 0, giving an empty vector.
  int64_t present = std::clamp<int64_t>(stream.Size() - stream.Position(), 0, count);
  std::vector<uint8_t> bytes(static_cast<size_t>(present));
  stream.ReadBuffer(bytes.data(), present);
  return bytes;
}

// A 32-bit field of which only a part may be present; the missing bytes read as 0.
int32_t ReadPartialI32(TStream& stream) {
  std::vector<uint8_t> bytes = ReadPresent(stream, 4);
  bytes.resize(4);
  // Bytes 01 02 padded to 01 02 00 00 read as 0x0201.
  return TLeReader(bytes).I32();
}

String ReadUtf16Le(TStream& stream, int32_t units) {
  // A negative count reads nothing.
  std::vector<uint8_t> bytes = ReadPresent(stream, 2 * static_cast<int64_t>(std::max(units, 0)));
  TLeReader r(bytes);
  // An odd byte count drops its last byte: 5 bytes give 2 units.
  String text(bytes.size() / 2, u'\0');
  for (auto& c : text) c = r.U16();
  return text;
}

void AppendLe(std::vector<uint8_t>& out, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

bool TUnicodeExtendedInfo::Load(const uint8_t* Data, int32_t Size) {
  TMemoryStream stream;
  // Null data or a size of 0 leaves the stream empty, so the signature reads 0 and Load returns
  // false.
  if (Data && Size > 0) stream.WriteBuffer(Data, Size);
  return LoadFromStream(stream);
}

bool TUnicodeExtendedInfo::LoadFromStream(TStream& Stream) {
  Stream.SetPosition(0);
  FAdditionalSignature = ReadPartialI32(Stream);
  if (FAdditionalSignature != kSignature) return false;
  FName = ReadUtf16Le(Stream, ReadPartialI32(Stream));
  return true;
}

void TUnicodeExtendedInfo::SaveToStream(TStream& Stream) const {
  std::vector<uint8_t> bytes;
  AppendLe(bytes, static_cast<uint32_t>(kSignature), 4);
  AppendLe(bytes, static_cast<uint32_t>(FName.size()), 4);
  for (char16_t c : FName) AppendLe(bytes, c, 2);
  Stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}
