// Entries written by Python's zipfile, Info-ZIP zip and 7-Zip decode byte for byte: stored and
// deflated, longer than one input chunk, with data descriptors and with ZIP64 records.
#include <gtest/gtest.h>

#include <functional>

#include "decode/decode_fixtures.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// The "#N" content of make_archive.py.
std::string Fox(int n) {
  // Each repeat adds the 45-character sentence, so Fox(30000) is 1,350,000 bytes and Fox(3) is 135
  // bytes.
  std::string out;
  for (int i = 0; i < n; ++i) out += "The quick brown fox jumps over the lazy dog. ";
  return out;
}

// The expected contents and the script arguments must list the same entries: "name=#N" stands for
// Fox(N) and "name=" for an empty file.
const Files kPythonFiles = {{"fox.txt", Fox(30000)}, {"empty.txt", ""}, {"docs/short.txt", Fox(3)}};
const std::vector<std::string> kPythonArguments = {"fox.txt=#30000", "empty.txt=", "docs/short.txt=#3"};
// 5 << 20 is 5 MiB of mixed text, enough to run past one input chunk.
const Files kToolFiles = {{"big.txt", test::MixedText(5 << 20)}, {"empty.txt", ""}, {"sub/small.txt", "small"}};

struct ToolArchive {
  const char* label;
  Files files;
  // Gets the temporary folder and the native path of a.zip; the 7-Zip rows ignore the path and
  // write a.zip inside the folder, so the test always reads the same file.
  std::function<bool(const TempFolder&, const std::string&)> make;
};

// options is taken by value so the fixed entry arguments can be appended after the caller's flags.
bool Python(const TempFolder&, const std::string& out, std::vector<std::string> options) {
  options.insert(options.end(), kPythonArguments.begin(), kPythonArguments.end());
  return test::MakeWithPython(out, options);
}

// Written from a pipe, so zip cannot go back: bit 3, a data descriptor and a ZIP64 local header.
bool InfoZipFromPipe(const TempFolder& tmp, const std::string& out) {
  // zip reads the content from stdin and names the entry "-", which is the name the kArchives row
  // extracts.
  tmp.Write("piped.txt", kToolFiles[0].second);
  return test::Run("zip -q - - < " + test::Quote(tmp.Native("piped.txt")) + " | cat > " + test::Quote(out));
}

const ToolArchive kArchives[] = {
    {"PythonStored", kPythonFiles, [](auto& t, auto& o) { return Python(t, o, {}); }},
    {"PythonDeflated", kPythonFiles, [](auto& t, auto& o) { return Python(t, o, {"--deflate"}); }},
    {"PythonDeflatedZip64", kPythonFiles, [](auto& t, auto& o) { return Python(t, o, {"--deflate", "--zip64"}); }},
    {"InfoZipDeflated", kToolFiles, [](auto&, auto& o) { return test::MakeWithInfoZip(o, kToolFiles); }},
    {"InfoZipStored", kToolFiles, [](auto&, auto& o) { return test::MakeWithInfoZip(o, kToolFiles, "-r -q -0"); }},
    {"InfoZipForcedZip64", kToolFiles, [](auto&, auto& o) { return test::MakeWithInfoZip(o, kToolFiles, "-r -q -fz"); }},
    {"InfoZipFromPipe", {{"-", kToolFiles[0].second}}, InfoZipFromPipe},
    {"SevenZipDeflated", kToolFiles, [](auto& t, auto&) { return test::MakeWith7z(t, "a.zip", kToolFiles, "-mm=Deflate"); }},
    {"SevenZipStored", kToolFiles, [](auto& t, auto&) { return test::MakeWith7z(t, "a.zip", kToolFiles, "-mx=0"); }},
};

class ToolArchiveDecoding : public testing::TestWithParam<ToolArchive> {};

TEST_P(ToolArchiveDecoding, EveryEntryDecodesByteForByte) {
  TempFolder tmp;
  ASSERT_TRUE(GetParam().make(tmp, tmp.Native("a.zip")));
  test::FileArchive archive(tmp.Path("a.zip"));
  for (const auto& [name, content] : GetParam().files) {
    TMemoryStream out;
    // Names are UTF-8 in the tables and converted for the lookup; checking the size first gives a
    // clearer failure than the full comparison alone.
    archive.zip.ExtractToStream(Utf8ToString(name), &out);
    EXPECT_EQ(out.Size(), static_cast<int64_t>(content.size())) << name;
    EXPECT_TRUE(test::StreamText(out) == content) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolArchiveDecoding, testing::ValuesIn(kArchives),
                         [](const auto& info) { return std::string(info.param.label); });

// 7-Zip writing to a pipe sets bit 3 and puts the sizes in a data descriptor.
TEST(ToolArchiveDecoding, SevenZipToPipeWithDataDescriptor) {
  TempFolder tmp;
  tmp.Write("src/big.txt", kToolFiles[0].second);
  // -so sends the archive to stdout, so x.zip only names the format's target and stderr is
  // discarded to keep the output to archive bytes.
  ASSERT_TRUE(test::Run("cd " + test::Quote(tmp.Native("src")) + " && 7zz a -tzip -so x.zip big.txt 2>/dev/null > " +
                        test::Quote(tmp.Native("so.zip"))));
  test::FileArchive archive(tmp.Path("so.zip"));
  // Bit 3 is asserted first so the test fails if the tool did not write sizes in a data
  // descriptor.
  ASSERT_TRUE(archive.zip.DMHandle->CDir.GetItemPtr(0)->CentralDir.genPurposeFlag & 8);
  TMemoryStream out;
  archive.zip.ExtractToStream(u"big.txt", &out);
  EXPECT_TRUE(test::StreamText(out) == kToolFiles[0].second);
}

}  // namespace
