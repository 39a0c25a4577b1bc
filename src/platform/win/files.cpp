/*
 * Implements the platform's file functions with Win32 wide-character calls on paths converted by
 * Wide. Most queries read the attribute word, and most failures become false or -1 rather than
 * exceptions. Times are read and written as DOS date-times through the file-time helpers. Hooks
 * with nothing to do here (Unix modes, permission copying, noting created paths) are empty.
 */
#include "platform/files.h"

#include "platform/win/file_time.h"
#include "platform/win/windows_api.h"

namespace {

DWORD Attributes(const String& path) { return GetFileAttributesW(Wide(path).c_str()); }

// A handle that only reads or writes the file's attributes and times; folders open too.
class TAttributeHandle {
 public:
  // Backup semantics let CreateFileW open folders as well as files. Sharing read, write and delete
  // keeps this handle from blocking others who have the file open.
  TAttributeHandle(const String& path, DWORD access)
      : handle_(CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {}
  ~TAttributeHandle() {
    if (IsOpen()) CloseHandle(handle_);
  }
  TAttributeHandle(const TAttributeHandle&) = delete;
  TAttributeHandle& operator=(const TAttributeHandle&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

std::string NativePath(const String& enginePath) { return StringToUtf8(enginePath); }

// Forward slashes in the native path become backslashes; the reverse conversion leaves separators
// unchanged.
String EnginePath(const std::string& nativePath) { return ReplaceAll(Utf8ToString(nativePath), u'/', u'\\'); }

// The file system itself finds names in any case; there is nothing to remember.
void NoteCreatedPath(const std::string&) {}

bool FileExists(const String& path) {
  DWORD attr = Attributes(path);
  // INVALID_FILE_ATTRIBUTES is checked first because it has every bit set, including the folder
  // bit.
  return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const String& path) {
  DWORD attr = Attributes(path);
  return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

bool PathExists(const String& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

int64_t FileGetAttr(const String& path) {
  DWORD attr = Attributes(path);
  return attr == INVALID_FILE_ATTRIBUTES ? -1 : static_cast<int64_t>(attr);
}

bool FileSetAttr(const String& path, uint32_t attr) { return SetFileAttributesW(Wide(path).c_str(), attr) != 0; }

bool FileSetUnixMode(const String&, uint32_t) { return true; }

void CopyPermissions(const String&, const String&) {}

int64_t FileGetDosDateTime(const String& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return -1;
  return FileTimeToDos(data.ftLastWriteTime);
}

bool FileSetDosDateTime(const String& path, uint32_t dosDateTime) {
  FILETIME utc{};
  if (!DosToFileTime(dosDateTime, utc)) return false;
  TAttributeHandle file(path, FILE_WRITE_ATTRIBUTES);
  // Only the last-write time changes; the creation and access times are passed as null and so are
  // kept.
  return file.IsOpen() && SetFileTime(file.Get(), nullptr, nullptr, &utc);
}

bool CreateDir(const String& path) { return CreateDirectoryW(Wide(path).c_str(), nullptr) != 0; }

bool DeleteFile(const String& path) { return DeleteFileW(Wide(path).c_str()) != 0; }

bool RemoveDir(const String& path) { return RemoveDirectoryW(Wide(path).c_str()) != 0; }

bool RenameFile(const String& from, const String& to) {
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

String GetCurrentDir() {
  // The first call returns the size including the terminating null; the second returns the length
  // without it.
  std::wstring buffer(GetCurrentDirectoryW(0, nullptr), L'\0');
  DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
  return length == 0 ? String(u"\\") : FromWide(std::wstring_view(buffer.data(), length));
}

bool SetCurrentDir(const String& path) { return SetCurrentDirectoryW(Wide(path).c_str()) != 0; }

// The path need not exist yet: the nearest existing folder above it tells the medium.
int64_t DiskFree(const String& path) {
  String p = path;
  ULARGE_INTEGER available{};
  // Example: for C:\a\b\new.txt the loop tries the whole path, then C:\a\b, C:\a and C:. It gives
  // -1 once no separator, or only a leading one, is left.
  while (!GetDiskFreeSpaceExW(Wide(p).c_str(), &available, nullptr, nullptr)) {
    size_t cut = p.find_last_of(u"\\/");
    if (cut == String::npos || cut == 0) return -1;
    p.erase(cut);
  }
  return static_cast<int64_t>(available.QuadPart);
}

bool IsDriveRemovable(const String& drive) { return GetDriveTypeW(Wide(drive + u"\\").c_str()) == DRIVE_REMOVABLE; }
