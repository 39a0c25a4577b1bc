// What both archive targets share: the fuzz input opened as an archive from memory, with every
// handler answered so that nothing waits for a person. The first input byte chooses whether a
// damaged directory is rebuilt; the rest is the archive.
//
//   ArchiveHarness h(data, size);
//   if (h.Open()) h.ForEachEntry([&](const TZipArchiveItem& item) { ... });
//
// Only the engine's own exceptions (Exception) are expected; anything else escapes to libFuzzer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>

#include "archiver/zip_archiver.h"
#include "extract/selection.h"
#include "platform/exception.h"
#include "ui/backend.h"
#include "ui/console/console_backend.h"

class ArchiveHarness {
 public:
  ArchiveHarness(const uint8_t* data, size_t size) {
    if (size > 0) {
      zip.SetOpenCorruptedArchives(data[0] & 1);
      stream_.WriteBuffer(data + 1, static_cast<int64_t>(size - 1));
      stream_.SetPosition(0);
    }
    zip.SetPassword("fuzz");
    zip.OnPassword = [](TComponent*, const String&, AnsiString&, bool& SkipFile) { SkipFile = true; };
    zip.OnProcessFileFailure = [this](TComponent*, const String& FileName, TZipProcessOperation, int, int,
                                      const String&, TZipAction& Action) {
      Action = fxaIgnore;
      if (OnFailure) OnFailure(FileName);
    };
  }

  // False when the bytes are refused as an archive.
  bool Open() {
    return Try([&] { zip.OpenArchive(&stream_, false); });
  }

  // Runs F; false when it raised the engine's own exception.
  template <class F>
  static bool Try(F&& f) {
    try {
      f();
      return true;
    } catch (const Exception&) {
      return false;
    }
  }

  void ForEachEntry(const std::function<void(const TZipArchiveItem&)>& visit) {
    TZipArchiveItem item;
    bool found = false;
    Try([&] { found = zip.FindFirst(u"*.*", item, kAllEntriesSearchAttr, u""); });
    while (found) {
      visit(item);
      if (!Try([&] { found = zip.FindNext(item); })) break;
    }
  }

  std::function<void(const String& FileName)> OnFailure;  // each OnProcessFileFailure

 private:
  // Nobody can answer a question: a non-interactive console takes every dialog's safe way out.
  std::istringstream noInput_;
  std::ostream noOutput_{nullptr};
  TConsoleBackend backend_{noInput_, noOutput_, false};
  TBackendScope backendScope_{backend_};
  TMemoryStream stream_;

 public:
  TZipArchiver zip{nullptr};  // declared last: closed before the stream it reads goes away
};
