/*
 * Loads an INI file by checking for a byte-order mark, decoding the bytes to UTF-16 and parsing
 * them into sections of normalized lines. Reads then search these in memory. The constructor
 * records encoding_ and bom_, and UpdateFile uses them to re-encode the whole text. UpdateFile
 * writes the new text to a per-process temporary file and renames it over the target.
 */
#include "platform/ini_store.h"

#include <unistd.h>

#include "platform/codepage.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/stream.h"

namespace {

const std::string kUtf8Bom = "\xEF\xBB\xBF";
const std::string kUtf16LEBom = "\xFF\xFE";
const std::string kUtf16BEBom = "\xFE\xFF";

// Folds by fixed offsets. A..Z and U+0410..U+042F move up by 0x20, and U+0400..U+040F by 0x50, so
// U+0401 becomes U+0451. Everything else is compared as is.
char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 0x20;
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;  // А..Я
  if (c >= 0x0400 && c <= 0x040F) return c + 0x50;  // Ѐ..Џ, Ё among them
  return c;
}

// Each code unit takes two bytes, and an odd trailing byte is dropped because the size is halved
// with rounding down. In little-endian order the high byte is the second of each pair.
String Utf16ToString(std::string_view bytes, bool bigEndian) {
  String text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    auto hi = static_cast<uint8_t>(bytes[2 * i + (bigEndian ? 0 : 1)]);
    auto lo = static_cast<uint8_t>(bytes[2 * i + (bigEndian ? 1 : 0)]);
    text[i] = static_cast<char16_t>(hi << 8 | lo);
  }
  return text;
}

std::string StringToUtf16(const String& text, bool bigEndian) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? hi : lo;
    bytes += bigEndian ? lo : hi;
  }
  return bytes;
}

// TFileStream raises when the file cannot be opened, and ReadBuffer raises if fewer bytes arrive
// than the size announced.
std::string ReadWholeFile(const String& fileName) {
  TFileStream file(fileName, FileMode::fmOpenRead | FileMode::fmShareDenyWrite);
  std::string bytes(static_cast<size_t>(file.Size()), '\0');
  file.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

// Splits on CR LF, LF or CR.
std::vector<String> SplitLines(const String& text) {
  std::vector<String> lines;
  String line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') {
      line += text[i];
      continue;
    }
    // Consuming the LF after a CR keeps "a\r\nb" at two lines instead of three.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    lines.push_back(std::move(line));
    line.clear();
  }
  // A last line without a break is kept. A trailing break adds no empty line, though empty lines
  // inside the text are pushed.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

String NormalizedEntry(const String& line) {
  size_t eq = line.find(u'=');
  if (eq == String::npos) return line;
  // Only the first '=' splits, so "a = b=c" becomes "a=b=c".
  return Trim(line.substr(0, eq)) + u"=" + Trim(line.substr(eq + 1));
}

}  // namespace

// Lengths must match first because folding maps one code unit to exactly one.
bool SameIniName(const String& a, const String& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

TMemIniFile::TMemIniFile(const String& fileName) : fileName_(fileName) {
  if (!FileExists(fileName)) return;
  std::string bytes = ReadWholeFile(fileName);
  std::string_view view(bytes);
  if (view.starts_with(kUtf8Bom)) {
    encoding_ = TTextEncoding::Utf8;
    Parse(Utf8ToString(view.substr(kUtf8Bom.size())));
  } else if (view.starts_with(kUtf16LEBom) || view.starts_with(kUtf16BEBom)) {
    encoding_ = view.starts_with(kUtf16LEBom) ? TTextEncoding::Utf16LE : TTextEncoding::Utf16BE;
    Parse(Utf16ToString(view.substr(2), encoding_ == TTextEncoding::Utf16BE));
  } else {
    // A file without a mark is decoded with the ANSI code page and returns early, so bom_ stays
    // false and encoding_ stays Ansi.
    Parse(AnsiToString(view));
    return;
  }
  bom_ = true;
}

void TMemIniFile::Parse(const String& text) {
  TSection* current = nullptr;
  for (const String& raw : SplitLines(text)) {
    String line = Trim(raw);
    if (line.empty() || line[0] == u';') continue;
    if (line.size() >= 2 && line.front() == u'[' && line.back() == u']') {
      // Sections with equal names are all kept and all written back, but FindSection returns only
      // the first.
      sections_.push_back({Trim(line.substr(1, line.size() - 2)), {}});
      current = &sections_.back();
    } else if (current) {
      current->lines.push_back(NormalizedEntry(line));
    }
  }
}

const TMemIniFile::TSection* TMemIniFile::FindSection(const String& name) const {
  for (const TSection& section : sections_)
    if (SameIniName(section.name, name)) return &section;
  return nullptr;
}

String TMemIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) const {
  const TSection* found = FindSection(section);
  if (!found) return defaultValue;
  for (const String& line : found->lines) {
    size_t eq = line.find(u'=');
    // Lines without '=' never match. The key before '=' is compared with folding, so "Name=x"
    // answers ident "name" with "x".
    if (eq != String::npos && SameIniName(line.substr(0, eq), ident)) return line.substr(eq + 1);
  }
  return defaultValue;
}

String TMemIniFile::Text() const {
  String text;
  for (const TSection& section : sections_) {
    // Comments and blank lines dropped by Parse are not written back, and an empty section still
    // gets its header and blank line.
    text += u"[" + section.name + u"]\r\n";
    for (const String& line : section.lines) text += line + u"\r\n";
    text += u"\r\n";
  }
  return text;
}

void TMemIniFile::UpdateFile() const {
  std::string bytes;
  switch (encoding_) {
    case TTextEncoding::Ansi: bytes = StringToAnsi(Text()); break;
    case TTextEncoding::Utf8: bytes = kUtf8Bom + StringToUtf8(Text()); break;
    case TTextEncoding::Utf16LE: bytes = kUtf16LEBom + StringToUtf16(Text(), false); break;
    case TTextEncoding::Utf16BE: bytes = kUtf16BEBom + StringToUtf16(Text(), true); break;
  }
  // The process id in the temporary name keeps two processes saving the same file from writing
  // into one temporary file.
  String tempName = fileName_ + u"." + IntToStr(::getpid()) + u".tmp";
  try {
    TFileStream temp(tempName, FileMode::fmCreate);
    temp.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    // A failed flush counts as a write error, so a file whose data may not have reached the medium
    // is never renamed over the target.
    if (!temp.Flush()) throw EWriteError(WriteErrorMessage());
  } catch (...) {
    // The partial temporary file is removed before the error is rethrown, leaving the target
    // untouched.
    DeleteFile(tempName);
    throw;
  }
  CopyPermissions(fileName_, tempName);
  // Renaming replaces the target in one step. On failure the temporary file is removed and
  // EFCreateError is raised.
  if (!RenameFile(tempName, fileName_)) {
    DeleteFile(tempName);
    throw EFCreateError(u"Cannot create file \"" + fileName_ + u"\".");
  }
}
