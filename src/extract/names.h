// Names, paths and masks: how stored names become local paths, how local paths split into
// folder, name, extension and drive, how stored bytes become text, and how masks match names.
// Local paths use "\" as separator and ":" as drive delimiter; "/" is an ordinary character.
//
//   if (MaskMatches(SlashesToBackslashes(stored), u"*.txt")) ...
//   String dest = ChooseBaseFolder(options.BaseDir, GetCurrentDir()) + EntryRelativePath(local);
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/text.h"

// The whole of Name against the whole of Mask: "*" is any run of code units, "?" exactly one;
// "/" and "\" are ordinary. Two quirks of the original matcher stay: a remaining mask of
// exactly "*.*" matches anything, dot or not, where a match starts and after each "*" (so
// 'a**.*' matches 'abcxyz', but 'a*.*' does not match 'a'), and a "*" never tries the empty
// rest of the name. Time O(|Name|·|Mask|) at worst, linear for "*"s between single letters.
bool WildcardMatch(std::u16string_view Name, std::u16string_view Mask, bool IgnoreCase);
// The mask rule of entry selection: the first "*.*" counts as "*", a mask ending in "." selects
// names without an extension, a name's final "." is ignored, an empty mask matches nothing.
// Always folds ASCII case.
bool MaskMatches(std::u16string_view Name, std::u16string_view Mask);

// Case folding of the 26 ASCII letters only; every other UTF-16 code unit stays as it is.
constexpr char16_t LowerCaseAsciiChar(char16_t c) { return c >= u'A' && c <= u'Z' ? c + 0x20 : c; }
constexpr char16_t UpperCaseAsciiChar(char16_t c) { return c >= u'a' && c <= u'z' ? c - 0x20 : c; }
String LowerCaseAscii(std::u16string_view S);
String UpperCaseAscii(std::u16string_view S);

String SlashesToBackslashes(std::u16string_view S);
String BackslashesToSlashes(std::u16string_view S);
// S followed by "\" unless it already ends with one. Callers pass a non-empty S; an empty S
// stays empty rather than becoming the root folder "\".
String AppendBackslash(std::u16string_view S);
String RemoveTrailingBackslash(std::u16string_view S);
// AppendBackslash of Preferred, or of Fallback when Preferred is empty.
String ChooseBaseFolder(std::u16string_view Preferred, std::u16string_view Fallback);

// Both "\" and ":" delimit: 'a:b\c.txt' has path part 'a:b\' and name part 'c.txt'.
String PathPart(std::u16string_view P);  // up to and including the last "\" or ":"
String NamePart(std::u16string_view P);  // after the last "\" or ":"
String ExtPart(std::u16string_view P);   // from the last "." of the name part, or empty
// 'C:' of 'C:\dir', '\\srv\share' of '\\srv\share\dir', empty for 'dir\x'.
String DrivePart(std::u16string_view P);

// UTF-8 when the bytes hold at least one byte 0x80 or above and every such byte belongs to a
// well-formed sequence (RFC 3629, plus the surrogate forms ED A0..BF xx, which become the lone
// UTF-16 surrogate they encode); otherwise the ANSI code page. Pure ASCII never reaches iconv.
String DecodeStoredName(std::string_view B);
// A relative local path that cannot lead out of the folder it is joined to: drive and UNC
// prefixes, leading "\", empty, "." and ".." components are dropped; a trailing "\" is kept.
String EntryRelativePath(std::u16string_view N);

// What GetFileAttributesW answers for a path it cannot examine.
constexpr uint32_t kInvalidFileAttributes = 0xFFFFFFFF;

// Ask the system.
// True for the drives A: and B: and for a drive the system reports as removable.
bool IsRemovableDrive(std::u16string_view P);
// Windows attribute bits of P; 4 (system file only, so not read-only) when they cannot be read
// although P exists as a file; kInvalidFileAttributes when P cannot be examined at all.
uint32_t ReadFileAttributes(const String& P);
