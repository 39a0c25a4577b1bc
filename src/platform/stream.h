// Byte streams: the archive file, memory buffers and extraction targets all go through TStream.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/text.h"

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
 public:
  virtual ~TStream() = default;

  // Reads up to count bytes; returns how many were read (0 at the end).
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  // Writes up to count bytes; returns how many were written (fewer means the medium is full).
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
  virtual int64_t GetSize();
  virtual void SetSize(int64_t newSize) = 0;

  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t pos) { Seek(pos, TSeekOrigin::soBeginning); }
  int64_t Size() { return GetSize(); }

  // Exact transfers: a short read raises EReadError, a short write EWriteError.
  void ReadBuffer(void* buffer, int64_t count);
  void WriteBuffer(const void* buffer, int64_t count);
  // Copies count bytes from source's position; count 0 copies the whole source from its start.
  int64_t CopyFrom(TStream& source, int64_t count);
};

// Modes of TFileStream: fmCreate, or an access part combined with a sharing part.
namespace FileMode {
constexpr uint16_t fmCreate = 0xFF00;
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmShareCompat = 0x0000;
constexpr uint16_t fmShareExclusive = 0x0010;
constexpr uint16_t fmShareDenyWrite = 0x0020;
constexpr uint16_t fmShareDenyRead = 0x0030;
constexpr uint16_t fmShareDenyNone = 0x0040;
}  // namespace FileMode

// A file opened by its engine path ("\" separators, drive letters mapped by the platform).
// Opening raises EFOpenError, creating EFCreateError; both name the file.
// Sharing bits are accepted and ignored where the system has no share modes.
class TFileStream : public TStream {
 public:
  TFileStream(const String& fileName, uint16_t mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t GetSize() override;
  void SetSize(int64_t newSize) override;

  const String& FileName() const { return fileName_; }
  // Forces written data to the medium.
  bool Flush();

 private:
  // Small reads are served from one run of the file read ahead: headers, names and the data of
  // small entries lie close together, and one system call then serves many of them.
  static constexpr int64_t kReadAheadSize = 64 * 1024;
  int64_t SystemRead(uint8_t* buffer, int64_t count);
  int64_t TakeReadAhead(uint8_t* buffer, int64_t count);
  bool FillReadAhead();

  String fileName_;
  intptr_t handle_ = -1;  // a file descriptor, or a Windows file handle
  int64_t position_ = 0;  // where the next read or write goes, kept here to spare system calls
  std::unique_ptr<uint8_t[]> readAhead_;
  int64_t readAheadStart_ = 0;   // file offset of readAhead_[0]
  int64_t readAheadLength_ = 0;  // bytes held; 0 after any write
};

class TMemoryStream : public TStream {
 public:
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t GetSize() override { return static_cast<int64_t>(data_.size()); }
  void SetSize(int64_t newSize) override;

  uint8_t* Memory() { return data_.data(); }
  const std::vector<uint8_t>& Bytes() const { return data_; }
  void Clear() { data_.clear(); position_ = 0; }

 private:
  std::vector<uint8_t> data_;
  int64_t position_ = 0;
};
