#include "platform/terminal.h"

#include <fcntl.h>
#include <io.h>

#include "platform/win/windows_api.h"

struct TEchoOff::TSavedMode {
  DWORD mode = 0;
};

namespace {

// The standard streams carry bytes as the program writes them, as on Linux: no line-end
// translation, so that output piped to a file or another program is the same on both systems.
const bool binaryStandardStreams = [] {
  for (int stream : {0, 1, 2}) _setmode(stream, _O_BINARY);
  return true;
}();

}  // namespace

bool IsTerminal(int standardStream) { return _isatty(standardStream) != 0; }

TEchoOff::TEchoOff() : saved_(std::make_unique<TSavedMode>()) {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (!GetConsoleMode(input, &saved_->mode)) {
    saved_.reset();
    return;
  }
  SetConsoleMode(input, saved_->mode & ~ENABLE_ECHO_INPUT);
}

TEchoOff::~TEchoOff() {
  if (saved_) SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), saved_->mode);
}
