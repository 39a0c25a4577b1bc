#include "extract/names.h"

#include <algorithm>

#include "platform/files.h"

namespace {

constexpr std::u16string_view kDelimiters = u"\\:";

String Mapped(std::u16string_view S, char16_t (*map)(char16_t)) {
  String out(S);
  for (auto& c : out) c = map(c);
  return out;
}

// "", "." and "..", and also forms like ".. " and "...": Windows drops trailing dots and spaces
// from a path component, so those would name the current or the parent folder there.
bool OnlyDotsAndSpaces(std::u16string_view Component) {
  return Component.find_first_not_of(u". ") == std::u16string_view::npos;
}

}  // namespace

String LowerCaseAscii(std::u16string_view S) { return Mapped(S, LowerCaseAsciiChar); }
String UpperCaseAscii(std::u16string_view S) { return Mapped(S, UpperCaseAsciiChar); }

String SlashesToBackslashes(std::u16string_view S) { return ReplaceAll(String(S), u'/', u'\\'); }
String BackslashesToSlashes(std::u16string_view S) { return ReplaceAll(String(S), u'\\', u'/'); }

String AppendBackslash(std::u16string_view S) {
  String out(S);
  if (!out.empty() && out.back() != u'\\') out += u'\\';
  return out;
}

String RemoveTrailingBackslash(std::u16string_view S) {
  if (!S.empty() && S.back() == u'\\') S.remove_suffix(1);
  return String(S);
}

String ChooseBaseFolder(std::u16string_view Preferred, std::u16string_view Fallback) {
  return AppendBackslash(Preferred.empty() ? Fallback : Preferred);
}

String PathPart(std::u16string_view P) {
  size_t cut = P.find_last_of(kDelimiters);
  return cut == std::u16string_view::npos ? String() : String(P.substr(0, cut + 1));
}

String NamePart(std::u16string_view P) {
  size_t cut = P.find_last_of(kDelimiters);
  return String(cut == std::u16string_view::npos ? P : P.substr(cut + 1));
}

String ExtPart(std::u16string_view P) {
  size_t dot = P.find_last_of(u'.');
  size_t cut = P.find_last_of(kDelimiters);
  if (dot == std::u16string_view::npos || (cut != std::u16string_view::npos && dot < cut)) return String();
  return String(P.substr(dot));
}

String DrivePart(std::u16string_view P) {
  if (P.size() >= 2 && P[1] == u':') return String(P.substr(0, 2));
  if (P.size() >= 2 && P[0] == u'\\' && P[1] == u'\\') {
    size_t serverEnd = P.find(u'\\', 2);
    if (serverEnd == std::u16string_view::npos) return String(P);
    size_t shareEnd = P.find(u'\\', serverEnd + 1);
    return String(shareEnd == std::u16string_view::npos ? P : P.substr(0, shareEnd));
  }
  return String();
}

// Drive prefix, leading "\" and the components "", "." and ".." go; what remains is joined
// with "\", with a final "\" when the name had one. Two inputs the plain rule would let through
// are closed here, where the joined path meets the file system:
// - The rule runs again while its result starts with a drive: '\C:\x' and '..\C:\x' would
//   otherwise give 'C:\x', which a path-combining caller takes as absolute.
// - The system reads a path only up to its first NUL, so the name is cut there first ('..' NUL
//   'x' would otherwise pass as an ordinary component and then be read as '..'); and "/" is a
//   separator for this platform's file system, so it counts as "\" (a local name has none).
String EntryRelativePath(std::u16string_view N) {
  String rest = SlashesToBackslashes(N.substr(0, N.find(u'\0')));
  const bool folder = !rest.empty() && rest.back() == u'\\';
  String result;
  for (;;) {
    std::u16string_view s = rest;
    s.remove_prefix(DrivePart(s).size());
    result.clear();
    while (!s.empty()) {
      size_t cut = std::min(s.find(u'\\'), s.size());
      std::u16string_view component = s.substr(0, cut);
      s.remove_prefix(std::min(cut + 1, s.size()));
      if (OnlyDotsAndSpaces(component)) continue;
      if (!result.empty()) result += u'\\';
      result += component;
    }
    if (folder && !result.empty()) result += u'\\';
    if (DrivePart(result).empty()) return result;
    rest.swap(result);  // each round removes a drive, so this ends
  }
}

bool IsRemovableDrive(std::u16string_view P) {
  String drive = UpperCaseAscii(DrivePart(P));
  if (drive.empty()) return false;
  if (drive == u"A:" || drive == u"B:") return true;
  return IsDriveRemovable(drive);
}

uint32_t ReadFileAttributes(const String& P) {
  int64_t attr = FileGetAttr(P);
  if (attr >= 0) return static_cast<uint32_t>(attr);
  return FileExists(P) ? FileAttr::faSysFile : kInvalidFileAttributes;
}
