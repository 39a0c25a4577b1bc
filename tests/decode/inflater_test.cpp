#include "decode/inflater.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "decode/deflate_bit_writer.h"
#include "decode/zlib_inflater.h"
#include "support/zip_builder.h"
#if ZIP_USE_ISAL
#include "decode/isal_inflater.h"
#endif

namespace {

// Words with a little noise: several deflate blocks, long matches and literals.
std::string Text() {
  static const char* const kWords[] = {"volume ", "entry\n", "header ", "0x1F ", "Program Files\\", "codec "};
  std::string out;
  uint32_t x = 7;
  while (out.size() < 300000) {
    x = x * 1664525u + 1013904223u;
    out += kWords[(x >> 24) % 6];
    if ((x >> 8) % 5 == 0) out += static_cast<char>(x >> 16);
  }
  return out;
}

const std::string& Content() {
  static const std::string content = Text();
  return content;
}

// Deflate data that stops after a sync flush: every byte is decodable, but no final block comes.
std::string WithoutFinalBlock(const std::string& data) {
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, data.size()) + 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_SYNC_FLUSH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// A final block with fixed codes: literal 'a' (code 0x30 + 0x61, 8 bits), then the given tail.
std::string FixedBlockAfterLiteralA(const std::function<void(test::DeflateBitWriter&)>& tail) {
  test::DeflateBitWriter w;
  w.Bits(1, 1).Bits(1, 2).Code(0x30 + 'a', 8);
  tail(w);
  return w.Code(0, 7).Bytes();  // end of block
}

// A final dynamic block with these code lengths that sends 'a' and the end of block.
std::string DynamicBlock(std::vector<int> litLengths, std::vector<int> distLengths) {
  test::DeflateBitWriter w;
  test::DynamicBlockHeader(w, litLengths, distLengths);
  std::vector<uint32_t> codes = test::CanonicalCodes(litLengths);
  w.Code(codes['a'], litLengths['a']).Code(codes[256], litLengths[256]);
  return w.Bytes();
}

std::vector<int> Lengths(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<int> lengths;
  for (auto [count, length] : runs) lengths.insert(lengths.end(), count, length);
  return lengths;
}

enum class Expect { kWhole, kPrefix, kFails };

struct Case {
  const char* name;
  std::string data;
  Expect expect;
  std::string output;  // kWhole: all of it; kPrefix: output is a shorter start of it
};

std::vector<Case> Cases() {
  std::string deflated = test::Deflate(Content());
  return {
      {"whole stream", deflated, Expect::kWhole, Content()},
      {"empty final block", Bytes({0x03, 0x00}), Expect::kWhole, ""},
      {"stored block", Bytes({0x01, 0x05, 0x00, 0xFA, 0xFF}) + "hello", Expect::kWhole, "hello"},
      {"three bytes after the final block", deflated + "xyz", Expect::kWhole, Content()},
      {"garbage after the final block", deflated + std::string(5000, '\x5A'), Expect::kWhole, Content()},
      {"ends after a flush, without a final block", WithoutFinalBlock(Content()), Expect::kWhole, Content()},
      {"cut inside a block", deflated.substr(0, deflated.size() / 2), Expect::kPrefix, Content()},
      {"reserved block type", Bytes({0x07, 0x00}), Expect::kFails, ""},
      {"stored lengths disagree", Bytes({0x01, 0x05, 0x00, 0x00, 0x00}) + "hello", Expect::kFails, ""},
      {"distance before the start",
       [] {
         test::DeflateBitWriter w;
         w.Bits(1, 1).Bits(1, 2).Code(1, 7).Code(0, 5);  // length 3, distance 1, at the start
         return w.Code(0, 7).Bytes();
       }(),
       Expect::kFails, ""},
      {"length symbol 286",
       FixedBlockAfterLiteralA([](test::DeflateBitWriter& w) { w.Code(0xC0 + 6, 8); }), Expect::kFails, ""},
      {"distance symbol 30",
       FixedBlockAfterLiteralA([](test::DeflateBitWriter& w) { w.Code(1, 7).Code(30, 5); }), Expect::kFails, ""},
      {"distance symbols to 31 in a block that uses none",
       DynamicBlock(Lengths({{255, 8}, {2, 9}}), Lengths({{32, 5}})), Expect::kFails, ""},
      {"287 literal/length symbols", DynamicBlock(Lengths({{225, 8}, {62, 9}}), {1, 1}), Expect::kFails, ""},
      {"oversubscribed literal/length code", DynamicBlock(Lengths({{257, 8}}), {1, 1}), Expect::kFails, ""},
      {"no end-of-block code", DynamicBlock(Lengths({{256, 8}, {1, 0}}), {1, 1}), Expect::kFails, ""},
      {"valid dynamic block", DynamicBlock(Lengths({{255, 8}, {2, 9}}), {1, 1}), Expect::kWhole, "a"},
  };
}

struct Outcome {
  bool failed = false;
  std::string output;
};

// Feeds the data in pieces and gives the output room in steps, as the entry pipeline does: a step
// ends a piece when output room is left and no input, or when the stream has ended.
template <typename Inflater>
Outcome Inflate(const std::string& data, size_t piece, uint32_t room) {
  Inflater inflater;
  if (!inflater.Init()) return {true, ""};
  Outcome outcome;
  std::string input = data;
  std::vector<uint8_t> out(room);
  for (size_t at = 0; at < input.size(); at += piece) {
    auto n = static_cast<uint32_t>(std::min(piece, input.size() - at));
    inflater.SetInput(reinterpret_cast<uint8_t*>(input.data() + at), n);
    for (;;) {
      inflater.SetOutput(out.data(), room);
      int64_t before = inflater.TotalOut();
      TInflateStatus status = inflater.Inflate();
      if (status == TInflateStatus::Failed) return {true, outcome.output};
      outcome.output.append(reinterpret_cast<char*>(out.data()), static_cast<size_t>(inflater.TotalOut() - before));
      if ((inflater.OutputRoom() > 0 && inflater.InputLeft() == 0) || status == TInflateStatus::Ended) break;
    }
  }
  return outcome;
}

template <typename Inflater>
class InflaterTest : public ::testing::Test {};

#if ZIP_USE_ISAL
using Backends = ::testing::Types<TZlibInflater, TIsalInflater>;
#else
using Backends = ::testing::Types<TZlibInflater>;
#endif
TYPED_TEST_SUITE(InflaterTest, Backends);

TYPED_TEST(InflaterTest, OutcomeOfEachStreamInAnyPiecesAndOutputRoom) {
  for (const Case& c : Cases()) {
    for (auto [piece, room] : {std::pair<size_t, uint32_t>{1 << 20, 1 << 20}, {1, 1000}, {5, 65536}, {4096, 100}}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", pieces of " << piece << ", room " << room);
      Outcome got = Inflate<TypeParam>(c.data, piece, room);
      EXPECT_EQ(got.failed, c.expect == Expect::kFails);
      if (c.expect == Expect::kWhole) {
        EXPECT_TRUE(got.output == c.output) << got.output.size() << " bytes";
      } else if (c.expect == Expect::kPrefix) {
        EXPECT_LT(got.output.size(), c.output.size());
        EXPECT_TRUE(c.output.compare(0, got.output.size(), got.output) == 0);
      }
    }
  }
}

