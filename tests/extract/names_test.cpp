/*
 * Checks the path-name helpers the extractor relies on: ASCII-only case folding, separator
 * conversion, splitting a path into folder, name, extension and drive, and EntryRelativePath,
 * which turns a stored entry name into a path meant to stay under the extraction folder. Table
 * tests pass each routine's inputs through ExpectEach and compare exact results. A randomized test
 * strings hostile pieces together and checks that joining each result to a base folder yields no
 * component that escapes it. The last tests create a real temporary file to check attribute
 * reading, and check which drive letters count as removable.
 */
#include "extract/names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "platform/files.h"

namespace {

// One input and the exact result expected back; both views point at string literals, so the tables
// need no storage of their own.
struct TextCase {
  std::u16string_view in, out;
};

// Uses EXPECT rather than ASSERT, so one failing row does not hide the rows after it; each failure
// names the routine and shows the input converted to UTF-8.
void ExpectEach(String (*routine)(std::u16string_view), const char* what, std::initializer_list<TextCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(routine(c.in), c.out) << what << "('" << StringToUtf8(c.in) << "')";
}

// '@', '[', '`' and '{' sit just outside the letter ranges and must stay unchanged, as must
// non-ASCII letters such as U+00C4 and U+0416.
TEST(Names, CaseFoldingTouchesOnlyAsciiLetters) {
  ExpectEach(LowerCaseAscii, "LowerCaseAscii",
             {{u"", u""}, {u"ABC.Txt", u"abc.txt"}, {u"@[`{Z", u"@[`{z"}, {u"\u00C4\u0416\u00E4", u"\u00C4\u0416\u00E4"}});
  ExpectEach(UpperCaseAscii, "UpperCaseAscii",
             {{u"", u""}, {u"abc.Txt", u"ABC.TXT"}, {u"@[`{z", u"@[`{Z"}, {u"\u00E4\u0436", u"\u00E4\u0436"}});
}

TEST(Names, SlashesAndBackslashes) {
  ExpectEach(SlashesToBackslashes, "SlashesToBackslashes", {{u"", u""}, {u"a/b\\c/", u"a\\b\\c\\"}});
  ExpectEach(BackslashesToSlashes, "BackslashesToSlashes", {{u"", u""}, {u"a/b\\c\\", u"a/b/c/"}});
  // A backslash is added only when the last character is not already one, so a trailing '/' still
  // gets one, and the empty string stays empty rather than becoming a root.
  ExpectEach(AppendBackslash, "AppendBackslash", {{u"C:\\work", u"C:\\work\\"}, {u"C:\\work\\", u"C:\\work\\"}, {u"a/", u"a/\\"}, {u"", u""}});
  // Only one trailing backslash goes: 'a\\\\' keeps one, and a trailing '/' is left alone.
  ExpectEach(RemoveTrailingBackslash, "RemoveTrailingBackslash",
             {{u"", u""}, {u"\\", u""}, {u"a\\", u"a"}, {u"a\\\\", u"a\\"}, {u"a/", u"a/"}, {u"a", u"a"}});
}

// An empty first argument falls back to the second; the result ends in exactly one backslash, so a
// bare '\\' is not doubled.
TEST(Names, ChooseBaseFolder) {
  EXPECT_EQ(ChooseBaseFolder(u"", u"C:\\work"), u"C:\\work\\");
  EXPECT_EQ(ChooseBaseFolder(u"D:\\out\\", u"C:\\work"), u"D:\\out\\");
  EXPECT_EQ(ChooseBaseFolder(u"D:\\out", u"C:\\work"), u"D:\\out\\");
  EXPECT_EQ(ChooseBaseFolder(u"", u"\\"), u"\\");
}

TEST(Names, PathParts) {
  struct PartsCase {
    std::u16string_view p, path, name, ext;
  };
  // The folder part ends at the last '\' or ':', the name is the rest, and the extension runs from
  // the last '.' of the name: a name starting with '.' is all extension, and a trailing '.' gives
  // '.'.
  const PartsCase cases[] = {
      {u"", u"", u"", u""},
      {u"c.txt", u"", u"c.txt", u".txt"},
      {u"a:b\\c.txt", u"a:b\\", u"c.txt", u".txt"},  // both "\" and ":" delimit
      {u"x.txt:s", u"x.txt:", u"s", u""},
      {u"C:\\dir.d\\file", u"C:\\dir.d\\", u"file", u""},  // a "." before the last "\" is no extension
      {u"C:\\dir\\", u"C:\\dir\\", u"", u""},
      {u"a.b.c", u"", u"a.b.c", u".c"},
      {u"notes.", u"", u"notes.", u"."},
      {u".profile", u"", u".profile", u".profile"},
      {u"docs/a.txt", u"", u"docs/a.txt", u".txt"},  // "/" is an ordinary character
      {u"C:", u"C:", u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathPart(c.p), c.path) << StringToUtf8(c.p);
    EXPECT_EQ(NamePart(c.p), c.name) << StringToUtf8(c.p);
    EXPECT_EQ(ExtPart(c.p), c.ext) << StringToUtf8(c.p);
  }
}

// A drive is one character plus ':' at the very start; a UNC prefix keeps server and share and
// stops at the backslash after the share, and a rooted or relative path has no drive.
TEST(Names, DrivePart) {
  ExpectEach(DrivePart, "DrivePart",
             {{u"C:\\dir", u"C:"},
              {u"C:", u"C:"},
              {u"c:dir", u"c:"},
              {u"1:\\x", u"1:"},  // the first character need not be a letter
              {u"\\\\srv\\share\\dir", u"\\\\srv\\share"},
              {u"\\\\srv\\share", u"\\\\srv\\share"},
              {u"\\\\srv", u"\\\\srv"},
              {u"\\\\", u"\\\\"},
              {u"dir\\x", u""},
              {u"\\dir\\x", u""},
              {u"C", u""},
              {u"", u""}});
}

// Drives, UNC prefixes and leading separators are removed, and '.', '..' and empty components are
// dropped rather than resolved, so 'a\\..\\b\\' keeps 'a'; a trailing separator survives.
TEST(Names, EntryRelativePath) {
  ExpectEach(EntryRelativePath, "EntryRelativePath",
             {{u"..\\..\\etc\\x", u"etc\\x"},
              {u"C:\\Windows\\x.dll", u"Windows\\x.dll"},
              {u"\\\\srv\\share\\a\\b", u"a\\b"},
              {u"a\\.\\b\\\\c", u"a\\b\\c"},
              {u"..\\", u""},
              {u"..", u""},
              {u"\\", u""},
              {u"C:", u""},
              {u"", u""},
              {u"dir\\", u"dir\\"},
              {u"a\\..\\b\\", u"a\\b\\"},
              {u"\\\\\\a", u""},  // UNC prefix '\\\a': the server name is empty, the share 'a'
              // Components of only dots and spaces go: Windows reads ".. " as ".." and "..." as "".
              {u"...\\x", u"x"},
              {u".. \\. .\\x. ", u"x. "},
              {u"a\\C:\\b", u"a\\C:\\b"},  // a drive inside the path is an ordinary component
              // The result never starts with a drive, wherever the drive came from:
              {u"\\C:\\x", u"x"},
              {u"..\\C:\\x", u"x"},
              {u"C:C:\\x", u"x"},
              {u"..\\C:..\\x\\", u"x\\"},
              // "/" separates folders on this system, and a NUL ends the path:
              {u"a/../../x", u"a\\x"},
              {u"/etc/passwd", u"etc\\passwd"},
              {u"C:/x", u"x"},
              {std::u16string_view(u"a\\..\0\\x", 7), u"a"},
              {std::u16string_view(u"..\0x", 4), u""}});
}

// What the file system makes of a joined path: cut at the first NUL, split at "\" and "/".
std::vector<String> NativeComponents(const String& path) {
  // The cut comes first because the system treats a NUL as the end of the path; with no NUL, find
  // returns npos and substr(0, npos) keeps the whole string.
  String s = SlashesToBackslashes(std::u16string_view(path).substr(0, path.find(u'\0')));
  std::vector<String> parts;
  size_t start = 0;
  // Each backslash closes one component and the text after the last one is pushed afterwards, so
  // 'D:\\out\\' yields 'D:', 'out' and an empty final part.
  for (size_t cut; (cut = s.find(u'\\', start)) != String::npos; start = cut + 1) parts.push_back(s.substr(start, cut - start));
  parts.push_back(s.substr(start));
  return parts;
}

TEST(Names, EntryRelativePathNeverLeavesTheBaseFolder) {
  // Separators in both forms, drives, UNC prefixes, dot-and-space names and a NUL: the ingredients
  // of the hand-written cases above, here mixed at random.
  const std::u16string_view pieces[] = {u"..", u".", u"\\", u"/", u":", u"C:", u"z:", u"\\\\", u"\\\\srv\\share",
                                        u"//srv/share", u"a", u"b.txt", u"...", u" ", u".. ", u"..\\", u"../",
                                        std::u16string_view(u"\0", 1)};
  const String base = u"D:\\out\\";
  // A fixed seed makes every failing name reproducible; SCOPED_TRACE prints it together with its
  // result.
  std::mt19937 rng(7);
  // A count of 0 is drawn too, so the empty name is covered.
  std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1), count(0, 8);
  for (int n = 0; n < 20000; ++n) {
    String name;
    for (size_t k = count(rng); k > 0; --k) name += pieces[piece(rng)];
    String rel = EntryRelativePath(name);
    SCOPED_TRACE("name '" + StringToUtf8(name) + "' -> '" + StringToUtf8(rel) + "'");
    ASSERT_TRUE(DrivePart(rel).empty());
    ASSERT_FALSE(StartsWith(rel, u"\\") || StartsWith(rel, u"/"));
    ASSERT_EQ(rel.find(u'\0'), String::npos);
    // Joined to the base, the first two components must still be 'D:' and 'out'; anything that
    // restarted at a root or drive would change them.
    std::vector<String> parts = NativeComponents(base + rel);
    // The base ends in a backslash, so even an empty rel leaves an empty third part.
    ASSERT_GE(parts.size(), 3u);
    ASSERT_EQ(parts[0], u"D:");
    ASSERT_EQ(parts[1], u"out");
    for (size_t k = 2; k < parts.size(); ++k) {
      // What Windows makes of a component: trailing dots and spaces dropped.
      String windows = parts[k].substr(0, parts[k].find_last_not_of(u". ") + 1);
      // A non-empty component that Windows would read as empty, such as '..' or '. .', would name
      // a parent or the current folder.
      ASSERT_TRUE(!windows.empty() || parts[k].empty());
      ASSERT_TRUE(!parts[k].empty() || k + 1 == parts.size());  // only a trailing "\" is empty
    }
  }
}

