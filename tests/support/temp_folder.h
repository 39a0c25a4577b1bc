// A fresh folder under /tmp for one test, removed with everything in it afterwards.
//
// On Windows the tests run under Wine with their working folder on drive Z: (the Unix root), so
// "/tmp/..." names the same folder for the test and for the Unix tools it starts.
#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/files.h"
#include "platform/text.h"

class TempFolder {
 public:
  TempFolder() : native_(MakeFolder()) {}
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(native_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(native_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Native path of a file inside the folder ("a/b.txt" style).
  std::string Native(const std::string& relative = "") const {
    return relative.empty() ? native_ : native_ + "/" + relative;
  }
  // Engine path ("\" separators) of a file inside the folder.
  String Path(const std::string& relative = "") const { return EnginePath(Native(relative)); }

  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories(Utf8Path(relative).parent_path());
    std::ofstream(Utf8Path(relative), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(Utf8Path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  // Names are UTF-8 on both systems (Windows would read a narrow name in its ANSI code page).
  std::filesystem::path Utf8Path(const std::string& relative) const {
    const std::string native = Native(relative);
    return std::filesystem::path(std::u8string(native.begin(), native.end()));
  }

#ifdef _WIN32
  static std::string MakeFolder() {
    std::random_device random;
    std::string name;
    do name = "/tmp/ziptest-" + std::to_string(random());
    while (!std::filesystem::create_directory(name));
    return name;
  }
#else
  static std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ziptest-XXXXXX").string();
    return mkdtemp(pattern.data());
  }
#endif

  std::string native_;
};
