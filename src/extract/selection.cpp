// The search over the loaded directory and the tagging built on it. A scan walks the entries in
// index order and works on views of the stored names, so it allocates nothing per entry; only a
// found entry costs the strings of its record.
#include "extract/selection.h"

#include <algorithm>
#include <string>

#include "archiver/zip_base_archiver.h"
#include "archiver/zip_exception.h"
#include "directory/zip_dir_manager.h"
#include "extract/names.h"

namespace {

constexpr std::u16string_view kAnySeparator = u"/\\:";
constexpr uint32_t kDirectoryAttribute = 0x10;

void RequireOpenArchive(const TZipBaseArchiver& zip) {
  if (!zip.FActive || !zip.DMHandle) throw EZipException(13, &zip);
}

bool HasWildcards(std::u16string_view mask) { return mask.find_first_of(u"*?") != std::u16string_view::npos; }

// Stored names keep "/", masks may carry either separator: these split on both, as PathPart and
// NamePart do on a name's "\" form, but return views of the original text.
std::u16string_view FolderOf(std::u16string_view name) {
  size_t cut = name.find_last_of(kAnySeparator);
  return cut == std::u16string_view::npos ? name.substr(0, 0) : name.substr(0, cut + 1);
}

std::u16string_view NameOf(std::u16string_view name) {
  size_t cut = name.find_last_of(kAnySeparator);
  return cut == std::u16string_view::npos ? name : name.substr(cut + 1);
}

std::u16string_view WithoutTrailing(std::u16string_view name, std::u16string_view separators) {
  if (!name.empty() && separators.find(name.back()) != std::u16string_view::npos) name.remove_suffix(1);
  return name;
}

char16_t FoldedPathChar(char16_t c) { return LowerCaseAsciiChar(c == u'/' ? u'\\' : c); }

bool SameFolder(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, {}, FoldedPathChar, FoldedPathChar);
}

// The folder restriction of a search without recursion: a directory entry counts as a member of
// the folder that holds it, hence the trailing "/" dropped first.
bool InFolderOf(std::u16string_view stored, std::u16string_view mask) {
  return SameFolder(FolderOf(WithoutTrailing(stored, u"/")), FolderOf(mask));
}

// Copies the stored name in local form into a string whose capacity is reused.
void AssignLocalForm(String& to, std::u16string_view stored) {
  to.assign(stored);
  std::ranges::replace(to, u'/', u'\\');
}

std::u16string_view MaskText(const TInternalSearchRec& rec) {
  return std::u16string_view(rec.CFindMask.data());
}

bool AnyMaskMatches(std::u16string_view name, const TStringList& masks) {
  return std::ranges::any_of(masks.Lines(), [name](const String& mask) { return MaskMatches(name, mask); });
}

bool MatchesProperties(const TZipBaseArchiver& zip, std::u16string_view stored, bool restrictToFolder) {
  // One buffer for every entry of every scan: the engine runs on one thread.
  thread_local String local;
  AssignLocalForm(local, stored);
  bool selected = std::ranges::any_of(zip.FFileMasks->Lines(), [&](const String& mask) {
    return MaskMatches(local, mask) && (!restrictToFolder || InFolderOf(stored, mask));
  });
  return selected && !AnyMaskMatches(local, *zip.FExclusionMasks);
}

bool MatchesExplicitMasks(const TInternalSearchRec& rec, std::u16string_view stored) {
  std::u16string_view name = WithoutTrailing(stored, u"/\\");
  std::u16string_view mask = MaskText(rec);
  bool selected = MaskMatches(name, mask) || MaskMatches(NameOf(name), mask);
  return selected && !MaskMatches(name, rec.ExclusionMask);
}

