#include "extract/names.h"

#include "platform/files.h"

String UpperCaseAscii(std::u16string_view S) {
  String out(S);
  for (auto& c : out)
    if (c >= u'a' && c <= u'z') c -= 0x20;
  return out;
}

String NamePart(std::u16string_view P) {
  size_t cut = P.find_last_of(u"\\:");
  return String(cut == std::u16string_view::npos ? P : P.substr(cut + 1));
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

bool IsRemovableDrive(std::u16string_view P) {
  String drive = UpperCaseAscii(DrivePart(P));
  if (drive.empty()) return false;
  if (drive == u"A:" || drive == u"B:") return true;
  return IsDriveRemovable(drive);
}
