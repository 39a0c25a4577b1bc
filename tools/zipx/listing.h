// `zipx list`: the entries of an open archive on standard output, as a table or JSON lines.
#pragma once
#include <ostream>

class TZipArchiver;

void ListEntries(TZipArchiver& zip, bool json, std::ostream& out);
