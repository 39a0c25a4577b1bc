// zipx as scripts use it: run as a process on archives written by independent tools; exit
// status, standard output and standard error checked.
#include <cstdio>
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "support/tool_archives.h"
#include "support/zip_builder.h"

namespace fs = std::filesystem;

namespace {

// Tests zipx by running it as a separate shell process on archives made by Python's zipfile, 7-Zip
// (7zz), Info-ZIP and ZipBuilder. RunZipx sends standard output and standard error to files, reads
// them back into a ZipxResult together with the exit code, and deletes the files. Each test works
// inside its own TempFolder, so relative paths in the arguments resolve there. Across the tests,
// zipx is expected to exit 0 on success, 1 when an entry fails, is skipped or is missing, and 2
// for a missing archive or bad arguments.
struct ZipxResult {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs zipx inside the folder without a terminal on any standard stream.
ZipxResult RunZipx(const TempFolder& folder, const std::string& arguments) {
  // The arguments are not quoted here, so shell quoting written by a caller, such as '*.txt',
  // takes effect. Standard input comes from /dev/null, so zipx sees no terminal and cannot ask
  // questions.
  const std::string command = "cd " + test::Quote(folder.Native()) + " && " + test::Quote(ZIPX_PATH) + " " +
                              arguments + " </dev/null >zipx.out 2>zipx.err";
  // A braced initializer is evaluated left to right, so the command finishes before either output
  // file is read. ExitCodeOf gives -1 when the process did not end normally.
  ZipxResult result{test::ExitCodeOf(command), folder.Read("zipx.out"), folder.Read("zipx.err")};
  // The output files are deleted so that later TreeOf counts of the folder do not include them.
  fs::remove(folder.Native("zipx.out"));
  fs::remove(folder.Native("zipx.err"));
  return result;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Counts newline characters only, so a last line without a newline is not counted. For example,
// "a\nb" gives 1.
size_t LineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// Every regular file under root with its content, by relative path.
std::map<std::string, std::string> TreeOf(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) tree[fs::relative(entry.path(), root).generic_string()] = test::ReadFile(entry.path().string());
  return tree;
}

void WriteBuilt(const TempFolder& folder, const std::string& name, const test::ZipBuilder& builder) {
  folder.Write(name, builder.Build());
}

// Two good entries around one whose CRC does not match its data.
void WriteCorrupted(const TempFolder& folder) {
  test::ZipBuilder builder;
  builder.Add("good1.txt", "one");
  // Flipping the CRC's low bit changes both the local and central copies, because Build writes
  // e.crc in both. The data stays intact, so only the CRC check fails.
  builder.Add("bad.txt", "damaged").crc ^= 1;
  builder.Add("good2.txt", "two");
  WriteBuilt(folder, "corrupt.zip", builder);
}

// Each item is "path=content". The JSON test expects size 5 for the first entry, which is the
// length of "first".
const std::vector<std::string> kNamedFiles = {"docs/read me.txt=first", "Папка/файл с пробелом.txt=второй"};

}  // namespace

// make writes an archive into the folder and returns its name relative to the folder. maker
// becomes the test's name suffix.
struct ListCase {
  const char* maker;
  std::string (*make)(const TempFolder&);
  // Info-ZIP here stores names as raw bytes without the UTF-8 flag; they read in the OEM code page.
  bool utf8Names;
};

class ZipxList : public ::testing::TestWithParam<ListCase> {};

TEST_P(ZipxList, ShowsNamesWithCyrillicAndSpacesPlainAndJson) {
  TempFolder folder;
  const std::string archive = GetParam().make(folder);
  const ZipxResult plain = RunZipx(folder, "list " + archive);
  EXPECT_EQ(plain.code, 0) << plain.err;
  EXPECT_TRUE(Contains(plain.out, "docs/read me.txt\n")) << plain.out;
  // The Cyrillic name must appear only when the maker writes UTF-8 names. For Info-ZIP it is
  // expected not to match.
  EXPECT_EQ(Contains(plain.out, "Папка/файл с пробелом.txt\n"), GetParam().utf8Names) << plain.out;

  const ZipxResult json = RunZipx(folder, "list --json " + archive);
  EXPECT_EQ(json.code, 0) << json.err;
  // In JSON, "name" uses backslashes while "stored" keeps the forward slashes from the archive.
  EXPECT_TRUE(Contains(json.out, R"({"name":"docs\\read me.txt","stored":"docs/read me.txt","size":5,)")) << json.out;
  EXPECT_EQ(Contains(json.out, R"("name":"Папка\\файл с пробелом.txt","stored":"Папка/файл с пробелом.txt")"),
            GetParam().utf8Names)
      << json.out;
  // The expected CRC comes from the builder's own Crc32, formatted as eight lowercase hex digits
  // with leading zeros. The buffer holds nine characters to leave room for the terminator.
  EXPECT_TRUE(Contains(json.out, "\"crc32\":\"" + [] {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", test::Crc32("first"));
    return std::string(hex);
  }() + "\"")) << json.out;
}

INSTANTIATE_TEST_SUITE_P(
    Makers, ZipxList,
    ::testing::Values(ListCase{"python",
                               [](const TempFolder& f) {
                                 EXPECT_TRUE(test::MakeWithPython(f.Native("p.zip"), kNamedFiles));
                                 return std::string("p.zip");
                               },
                               true},
                      ListCase{"sevenzip",
                               [](const TempFolder& f) {
                                 f.Write("src/docs/read me.txt", "first");
                                 f.Write("src/Папка/файл с пробелом.txt", "второй");
                                 // 7zz runs from inside src, so the stored names start at docs/
                                 // and Папка/ rather than src/.
                                 EXPECT_TRUE(test::Run("cd " + test::Quote(f.Native("src")) +
                                                       " && 7zz a -tzip -mcu=on ../s.zip . >/dev/null"));
                                 return std::string("s.zip");
                               },
                               true},
                      ListCase{"infozip",
                               [](const TempFolder& f) {
                                 EXPECT_TRUE(test::MakeWithInfoZip(
                                     f.Native("i.zip"),
                                     {{"docs/read me.txt", "first"}, {"Папка/файл с пробелом.txt", "второй"}},
                                     "-r -q"));
                                 return std::string("i.zip");
                               },
                               false}),
    [](const auto& info) { return std::string(info.param.maker); });

TEST(ZipxListJson, DescribesTheEntryAndEscapesItsName) {
  TempFolder folder;
  ASSERT_TRUE(test::MakeWithPython(folder.Native("a.zip"), {"--deflate", "q\"uote\x01.txt=#20"}));
  const ZipxResult r = RunZipx(folder, "list --json a.zip");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(LineCount(r.out), 1u);
  EXPECT_TRUE(Contains(r.out, R"({"name":"q\"uote\u0001.txt","stored":"q\"uote\u0001.txt","size":900,)")) << r.out;
  EXPECT_TRUE(Contains(r.out, R"("method":8,"encrypted":false,)")) << r.out;
  EXPECT_TRUE(Contains(r.out, R"("modified":"2020-03-25T14:36:58",)")) << r.out;
}

TEST(ZipxTest, GoodArchiveExitsZero) {
  TempFolder folder;
  ASSERT_TRUE(test::MakeWithPython(folder.Native("a.zip"), {"--deflate", "a.txt=#50", "b/c.txt=hello"}));
  const ZipxResult r = RunZipx(folder, "test a.zip");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The plain summary counts ok, failed and skipped entries. A good archive writes nothing to
  // standard error.
  EXPECT_TRUE(Contains(r.out, "2 ok, 0 failed, 0 skipped")) << r.out;
}

TEST(ZipxTest, CorruptedEntryIsReportedWithItsNativeNumberAndTheRunGoesOn) {
  TempFolder folder;
  WriteCorrupted(folder);
  const ZipxResult r = RunZipx(folder, "test --json corrupt.zip");
  // A CRC failure gives exit 1, not 2, and the later entry good2.txt is still tested. Standard
  // error gets one line with the native number padded to five digits, while JSON gives it as the
  // plain number 8.
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(LineCount(r.err), 1u) << r.err;
  EXPECT_TRUE(Contains(r.err, "bad.txt: ")) << r.err;
  EXPECT_TRUE(Contains(r.err, "Native error: 00008")) << r.err;
  EXPECT_TRUE(Contains(r.out, R"({"name":"good1.txt","status":"ok"})")) << r.out;
  EXPECT_TRUE(Contains(r.out, R"({"name":"bad.txt","status":"failed","native":8,"message":")")) << r.out;
  EXPECT_TRUE(Contains(r.out, R"({"name":"good2.txt","status":"ok"})")) << r.out;
  EXPECT_TRUE(Contains(r.out, R"({"summary":"test","ok":2,"failed":1,"skipped":0})")) << r.out;
}

TEST(ZipxTest, StopOnErrorEndsTheRunAtTheFailedEntry) {
  TempFolder folder;
  WriteCorrupted(folder);
  const ZipxResult r = RunZipx(folder, "test --json --stop-on-error corrupt.zip");
  EXPECT_EQ(r.code, 1);
  // The run stops at bad.txt, so good2.txt never appears. The summary is still written, with ok 1
  // and failed 1.
  EXPECT_FALSE(Contains(r.out, "good2.txt")) << r.out;
  EXPECT_TRUE(Contains(r.out, R"({"summary":"test","ok":1,"failed":1,"skipped":0})")) << r.out;
}

TEST(ZipxTest, MissingArchiveExitsTwoWithTheComponentMessage) {
  TempFolder folder;
  const ZipxResult r = RunZipx(folder, "test missing.zip");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(LineCount(r.err), 1u) << r.err;
  EXPECT_TRUE(Contains(r.err, "missing.zip")) << r.err;
  EXPECT_TRUE(Contains(r.err, "Native error: 00012")) << r.err;
  // zipx must not create the archive it could not open.
  EXPECT_FALSE(fs::exists(folder.Native("missing.zip")));
}

class ZipxBadArguments : public ::testing::TestWithParam<const char*> {};

TEST_P(ZipxBadArguments, ExitTwoWithOneLine) {
  TempFolder folder;
  ASSERT_TRUE(test::MakeWithPython(folder.Native("a.zip"), {"a.txt=x"}));
  const ZipxResult r = RunZipx(folder, GetParam());
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(LineCount(r.err), 1u) << r.err;
  EXPECT_EQ(r.out, "");
}

// Covers no command, an unknown command, missing or extra operands, an unknown -o mode, -d without
// a value, options the command does not take, -p together with --password-file, and a password
// file that does not exist.
INSTANTIATE_TEST_SUITE_P(Cases, ZipxBadArguments,
                         ::testing::Values("", "unpack a.zip", "list", "list a.zip extra", "cat a.zip",
                                           "extract -o sometimes a.zip", "extract a.zip -d", "list -d out a.zip",
                                           "cat --json a.zip a.txt", "test -p x --password-file pw a.zip",
                                           "test --password-file absent.txt a.zip"));

TEST(ZipxExtract, WritesWhatUnzipWrites) {
  TempFolder folder;
  ASSERT_TRUE(test::MakeWithInfoZip(folder.Native("i.zip"),
                                    {{"top.txt", "top"},
                                     {"a folder/with space.txt", "spaced"},
                                     {"a folder/deep/er/x.bin", std::string(70000, 'x') + "end"},
                                     {"empty.txt", ""}}));
  const ZipxResult r = RunZipx(folder, "extract -d mine i.zip");
  ASSERT_EQ(r.code, 0) << r.err;
  // unzip serves as the reference. The size check below makes sure two empty trees cannot pass as
  // equal. The 70003-byte file and the empty file test both size limits.
  ASSERT_TRUE(test::Run("cd " + test::Quote(folder.Native()) + " && unzip -q i.zip -d theirs"));
  EXPECT_EQ(TreeOf(folder.Native("mine")), TreeOf(folder.Native("theirs")));
  EXPECT_EQ(TreeOf(folder.Native("mine")).size(), 4u);
}

TEST(ZipxExtract, ParentFolderNamesStayInsideTheTargetFolder) {
  TempFolder folder;
  test::ZipBuilder builder;
  // As the expected map shows, ".." parts are dropped rather than resolved. "../escape.txt"
  // becomes escape.txt and "a/../../up.txt" becomes a/up.txt.
  builder.Add("../escape.txt", "out");
  builder.Add("a/../../up.txt", "up");
  WriteBuilt(folder, "dots.zip", builder);
  fs::create_directories(folder.Native("work/target"));
  // The archive moves into work, so a count of three files in the whole folder proves nothing was
  // written outside the target.
  fs::rename(folder.Native("dots.zip"), folder.Native("work/dots.zip"));
  const ZipxResult r = RunZipx(folder, "extract -d work/target work/dots.zip");
  EXPECT_EQ(r.code, 0) << r.err;
  const std::map<std::string, std::string> inside = {{"escape.txt", "out"}, {"a/up.txt", "up"}};
  EXPECT_EQ(TreeOf(folder.Native("work/target")), inside);
  EXPECT_EQ(TreeOf(folder.Native()).size(), 3u);  // the two entries and the archive
}

TEST(ZipxExtract, MasksExclusionsAndNoDirs) {
  TempFolder folder;
  ASSERT_TRUE(test::MakeWithPython(folder.Native("a.zip"), {"keep.txt=1", "sub/keep2.txt=2", "sub/skip.txt=3",
                                                           "other.dat=4"}));
  const ZipxResult r = RunZipx(folder, "extract --no-dirs -d out a.zip '*.txt' -x '*skip*'");
  EXPECT_EQ(r.code, 0) << r.err;
  const std::map<std::string, std::string> expected = {{"keep.txt", "1"}, {"keep2.txt", "2"}};
  EXPECT_EQ(TreeOf(folder.Native("out")), expected);
}

TEST(ZipxCat, WritesTheEntryToStandardOutput) {
  TempFolder folder;
  // 100002 bytes that include a newline, 0x01 and 0xff, so standard output must match byte for
  // byte with no text conversion.
  const std::string content = std::string(100000, 'z') + "\n\x01\xff";
  folder.Write("src/data.bin", content);
  ASSERT_TRUE(test::Run("cd " + test::Quote(folder.Native("src")) + " && 7zz a -tzip ../s.zip data.bin >/dev/null"));
  const ZipxResult r = RunZipx(folder, "cat s.zip data.bin");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, content);
  // An entry that is not in the archive gives exit 1.
  EXPECT_EQ(RunZipx(folder, "cat s.zip absent.bin").code, 1);
}

struct OverwriteCase {
  const char* mode;
  const char* existingTime;  // for touch -d; the entry is from 2020-03-25 14:36:58
  bool replaced;
};

class ZipxOverwrite : public ::testing::TestWithParam<OverwriteCase> {};

TEST_P(ZipxOverwrite, ExistingFileFollowsTheMode) {
  TempFolder folder;
  ASSERT_TRUE(test::MakeWithPython(folder.Native("a.zip"), {"f.txt=new"}));
  folder.Write("out/f.txt", "old");
  ASSERT_TRUE(test::Run("touch -d " + test::Quote(GetParam().existingTime) + " " + folder.Native("out/f.txt")));
  // "newer" replaces only when the existing file is older than the entry, and "older" only when it
  // is newer. "prompt" keeps the file because no terminal is attached.
  const ZipxResult r = RunZipx(folder, std::string("extract -o ") + GetParam().mode + " -d out a.zip");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(folder.Read("out/f.txt"), GetParam().replaced ? "new" : "old");
}

INSTANTIATE_TEST_SUITE_P(Modes, ZipxOverwrite,
                         ::testing::Values(OverwriteCase{"always", "2030-01-01", true},
                                           OverwriteCase{"never", "2000-01-01", false},
                                           OverwriteCase{"newer", "2000-01-01", true},
                                           OverwriteCase{"newer", "2030-01-01", false},
                                           OverwriteCase{"older", "2030-01-01", true},
                                           OverwriteCase{"older", "2000-01-01", false},
                                           OverwriteCase{"prompt", "2000-01-01", false}),
                         [](const auto& info) {
                           // The suffix keeps the names unique when a mode appears twice, as in
                           // newer_replaces and newer_keeps.
                           return std::string(info.param.mode) + (info.param.replaced ? "_replaces" : "_keeps");
                         });

class ZipxPassword : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("src/secret.txt", "classified");
    // An AES-256 archive with password SECRET is built anew for each test. A failed ASSERT in
    // SetUp ends that test.
    ASSERT_TRUE(test::Run("cd " + test::Quote(folder.Native("src")) +
                          " && 7zz a -tzip -pSECRET -mem=AES256 ../aes.zip secret.txt >/dev/null"));
  }
  TempFolder folder;
};