#if ZIP_USE_ISAL
// An entry may hold more than 4 GiB; ISA-L counts its output in 32 bits.
TEST(IsalInflater, CountsOutputPastFourGibibytes) {
  std::string deflatedMiB = WithoutFinalBlock(std::string(1 << 20, '\0'));  // 1 MiB of zeros, continuable
  TIsalInflater inflater;
  ASSERT_TRUE(inflater.Init());
  std::vector<uint8_t> out(2 << 20);  // room for all of it, so each call uses all its input
  for (int mib = 0; mib < 4097; ++mib) {
    inflater.SetInput(reinterpret_cast<uint8_t*>(deflatedMiB.data()), static_cast<uint32_t>(deflatedMiB.size()));
    inflater.SetOutput(out.data(), static_cast<uint32_t>(out.size()));
    ASSERT_EQ(inflater.Inflate(), TInflateStatus::More);
  }
  EXPECT_EQ(inflater.TotalOut(), int64_t{4097} << 20);
}

// The one known difference: ISA-L decodes with an incomplete literal/length code, which zlib
// rejects. No compressor writes one; in damaged data the CRC-32 still fails the entry.
TEST(IsalInflater, DecodesWithAnIncompleteLiteralCodeThatZlibRejects) {
  std::string data = DynamicBlock(Lengths({{257, 9}}), {1, 1});
  EXPECT_TRUE(Inflate<TZlibInflater>(data, data.size(), 100).failed);
  Outcome isal = Inflate<TIsalInflater>(data, data.size(), 100);
  EXPECT_FALSE(isal.failed);
  EXPECT_EQ(isal.output, "a");
}
#endif

}  // namespace
