// The mask matcher and the mask rule of entry selection.
//
// The matcher's rule is recursive: with a name cursor i and a mask cursor j,
//   Entry(i, j):  true if the mask from j is exactly "*.*", else Walk(i, j);
//   Walk(i, j):   true if the mask from j is exactly "*"; at the end of the name, true only at
//                 the end of the mask; false at the end of the mask; at a "*" (mask position s)
//                 the result is Star(i, s) = Entry(i, s+1) or ... or Entry(n-1, s+1) — the
//                 empty tail k = n is never tried; otherwise "?" or an equal character advances
//                 both cursors and Walk goes on, a different character gives false.
// Taken literally this is exponential: '*a*a*a...*b' against 'aaaa...' retries every split of
// the name between the "*"s. It is enough, though, to keep trying positions for the last "*"
// reached only, and to answer false when they run out, as glob matchers do:
// - A Walk ends in true, false, or "the answer is Star(i, s)", so the first true is the answer.
// - Star(r, s) is an "or" over the name positions from r on, so it covers Star(r', s) for
//   every r' >= r.
// - Say "*" s was reached at position r, after the "*" t before it tried positions k, k+1, ...
//   in turn, each failing in the letters between t and s, until one got through to s. Any
//   other try of t, or of an earlier "*", starts further right, so it can get through to s
//   only at a position r' >= r (by induction over the "*"s in between), which Star(r, s)
//   already covers. It cannot answer true before reaching s either: the tail "*.*" test at
//   t+1 does not depend on the name and was already false, and the "*" and end-of-mask tests
//   need the mask cursor at or past s.
// So one try per name position for each "*", at most |Name|·|Mask| steps of Walk in all, and
// the hostile masks above take one pass. No recursion, no allocation.
#include "extract/names.h"

namespace {

enum class WalkEnd { Match, Mismatch, Star };

struct Matcher {
  std::u16string_view name;
  std::u16string_view mask;
  bool ignoreCase;

  bool Same(char16_t a, char16_t b) const {
    return a == b || (ignoreCase && LowerCaseAsciiChar(a) == LowerCaseAsciiChar(b));
  }

  // Walk(i, j) up to its end; at WalkEnd::Star, j is the position of the "*".
  WalkEnd Walk(size_t& i, size_t& j) const {
    for (;; ++i, ++j) {
      if (j + 1 == mask.size() && mask[j] == u'*') return WalkEnd::Match;
      if (i == name.size()) return j == mask.size() ? WalkEnd::Match : WalkEnd::Mismatch;
      if (j == mask.size()) return WalkEnd::Mismatch;
      if (mask[j] == u'*') return WalkEnd::Star;
      if (mask[j] != u'?' && !Same(name[i], mask[j])) return WalkEnd::Mismatch;
    }
  }

  bool Run() const {
    size_t star = std::u16string_view::npos;  // the last "*" reached
    size_t tried = 0;                         // the name position its current try started at
    size_t i = 0, j = 0;
    for (;;) {
      // Entry(i, j): the whole match, or a try of the last "*".
      if (mask.substr(j) == u"*.*") return true;
      switch (Walk(i, j)) {
        case WalkEnd::Match:
          return true;
        case WalkEnd::Star:  // Walk stops at a "*" only with name left: first try k = i
          star = j++;
          tried = i;
          break;
        case WalkEnd::Mismatch:
          if (star == std::u16string_view::npos || ++tried == name.size()) return false;
          i = tried;
          j = star + 1;
          break;
      }
    }
  }
};

}  // namespace

bool WildcardMatch(std::u16string_view Name, std::u16string_view Mask, bool IgnoreCase) {
  return Matcher{Name, Mask, IgnoreCase}.Run();
}

bool MaskMatches(std::u16string_view Name, std::u16string_view Mask) {
  if (Mask.empty()) return false;
  String m(Mask.substr(0, Mask.find(u"*.*")));
  if (m.size() < Mask.size()) m.append(Mask.substr(m.size() + 2));  // "*.*" becomes "*"
  // A mask ending in "." asks for names without an extension: its "." is not matched itself
  // (the "*.*" replacement cannot have removed it, since that leaves a "*" last).
  const bool withoutExtension = Mask.back() == u'.';
  if (withoutExtension) m.pop_back();
  std::u16string_view name = Name;
  if (!name.empty() && name.back() == u'.') name.remove_suffix(1);
  if (!WildcardMatch(name, m, true)) return false;
  if (!withoutExtension) return true;
  String ext = ExtPart(Name);
  return ext.empty() || ext == u".";
}
