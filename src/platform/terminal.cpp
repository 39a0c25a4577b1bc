/*
 * Turns off echo on standard input while an object lives, saving the prior mode and restoring it
 * in the destructor.
 */
#include "platform/terminal.h"

#include <termios.h>
#include <unistd.h>

struct TEchoOff::TSavedMode {
  termios mode{};
};

bool IsTerminal(int standardStream) { return ::isatty(standardStream) == 1; }

TEchoOff::TEchoOff() : saved_(std::make_unique<TSavedMode>()) {
  if (::tcgetattr(STDIN_FILENO, &saved_->mode) != 0) {
    // Without a saved mode the destructor restores nothing.
    saved_.reset();
    return;
  }
  termios quiet = saved_->mode;
  quiet.c_lflag &= ~ECHO;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
}

TEchoOff::~TEchoOff() {
  if (saved_) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_->mode);
}
