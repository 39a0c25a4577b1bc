/*
 * Implements TFileStream over a Windows file handle. The constructor maps the engine's mode word
 * onto CreateFileW access, sharing and disposition, and throws on failure, so every other method
 * can assume handle_ is open. Read and Write loop in chunks of at most 2^30 bytes because one
 * system call takes a 32-bit count. They stop early at end of file or on error and return the
 * bytes actually moved.
 */
#include <algorithm>

#include "platform/exception.h"
#include "platform/stream.h"
#include "platform/win/windows_api.h"

namespace {

// The sharing part of the mode word: compatibility and exclusive modes share nothing.
DWORD ShareFlags(uint16_t mode) {
  switch (mode & 0xF0) {
    case FileMode::fmShareDenyWrite: return FILE_SHARE_READ;
    case FileMode::fmShareDenyRead: return FILE_SHARE_WRITE;
    case FileMode::fmShareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0;
  }
}

DWORD AccessFlags(uint16_t mode) {
  // The low two bits select access; any value other than write or read-write opens for reading.
  switch (mode & 3) {
    case FileMode::fmOpenWrite: return GENERIC_WRITE;
    case FileMode::fmOpenReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
  }
}

HANDLE AsHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

TFileStream::TFileStream(const String& fileName, uint16_t mode) : fileName_(fileName) {
  // fmCreate is compared as a whole value, not tested as a flag. It creates or truncates the file,
  // opens it read-write and shares nothing.
  const bool create = mode == FileMode::fmCreate;
  HANDLE h = CreateFileW(Wide(fileName).c_str(), create ? GENERIC_READ | GENERIC_WRITE : AccessFlags(mode),
                         create ? 0 : ShareFlags(mode), nullptr, create ? CREATE_ALWAYS : OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    String reason = SystemErrorText(GetLastError());
    if (create) throw EFCreateError(u"Cannot create file \"" + fileName + u"\". " + reason);
    throw EFOpenError(u"Cannot open file \"" + fileName + u"\". " + reason);
  }
  handle_ = reinterpret_cast<intptr_t>(h);
}

TFileStream::~TFileStream() { CloseHandle(AsHandle(handle_)); }

int64_t TFileStream::Read(void* buffer, int64_t count) {
  int64_t total = 0;
  auto* p = static_cast<uint8_t*>(buffer);
  while (total < count) {
    DWORD chunk = static_cast<DWORD>(std::min<int64_t>(count - total, 1 << 30)), got = 0;
    // A read of zero bytes marks end of file and ends the loop, as does a failed call.
    if (!ReadFile(AsHandle(handle_), p + total, chunk, &got, nullptr) || got == 0) break;
    total += got;
  }
  return total;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
  int64_t total = 0;
  auto* p = static_cast<const uint8_t*>(buffer);
  while (total < count) {
    DWORD chunk = static_cast<DWORD>(std::min<int64_t>(count - total, 1 << 30)), put = 0;
    if (!WriteFile(AsHandle(handle_), p + total, chunk, &put, nullptr) || put == 0) break;
    total += put;
  }
  return total;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  DWORD method = origin == TSeekOrigin::soBeginning ? FILE_BEGIN : origin == TSeekOrigin::soCurrent ? FILE_CURRENT : FILE_END;
  LARGE_INTEGER distance{}, position{};
  distance.QuadPart = offset;
  return SetFilePointerEx(AsHandle(handle_), distance, &position, method) ? position.QuadPart : -1;
}

int64_t TFileStream::GetSize() {
  LARGE_INTEGER size{};
  return GetFileSizeEx(AsHandle(handle_), &size) ? size.QuadPart : -1;
}

void TFileStream::SetSize(int64_t newSize) {
  // The position is saved first because SetEndOfFile cuts at the file pointer. It is restored
  // afterwards, clamped to the new size: position 500 with new size 200 ends at 200.
  int64_t position = Position();
  if (Seek(newSize, TSeekOrigin::soBeginning) != newSize || !SetEndOfFile(AsHandle(handle_)))
    throw EWriteError(WriteErrorMessage());
  Seek(std::min(position, newSize), TSeekOrigin::soBeginning);
}

bool TFileStream::Flush() { return FlushFileBuffers(AsHandle(handle_)) != 0; }
