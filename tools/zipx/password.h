// Where zipx gets passwords: the command line, a file, or the terminal when an entry asks.
// A password is never echoed or printed.
#pragma once
#include <string>

#include "arguments.h"
#include "platform/text.h"

class TComponent;

// The password the arguments name, in the component's 8-bit form; empty when none. Throws
// UsageError when the password file cannot be read.
AnsiString GivenPassword(const ZipxArguments& args);

// The component's password event: asks without echo when standard input is a terminal,
// otherwise skips the entry so that a script never waits.
void AskPasswordOnTerminal(TComponent* sender, const String& fileName, AnsiString& newPassword, bool& skipFile);
