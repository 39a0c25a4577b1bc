// The system's 8-bit code pages. On Windows they are the system's own OEM and ANSI pages. On
// Linux they follow the locale as Wine chooses them (Russian: 866 and 1251; Western: 437 or 850
// and 1252; ...); a locale that names no language gives the Russian pair, the updater's
// audience; ZIP_OEM_CODEPAGE and ZIP_ANSI_CODEPAGE override them.
#pragma once
#include <string_view>

#include "platform/text.h"

int OemCodePage();
int AnsiCodePage();
#ifndef _WIN32
// Code pages chosen for a locale text such as "ru_RU.UTF-8" (exposed for tests).
void CodePagesForLocale(std::string_view locale, int& oem, int& ansi);
#endif

// Conversions through the system's converters; unmappable characters become '?'.
String CodePageToString(std::string_view bytes, int codePage);
AnsiString StringToCodePage(std::u16string_view text, int codePage);

String AnsiToString(std::string_view bytes);         // ANSI code page
AnsiString StringToAnsi(std::u16string_view text);  // ANSI code page
// OEM bytes to ANSI bytes in place; the conversion stops at the first zero byte.
AnsiString OemToAnsi(std::string_view bytes);

bool IsAscii(std::string_view bytes);
