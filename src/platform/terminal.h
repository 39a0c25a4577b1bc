// The terminal behind the standard streams (0 input, 1 output, 2 error).
#pragma once
#include <memory>

bool IsTerminal(int standardStream);

// Keeps the terminal from echoing typed input while it lives (for typed passwords); does
// nothing when the input is no terminal.
class TEchoOff {
 public:
  TEchoOff();
  ~TEchoOff();
  TEchoOff(const TEchoOff&) = delete;
  TEchoOff& operator=(const TEchoOff&) = delete;

 private:
  struct TSavedMode;
  std::unique_ptr<TSavedMode> saved_;
};