bool ItemMatchesMasks(const TZipBaseArchiver& zip, int index, const TZipArchiveItem& F) {
  const String& stored = zip.DMHandle->CDir.GetItemPtr(index)->Name;
  bool restrictToFolder = !zip.FOptions->Recurse;
  if (F.Handle.UseProperties) return MatchesProperties(zip, stored, restrictToFolder);
  return (!restrictToFolder || InFolderOf(stored, MaskText(F.Handle))) && MatchesExplicitMasks(F.Handle, stored);
}

bool AttributesAllowed(uint32_t attributes, int filter) {
  return (attributes & ~static_cast<uint32_t>(filter) & kFilterAttributeBits) == 0;
}

constexpr int kNotFound = -1;

// An exact name without wildcards needs no scan; filter and exclusion do not apply to it.
int LookUp(TZipDirArray& dir, const TInternalSearchRec& rec) {
  int itemNo = kNotFound;
  bool exists = dir.FileExists(String(MaskText(rec)), itemNo);
  return exists && itemNo >= rec.ItemNo ? itemNo : kNotFound;
}

int Scan(const TZipBaseArchiver& zip, const TZipArchiveItem& F) {
  TZipDirArray& dir = zip.DMHandle->CDir;
  for (int i = std::max(F.Handle.ItemNo, 0); i < dir.Count(); ++i) {
    if (ItemMatchesMasks(zip, i, F) && AttributesAllowed(dir.GetItemPtr(i)->CentralDir.externalAttr, F.Handle.FFindAttr))
      return i;
  }
  return kNotFound;
}

int64_t Size64(uint32_t field, int64_t zip64Value) {
  return field == kZip64Saturated32 ? zip64Value : static_cast<int64_t>(field);
}

double CompressionRate(int64_t compressed, int64_t uncompressed) {
  if (uncompressed <= 0) return 100;
  return std::max(0.0, (1 - static_cast<double>(compressed) / static_cast<double>(uncompressed)) * 100);
}

void FillRecord(TZipArchiveItem& F, const TDirItem& item) {
  std::u16string_view local = WithoutTrailing(item.Name, u"/\\");
  F.FileName.assign(NameOf(local));
  AssignLocalForm(F.StoredPath, FolderOf(local));
  const TZipCentralDir& cd = item.CentralDir;
  F.CompressedSize = Size64(cd.compSize, item.Zip64ExtInfo.compSize);
  F.UncompressedSize = Size64(cd.unCompSize, item.Zip64ExtInfo.uncompSize);
  F.CompressionRate = CompressionRate(F.CompressedSize, F.UncompressedSize);
  F.Encrypted = (cd.genPurposeFlag & kFlagEncrypted) != 0;
  F.LastModFileDate = cd.lastModDate;
  F.LastModFileTime = cd.lastModTime;
  F.CRC = static_cast<int32_t>(cd.crc32);
  F.ExternalFileAttributes = cd.externalAttr;
  F.Comment = item.Comment;
}

bool SearchFrom(const TZipBaseArchiver& zip, TZipArchiveItem& F) {
  const TInternalSearchRec& rec = F.Handle;
  bool lookUp = !rec.UseProperties && !rec.FWildCards && !zip.FOptions->Recurse;
  int found = lookUp ? LookUp(zip.DMHandle->CDir, rec) : Scan(zip, F);
  if (found == kNotFound) return false;
  F.Handle.ItemNo = found;
  FillRecord(F, *zip.DMHandle->CDir.GetItemPtr(found));
  return true;
}

// The mask must fit the record whole: a cut mask would select other entries than asked for.
void PrepareExplicitSearch(const TZipBaseArchiver& zip, const String& FileMask, int SearchAttr,
                           const String& ExclusionMask, TInternalSearchRec& rec) {
  std::u16string_view mask = FileMask;
  if (zip.FOptions->StorePath != spFullPathWithDrive) mask.remove_prefix(DrivePart(mask).size());
  String stored = BackslashesToSlashes(mask);
  if (stored.size() >= rec.CFindMask.size()) throw EZipException(61, {FileMask}, &zip);
  *std::ranges::copy(stored, rec.CFindMask.begin()).out = u'\0';
  rec.ExclusionMask = ExclusionMask;
  rec.UseProperties = false;
  rec.FWildCards = HasWildcards(stored);
  rec.FFindAttr = SearchAttr;
  rec.ItemNo = 0;
}

