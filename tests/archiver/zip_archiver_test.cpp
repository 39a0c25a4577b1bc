/*
 * Exercises the archiver component's lifecycle: its defaults, the coupling of compression mode and
 * level, opening and closing by file name, caller stream and memory, the error each misuse raises,
 * and the option and volume helper types. Most failures are checked through NativeOf, which runs
 * an action and returns the native code of the EZipException it throws. Archives are created in a
 * TempFolder and compared with kEmptyArchive, the bytes a closed archive with no entries leaves
 * behind. The platform helpers make a file unwritable and undo it afterwards. On Windows they use
 * the read-only attribute; elsewhere they use mode bits, plus the immutable flag when running as
 * root.
 */
#include "archiver/zip_archiver.h"

#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <clocale>
#include <filesystem>
#include <gtest/gtest.h>
#include <locale>

#include "archiver/zip_exception.h"
#include "platform/exception.h"
#include "platform/stream.h"
#include "support/temp_folder.h"

namespace {

// A ZIP end-of-central-directory record with no entries: the 4-byte signature followed by 18 zero
// bytes, 22 bytes in all. This is why Size() reports 22 for a freshly opened empty stream archive.
const std::string kEmptyArchive = std::string("PK\x05\x06", 4) + std::string(18, '\0');

// Returns the NativeError of the EZipException that action throws, or -1 when action returns
// normally. Any other exception type propagates to the test, so a different failure shows as an
// uncaught exception rather than as a wrong code.
int NativeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EZipException& e) {
    return e.NativeError;
  }
  return -1;
}

TEST(ZipArchiver, NewComponentHasItsDefaults) {
  TZipArchiver zip(nullptr);
  EXPECT_EQ(zip.Zip64Mode(), zmDisabled);
  // A new component starts at mode 1, which maps to clFastest with method 8 (deflate), the same
  // coupling the next test walks through.
  EXPECT_EQ(zip.CompressionMode(), 1);
  EXPECT_EQ(zip.CompressionLevel(), clFastest);
  EXPECT_EQ(zip.FCompressionMethod, 8);
  EXPECT_TRUE(zip.OpenCorruptedArchives());
  EXPECT_FALSE(zip.ExtractCorruptedFiles());
  EXPECT_EQ(zip.EncryptionMethod(), caPkzipClassic);
  EXPECT_TRUE(zip.isZIPFormat);
  EXPECT_FALSE(zip.Active());
  EXPECT_FALSE(zip.InMemory());
  EXPECT_EQ(zip.SpanningMode(), smNone);
  // FileOpenMode stays 0 until an archive is opened. The three mask lists are summed so that one
  // check proves all of them are empty.
  EXPECT_EQ(zip.FileOpenMode, 0);
  EXPECT_EQ(zip.FileMasks().Count() + zip.ExclusionMasks().Count() + zip.NoCompressionMasks().Count(), 0);

  const TZipOptions& o = zip.Options();
  EXPECT_EQ(o.StorePath, spRelativePath);
  EXPECT_TRUE(o.Recurse);
  EXPECT_EQ(o.ShareMode, smShareDenyNone);
  EXPECT_EQ(o.OverwriteMode, omAlways);
  EXPECT_TRUE(o.CreateDirs && o.ReplaceReadOnly && o.SetAttributes && o.FlushBuffers && o.OEMFileNames);
  EXPECT_EQ(o.SearchAttr, 10431);

  EXPECT_FALSE(zip.SpanningOptions().AdvancedNaming);
  EXPECT_EQ(zip.SpanningOptions().VolumeSize, vsAutoDetect);
  EXPECT_EQ(zip.VolumeNumberInfo().VolumeKind(), vnkUnknown);
  EXPECT_EQ(zip.VolumeNumberInfo().VolumeNumber(), -1);
}

