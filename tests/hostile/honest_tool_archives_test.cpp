// The refusal of overlapping entries takes no honest archive for a hostile one: archives written
// by Python's zipfile, Info-ZIP zip, 7-Zip and bsdtar, with folders, data descriptors, ZIP64
// records, self-extractor stubs (offsets adjusted or not) and split volumes, test and extract
// without a single failure event.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "decode/decode_fixtures.h"
#include "directory/zip_dir_manager.h"
#include "hostile/hostile_archive.h"
#include "support/tool_archives.h"

namespace hostile {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

const Files kFiles = {{"a.txt", std::string(5000, 'a')},
                      {"docs/big.bin", test::MixedText(400000)},
                      {"docs/empty.txt", ""},
                      {"z.txt", "last"}};

std::string InSources(const TempFolder& root, const std::string& command) {
  return "cd " + test::Quote(root.Native("src")) + " && " + command;
}

// Writes kFiles below root/src for the tools that archive a folder, then runs the tool there.
bool ArchiveSources(const TempFolder& root, const std::string& command) {
  for (const auto& [name, content] : kFiles) root.Write("src/" + name, content);
  return test::Run(InSources(root, command));
}

// zipfile's own contents ("#N": text, "@N": noise) from make_archive.py.
bool Python(const TempFolder& root, std::vector<std::string> options) {
  for (const char* file : {"a.txt=#100", "docs/=", "docs/big.bin=@400000", "docs/empty.txt=", "z.txt=last"})
    options.push_back(file);
  return test::MakeWithPython(root.Native("a.zip"), options);
}

// zipfile writing to a pipe cannot go back: every entry gets a data descriptor.
const char kPythonToPipe[] =
    "import os, sys, zipfile\n"
    "z = zipfile.ZipFile(sys.stdout.buffer, 'w', zipfile.ZIP_DEFLATED)\n"
    "for d, dirs, files in sorted(os.walk('.')):\n"
    "    for f in sorted(files): z.write(os.path.join(d, f)[2:])\n"
    "z.close()\n";

// A stub in front of a zip archive, with the offsets left as they were or adjusted by zip -A.
bool InfoZipBehindStub(const TempFolder& root, bool adjust) {
  if (!ArchiveSources(root, "zip -q -r ../a.zip .")) return false;
  root.Write("a.zip", "MZ" + std::string(4094, '\x90') + root.Read("a.zip"));
  return !adjust || test::Run("zip -A -q " + test::Quote(root.Native("a.zip")));
}

struct ToolArchive {
  const char* label;
  std::function<bool(const TempFolder&)> make;
};

void PrintTo(const ToolArchive& c, std::ostream* out) { *out << c.label; }

const ToolArchive kToolArchives[] = {
    {"PythonStored", [](auto& r) { return Python(r, {}); }},
    {"PythonDeflated", [](auto& r) { return Python(r, {"--deflate"}); }},
    {"PythonZip64", [](auto& r) { return Python(r, {"--deflate", "--zip64"}); }},
    {"PythonToPipe", [](auto& r) { return ArchiveSources(r, "python3 -c " + test::Quote(kPythonToPipe) + " | cat > ../a.zip"); }},
    {"InfoZipDeflated", [](auto& r) { return ArchiveSources(r, "zip -q -r ../a.zip ."); }},
    {"InfoZipStored", [](auto& r) { return ArchiveSources(r, "zip -q -0 -r ../a.zip ."); }},
    {"InfoZipZip64", [](auto& r) { return ArchiveSources(r, "zip -q -fz -r ../a.zip ."); }},
    {"InfoZipToPipe", [](auto& r) { return ArchiveSources(r, "zip -q -r - . | cat > ../a.zip"); }},
    {"InfoZipStubRaw", [](auto& r) { return InfoZipBehindStub(r, false); }},
    {"InfoZipStubAdjusted", [](auto& r) { return InfoZipBehindStub(r, true); }},
    {"InfoZipSplit", [](auto& r) { return ArchiveSources(r, "zip -q -s 64k -r ../a.zip ."); }},
    {"SevenZipDeflated", [](auto& r) { return ArchiveSources(r, "7zz a -tzip -bso0 -bsp0 -mm=Deflate ../a.zip ."); }},
    {"SevenZipStored", [](auto& r) { return ArchiveSources(r, "7zz a -tzip -bso0 -bsp0 -mx=0 ../a.zip ."); }},
    {"SevenZipToPipe", [](auto& r) { return ArchiveSources(r, "7zz a -tzip -so x.zip . 2>/dev/null > ../a.zip"); }},
    {"Bsdtar", [](auto& r) { return ArchiveSources(r, "bsdtar --format zip -cf ../a.zip ."); }},
};

class HonestToolArchive : public HostileArchive, public ::testing::WithParamInterface<ToolArchive> {};

TEST_P(HonestToolArchive, TestsAndExtractsWithoutAFailure) {
  ASSERT_TRUE(GetParam().make(root));
  Open(root.Read("a.zip"));
  Test();
  Extract();
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
  EXPECT_EQ(zip.FProcessedFileNo, zip.DMHandle->CDir.Count());
  EXPECT_TRUE(Added().contains("base/docs/big.bin"));
}

INSTANTIATE_TEST_SUITE_P(Tools, HonestToolArchive, ::testing::ValuesIn(kToolArchives),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace hostile