void TagEveryFound(TZipBaseArchiver& zip, TZipArchiveItem& F, bool found) {
  for (; found; found = zip.FindNext(F)) zip.DMHandle->CDir.GetItemPtr(F.Handle.ItemNo)->Tagged = true;
}

// Counting folders needs every level of the tree, whatever the caller chose.
class RecurseForced {
 public:
  explicit RecurseForced(TZipOptions& options) : options_(options), saved_(options.Recurse) { options.Recurse = true; }
  ~RecurseForced() { options_.Recurse = saved_; }
  RecurseForced(const RecurseForced&) = delete;
  RecurseForced& operator=(const RecurseForced&) = delete;

 private:
  TZipOptions& options_;
  bool saved_;
};

}  // namespace

bool TZipBaseArchiver::FindFirst(TZipArchiveItem& F) {
  RequireOpenArchive(*this);
  F.Handle.UseProperties = true;
  F.Handle.FFindAttr = FOptions->SearchAttr;
  F.Handle.ItemNo = 0;
  return SearchFrom(*this, F);
}

bool TZipBaseArchiver::FindFirst(const String& FileMask, TZipArchiveItem& F, int SearchAttr,
                                 const String& ExclusionMask) {
  RequireOpenArchive(*this);
  PrepareExplicitSearch(*this, FileMask, SearchAttr, ExclusionMask, F.Handle);
  return SearchFrom(*this, F);
}

bool TZipBaseArchiver::FindNext(TZipArchiveItem& F) {
  RequireOpenArchive(*this);
  ++F.Handle.ItemNo;
  return SearchFrom(*this, F);
}

void TZipBaseArchiver::TagFiles(const String& FileMask, int SearchAttr, const String& ExclusionMask) {
  RequireOpenArchive(*this);
  DMHandle->CDir.ClearTags();
  TZipArchiveItem F;
  TagEveryFound(*this, F, FindFirst(FileMask, F, SearchAttr, ExclusionMask));
}

void TZipBaseArchiver::TagFilesByProperties() {
  RequireOpenArchive(*this);
  DMHandle->CDir.ClearTags();
  TZipArchiveItem F;
  TagEveryFound(*this, F, FindFirst(F));
}

// A folder entry that also carries the hidden, system or volume-label bit is not admitted by the
// directory-only filter and so counts as a file.
int TZipBaseArchiver::FileCount() {
  RequireOpenArchive(*this);
  int folders = 0;
  {
    RecurseForced recurse(*FOptions);
    TZipArchiveItem F;
    for (bool found = FindFirst(u"*.*", F, kDirectoryAttribute, u""); found; found = FindNext(F))
      folders += (F.ExternalFileAttributes & kDirectoryAttribute) != 0 ? 1 : 0;
  }
  return DMHandle->CDir.Count() - folders;
}

int SelectForExtraction(TZipBaseArchiver& zip, const String& FileMask, int SearchAttr, const String& ExclusionMask) {
  bool manyEntries = zip.Options().Recurse || HasWildcards(FileMask) || !ExclusionMask.empty() ||
                     SearchAttr != kAllEntriesSearchAttr;
  if (manyEntries) {
    zip.TagFiles(FileMask, SearchAttr, ExclusionMask);
    return kAllTaggedEntries;
  }
  TZipArchiveItem F;
  if (!zip.FindFirst(FileMask, F, SearchAttr, ExclusionMask)) return kNoEntrySelected;
  zip.DMHandle->CDir.GetItemPtr(F.Handle.ItemNo)->Tagged = true;
  return F.Handle.ItemNo;
}
