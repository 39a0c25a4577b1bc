// Files and folders by engine path. An engine path uses "\" as separator and may start with a
// drive ("C:\..."). On Windows it goes to the system as it is. On Linux a drive resolves
// through the Wine-style folder $WINEPREFIX/dosdevices/c: (default prefix ~/.wine), "\" becomes
// "/", and names compare without regard to case as on Windows: when an exact component does
// not exist, a component of another case in the same folder is used instead.
#pragma once
#include <cstdint>
#include <string>

#include "platform/text.h"

// Windows attribute bits the engine uses.
namespace FileAttr {
constexpr uint32_t faReadOnly = 0x01;
constexpr uint32_t faHidden = 0x02;
constexpr uint32_t faSysFile = 0x04;
constexpr uint32_t faVolumeID = 0x08;
constexpr uint32_t faDirectory = 0x10;
constexpr uint32_t faArchive = 0x20;
constexpr uint32_t faNormal = 0x80;
}  // namespace FileAttr

// The native path the system is asked for (UTF-8; on Windows the engine path itself).
std::string NativePath(const String& enginePath);
// The engine form of a native path ("/" becomes "\").
String EnginePath(const std::string& nativePath);
// Tells the lookup cache that the engine created this native path.
void NoteCreatedPath(const std::string& nativePath);

bool FileExists(const String& path);       // a file that is not a folder; links followed
bool DirectoryExists(const String& path);  // links followed
bool PathExists(const String& path);       // file or folder

// Windows attribute bits, or -1 when the path cannot be examined.
// Emulated on Linux: 0x10 for folders, 0x01 when the owner may not write, otherwise 0x20.
int64_t FileGetAttr(const String& path);
// Sets the attribute bits. On Linux only the read-only bit applies (clears or restores the
// write permissions).
bool FileSetAttr(const String& path, uint32_t attr);
// Applies Unix permission bits (set-id and sticky bits are dropped); Windows has none to apply.
bool FileSetUnixMode(const String& path, uint32_t mode);
// Gives path the permissions of model when model exists (a file about to replace it keeps who
// may read it); Windows files take theirs from the folder.
void CopyPermissions(const String& model, const String& path);

// Last-write time as an MS-DOS date-time in local time, or -1.
int64_t FileGetDosDateTime(const String& path);
bool FileSetDosDateTime(const String& path, uint32_t dosDateTime);

bool CreateDir(const String& path);
// Creates every missing folder of the path; true when the folder exists afterwards.
bool ForceDirectories(const String& path);
bool DeleteFile(const String& path);
bool RemoveDir(const String& path);
bool RenameFile(const String& from, const String& to);

String GetCurrentDir();  // engine form, never empty
bool SetCurrentDir(const String& path);

// Free bytes on the medium that holds path, or -1.
int64_t DiskFree(const String& path);
// True for a drive the system reports as removable (on Linux "A:"/"B:" mapped through the
// prefix, or a removable block device).
bool IsDriveRemovable(const String& drive);
