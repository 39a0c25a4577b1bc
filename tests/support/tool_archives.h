// Archives written by independent tools (Python's zipfile, Info-ZIP zip, 7-Zip) for tests.
#pragma once
#include <string>
#include <vector>

namespace test {

// Runs a command of the Unix shell (/bin/sh, also from the Windows build under Wine); false
// when it fails.
bool Run(const std::string& command);
// The same, giving the command's exit code, or -1 when it did not end normally.
int ExitCodeOf(const std::string& command);
// Python's zipfile through tests/scripts/make_archive.py; arguments as that script takes them.
bool MakeWithPython(const std::string& output, const std::vector<std::string>& arguments);
// Info-ZIP zip over files written first into a scratch folder: {relative name, content}.
bool MakeWithInfoZip(const std::string& output, const std::vector<std::pair<std::string, std::string>>& files,
                     const std::string& options = "-r -q");
std::string ReadFile(const std::string& path);
std::string Quote(const std::string& text);

}  // namespace test