TEST(ZipArchiver, CompressionLevelAndModeFollowEachOther) {
  TZipArchiver zip(nullptr);
  // The pairs sample each band: mode 0 is clNone, 3 is clFastest, 4 and 6 are clNormal, and 7 and
  // 9 are clMax.
  const std::pair<uint8_t, TZipCompressionLevel> modes[] = {{0, clNone}, {3, clFastest}, {4, clNormal},
                                                            {6, clNormal}, {7, clMax},    {9, clMax}};
  for (auto [mode, level] : modes) {
    zip.SetCompressionMode(mode);
    EXPECT_EQ(zip.CompressionLevel(), level) << int(mode);
    // Any mode but 0 selects method 8 (deflate); mode 0 selects method 0 (stored).
    EXPECT_EQ(zip.FCompressionMethod, mode == 0 ? 0 : 8);
  }
  // Setting the level works the other way and picks mode 6 for clNormal.
  zip.SetCompressionLevel(clNormal);
  EXPECT_EQ(zip.CompressionMode(), 6);
  // Mode 10 is out of range: it raises native error 5 and leaves the mode at 6 instead of clamping
  // it.
  EXPECT_EQ(NativeOf([&] { zip.SetCompressionMode(10); }), 5);
  EXPECT_EQ(zip.CompressionMode(), 6);
}

TEST(ZipArchiver, CurrentVersionIgnoresTheDecimalSeparator) {
  struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // Both the C++ global locale and, where installed, the C numeric locale use a comma decimal
  // point. Any float-to-text formatting inside the component would then give a comma, yet the
  // version string must still use a dot.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const char* cLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // used when the system has it
  TZipArchiver zip(nullptr);
  EXPECT_EQ(zip.CurrentVersion(), u"6.60 ");
  // SetCurrentVersion has no visible effect: the reported version stays fixed.
  zip.SetCurrentVersion(u"1.00");
  EXPECT_EQ(zip.CurrentVersion(), u"6.60 ");
  std::locale::global(previous);
  // setlocale returns null when de_DE is not installed, so the C locale is reset only when it was
  // actually changed.
  if (cLocale) std::setlocale(LC_NUMERIC, "C");
}

TEST(ZipArchiver, MissingFileBecomesAnEmptyArchiveOnClose) {
  TempFolder dir;
  TZipArchiver zip(nullptr);
  zip.SetFileName(dir.Path() + u"\\new.zip");
  // The named file does not exist, so opening creates it with fmCreate, and the archive starts
  // active with no entries.
  zip.OpenArchive();
  EXPECT_TRUE(zip.Active());
  EXPECT_EQ(zip.FileOpenMode, FileMode::fmCreate);
  EXPECT_EQ(zip.FileCount(), 0);
  // Closing writes only the empty end record.
  zip.CloseArchive();
  EXPECT_FALSE(zip.Active());
  EXPECT_EQ(dir.Read("new.zip"), kEmptyArchive);

  zip.OpenArchive();  // the empty archive opens again, read-write
  // An existing file is opened read-write while other writers are denied.
  EXPECT_EQ(zip.FileOpenMode, FileMode::fmOpenReadWrite | FileMode::fmShareDenyWrite);
  EXPECT_EQ(zip.Size(), 22);
  zip.CloseArchive();
  EXPECT_EQ(dir.Read("new.zip"), kEmptyArchive);
}

#ifdef _WIN32
// The read-only attribute. Windows refuses writing to such a file whoever asks; Wine keeps it as
// Unix permissions, which do not stop root, so the attribute is tried first.
bool MakeUnwritable(const TempFolder& dir, const std::string& name) {
  if (!FileSetAttr(dir.Path(name), FileAttr::faReadOnly)) return false;
  // Probe: if a read-write open still succeeds, the attribute had no effect. It is then removed
  // again, and false makes the caller skip the test.
  try {
    TFileStream probe(dir.Path(name), FileMode::fmOpenReadWrite);
  } catch (const EFOpenError&) {
    return true;
  }
  FileSetAttr(dir.Path(name), FileAttr::faArchive);
  return false;
}
void MakeWritable(const TempFolder& dir, const std::string& name) { FileSetAttr(dir.Path(name), FileAttr::faArchive); }
#else
// Makes a file unwritable even for root, through the file system's immutable flag.
bool SetImmutable(const std::string& path, bool on) {
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  // The flags are read first so that only FS_IMMUTABLE_FL changes. If reading fails, the && skips
  // the set ioctl and false is returned. Setting the flag needs the CAP_LINUX_IMMUTABLE
  // capability.
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return ok;
}

bool MakeUnwritable(const TempFolder& dir, const std::string& name) {
  // Mode 0444 is enough for a non-root user. Root ignores permission bits, so for root the
  // immutable flag is also needed, and a failure to set it makes the test skip.
  chmod(dir.Native(name).c_str(), 0444);
  return geteuid() != 0 || SetImmutable(dir.Native(name), true);
}
void MakeWritable(const TempFolder& dir, const std::string& name) {
  // Only root set the immutable flag, so only root clears it. An immutable file cannot be altered
  // or deleted, even by root.
  if (geteuid() == 0) SetImmutable(dir.Native(name), false);
}
#endif

