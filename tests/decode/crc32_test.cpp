#include "decode/crc32.h"

#include <gtest/gtest.h>

#include <string>

#include "support/zip_builder.h"

namespace {

uint32_t Finished(const std::string& data) { return ~UpdateCRC32(0xFFFFFFFF, data.data(), data.size()); }

TEST(UpdateCRC32, CheckValueOfTheZipCrc) {
  EXPECT_EQ(Finished("123456789"), 0xCBF43926u);  // the catalogued check value of CRC-32/ISO-HDLC
  EXPECT_EQ(Finished(""), 0u);
}

TEST(UpdateCRC32, StepsInAnyPiecesGiveTheSameResultAsTheBitwiseReference) {
  std::string data;
  for (int i = 0; i < 100003; ++i) data += static_cast<char>(i * 7919 >> 3);
  uint32_t crc = 0xFFFFFFFF;
  for (size_t at = 0, piece = 1; at < data.size(); at += piece, piece = piece * 3 + 1)
    crc = UpdateCRC32(crc, data.data() + at, std::min(piece, data.size() - at));
  EXPECT_EQ(~crc, test::Crc32(data));
}

// Short lengths and odd alignments exercise the tail after the 16-byte folding steps.
TEST(UpdateCRC32, EveryLengthAndAlignmentAgreesWithTheReference) {
  std::string data;
  for (int i = 0; i < 700; ++i) data += static_cast<char>(i * 131 + (i >> 3));
  for (size_t start : {0, 1, 7, 15})
    for (size_t length = 0; start + length <= data.size(); ++length) {
      std::string piece = data.substr(start, length);
      ASSERT_EQ(Finished(piece), test::Crc32(piece)) << start << " " << length;
    }
}

TEST(UpdateCRC32, ByteStepAgreesWithTheBufferStep) {
  for (uint32_t crc : {0u, 0xFFFFFFFFu, 0x12345678u})
    for (int b : {0, 0x5A, 0xFF}) {
      uint8_t byte = static_cast<uint8_t>(b);
      EXPECT_EQ(UpdateCRC32Byte(crc, byte), UpdateCRC32(crc, &byte, 1));
    }
}

}  // namespace
