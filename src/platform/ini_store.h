// An INI file held in memory: loaded whole, read by section and key, written back whole.
//
//   TMemIniFile ini(u"res\\config.ini");
//   String label = ini.ReadString(u"info", u"mainLabel", u"");
//   ini.UpdateFile();
//
// Loading keeps the file's encoding: UTF-8 or UTF-16 after a byte-order mark, otherwise the
// ANSI code page. Each line is trimmed; blank lines, lines starting with ";" and lines before
// the first section are dropped; "key = value" becomes "key=value". Section and key names
// match without regard to case; the first of equal names wins.
//
// UpdateFile writes every section as "[name]", its lines and an empty line, with CRLF line
// ends, in the encoding and byte-order mark the file was read with. It writes a temporary file
// next to the target and renames it over the target, so a crash leaves either the old or the
// new file, never half of one.
#pragma once
#include <vector>

#include "platform/text.h"

enum class TTextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

class TMemIniFile {
 public:
  // Loads the file when it exists; raises EFOpenError when it exists but cannot be read.
  explicit TMemIniFile(const String& fileName);

  String ReadString(const String& section, const String& ident, const String& defaultValue) const;
  // Raises EFCreateError or EWriteError when the file cannot be written.
  void UpdateFile() const;

  TTextEncoding Encoding() const { return encoding_; }
  bool HasByteOrderMark() const { return bom_; }

 private:
  struct TSection {
    String name;
    std::vector<String> lines;
  };
  void Parse(const String& text);
  const TSection* FindSection(const String& name) const;
  String Text() const;

  String fileName_;
  TTextEncoding encoding_ = TTextEncoding::Ansi;
  bool bom_ = false;
  std::vector<TSection> sections_;
};

// Case folding for INI names: ASCII and Cyrillic letters.
bool SameIniName(const String& a, const String& b);