TEST_F(ZipxPassword, WrongPasswordWithoutTerminalSkipsTheEntryAndLeavesNoFile) {
  // With no terminal, a wrong password cannot be asked again, so the entry is skipped and the run
  // exits 1. The password must not appear in any output.
  const ZipxResult r = RunZipx(folder, "extract --json -p WRONG -d out aes.zip");
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(Contains(r.out, R"({"name":"secret.txt","status":"skipped"})")) << r.out;
  EXPECT_TRUE(Contains(r.err, "secret.txt: ")) << r.err;
  EXPECT_FALSE(Contains(r.out + r.err, "WRONG"));
  EXPECT_FALSE(fs::exists(folder.Native("out/secret.txt")));
}

TEST_F(ZipxPassword, PasswordFromFileDecrypts) {
  // The trailing newline in the file must not become part of the password, since SECRET is
  // expected to decrypt.
  folder.Write("pw.txt", "SECRET\n");
  const ZipxResult r = RunZipx(folder, "extract --password-file pw.txt -d out aes.zip");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(folder.Read("out/secret.txt"), "classified");
  EXPECT_FALSE(Contains(r.out + r.err, "SECRET"));
}

TEST(ZipxHelp, DocumentsEveryOption) {
  TempFolder folder;
  const ZipxResult r = RunZipx(folder, "--help");
  EXPECT_EQ(r.code, 0);
  // Checks the commands, the options with their value names, and a sentence, all in standard
  // output.
  for (const char* option : {"list", "test", "extract", "cat", "--json", "-p PASSWORD", "--password-file", "-d DIR",
                             "-o MODE", "--no-dirs", "-x EXCLUDE", "--stop-on-error", "--version",
                             "visible to other local users"})
    EXPECT_TRUE(Contains(r.out, option)) << option;
}
