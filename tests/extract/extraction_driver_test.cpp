/*
 * Drives whole extractions and tests against zip files built by ZipBuilder and written to a
 * temporary folder. The fixture writes the archive, opens it by file name and then sets the base
 * folder to out\, in that order. EventLog records non-process progress events as text lines and
 * keeps overall process-phase values apart. The tests cover the event order and progress values,
 * the placement of hostile and flattened paths, and folder detection. They also cover the
 * overwrite rules, failure handling with retry, ignore and abort, cancellation, use of the current
 * folder, entries that cannot be extracted, test-only runs, and refusal when the archive is
 * closed.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "archiver/zip_archiver.h"
#include "archiver/zip_exception.h"
#include "platform/files.h"
#include "support/temp_folder.h"
#include "support/zip_builder.h"

namespace {

using test::ZipBuilder;

// What the component told its handlers, in order.
struct EventLog {
  // One line per start or end event, as "overall N" or "file NAME N" with the percentage cut to an
  // int.
  std::vector<std::string> lines;
  // Overall percentages reported during the process phase, kept unrounded for exact comparison.
  std::vector<double> overallProcess;

  void Attach(TZipArchiver& zip) {
    // Overall events in the process phase go to overallProcess, and the others become lines. File
    // events in the process phase are dropped so that the lines do not depend on how the data is
    // chunked.
    zip.OnOverallProgress = [this](TComponent*, double p, TZipProcessOperation, TZipProgressPhase phase, bool&) {
      if (phase == ppProcess) {
        overallProcess.push_back(p);
        return;
      }
      lines.push_back("overall " + std::to_string(static_cast<int>(p)));
    };
    zip.OnFileProgress = [this](TComponent*, const String& name, double p, TZipProcessOperation,
                                TZipProgressPhase phase, bool&) {
      if (phase != ppProcess) lines.push_back("file " + StringToUtf8(name) + " " + std::to_string(static_cast<int>(p)));
    };
  }
};

class ExtractionDriver : public ::testing::Test {
 protected:
  // Opens the built archive from a file and extracts below out/.
  void Open(const ZipBuilder& builder) {
    dir.Write("a.zip", builder.Build());
    zip.SetFileName(dir.Path("a.zip"));
    zip.OpenArchive();
    zip.SetBaseDir(dir.Path("out") + u"\\");
  }
  // Reads a file below the out folder. Relative paths use forward slashes and are turned into
  // native paths by the helper.
  std::string Out(const std::string& relative) const { return dir.Read("out/" + relative); }
  bool OutExists(const std::string& relative) const { return std::filesystem::exists(dir.Native("out/" + relative)); }

  TempFolder dir;
  TZipArchiver zip{nullptr};
  EventLog log;
};

// An externalAttr of 0x10 marks the entry as a folder.
TEST_F(ExtractionDriver, ExtractsATreeWithFoldersTimesAndEvents) {
  ZipBuilder b;
  b.Add("a.txt", "alpha");
  b.Add("docs/", "").externalAttr = 0x10;
  b.AddDeflated("docs/sub/c.txt", std::string(300000, 'c'));
  Open(b);
  log.Attach(zip);
  zip.ExtractFiles(u"*.*", 10431, u"");
  EXPECT_EQ(Out("a.txt"), "alpha");
  EXPECT_TRUE(std::filesystem::is_directory(dir.Native("out/docs")));
  EXPECT_EQ(Out("docs/sub/c.txt"), std::string(300000, 'c'));
  // The extracted file takes its MS-DOS date and time from the archive entry.
  EXPECT_EQ(FileGetDosDateTime(dir.Path("out/a.txt")), (0x5079 << 16) | 0x7000);
  // The folder entry counts as processed, so all three entries are counted.
  EXPECT_EQ(zip.FProcessedFileNo, 3);
  // Names are reported with backslashes. Each entry gets a 0 and a 100 event, and the overall pair
  // frames the run.
  const std::vector<std::string> expected = {"overall 0",      "file a.txt 0",           "file a.txt 100",
                                             "file docs\\ 0",  "file docs\\ 100",        "file docs\\sub\\c.txt 0",
                                             "file docs\\sub\\c.txt 100", "overall 100"};
  EXPECT_EQ(log.lines, expected);
}

TEST_F(ExtractionDriver, OverallProgressCountsFinishedEntries) {
  ZipBuilder b;
  for (const char* name : {"1.bin", "2.bin", "3.bin"}) b.Add(name, std::string(10, 'x'));
  Open(b);
  log.Attach(zip);
  zip.ExtractFiles(u"*.*", 10431, u"");
  // One piece per entry: entry k ends its piece at (1 + k) / 3.
  ASSERT_EQ(log.overallProcess.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(log.overallProcess[k], (1.0 + k) / 3 * 100, 1e-9);
}

TEST_F(ExtractionDriver, RunsWithoutEntriesRaiseOnlyTheirFramingEvents) {
  ZipBuilder b;
  b.Add("a.txt", "alpha");
  Open(b);
  log.Attach(zip);
  // A mask that matches nothing still raises the opening and closing overall events.
  zip.ExtractFiles(u"*.none", 10431, u"");
  EXPECT_EQ(log.lines, (std::vector<std::string>{"overall 0", "overall 100"}));

  log.lines.clear();
  zip.Options().Recurse = false;
  zip.ExtractFiles(u"missing.txt", 10431, u"");  // the single-entry form
  EXPECT_TRUE(log.lines.empty());
}

// Parent steps, drive prefixes and leading slashes are removed, so every entry lands below out and
// nothing is written beside it.
TEST_F(ExtractionDriver, HostileNamesLandUnderTheBaseFolder) {
  ZipBuilder b;
  b.Add("../../x.txt", "up");
  b.Add("C:/Windows/x.dll", "dll");
  b.Add("/abs/y.txt", "abs");
  Open(b);
  zip.ExtractFiles(u"*.*", 10431, u"");
  EXPECT_EQ(Out("x.txt"), "up");
  EXPECT_EQ(Out("Windows/x.dll"), "dll");
  EXPECT_EQ(Out("abs/y.txt"), "abs");
  EXPECT_FALSE(std::filesystem::exists(dir.Native("x.txt")));
}

TEST_F(ExtractionDriver, CreateDirsOffFlattensAndDirectoryEntriesCreateNothing) {
  ZipBuilder b;
  b.Add("docs/", "").externalAttr = 0x10;
  b.Add("docs/sub/c.txt", "c");
  Open(b);
  // The out folder is created here because, with CreateDirs off, nothing makes it. The file keeps
  // only its base name, and the folder entry creates nothing.
  std::filesystem::create_directories(dir.Native("out"));
  zip.Options().CreateDirs = false;
  zip.ExtractFiles(u"*.*", 10431, u"");
  EXPECT_EQ(Out("c.txt"), "c");
  EXPECT_FALSE(OutExists("docs"));
}

// An entry with the folder attribute and no trailing slash creates only the folders above it. A
// trailing slash alone, with a plain archive attribute, is enough to make a folder.
TEST_F(ExtractionDriver, DirectoryByAttributeOrBySlash) {
  ZipBuilder b;
  b.Add("top/docs", "").externalAttr = 0x10;  // attribute only: the folders above it
  b.Add("marked/", "").externalAttr = 0x20;   // slash only
  Open(b);
  zip.ExtractFiles(u"*.*", 10431, u"");
  EXPECT_TRUE(std::filesystem::is_directory(dir.Native("out/top")));
  EXPECT_FALSE(OutExists("top/docs"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.Native("out/marked")));
}

TEST_F(ExtractionDriver, HandlerMayNameACompletePath) {
  ZipBuilder b;
  b.Add("a.txt", "alpha");
  Open(b);
  const String elsewhere = dir.Path("elsewhere") + u"\\\\x.txt";  // "\\" marks a complete path
  std::filesystem::create_directories(dir.Native("elsewhere"));
  // Replacing the name in OnExtractFile redirects the output. Nothing is then written under out.
  zip.OnExtractFile = [&](TComponent*, String& name, uint32_t&, const AnsiString&) { name = elsewhere; };
  zip.ExtractFiles(u"*.*", 10431, u"");
  EXPECT_EQ(dir.Read("elsewhere/x.txt"), "alpha");
  EXPECT_FALSE(OutExists("a.txt"));
}

TEST_F(ExtractionDriver, ReadOnlyFilesAreReplacedOnlyWhenAllowed) {
  ZipBuilder b;
  b.Add("ro.txt", "new");
  Open(b);
  dir.Write("out/ro.txt", "old");
  // 0x01 is the read-only attribute.
  ASSERT_TRUE(FileSetAttr(dir.Path("out/ro.txt"), 0x01));
  zip.Options().ReplaceReadOnly = false;
  zip.ExtractFiles(u"*.*", 10431, u"");
  EXPECT_EQ(Out("ro.txt"), "old");
  EXPECT_EQ(zip.FProcessedFileNo, 1);  // passed over, yet counted
  zip.Options().ReplaceReadOnly = true;
  zip.ExtractFiles(u"*.*", 10431, u"");
  EXPECT_EQ(Out("ro.txt"), "new");
}

TEST_F(ExtractionDriver, OverwriteModesCompareMsDosTimes) {
  struct Case {
    TZipOverwriteMode mode;
    int existingMinusEntry;  // two-second steps
    bool replaced;
  };
  // Equal times never replace under either conditional mode. omIfNewer replaces only an older
  // existing file and omIfOlder only a newer one, while omNever and omAlways ignore the times.
  const Case cases[] = {{omIfNewer, 0, false}, {omIfOlder, 0, false}, {omIfNewer, -1, true}, {omIfNewer, 1, false},
                        {omIfOlder, 1, true},  {omIfOlder, -1, false}, {omNever, -1, false}, {omAlways, 1, true}};
  ZipBuilder b;
  b.Add("t.txt", "entry").time = 0x7005;  // 14:00:10, so that a step either way is a valid time
  Open(b);
  const uint32_t entryTime = (0x5079u << 16) | 0x7005u;
  for (const auto& c : cases) {
    dir.Write("out/t.txt", "existing");
    // Adding ±1 to the packed stamp moves the seconds field, which counts two-second steps, by one
    // step.
    ASSERT_TRUE(FileSetDosDateTime(dir.Path("out/t.txt"), entryTime + c.existingMinusEntry));
    zip.Options().OverwriteMode = c.mode;
    zip.ExtractFiles(u"*.*", 10431, u"");
    EXPECT_EQ(Out("t.txt"), c.replaced ? "entry" : "existing") << int(c.mode) << " " << c.existingMinusEntry;
  }
}

TEST_F(ExtractionDriver, PromptedOverwriteAsksWithTheRelativeAndTheFullPath) {
  ZipBuilder b;
  b.Add("docs/p.txt", "entry");
  Open(b);
  dir.Write("out/docs/p.txt", "existing");
  zip.Options().OverwriteMode = omPrompt;
  String asked, dest;
  // confirm arrives false. The handler gets the relative name with backslashes and the full
  // destination, and setting confirm to true lets the entry be written.
  zip.OnConfirmOverwrite = [&](TComponent*, const String& source, String& destination, bool& confirm) {
    asked = source;
    dest = destination;
    EXPECT_FALSE(confirm);
    confirm = true;
  };
  zip.ExtractFiles(u"*.*", 10431, u"");
  EXPECT_EQ(asked, u"docs\\p.txt");
  EXPECT_EQ(dest, dir.Path("out") + u"\\docs\\p.txt");
  EXPECT_EQ(Out("docs/p.txt"), "entry");
}

// Even with no data, the entry's attributes and MS-DOS stamp must be applied to the created file.
TEST_F(ExtractionDriver, EmptyEntryGetsTimeAndAttributes) {
  ZipBuilder b;
  auto& e = b.Add("empty.txt", "");
  e.externalAttr = 0x21;  // archive, read-only
  Open(b);
  zip.ExtractFiles(u"*.*", 10431, u"");
  EXPECT_EQ(std::filesystem::file_size(dir.Native("out/empty.txt")), 0u);
  EXPECT_EQ(FileGetAttr(dir.Path("out/empty.txt")), 0x21);
  EXPECT_EQ(FileGetDosDateTime(dir.Path("out/empty.txt")), (0x5079 << 16) | 0x7000);
}

TEST_F(ExtractionDriver, FailedEntryLeavesNoFileAndRetryRunsTheWholeEntryAgain) {
  ZipBuilder b;
  // Flipping the stored CRC makes the data check fail with native 8.
  b.Add("bad.txt", "payload").crc ^= 1;
  b.Add("good.txt", "fine");
  Open(b);
  dir.Write("out/bad.txt", "previous");
  int failures = 0;
  zip.OnProcessFileFailure = [&](TComponent*, const String& name, TZipProcessOperation, int native, int, const String&,
                                 TZipAction& action) {
    EXPECT_EQ(name, u"bad.txt");
    EXPECT_EQ(native, 8);
    // Retry on the first failure and ignore on the second. The two calls show that the retry
    // decoded the whole entry again.
    action = ++failures == 1 ? fxaRetry : fxaIgnore;
  };
  zip.ExtractFiles(u"*.*", 10431, u"");
  EXPECT_EQ(failures, 2);  // the retry decoded the entry again
  // Both the partial output and the file that existed before are gone, and only the good entry is
  // counted.
  EXPECT_FALSE(OutExists("bad.txt"));
  EXPECT_EQ(Out("good.txt"), "fine");
  EXPECT_EQ(zip.FProcessedFileNo, 1);
}

TEST_F(ExtractionDriver, AbortStopsTheWalkButNotTheClosingEvent) {
  ZipBuilder b;
  b.Add("bad.txt", "payload").crc ^= 1;
  b.Add("good.txt", "fine");
  Open(b);
  log.Attach(zip);
  // Abort ends the run before good.txt, yet the closing overall event is still raised.
  zip.OnProcessFileFailure = [](TComponent*, const String&, TZipProcessOperation, int, int, const String&,
                                TZipAction& action) { action = fxaAbort; };
  zip.ExtractFiles(u"*.*", 10431, u"");
  EXPECT_FALSE(OutExists("good.txt"));
  EXPECT_EQ(log.lines.back(), "overall 100");
}

TEST_F(ExtractionDriver, CancelFromAProgressHandlerDeletesThePartialFile) {
  ZipBuilder b;
  // Three MiB of deflated data, so that process-phase progress is reported during decoding.
  b.AddDeflated("big.bin", std::string(3 << 20, 'b'));
  b.Add("next.txt", "never");
  Open(b);
  log.Attach(zip);
  // This replaces the handler Attach installed. The first progress report cancels the run, the
  // partial file is deleted and the next entry is never reached.
  zip.OnFileProgress = [](TComponent*, const String&, double, TZipProcessOperation, TZipProgressPhase phase,
                          bool& cancel) {
    if (phase == ppProcess) cancel = true;
  };
  zip.ExtractFiles(u"*.*", 10431, u"");
  EXPECT_FALSE(OutExists("big.bin"));
  EXPECT_FALSE(OutExists("next.txt"));
  EXPECT_TRUE(zip.FProgressCancel);
}

TEST_F(ExtractionDriver, EmptyBaseDirUsesTheCurrentFolderCapturedOnce) {
  ZipBuilder b;
  b.Add("here.txt", "h");
  Open(b);
  // An empty base folder makes extraction use the current folder, read once when the run starts
  // and kept in FCurrentDir.
  zip.SetBaseDir(u"");
  std::filesystem::create_directories(dir.Native("cwd"));
  String previous = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDir(dir.Path("cwd")));
  const String current = GetCurrentDir();  // as the system reports it: Windows adds the drive
  zip.ExtractFiles(u"*.*", 10431, u"");
  // The previous folder is restored before the checks, so a failing check cannot leave other tests
  // running in the wrong folder.
  ASSERT_TRUE(SetCurrentDir(previous));
  EXPECT_EQ(dir.Read("cwd/here.txt"), "h");
  EXPECT_EQ(zip.FCurrentDir, current);
  EXPECT_TRUE(current.ends_with(dir.Path("cwd"))) << StringToUtf8(current);
}

TEST_F(ExtractionDriver, EmptyNameFailsWithNative19) {
  ZipBuilder b;
  b.Add("a.txt", "a");
  // An entry with an empty name cannot be created. It fails with native 19, and the other entry is
  // still extracted.
  b.Add("", "nameless");
  Open(b);
  std::vector<int> natives;
  String message;
  zip.OnProcessFileFailure = [&](TComponent*, const String&, TZipProcessOperation, int native, int, const String& text,
                                 TZipAction&) {
    natives.push_back(native);
    message = text;
  };
  zip.ExtractFiles(u"*.*", 10431, u"");
  EXPECT_EQ(natives, std::vector<int>{19});
  EXPECT_NE(message.find(u"Cannot create file"), String::npos);
  EXPECT_EQ(Out("a.txt"), "a");
}

// TestFiles decodes and checks without writing. The damaged CRC is reported as native 8 under
// poTest, and not even the out folder is created.
TEST_F(ExtractionDriver, TestingReportsDamageAndTouchesNothing) {
  ZipBuilder b;
  b.Add("ok.txt", "fine");
  b.AddDeflated("bad.txt", "some text to check").crc ^= 0x100;
  Open(b);
  std::vector<int> natives;
  zip.OnProcessFileFailure = [&](TComponent*, const String&, TZipProcessOperation op, int native, int, const String&,
                                 TZipAction&) {
    EXPECT_EQ(op, poTest);
    natives.push_back(native);
  };
  zip.TestFiles(u"*.*", 10431, u"");
  EXPECT_EQ(natives, std::vector<int>{8});
  EXPECT_FALSE(OutExists(""));
}

// Extracting from a component with no open archive raises native 13, and testing raises as well.
TEST_F(ExtractionDriver, RefusesWhenClosed) {
  TZipArchiver closed(nullptr);
  try {
    closed.ExtractFiles(u"*.*", 10431, u"");
    FAIL();
  } catch (const EZipException& e) {
    EXPECT_EQ(e.NativeError, 13);
  }
  EXPECT_THROW(closed.TestFiles(), EZipException);
}

TEST_F(ExtractionDriver, ReadOnlyArchiveFileExtracts) {
  ZipBuilder b;
  b.Add("a.txt", "alpha");
  dir.Write("ro.zip", b.Build());
  // The archive file is made read-only, so it can only be opened with the read-only,
  // share-deny-none mode used below.
  chmod(dir.Native("ro.zip").c_str(), 0444);
  TZipArchiver reader(nullptr);
  reader.SetFileName(dir.Path("ro.zip"));
  reader.OpenArchive(FileMode::fmOpenRead | FileMode::fmShareDenyNone);
  reader.SetBaseDir(dir.Path("out") + u"\\");
  reader.ExtractFiles(u"*.*", 10431, u"");
  EXPECT_EQ(Out("a.txt"), "alpha");
}

}  // namespace
