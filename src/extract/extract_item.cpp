// Writing one entry under the base folder: the safe relative path, folders, the overwrite
// rules, the output file, and its time and attributes. A failed, skipped or cancelled entry
// leaves no file behind.
#include <memory>

#include "archiver/zip_base_archiver.h"
#include "archiver/zip_exception.h"
#include "directory/zip_dir_manager.h"
#include "extract/names.h"
#include "platform/files.h"

namespace {

constexpr uint8_t kUnixHost = 3;  // "version made by" host of archives made on Unix (APPNOTE 4.4.2)

bool IsDirectoryEntry(const TDirItem& item) {
  return (item.CentralDir.externalAttr & 0x10) || EndsWith(item.Name, u"/");
}

uint32_t EntryTime(const TDirItem& item) {
  return (static_cast<uint32_t>(item.CentralDir.lastModDate) << 16) | item.CentralDir.lastModTime;
}

// A name the handler turned into a complete path (drive or UNC) is not joined to the base.
bool IsCompletePath(const String& name) {
  return name.find(u':') != String::npos || name.find(u"\\\\") != String::npos;
}

void ApplyAttributes(const String& dest, const TDirItem& item, uint32_t attr) {
  // Archives made on Unix carry the file's mode in the high 16 bits.
  if ((item.CentralDir.versionMadeBy >> 8) == kUnixHost && (attr >> 16) != 0) FileSetUnixMode(dest, attr >> 16);
  FileSetAttr(dest, attr);
}

}  // namespace

// Whether an existing file at dest gives way to the entry; dest may be changed by the
// overwrite question.
bool TZipBaseArchiver::MayReplace(const String& FileName, String& Dest, uint32_t entryTime) {
  if (!FOptions->ReplaceReadOnly && (ReadFileAttributes(Dest) & 0x01)) return false;
  // Times compare as signed 32-bit values; an unreadable time is -1.
  const auto existing = static_cast<int32_t>(FileGetDosDateTime(Dest));
  const auto entry = static_cast<int32_t>(entryTime);
  switch (FOptions->OverwriteMode) {
    case omPrompt: {
      bool confirm = false;
      DoConfirmOverwrite(FileName, Dest, confirm);
      return confirm;
    }
    case omAlways: return true;
    case omNever: return false;
    case omIfNewer: return existing < entry;
    case omIfOlder: return existing > entry;
  }
  return false;
}

void TZipBaseArchiver::ExtractItem(int Index, const String& LocalName, const String& BaseFolder) {
  const TDirItem& item = *DMHandle->CDir.GetItemPtr(Index);
  uint32_t attr = item.CentralDir.externalAttr;
  String fileName = EntryRelativePath(LocalName);
  const String safeName = fileName;
  DoExtractFile(fileName, attr, item.Comment);
  String base = fileName != safeName && IsCompletePath(fileName) ? String() : BaseFolder;

  if (!FOptions->CreateDirs) {
    fileName = NamePart(fileName);
  } else if (String folder = base + PathPart(fileName); !folder.empty() && !ForceDirectories(folder)) {
    throw EZipException(20, {folder}, this);
  }
  if (IsDirectoryEntry(item)) return;

  String dest = base + fileName;
  const uint32_t entryTime = EntryTime(item);
  if (FileExists(dest)) {
    if (!MayReplace(fileName, dest, entryTime)) return;
    FileSetAttr(dest, 0);
    DeleteFile(dest);
  }
  std::unique_ptr<TFileStream> output;
  try {
    output = std::make_unique<TFileStream>(dest, FileMode::fmCreate);
  } catch (const EFCreateError&) {
    throw EZipException(19, {dest}, this);
  }

  bool failed = true;
  struct Finish {
    TZipBaseArchiver& zip;
    std::unique_ptr<TFileStream>& output;
    const String& dest;
    const TDirItem& item;
    uint32_t attr, entryTime;
    bool& failed;
    ~Finish() {
      FileSetDosDateTime(dest, entryTime);
      if (zip.FOptions->FlushBuffers && IsRemovableDrive(dest)) output->Flush();
      output.reset();
      if (failed || zip.FSkipFile || zip.FProgressCancel) {
        DeleteFile(dest);
      } else if (zip.FOptions->SetAttributes) {
        ApplyAttributes(dest, item, attr);
      }
    }
  } finish{*this, output, dest, item, attr, entryTime, failed};
  DecodeItemToStream(Index, output.get(), 0, 0);
  failed = false;
}
