#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/dos_time.h"

namespace {

bool NativeExists(const std::string& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

bool NativeStat(const std::string& p, struct stat& st) { return ::stat(p.c_str(), &st) == 0; }

std::string WinePrefix() {
  if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return prefix;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.wine";
}

// Windows folds case over more than ASCII; Latin-1 and Cyrillic letters cover the names this
// program meets.
char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

String FoldName(const std::string& utf8) {
  String s = Utf8ToString(utf8);
  for (auto& c : s) c = FoldCase(c);
  return s;
}

// Listings of folders, kept while the folder's modification time is unchanged. The engine's own
// creations update the listing in place so that extracting many files into one folder does not
// re-read the folder for every file.
class FolderListingCache {
 public:
  // The name's spelling in folder, ignoring case; empty when none matches. Null when folder is
  // not an existing folder.
  std::optional<std::string> Find(const std::string& folder, const std::string& name) {
    std::lock_guard<std::mutex> guard(mutex_);
    struct stat st {};
    if (!NativeStat(folder, st) || !S_ISDIR(st.st_mode)) return std::nullopt;
    // A long-running process meets many folders; the recent ones are what matter.
    if (listings_.size() >= kMaxFolders && listings_.find(folder) == listings_.end()) listings_.clear();
    Listing& listing = listings_[folder];
    if (!listing.valid || listing.mtime.tv_sec != st.st_mtim.tv_sec || listing.mtime.tv_nsec != st.st_mtim.tv_nsec ||
        listing.inode != st.st_ino) {
      Reload(folder, listing);
      listing.mtime = st.st_mtim;
      listing.inode = st.st_ino;
    }
    auto it = listing.names.find(FoldName(name));
    return it == listing.names.end() ? std::string() : it->second;
  }

  void NoteCreated(const std::string& folder, const std::string& name) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = listings_.find(folder);
    if (it == listings_.end() || !it->second.valid) return;
    struct stat st {};
    if (!NativeStat(folder, st)) { it->second.valid = false; return; }
    it->second.names.emplace(FoldName(name), name);
    it->second.mtime = st.st_mtim;
  }

 private:
  struct Listing {
    bool valid = false;
    struct timespec mtime {};
    ino_t inode = 0;
    std::unordered_map<String, std::string> names;
  };

  static void Reload(const std::string& folder, Listing& listing) {
    listing.names.clear();
    listing.valid = true;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) { listing.valid = false; return; }
    while (dirent* e = ::readdir(dir)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") listing.names.emplace(FoldName(n), n);
    }
    ::closedir(dir);
  }

  static constexpr size_t kMaxFolders = 256;
  std::mutex mutex_;
  std::unordered_map<std::string, Listing> listings_;
};

FolderListingCache& Listings() {
  static FolderListingCache cache;
  return cache;
}

void SplitLast(const std::string& p, std::string& parent, std::string& leaf) {
  size_t slash = p.find_last_of('/');
  if (slash == std::string::npos) {
    parent = ".";
    leaf = p;
  } else {
    parent = slash == 0 ? "/" : p.substr(0, slash);
    leaf = p.substr(slash + 1);
  }
}

std::string ResolveCase(const std::string& p, int depth = 0);

// ResolveCase of a path known not to exist as spelled. The parent is taken as spelled first:
// looking the leaf up in it tells at the same time whether the parent exists.
std::string ResolveMissingCase(const std::string& p, int depth) {
  std::string parent, leaf;
  SplitLast(p, parent, leaf);
  if (leaf.empty() || leaf == "." || leaf == "..") return p;
  std::optional<std::string> match = Listings().Find(parent, leaf);
  if (!match && parent != "." && parent != "/") {
    parent = ResolveCase(parent, depth + 1);
    match = Listings().Find(parent, leaf);
  }
  std::string joined = parent == "." && p.rfind("./", 0) != 0 ? std::string() : parent;
  if (!joined.empty() && joined.back() != '/') joined += '/';
  return joined + (match && !match->empty() ? *match : leaf);
}

// Resolves each missing component case-insensitively; components that exist in no case stay
// as given, so a path to be created keeps the caller's spelling.
std::string ResolveCase(const std::string& p, int depth) {
  if (p.empty() || NativeExists(p) || depth > 256) return p;
  return ResolveMissingCase(p, depth);
}