// The file is named after the process id, so concurrent test processes do not collide; path holds
// the same file in the engine's String form.
struct TempFile {
  String path;
  std::filesystem::path native;
  TempFile() {
    native = std::filesystem::temp_directory_path() / ("names_test_" + std::to_string(::getpid()));
    std::ofstream(native) << "x";
    path = EnginePath(native.string());
  }
  ~TempFile() {
    std::error_code ignored;
    // The error_code overload is used so that the destructor cannot throw if the file is already
    // gone.
    std::filesystem::remove(native, ignored);
  }
};

TEST(Names, ReadFileAttributes) {
  TempFile file;
  // A fresh file reads as archive only; clearing every write bit adds read-only, a folder reads as
  // directory alone, and a missing path gives kInvalidFileAttributes.
  EXPECT_EQ(ReadFileAttributes(file.path), FileAttr::faArchive);
  std::filesystem::permissions(file.native, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                std::filesystem::perms::others_read);
  EXPECT_EQ(ReadFileAttributes(file.path), FileAttr::faArchive | FileAttr::faReadOnly);
  EXPECT_EQ(ReadFileAttributes(EnginePath(file.native.parent_path().string())), FileAttr::faDirectory);
  EXPECT_EQ(ReadFileAttributes(file.path + u".missing"), kInvalidFileAttributes);
}

TEST(Names, IsRemovableDrive) {
  // Both 'A:' and 'B:' count, in either case and with or without a path after them; names without
  // a drive do not count.
  EXPECT_TRUE(IsRemovableDrive(u"A:\\setup.zip"));
  EXPECT_TRUE(IsRemovableDrive(u"b:\\setup.zip"));
  EXPECT_TRUE(IsRemovableDrive(u"a:"));
  EXPECT_FALSE(IsRemovableDrive(u"setup.zip"));
  EXPECT_FALSE(IsRemovableDrive(u"\\tmp\\setup.zip"));
  EXPECT_FALSE(IsRemovableDrive(u""));
}

}  // namespace