TEST(ZipArchiver, ReadOnlyArchiveOpensForReading) {
  TempFolder dir;
  dir.Write("ro.zip", kEmptyArchive);
  if (!MakeUnwritable(dir, "ro.zip")) GTEST_SKIP() << "cannot make a file unwritable";
  TZipArchiver zip(nullptr);
  zip.SetFileName(dir.Path() + u"\\ro.zip");
  // The default open mode cannot write to this file, so the component falls back to read-only with
  // shared access instead of failing.
  zip.OpenArchive();
  EXPECT_EQ(zip.FileOpenMode, FileMode::fmOpenRead | FileMode::fmShareDenyNone);
  EXPECT_TRUE(zip.Active());
  zip.CloseArchive();
  MakeWritable(dir, "ro.zip");
}

TEST(ZipArchiver, OpenRefusesBadNamesAndModes) {
  TempFolder dir;
  TZipArchiver zip(nullptr);
  zip.SetName(u"Archiver");
  // A name ending in a separator names a folder, not a file, and gives native 9.
  zip.SetFileName(dir.Path() + u"\\");
  EXPECT_EQ(NativeOf([&] { zip.OpenArchive(); }), 9);
  zip.SetFileName(u"C:");
  // A bare drive with an explicit read mode gives native 10.
  EXPECT_EQ(NativeOf([&] { zip.OpenArchive(FileMode::fmOpenRead); }), 10);

  String missing = dir.Path() + u"\\missing.zip";
  zip.SetFileName(missing);
  try {
    // A read-only open of a missing file fails with 12 instead of creating the file. The message
    // starts with the component's Name and quotes the full path.
    zip.OpenArchive(FileMode::fmOpenRead | FileMode::fmShareDenyNone);
    FAIL() << "opened a missing archive";
  } catch (const EZipException& e) {
    EXPECT_EQ(e.NativeError, 12);
    EXPECT_EQ(e.Message(), u"Archiver: File \"" + missing + u"\" not found - Native error: 00012");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Native("missing.zip")));

  zip.SetInMemory(true);
  // In memory mode the file must still exist to be opened for reading, so the same 12 is raised.
  EXPECT_EQ(NativeOf([&] { zip.OpenArchive(FileMode::fmOpenRead); }), 12);
  dir.Write("there.zip", kEmptyArchive);
  zip.SetFileName(dir.Path() + u"\\there.zip");
  // An existing file opened with an explicit read mode while InMemory is set is refused with 28,
  // and nothing is left open.
  EXPECT_EQ(NativeOf([&] { zip.OpenArchive(FileMode::fmOpenRead); }), 28);
  EXPECT_FALSE(zip.Active());
}

TEST(ZipArchiver, UnwritableArchivePathRaisesTheFileErrorAndCreatesNothing) {
  TempFolder dir;
  TZipArchiver zip(nullptr);
  // The parent folder is missing, so creation fails inside the file stream. The platform's
  // EFCreateError then surfaces as it is, naming the file.
  zip.SetFileName(dir.Path() + u"\\no-such-folder\\gsm.zip");
  try {
    zip.OpenArchive();
    FAIL() << "created an archive in a missing folder";
  } catch (const EFCreateError& e) {
    EXPECT_NE(e.Message().find(u"gsm.zip"), String::npos);
  }
  EXPECT_FALSE(zip.Active());
  // The component does not create missing folders.
  EXPECT_FALSE(std::filesystem::exists(dir.Native("no-such-folder")));
  // CloseArchive must not throw after a failed open.
  zip.CloseArchive();  // releases what the failed open left
}

TEST(ZipArchiver, NonZipFileFailsToOpen) {
  TempFolder dir;
  dir.Write("junk.zip", std::string(100, 'x'));
  TZipArchiver zip(nullptr);
  zip.SetFileName(dir.Path() + u"\\junk.zip");
  // 100 bytes with no end record give native 35, and the file is left exactly as it was.
  EXPECT_EQ(NativeOf([&] { zip.OpenArchive(); }), 35);
  EXPECT_FALSE(zip.Active());
  EXPECT_EQ(dir.Read("junk.zip"), std::string(100, 'x'));
}

