/*
 * Routes every shell open through a replaceable spawner. By default the spawner starts the program
 * with posix_spawnp, passes the inherited environment and reaps the child on a detached thread.
 * ShellOpen hands the target to xdg-open, as UTF-8 for a web address and as a native path
 * otherwise. ShellOpenWith starts an existing program directly. Owner and show state are ignored.
 */
#include "platform/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/files.h"

extern char** environ;

namespace {

// Spawns without a shell; a detached thread reaps the child so it never lingers as a zombie.
void SpawnDetached(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // A failed spawn is dropped without any report, and no reaping thread is started.
  if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return;
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

TSpawner& ActiveSpawner() {
  static TSpawner spawner = SpawnDetached;
  return spawner;
}

}  // namespace

TSpawner SetSpawner(TSpawner spawner) {
  TSpawner previous = std::move(ActiveSpawner());
  ActiveSpawner() = std::move(spawner);
  return previous;
}

void ShellOpen(const String& target, const TComponent*, TShowState) {
  bool webAddress = target.find(u"://") != String::npos;
  ActiveSpawner()({"xdg-open", webAddress ? StringToUtf8(target) : NativePath(target)});
}

void ShellOpenWith(const String& program, const String& parameter, const TComponent*, TShowState) {
  if (FileExists(program))
    ActiveSpawner()({NativePath(program), NativePath(parameter)});
  else
    ShellOpen(parameter);
}
