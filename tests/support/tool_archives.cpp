#include "support/tool_archives.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace test {

std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

bool MakeWithPython(const std::string& output, const std::vector<std::string>& arguments) {
  std::string command = "python3 " + Quote(std::string(TEST_SCRIPTS_DIR) + "/make_archive.py") + " " + Quote(output);
  for (const auto& a : arguments) command += " " + Quote(a);
  return Run(command);
}

bool MakeWithInfoZip(const std::string& output, const std::vector<std::pair<std::string, std::string>>& files,
                     const std::string& options) {
  namespace fs = std::filesystem;
  fs::path scratch = fs::path(output).parent_path() / (fs::path(output).filename().string() + ".src");
  fs::create_directories(scratch);
  for (const auto& [name, content] : files) {
    fs::path p = scratch / name;
    if (!name.empty() && name.back() == '/') {
      fs::create_directories(p);
      continue;
    }
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }
  bool ok = Run("cd " + Quote(scratch.string()) + " && TZ=UTC zip " + options + " " + Quote(fs::absolute(output).string()) + " .");
  fs::remove_all(scratch);
  return ok;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace test
