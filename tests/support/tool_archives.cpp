/*
 * Runs shell commands for the tests and builds archives with a Python script or the zip command
 * over a scratch folder; on Linux std::system gives the exit code, while under Wine a script
 * writes it to a file.
 */
#include "support/tool_archives.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace test {

std::string Quote(const std::string& text) {
  // Wraps the text in single quotes and turns each ' into '\'' (close, escaped quote, reopen), so
  // "it's" becomes 'it'\''s'.
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

#ifdef _WIN32
// Wine starts a Unix program from CreateProcess but does not report its exit code: the shell
// writes the code into a file, renamed into place when complete, and the test waits for it.
int ExitCodeOf(const std::string& command) {
  TempFolder folder;
  // The command runs in a subshell so its exit status reaches $?; the mv happens only after echo
  // completes, so "code" never holds a partial number.
  folder.Write("command.sh", "(\n" + command + "\n)\necho $? > " + Quote(folder.Native("code.tmp")) + " && mv " +
                                 Quote(folder.Native("code.tmp")) + " " + Quote(folder.Native("code")) + "\n");
  const std::string script = folder.Native("command.sh");
  std::wstring line = L"/bin/sh " + std::wstring(script.begin(), script.end());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) return -1;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  while (!std::filesystem::exists(folder.Native("code"))) Sleep(5);
  return std::stoi(folder.Read("code"));
}
#else
int ExitCodeOf(const std::string& command) {
  const int status = std::system(command.c_str());
  // A command ended by a signal gives -1 instead of an exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

bool Run(const std::string& command) { return ExitCodeOf(command) == 0; }

bool MakeWithPython(const std::string& output, const std::vector<std::string>& arguments) {
  std::string command = "python3 " + Quote(std::string(TEST_SCRIPTS_DIR) + "/make_archive.py") + " " + Quote(output);
  for (const auto& a : arguments) command += " " + Quote(a);
  return Run(command);
}

bool MakeWithInfoZip(const std::string& output, const std::vector<std::pair<std::string, std::string>>& files,
                     const std::string& options) {
  namespace fs = std::filesystem;
  // Names are UTF-8 and the shell is a Unix one on both systems: paths keep their "/".
  const auto utf8Path = [](const std::string& path) { return fs::path(std::u8string(path.begin(), path.end())); };
  const std::string scratch = output + ".src";
  fs::create_directories(utf8Path(scratch));
  for (const auto& [name, content] : files) {
    fs::path p = utf8Path(scratch + "/" + name);
    if (!name.empty() && name.back() == '/') {
      fs::create_directories(p);
      continue;
    }
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }
  // The archive path is made absolute because the command first changes into the scratch folder.
  const std::string archive = output.starts_with('/') ? output : fs::absolute(output).string();
  // TZ=UTC fixes the time zone zip uses for the stored DOS times; "." adds the scratch contents
  // with names relative to it.
  bool ok = Run("cd " + Quote(scratch) + " && TZ=UTC zip " + options + " " + Quote(archive) + " .");
  fs::remove_all(utf8Path(scratch));
  return ok;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace test
