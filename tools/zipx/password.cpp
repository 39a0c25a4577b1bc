/*
 * Turns the password options into the component's 8-bit password, and answers the component's
 * per-entry password event on the terminal.
 */
#include "password.h"

#include <unistd.h>

#include <fstream>

#include "archiver/password_prompt.h"
#include "platform/codepage.h"

namespace {

std::string FirstLine(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("cannot read the password file " + path);
  std::string line;
  std::getline(in, line);
  // Drops a trailing carriage return so that a file saved with CRLF line ends gives the same
  // password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

AnsiString GivenPassword(const ZipxArguments& args) {
  // The command line and files carry UTF-8; the component takes the ANSI form its prompt gives.
  if (args.password) return StringToAnsi(Utf8ToString(*args.password));
  if (args.passwordFile) return StringToAnsi(Utf8ToString(FirstLine(*args.passwordFile)));
  return {};
}

void AskPasswordOnTerminal(TComponent*, const String& fileName, AnsiString& newPassword, bool& skipFile) {
  // Without a terminal on stdin, AskPassword is not called and the entry is skipped; otherwise a
  // declined prompt skips it.
  skipFile = ::isatty(STDIN_FILENO) != 1 || !AskPassword(fileName, newPassword);
}
