// Masks and safe relative paths on arbitrary names. The input is UTF-16LE code units: the name,
// a zero unit, then the mask.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "extract/names.h"

namespace {

// Every component of a relative path must stay inside the folder it is joined to.
void CheckRelative(std::u16string_view path) {
  if (path.empty()) return;
  if (path.front() == u'\\' || !DrivePart(path).empty()) std::abort();
  if (path.back() == u'\\') path.remove_suffix(1);  // a folder keeps its final "\"
  for (size_t start = 0;;) {
    size_t cut = std::min(path.find(u'\\', start), path.size());
    std::u16string_view component = path.substr(start, cut - start);
    if (component.empty() || component == u"." || component == u"..") std::abort();
    if (component.find(u'\0') != std::u16string_view::npos || component.find(u'/') != std::u16string_view::npos)
      std::abort();
    if (cut == path.size()) return;
    start = cut + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  String units(size / 2, u'\0');
  std::memcpy(units.data(), data, units.size() * 2);
  const size_t zero = units.find(u'\0');
  const std::u16string_view name = std::u16string_view(units).substr(0, zero);
  const std::u16string_view mask =
      zero == String::npos ? std::u16string_view() : std::u16string_view(units).substr(zero + 1);

  WildcardMatch(name, mask, false);
  WildcardMatch(name, mask, true);
  MaskMatches(name, mask);
  CheckRelative(EntryRelativePath(name));
  CheckRelative(EntryRelativePath(units));  // with the zero unit and what follows it
  return 0;
}
