// The fixture of the hostile-archive suites. An archive file lies in a fresh root folder and is
// extracted into root/base; every failure event is recorded, and afterwards the whole root is
// listed, so a file written anywhere but under the base folder, or a partial file left behind by
// a failed entry, shows up in what the run added. On Linux drive-letter paths resolve through the
// Wine prefix, which points into the root as well: a write through a drive shows up too. On
// Windows the drives are the system's own and lie outside the listing.
//
//   Open(bytes);
//   Extract();
//   EXPECT_EQ(failures, (std::vector<Failure>{{"bomb.bin", poExtract, 8}}));
//   EXPECT_EQ(Added(), (Paths{"base/", "base/a.txt"}));
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "archiver/zip_archiver.h"
#include "archiver/zip_exception.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace hostile {

// Paths relative to the root, folders with a trailing "/".
using Paths = std::set<std::string>;

struct Failure {
  std::string name;  // local form, as the event gives it
  TZipProcessOperation operation;
  int native;
  bool operator==(const Failure&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Failure& f) {
  return out << "{" << f.name << ", op " << f.operation << ", native " << f.native << "}";
}

inline Paths ListTree(const std::string& root) {
  namespace fs = std::filesystem;
  Paths paths;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::u8string name = fs::relative(e.path(), root).generic_u8string();  // "/" and UTF-8 on both systems
    const std::string relative(name.begin(), name.end());
    paths.insert(e.is_directory() && !e.is_symlink() ? relative + "/" : relative);
  }
  return paths;
}

class HostileArchive : public ::testing::Test {
 protected:
  HostileArchive() {
#ifndef _WIN32
    std::filesystem::create_directories(root.Native("wine/drive_c"));
    std::filesystem::create_directories(root.Native("wine/dosdevices"));
    std::filesystem::create_directory_symlink("../drive_c", root.Native("wine/dosdevices/c:"));
#endif
    zip.OnProcessFileFailure = [this](TComponent*, const String& name, TZipProcessOperation operation, int native,
                                      int, const String&, TZipAction&) {
      failures.push_back({StringToUtf8(name), operation, native});
    };
  }

  // Writes the archive into the root and opens it; the listing taken now is what Added() leaves out.
  void Open(const std::string& bytes) {
    root.Write("a.zip", bytes);
    before_ = ListTree(root.Native());
    zip.SetFileName(root.Path("a.zip"));
    zip.OpenArchive();
    zip.SetBaseDir(root.Path("base") + u"\\");
  }
  void Extract() { zip.ExtractFiles(u"*.*", 10431, u""); }
  void Test() { zip.TestFiles(u"*.*", 10431, u""); }

  // What appeared under the root since the archive was written.
  Paths Added() const {
    Paths added;
    for (const auto& path : ListTree(root.Native()))
      if (!before_.contains(path)) added.insert(path);
    return added;
  }
  std::string ReadUnderBase(const std::string& relative) const { return root.Read("base/" + relative); }

  TempFolder root;
#ifndef _WIN32
  ScopedEnv wine{"WINEPREFIX", root.Native("wine")};
#endif
  TZipArchiver zip{nullptr};
  std::vector<Failure> failures;

 private:
  Paths before_;
};

}  // namespace hostile
