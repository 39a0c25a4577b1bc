// `zipx test` and `zipx extract`: selects the entries, runs the component's operation and turns
// its events into the entry report.
#pragma once
#include "arguments.h"
#include "entry_report.h"

class TZipArchiver;

// Returns the exit status: 0 when every selected entry succeeded, 1 otherwise.
int RunEntries(TZipArchiver& zip, const ZipxArguments& args, EntryReport& report);
