// How the file of each volume is named. Split archives number their volumes ".Z01", ".Z02"...
// (or "_001", "_002"... with advanced naming) and give the last volume the archive's own name;
// a split self-extractor is itself volume 0 and its last volume is named ".ZIP". Spanned disks
// usually all carry the archive's name.
#include "directory/volume_names.h"

#include "archiver/zip_base_archiver.h"
#include "directory/zip_dir_manager.h"
#include "extract/names.h"
#include "platform/files.h"
#include "platform/format.h"

bool HasExeExtension(std::u16string_view Name) { return LowerCaseAscii(ExtPart(Name)).find(u".exe") != String::npos; }

namespace {

struct TNameParts {
  String path;       // up to and including the last "\" or ":"
  String base;       // the name without its extension
  String extension;  // with its dot, or empty
};

TNameParts SplitName(const String& Name) {
  String name = NamePart(Name);
  String extension = ExtPart(Name);
  return {PathPart(Name), name.substr(0, name.size() - extension.size()), extension};
}

String NumberSuffix(int Index) { return u"_" + Format(u"%.3u", {Index + 1}); }

// The name of volume Index (-1: the last volume) under the given naming scheme.
String VolumeNameFor(const TZipBaseArchiver& Arc, const String& Name, int Index, bool Advanced) {
  const TNameParts parts = SplitName(Name);
  const bool hasStub = (Arc.DMHandle && Arc.DMHandle->StubSize != 0) || !Arc.FSFXStub.empty() || HasExeExtension(Name);
  const String stem = parts.path + parts.base;
  if (Index >= 0 && Arc.FSpanningMode == smSpanning) {
    const String extension = hasStub ? String(u".exe") : parts.extension;
    return Advanced ? stem + NumberSuffix(Index) + extension : stem + extension;
  }
  if (Arc.FSpanningMode == smSplitting) {
    if (Index == 0 && hasStub) return stem + u".exe";
    if (Index >= 0 && Advanced) return stem + NumberSuffix(Index) + parts.extension;
    if (Index >= 0) return stem + u".Z" + Format(u"%.2d", {Index + 1});
    if (Index == -1 && hasStub) return stem + u".ZIP";
  }
  return Name;
}

}  // namespace

void TZipBaseArchiver::MakeVolumeFileName(String& Name, int Index, bool Probe) {
  const bool advanced = FSpanningOptions->AdvancedNaming;
  String result = VolumeNameFor(*this, Name, Index, advanced);
  // A disk written under the other naming scheme is still found.
  if (Probe && FSpanningMode == smSpanning && !FileExists(result)) {
    String other = VolumeNameFor(*this, Name, Index, !advanced);
    if (FileExists(other)) result = std::move(other);
  }
  Name = std::move(result);
}