TEST(ZipArchiver, ClosedArchiveRefusesSizeAndCount) {
  TZipArchiver zip(nullptr);
  // Size and FileCount need an open archive and raise native 13, while Comment simply returns an
  // empty string.
  EXPECT_EQ(NativeOf([&] { zip.Size(); }), 13);
  EXPECT_EQ(NativeOf([&] { zip.FileCount(); }), 13);
  EXPECT_EQ(zip.Comment(), "");
}

TEST(ZipArchiver, CallerStreamIsEmptiedAndOutlivesTheArchive) {
  TMemoryStream stream;
  stream.WriteBuffer("previous content", 16);
  {
    TZipArchiver zip(nullptr);
    // Opening the caller's stream with true discards its 16 previous bytes. After close, the
    // stream holds exactly the empty archive, and the component reports FileOpenMode 0 and
    // InMemory off.
    zip.OpenArchive(&stream, true);
    EXPECT_TRUE(zip.Active());
    EXPECT_EQ(zip.Size(), 22);
    zip.CloseArchive();
    EXPECT_EQ(zip.FileOpenMode, 0);
    EXPECT_FALSE(zip.InMemory());
  }
  // The component was destroyed at the closing brace without freeing the stream it was given, so
  // the stream is still readable here.
  EXPECT_EQ(std::string(stream.Bytes().begin(), stream.Bytes().end()), kEmptyArchive);

  TZipArchiver reader(nullptr);
  // With false the existing contents are read as an archive, which works because the first
  // component left a valid empty one.
  reader.OpenArchive(&stream, false);
  EXPECT_TRUE(reader.Active());
}

TEST(ZipArchiver, StreamsAreRefusedWhileSpanning) {
  TZipArchiver zip(nullptr);
  zip.SetSpanningMode(smSplitting);
  TMemoryStream stream;
  // A stream open is refused with 51 once a spanning mode is set.
  EXPECT_EQ(NativeOf([&] { zip.OpenArchive(&stream, true); }), 51);
}

TEST(ZipArchiver, SpanningModeCannotChangeWhileOpen) {
  TMemoryStream stream;  // the caller's stream outlives the component
  TZipArchiver zip(nullptr);
  zip.OpenArchive(&stream, true);
  // The refusal is a plain platform Exception, not the component's. The EZipException handler sits
  // first so that a component exception fails the test instead of reaching the general handler.
  try {
    zip.SetSpanningMode(smSplitting);
    FAIL() << "changed the spanning mode of an open archive";
  } catch (const EZipException&) {
    FAIL() << "raised the component's exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Cannot set spanning mode on open archive");
  }
  // A failed change leaves the mode as it was.
  EXPECT_EQ(zip.SpanningMode(), smNone);
}

TEST(ZipArchiver, InMemoryArchiveMovesToAFileAndBack) {
  TempFolder dir;
  TZipArchiver zip(nullptr);
  zip.SetInMemory(true);
  zip.OpenArchive();
  // A fresh in-memory archive reports size 0, unlike the 22 bytes a newly opened stream archive
  // reports.
  EXPECT_EQ(zip.Size(), 0);
  EXPECT_EQ(NativeOf([&] { zip.SetInMemory(false); }), 29);  // no file name yet
  EXPECT_TRUE(zip.InMemory());

  zip.SetFileName(dir.Path() + u"\\from-memory.zip");
  // Once a file name is set, the memory archive is written to that file and stays open, now backed
  // by the file.
  zip.SetInMemory(false);
  EXPECT_FALSE(zip.InMemory());
  EXPECT_TRUE(zip.Active());
  EXPECT_EQ(dir.Read("from-memory.zip"), kEmptyArchive);

  // Switching back starts a new empty in-memory archive instead of loading the file. The file
  // keeps what was written, and close leaves it unchanged.
  zip.SetInMemory(true);
  EXPECT_TRUE(zip.Active());
  EXPECT_EQ(zip.Size(), 0);  // a new, empty archive in memory
  zip.CloseArchive();
  EXPECT_EQ(dir.Read("from-memory.zip"), kEmptyArchive);
}

