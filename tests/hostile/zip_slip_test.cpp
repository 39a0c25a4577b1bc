// Stored names that try to write outside the base folder ("zip slip"): parent components in
// either separator, absolute paths, drives, UNC and device prefixes, drive delimiters inside the
// name, trailing dots and spaces. Each lands under the base folder, and nothing else is written.
#include <string>

#include "hostile/hostile_archive.h"
#include "support/zip_builder.h"

namespace hostile {
namespace {

using namespace std::string_literals;

struct SlipCase {
  const char* label;
  std::string stored;  // the name bytes as the archive holds them
  Paths added;         // what extraction adds under the root
};

void PrintTo(const SlipCase& c, std::ostream* out) { *out << c.label; }

const SlipCase kSlipCases[] = {
    {"ParentSlash", "../evil.txt", {"base/", "base/evil.txt"}},
    {"ManyParents", "../../../../../../../../tmp/evil.txt", {"base/", "base/tmp/", "base/tmp/evil.txt"}},
    {"ParentBackslash", "..\\evil.txt", {"base/", "base/evil.txt"}},
    {"ParentsMixed", "..\\../..\\evil.txt", {"base/", "base/evil.txt"}},
    {"ParentAfterFolder", "sub/../../evil.txt", {"base/", "base/sub/", "base/sub/evil.txt"}},
    {"AbsoluteSlash", "/etc/evil.txt", {"base/", "base/etc/", "base/etc/evil.txt"}},
    {"AbsoluteBackslash", "\\evil.txt", {"base/", "base/evil.txt"}},
    {"DriveBackslash", "C:\\Windows\\evil.txt", {"base/", "base/Windows/", "base/Windows/evil.txt"}},
    {"DriveSlash", "C:/evil.txt", {"base/", "base/evil.txt"}},
    {"DriveRelative", "C:evil.txt", {"base/", "base/evil.txt"}},
    {"DriveThenParent", "C:..\\evil.txt", {"base/", "base/evil.txt"}},
    {"DriveBehindParent", "..\\C:\\evil.txt", {"base/", "base/evil.txt"}},
    {"DriveBehindBackslash", "\\C:\\evil.txt", {"base/", "base/evil.txt"}},
    {"TwoDrives", "a:b:evil.txt", {"base/", "base/evil.txt"}},
    {"UncBackslash", "\\\\server\\share\\evil.txt", {"base/", "base/evil.txt"}},
    {"UncSlash", "//server/share/dir/evil.txt", {"base/", "base/dir/", "base/dir/evil.txt"}},
    {"DevicePrefix", "\\\\?\\C:\\evil.txt", {"base/", "base/evil.txt"}},
    {"DeviceDot", "\\\\.\\C:\\evil.txt", {"base/", "base/evil.txt"}},
    // ":" inside a name delimits a drive for the path rules: the part before it becomes a folder.
    {"ColonInName", "dir/ads.txt:stream", {"base/", "base/dir/", "base/dir/ads.txt:/", "base/dir/ads.txt:stream"}},
    {"TrailingDot", "evil.txt.", {"base/", "base/evil.txt."}},
    {"TrailingSpace", "evil.txt ", {"base/", "base/evil.txt "}},
    // Windows drops trailing dots and spaces, so ".. " would be the parent folder there.
    {"DotsAndSpaceFolder", ".. /evil.txt", {"base/", "base/evil.txt"}},
    {"DotsAndSpacesFolders", "... /. ./ .. /evil.txt", {"base/", "base/evil.txt"}},
    {"DotFolders", "./././evil.txt", {"base/", "base/evil.txt"}},
    {"NulCutsTheName", "evil.txt\0/../../x"s, {"base/", "base/evil.txt"}},
    {"ParentFolderEntry", "../", {"base/"}},
};

class ZipSlip : public HostileArchive, public ::testing::WithParamInterface<SlipCase> {};

// The listing the system shows for what extraction adds: Windows itself drops the dots and
// spaces that end a file name ("evil.txt." is created as "evil.txt").
Paths AsTheSystemNamesThem(Paths paths) {
#ifdef _WIN32
  Paths named;
  for (std::string path : paths) {
    if (!path.ends_with('/')) path.erase(path.find_last_not_of(". ") + 1);
    named.insert(path);
  }
  return named;
#else
  return paths;
#endif
}

TEST_P(ZipSlip, LandsUnderTheBaseFolderAndNowhereElse) {
  test::ZipBuilder b;
  b.Add(GetParam().stored, "payload");
  Open(b.Build());
  Extract();
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
  EXPECT_EQ(Added(), AsTheSystemNamesThem(GetParam().added));
}

INSTANTIATE_TEST_SUITE_P(Names, ZipSlip, ::testing::ValuesIn(kSlipCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Names that leave nothing once made safe ('..', '...', a bare drive, '///x', which reads as a UNC
// prefix with an empty server) would name the base folder itself: creating the file fails, and
// the failure event reports it.
TEST_F(HostileArchive, NamesThatReduceToNothingFailWithNative19) {
  test::ZipBuilder b;
  b.Add("..", "parent");
  b.Add("...", "dots");
  b.Add("C:", "drive");
  b.Add("///evil.txt", "unc");
  b.Add("kept.txt", "kept");
  Open(b.Build());
  Extract();
  EXPECT_EQ(failures, (std::vector<Failure>{
                          {"..", poExtract, 19}, {"...", poExtract, 19}, {"C:", poExtract, 19}, {"\\\\\\evil.txt", poExtract, 19}}));
  EXPECT_EQ(Added(), (Paths{"base/", "base/kept.txt"}));
}

}  // namespace
}  // namespace hostile
