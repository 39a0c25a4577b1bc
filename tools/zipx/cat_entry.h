// `zipx cat`: one entry's content on standard output.
#pragma once
#include <string>

class TZipArchiver;

// Returns the exit status: 0 when the whole entry was written, 1 when it failed or was skipped.
int CatEntry(TZipArchiver& zip, const std::string& name);