TEST(ZipArchiver, ActiveOpensAndCloses) {
  TempFolder dir;
  TZipArchiver zip(nullptr);
  int opened = 0;
  // AfterOpen counts opens and checks that the component passes itself as the sender.
  zip.AfterOpen = [&](TComponent* sender) {
    EXPECT_EQ(sender, &zip);
    ++opened;
  };
  zip.SetFileName(dir.Path() + u"\\a.zip");
  zip.SetActive(true);
  // Setting Active to its current value does nothing, so the event fires only once.
  zip.SetActive(true);
  EXPECT_EQ(opened, 1);
  zip.SetActive(false);
  EXPECT_FALSE(zip.Active());
  EXPECT_TRUE(zip.Exists());
}

TEST(ZipArchiver, OwnerDestroysAnOpenComponent) {
  TempFolder dir;
  {
    TComponent window(nullptr);
    // The component is created on the heap with window as its owner and is never deleted by the
    // test. Leaving the block destroys window, which destroys the still-open component, and that
    // closes the archive and writes its end record.
    auto* zip = new TZipArchiver(&window);
    zip->SetFileName(dir.Path() + u"\\owned.zip");
    zip->OpenArchive();
  }
  EXPECT_EQ(dir.Read("owned.zip"), kEmptyArchive);
}

TEST(ZipOptions, AssignKeepsTheShareMode) {
  TZipOptions source, target;
  source.ShareMode = smShareExclusive;
  source.OverwriteMode = omNever;
  source.SearchAttr = 7;
  target.Assign(source);
  // Assign copies every tested field except ShareMode, which keeps the target's default
  // smShareDenyNone.
  EXPECT_EQ(target.ShareMode, smShareDenyNone);
  EXPECT_EQ(target.OverwriteMode, omNever);
  EXPECT_EQ(target.SearchAttr, 7);
}

TEST(ZipSpanningOptions, VolumeSizes) {
  TZipSpanningOptions o;
  // The default vsAutoDetect yields -1.
  EXPECT_EQ(o.GetVolumeSize(false), -1);
  o.SetCustomVolumeSize(1000);
  // Custom sizes below 65536 are raised to 65536, as the request for 1000 shows.
  EXPECT_EQ(o.CustomVolumeSize(), 65536);
  o.VolumeSize = vsCustom;
  EXPECT_EQ(o.GetVolumeSize(false), 65536);
  o.VolumeSize = vs4700MB;
  // 4928307200 is 4700 × 1048576, so MB here means 1048576 bytes.
  EXPECT_EQ(o.GetVolumeSize(false), 4928307200);
  o.FirstVolumeSize = 100;
  // FirstVolumeSize applies only when the argument asks for the first volume; other volumes keep
  // the regular size.
  EXPECT_EQ(o.GetVolumeSize(true), 100);
  EXPECT_EQ(o.GetVolumeSize(false), 4928307200);
  o.VolumeSize = vs1_44MB;
  EXPECT_EQ(o.GetVolumeSize(false), 1457664);
}

TEST(ZipVolumeNumberInfo, FirstLastAndEquality) {
  TZipVolumeNumberInfo a, b;
  EXPECT_FALSE(a.LastVolume());
  a.SetLastVolume(true);  // last number unknown: the kind decides
  EXPECT_TRUE(a.LastVolume());
  // a has its last flag set and b does not, so they differ; once both have it, they compare equal.
  EXPECT_FALSE(a.IsEqualTo(b));
  b.SetLastVolume(true);
  EXPECT_TRUE(a.IsEqualTo(b));

  TZipVolumeNumberInfo c, d;
  // With a known last number of 3, the first-volume flag on c matches d at volume 0, and the two
  // compare equal whenever their numbers agree.
  c.FLastVolumeNumber = d.FLastVolumeNumber = 3;
  c.SetFirstVolume(true);
  EXPECT_EQ(c.VolumeKind(), vnkFirst);
  d.SetVolumeNumber(0);
  EXPECT_TRUE(c.IsEqualTo(d));
  d.SetVolumeNumber(2);
  EXPECT_FALSE(c.IsEqualTo(d));
  c.SetVolumeNumber(2);
  EXPECT_TRUE(c.IsEqualTo(d));
  // Marking c as last moves its number to the known last number, 3.
  c.SetLastVolume(true);
  EXPECT_EQ(c.VolumeNumber(), 3);
  EXPECT_TRUE(c.LastVolume());
  // Init resets the number to the unknown value, -1.
  c.Init();
  EXPECT_EQ(c.VolumeNumber(), -1);
}

}  // namespace