// The engine path in the system's form, with no case resolved.
std::string SpelledPath(const String& enginePath) {
  std::string s = StringToUtf8(ReplaceAll(enginePath, u'\\', u'/'));
  bool unc = s.rfind("//", 0) == 0;
  if (!unc && s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) {
    std::string rest = s.substr(2);
    if (rest.empty() || rest[0] != '/') rest.insert(rest.begin(), '/');
    std::string drive = WinePrefix() + "/dosdevices/" + static_cast<char>(std::tolower(static_cast<unsigned char>(s[0]))) + ":";
    s = drive + rest;
  }
  if (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// Runs call (a system call taking a path, 0 on success) on the path as spelled and, when the
// system finds nothing there, once more on the spelling in another case that exists. Most paths
// exist as spelled: they cost no lookup beyond the call itself.
template <class Call>
bool OnPath(const String& enginePath, Call call) {
  std::string spelled = SpelledPath(enginePath);
  if (call(spelled) == 0) return true;
  if (spelled.empty() || (errno != ENOENT && errno != ENOTDIR)) return false;
  std::string resolved = ResolveMissingCase(spelled, 0);
  return resolved != spelled && call(resolved) == 0;
}

bool StatPath(const String& enginePath, struct stat& st) {
  return OnPath(enginePath, [&st](const std::string& p) { return ::stat(p.c_str(), &st); });
}

}  // namespace

std::string NativePath(const String& enginePath) { return ResolveCase(SpelledPath(enginePath)); }

String EnginePath(const std::string& nativePath) { return ReplaceAll(Utf8ToString(nativePath), u'/', u'\\'); }

void NoteCreatedPath(const std::string& nativePath) {
  std::string parent, leaf;
  SplitLast(nativePath, parent, leaf);
  Listings().NoteCreated(parent, leaf);
}

bool FileExists(const String& path) {
  struct stat st {};
  return StatPath(path, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const String& path) {
  struct stat st {};
  return StatPath(path, st) && S_ISDIR(st.st_mode);
}

bool PathExists(const String& path) {
  struct stat st {};
  return StatPath(path, st);
}

int64_t FileGetAttr(const String& path) {
  struct stat st {};
  if (!StatPath(path, st)) return -1;
  if (S_ISDIR(st.st_mode)) return FileAttr::faDirectory;
  return (st.st_mode & S_IWUSR) ? FileAttr::faArchive : FileAttr::faArchive | FileAttr::faReadOnly;
}

bool FileSetAttr(const String& path, uint32_t attr) {
  return OnPath(path, [attr](const std::string& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return -1;
    mode_t mode = st.st_mode & 07777;
    mode_t wanted = (attr & FileAttr::faReadOnly) ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
    return wanted == mode ? 0 : ::chmod(p.c_str(), wanted);
  });
}

bool FileSetUnixMode(const String& path, uint32_t mode) {
  return OnPath(path, [mode](const std::string& p) { return ::chmod(p.c_str(), mode & 0777); });
}

void CopyPermissions(const String& model, const String& path) {
  struct stat st {};
  if (NativeStat(NativePath(model), st)) ::chmod(NativePath(path).c_str(), st.st_mode & 07777);
}

int64_t FileGetDosDateTime(const String& path) {
  struct stat st {};
  if (!StatPath(path, st)) return -1;
  return UnixTimeToDosDateTime(st.st_mtime);
}

bool FileSetDosDateTime(const String& path, uint32_t dosDateTime) {
  std::time_t t = DosDateTimeToUnixTime(dosDateTime);
  if (t == -1) return false;
  struct timespec times[2] = {{t, 0}, {t, 0}};
  return OnPath(path, [&times](const std::string& p) { return ::utimensat(AT_FDCWD, p.c_str(), times, 0); });
}

bool CreateDir(const String& path) {
  std::string p = NativePath(path);
  if (::mkdir(p.c_str(), 0777) != 0) return false;
  NoteCreatedPath(p);
  return true;
}

bool DeleteFile(const String& path) { return ::unlink(NativePath(path).c_str()) == 0; }

bool RemoveDir(const String& path) { return ::rmdir(NativePath(path).c_str()) == 0; }

bool RenameFile(const String& from, const String& to) {
  std::string target = NativePath(to);
  if (::rename(NativePath(from).c_str(), target.c_str()) != 0) return false;
  NoteCreatedPath(target);
  return true;
}

String GetCurrentDir() {
  std::string buffer(4096, '\0');
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return u"\\";
  buffer.resize(std::char_traits<char>::length(buffer.c_str()));
  return EnginePath(buffer);
}

bool SetCurrentDir(const String& path) { return ::chdir(NativePath(path).c_str()) == 0; }

int64_t DiskFree(const String& path) {
  std::string p = NativePath(path);
  struct statvfs vfs {};
  while (::statvfs(p.c_str(), &vfs) != 0) {
    size_t slash = p.find_last_of('/');
    if (slash == std::string::npos || p == "/") return -1;
    p = slash == 0 ? "/" : p.substr(0, slash);
  }
  return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

bool IsDriveRemovable(const String& drive) {
  struct stat st {};
  if (!NativeStat(NativePath(drive + u"\\"), st)) return false;
  // A partition's own folder has no "removable" file; its disk's folder one level up has.
  std::string sys = "/sys/dev/block/" + std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev));
  for (const char* candidate : {"/removable", "/../removable"}) {
    std::ifstream in(sys + candidate);
    int flag = 0;
    if (in >> flag) return flag == 1;
  }
  return false;
}
