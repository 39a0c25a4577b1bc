// A file stream keeps its own position: reads, writes and seeks must agree with the file.
#include <gtest/gtest.h>

#include "platform/stream.h"
#include "support/temp_folder.h"

namespace {

TEST(FileStreamPosition, ReadsWritesAndSeeksAgreeWithTheFile) {
  TempFolder dir;
  const String name = dir.Path() + u"\\data.bin";
  {
    TFileStream s(name, FileMode::fmCreate);
    s.WriteBuffer("abcdef", 6);
    EXPECT_EQ(s.Position(), 6);
    EXPECT_EQ(s.Seek(-2, TSeekOrigin::soCurrent), 4);
    s.WriteBuffer("XY", 2);                         // overwrites "ef"
    EXPECT_EQ(s.Seek(3, TSeekOrigin::soEnd), 9);    // past the end: the gap reads as zeros
    s.WriteBuffer("Z", 1);
    EXPECT_EQ(s.Seek(-1, TSeekOrigin::soBeginning), -1);  // refused; the position stays
    EXPECT_EQ(s.Position(), 10);
    EXPECT_EQ(s.Size(), 10);
    s.SetSize(5);  // a truncation before the position pulls the position back
    EXPECT_EQ(s.Position(), 5);
  }
  EXPECT_EQ(dir.Read("data.bin"), std::string("abcdX", 5));

  dir.Write("gap.bin", std::string("ab") + std::string(3, '\0') + "Z");
  // Two readers of one file: Windows lets the second in only when the first shares it.
  const uint16_t sharedRead = FileMode::fmOpenRead | FileMode::fmShareDenyNone;
  TFileStream reader(dir.Path() + u"\\gap.bin", sharedRead);
  TFileStream second(dir.Path() + u"\\gap.bin", sharedRead);
  char buffer[8] = {};
  EXPECT_EQ(reader.Seek(-1, TSeekOrigin::soEnd), 5);
  EXPECT_EQ(reader.Read(buffer, 8), 1);  // a short read at the end moves only past what was read
  EXPECT_EQ(buffer[0], 'Z');
  EXPECT_EQ(reader.Position(), 6);
  EXPECT_EQ(second.Read(buffer, 2), 2);  // each stream has a position of its own
  EXPECT_EQ(std::string(buffer, 2), "ab");
  EXPECT_EQ(reader.Read(buffer, 1), 0);
}

TEST(FileStreamPosition, SmallAndLargeReadsMixAndSeeEveryWrite) {
  TempFolder dir;
  std::string pattern(200 * 1024, '\0');
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>(i * 7 + i / 251);
  dir.Write("pattern.bin", pattern);
  TFileStream s(dir.Path() + u"\\pattern.bin", FileMode::fmOpenReadWrite);
  std::string got(150 * 1024, '\0');
  s.ReadBuffer(got.data(), 10);                   // small: read ahead
  s.ReadBuffer(got.data() + 10, got.size() - 10);  // large: the rest of the run, then the file
  EXPECT_TRUE(got == pattern.substr(0, got.size()));
  s.SetPosition(3);
  s.ReadBuffer(got.data(), 4);
  s.SetPosition(5);
  s.WriteBuffer("XY", 2);  // inside what was read ahead
  s.SetPosition(3);
  s.ReadBuffer(got.data(), 5);
  EXPECT_EQ(got.substr(0, 5), pattern.substr(3, 2) + "XY" + pattern.substr(7, 1));
  s.SetSize(4);
  s.SetPosition(0);
  EXPECT_EQ(s.Read(got.data(), 100), 4);
}

}  // namespace
