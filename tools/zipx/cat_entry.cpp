/*
 * Writes one archive entry to standard output by handing the component's ExtractToStream a stream
 * whose writes go straight to descriptor 1. The entry name is converted to the component's
 * backslash form, and the password event asks on the terminal. The exit status depends on whether
 * an exception was thrown or the entry was skipped.
 */
#include "cat_entry.h"

#include <unistd.h>

#include <iostream>

#include "archiver/zip_archiver.h"
#include "archiver/zip_exception.h"
#include "password.h"

namespace {

// Standard output as a write-only stream that counts what it passed on.
class TStandardOutputStream : public TStream {
 public:
  int64_t Read(void*, int64_t) override { return 0; }
  // The loop is needed because write may pass on fewer bytes than asked. An error or a zero-byte
  // write ends it, and the short count is returned.
  int64_t Write(const void* buffer, int64_t count) override {
    const char* bytes = static_cast<const char*>(buffer);
    int64_t done = 0;
    while (done < count) {
      const ssize_t n = ::write(STDOUT_FILENO, bytes + done, static_cast<size_t>(count - done));
      if (n <= 0) break;
      done += n;
    }
    written_ += done;
    return done;
  }
  // Output cannot be repositioned, so any seek reports how many bytes have been written so far.
  int64_t Seek(int64_t, TSeekOrigin) override { return written_; }
  void SetSize(int64_t) override {}

 private:
  int64_t written_ = 0;
};

}  // namespace

int CatEntry(TZipArchiver& zip, const std::string& name) {
  // "docs/a.txt" becomes "docs\a.txt".
  const String entryName = ReplaceAll(Utf8ToString(name), u'/', u'\\');
  zip.OnPassword = AskPasswordOnTerminal;
  TStandardOutputStream out;
  try {
    zip.ExtractToStream(entryName, &out);
  } catch (const Exception& e) {
    std::cerr << name << ": " << StringToUtf8(e.Message()) << '\n';
    return 1;
  }
  // If FSkipFile is set, the password event declined the entry and nothing was written.
  if (!zip.FSkipFile) return 0;
  std::cerr << name << ": skipped, no password fits\n";
  return 1;
}
