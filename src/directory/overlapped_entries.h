// The entries of a loaded directory whose stored data shares bytes with another entry's. An
// honest archive never stores two entries in the same bytes; an archive that does (many central
// headers over one deflate stream, or one entry's header quoted inside another's data) turns a
// few kilobytes into terabytes when every entry is extracted, so such entries are refused.
//
//   TOverlappedEntries overlapped(manager);   // once per loaded directory, O(n log n)
//   if (overlapped.Contains(i)) refuse entry i;
//
// An entry's bytes run from its local header to the end of its stored data. The local name and
// extra field are left out: they need a read per entry, and without them a range is never longer
// than the true one, so entries of an honest archive are never taken for overlapping, whether
// their data is followed by a data descriptor or the archive sits behind a stub. Folder entries
// are left out as well: they are never decoded, and behind a stub they keep their stored offsets.
#pragma once
#include <vector>

class TZipDirManager;

class TOverlappedEntries {
 public:
  explicit TOverlappedEntries(TZipDirManager& Dir);

  bool Contains(int Index) const;

 private:
  std::vector<bool> overlapped_;
};
