// Names, paths and masks: how stored names become local paths, how local paths split into
// folder, name, extension and drive, how stored bytes become text, and how masks match names.
// Local paths use "\" as separator and ":" as drive delimiter; "/" is an ordinary character.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/text.h"

bool WildcardMatch(std::u16string_view Name, std::u16string_view Mask, bool IgnoreCase);
bool MaskMatches(std::u16string_view Name, std::u16string_view Mask);

String LowerCaseAscii(std::u16string_view S);
String UpperCaseAscii(std::u16string_view S);
String SlashesToBackslashes(std::u16string_view S);
String BackslashesToSlashes(std::u16string_view S);
String AppendBackslash(std::u16string_view S);
String RemoveTrailingBackslash(std::u16string_view S);
String ChooseBaseFolder(std::u16string_view Preferred, std::u16string_view Fallback);

String PathPart(std::u16string_view P);
String NamePart(std::u16string_view P);
String ExtPart(std::u16string_view P);
String DrivePart(std::u16string_view P);

// UTF-8 when the bytes hold a well-formed non-ASCII sequence, otherwise the ANSI code page.
String DecodeStoredName(std::string_view B);
// A relative local path that cannot lead out of the folder it is joined to.
String EntryRelativePath(std::u16string_view N);

// Ask the system.
bool IsRemovableDrive(std::u16string_view P);
uint32_t ReadFileAttributes(const String& P);
