// Arbitrary bytes as an archive: open, list, test and decode every entry into memory.
#include <algorithm>
#include <array>

#include "archive_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ArchiveHarness h(data, size);
  if (!h.Open()) return 0;
  ArchiveHarness::Try([&] { h.zip.TestFiles(u"*.*", kAllEntriesSearchAttr, u""); });
  h.ForEachEntry([&](const TZipArchiveItem& item) {
    const String name = item.StoredPath + item.FileName;
    std::array<char, 256> head;
    // The whole entry, checked; then only its first bytes.
    ArchiveHarness::Try([&] { h.zip.ExtractToBuffer(name, head.data(), 0, 0); });
    const int count = static_cast<int>(std::clamp<int64_t>(item.UncompressedSize, 0, head.size()));
    ArchiveHarness::Try([&] { h.zip.ExtractToBuffer(name, head.data(), count, 0); });
  });
  return 0;
}
