// Arbitrary bytes as an archive, extracted into a fresh base folder. After each input: nothing
// exists beside the base folder, and an entry whose last attempt failed left no file of its own
// behind (an earlier entry's file of the same name may stay untouched: an entry refused before
// writing, such as one whose data overlaps another's, leaves it as it was).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "archive_harness.h"
#include "extract/names.h"
#include "platform/files.h"
#include "platform/stream.h"

namespace fs = std::filesystem;

namespace {

// Removes a tree even where extraction took away the owner's rights.
void RemoveTree(const fs::path& p) {
  std::error_code ignored;
  if (fs::is_directory(fs::symlink_status(p, ignored))) {
    ::chmod(p.c_str(), 0700);
    for (const auto& child : fs::directory_iterator(p, ignored)) RemoveTree(child.path());
  }
  fs::remove(p, ignored);
}

// A folder under the system's temporary folder holding only "base" before extraction.
struct Sandbox {
  Sandbox() {
    std::string pattern = (fs::temp_directory_path() / "zipfuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    root = pattern;
    base = root / "base";
    fs::create_directory(base);
  }
  ~Sandbox() { RemoveTree(root); }
  bool OnlyBaseInside() const {
    for (const auto& child : fs::directory_iterator(root))
      if (child.path() != base) return false;
    return true;
  }
  fs::path root, base;
};

// A file's bytes, or nothing when it does not exist or cannot be read.
std::optional<std::string> Contents(const String& path) {
  if (!FileExists(path)) return std::nullopt;
  std::optional<std::string> bytes;
  ArchiveHarness::Try([&] {
    TFileStream f(path, FileMode::fmOpenRead);
    std::string data(static_cast<size_t>(f.Size()), '\0');
    f.ReadBuffer(data.data(), static_cast<int64_t>(data.size()));
    bytes = std::move(data);
  });
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Sandbox box;
  const String baseDir = EnginePath(box.base.string()) + u"\\";
  {
    ArchiveHarness h(data, size);
    if (!h.Open()) return 0;
    h.zip.SetBaseDir(baseDir);

    // The destination of every entry whose last attempt failed, with what it held when that
    // entry started; a later success of the same destination (names compare without case)
    // replaces the file, so it clears the mark.
    std::map<String, std::optional<std::string>> failed;
    String current;
    std::optional<std::string> heldAtStart;
    auto key = [](const String& localName) { return LowerCaseAscii(EntryRelativePath(localName)); };
    h.zip.OnFileProgress = [&](TComponent*, const String& storedName, double, TZipProcessOperation,
                               TZipProgressPhase phase, bool&) {
      if (phase != ppStart) return;
      current = key(SlashesToBackslashes(storedName));
      heldAtStart = current.empty() ? std::nullopt : Contents(baseDir + current);
      failed.erase(current);
    };
    h.OnFailure = [&](const String& localName) { failed[key(localName)] = heldAtStart; };
    if (!ArchiveHarness::Try([&] { h.zip.ExtractFiles(u"*.*", kAllEntriesSearchAttr, u""); }) && !current.empty())
      failed[current] = heldAtStart;  // the run stopped on this entry

    if (!box.OnlyBaseInside()) std::abort();
    for (const auto& [name, before] : failed) {
      if (name.empty()) continue;
      std::optional<std::string> now = Contents(baseDir + name);
      if (now && now != before) std::abort();
    }
  }
  return 0;
}
