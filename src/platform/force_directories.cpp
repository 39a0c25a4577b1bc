/*
 * Creates a folder and each missing parent, parents first; true when the folder exists afterwards,
 * even if something else created it.
 */
#include "platform/files.h"

bool ForceDirectories(const String& path) {
  String p = path;
  while (p.size() > 1 && (p.back() == u'\\' || p.back() == u'/')) p.pop_back();
  if (p.empty() || DirectoryExists(p)) return !p.empty();
  size_t cut = p.find_last_of(u"\\/");
  if (cut != String::npos && cut > 0 && p[cut - 1] != u':') {
    if (!ForceDirectories(p.substr(0, cut))) return false;
  }
  return CreateDir(p) || DirectoryExists(p);
}
