// Shared fixtures of the decoding tests: archives opened from bytes or files, contents that
// compress like real files, and 7-Zip as a third independent writer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "archiver/zip_archiver.h"
#include "directory/zip_dir_manager.h"
#include "platform/stream.h"
#include "support/temp_folder.h"
#include "support/tool_archives.h"

namespace test {

// An archive component over an archive held in memory.
struct MemoryArchive {
  TMemoryStream stream;
  TZipArchiver zip{nullptr};
  explicit MemoryArchive(const std::string& bytes) {
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    zip.OpenArchive(&stream, false);
  }
  TDirItem& Item(int i) { return *zip.DMHandle->CDir.GetItemPtr(i); }
};

// An archive component over an archive file.
struct FileArchive {
  TZipArchiver zip{nullptr};
  explicit FileArchive(const String& path) {
    zip.SetFileName(path);
    zip.OpenArchive();
  }
};

// Words in a fixed pseudo-random order: deflates to about a third, like text and documents.
inline std::string MixedText(size_t size, uint32_t seed = 1) {
  static const char* const kWords[] = {"update ", "archive ", "media ", "frame ", "codec ", "0x1F ", "volume ",
                                       "entry\n", "стр ", "Program Files\\", "42 ", "header "};
  std::string out;
  out.reserve(size + 32);
  uint32_t x = seed;
  while (out.size() < size) {
    x = x * 1664525u + 1013904223u;
    out += kWords[(x >> 24) % 12];
    if ((x >> 8) % 7 == 0) out += static_cast<char>(x >> 16);  // a little noise
  }
  out.resize(size);
  return out;
}

// 7-Zip over files written first into a scratch folder: {relative name, content}.
inline bool MakeWith7z(const TempFolder& tmp, const std::string& output,
                       const std::vector<std::pair<std::string, std::string>>& files, const std::string& options) {
  for (const auto& [name, content] : files) tmp.Write("7z.src/" + name, content);
  return Run("cd " + Quote(tmp.Native("7z.src")) + " && 7zz a -tzip -bso0 -bsp0 " + options + " " +
             Quote(tmp.Native(output)) + " . && rm -rf " + Quote(tmp.Native("7z.src")));
}

inline std::string StreamText(TMemoryStream& s) { return std::string(s.Bytes().begin(), s.Bytes().end()); }

}  // namespace test
