/*
 * Chooses an OEM and ANSI code page pair from the locale and converts between those 8-bit pages
 * and UTF-16 through iconv. SystemPages computes the pair once from the locale variables, the
 * kPages lookup and then the environment overrides, and OemCodePage and AnsiCodePage only read it.
 * Both conversions share one cached set of iconv handles and hold its mutex for the whole
 * conversion. Convert puts a fallback in place of each input unit iconv rejects. Pure ASCII input
 * skips iconv and the lock.
 */
#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace {

struct LocalePages {
  const char* language;
  int oem;
  int ansi;
};

constexpr LocalePages kPages[] = {
    {"ru", 866, 1251}, {"be", 866, 1251}, {"bg", 866, 1251}, {"uk", 1125, 1251}, {"sr", 855, 1251},
    {"mk", 866, 1251}, {"kk", 866, 1251}, {"en", 437, 1252}, {"de", 850, 1252}, {"fr", 850, 1252},
    {"es", 850, 1252}, {"it", 850, 1252}, {"nl", 850, 1252}, {"pt", 850, 1252}, {"sv", 850, 1252},
    {"da", 850, 1252}, {"nb", 850, 1252}, {"nn", 850, 1252}, {"fi", 850, 1252}, {"pl", 852, 1250},
    {"cs", 852, 1250}, {"sk", 852, 1250}, {"hu", 852, 1250}, {"sl", 852, 1250}, {"hr", 852, 1250},
    {"ro", 852, 1250}, {"el", 737, 1253}, {"tr", 857, 1254}, {"he", 862, 1255}, {"ar", 720, 1256},
    {"lt", 775, 1257}, {"lv", 775, 1257}, {"et", 775, 1257}, {"vi", 1258, 1258},
};

struct Pages {
  int oem;
  int ansi;
};

// Returns 0 for an unset, empty or non-numeric value (atoi yields 0), so 0 means no override.
int EnvCodePage(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : 0;
}

const Pages& SystemPages() {
  // Built once on first use; the first non-empty of LC_ALL, LC_CTYPE and LANG wins, as in POSIX
  // locale precedence.
  static const Pages pages = [] {
    std::string locale;
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* v = std::getenv(var);
      if (v && *v) { locale = v; break; }
    }
    Pages p{};
    CodePagesForLocale(locale, p.oem, p.ansi);
    if (int oem = EnvCodePage("ZIP_OEM_CODEPAGE")) p.oem = oem;
    if (int ansi = EnvCodePage("ZIP_ANSI_CODEPAGE")) p.ansi = ansi;
    return p;
  }();
  return pages;
}

// iconv handles are cached per direction and code page; conversions are serialised because a
// handle keeps state.
class Converters {
 public:
  Converters() = default;
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;
  ~Converters() {
    for (auto& entry : handles_)
      if (entry.second != reinterpret_cast<iconv_t>(-1)) iconv_close(entry.second);
  }

  // Callers must hold mutex. A failed iconv_open is cached as (iconv_t)-1, so an unknown page is
  // tried only once and Convert then returns an empty string.
  iconv_t Get(const std::string& to, const std::string& from) {
    auto key = to + "<" + from;
    auto it = handles_.find(key);
    if (it != handles_.end()) return it->second;
    iconv_t h = iconv_open(to.c_str(), from.c_str());
    handles_.emplace(key, h);
    return h;
  }
  std::mutex mutex;

 private:
  std::map<std::string, iconv_t> handles_;
};

Converters& TheConverters() {
  static Converters c;
  return c;
}

std::string CodePageName(int cp) { return "CP" + std::to_string(cp); }

// Converts with iconv, replacing each input unit that cannot be converted by the fallback.
std::string Convert(iconv_t h, std::string_view in, size_t unit, std::string_view fallback) {
  std::string out;
  if (h == reinterpret_cast<iconv_t>(-1)) return out;
  // Resets the shift state left by an earlier conversion on this shared handle.
  iconv(h, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  std::string buffer(in.size() * 4 + 16, '\0');
  while (srcLeft > 0) {
    char* dst = buffer.data();
    size_t dstLeft = buffer.size();
    size_t r = iconv(h, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer.data(), buffer.size() - dstLeft);
    if (r == static_cast<size_t>(-1)) {
      // E2BIG: what fit was already appended, so the loop reuses the buffer for the rest of the
      // input.
      if (errno == E2BIG) continue;
      // Invalid or incomplete input: skips one unit, clamped so a truncated tail cannot run past
      // srcLeft, then resets the state.
      size_t skip = std::min(unit, srcLeft);
      src += skip;
      srcLeft -= skip;
      out.append(fallback);
      iconv(h, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

}  // namespace

void CodePagesForLocale(std::string_view locale, int& oem, int& ansi) {
  oem = 866;
  ansi = 1251;
  // The language is the text before the first '_', '.' or '@': "ru_RU.UTF-8" gives "ru", while "C"
  // or an empty locale matches no row and keeps the default pair.
  std::string lang(locale.substr(0, locale.find_first_of("_.@")));
  for (const auto& p : kPages) {
    if (lang == p.language) {
      oem = p.oem;
      ansi = p.ansi;
    }
  }
}

int OemCodePage() { return SystemPages().oem; }
int AnsiCodePage() { return SystemPages().ansi; }

String CodePageToString(std::string_view bytes, int codePage) {
  if (IsAscii(bytes)) return AsciiToString(bytes);
  auto& conv = TheConverters();
  std::lock_guard<std::mutex> guard(conv.mutex);
  // Unit 1 drops one undecodable byte, and the fallback is '?' encoded in UTF-16LE.
  std::string utf16 = Convert(conv.Get("UTF-16LE", CodePageName(codePage)), bytes, 1, std::string("?\0", 2));
  String out(utf16.size() / 2, u'\0');
  // Little-endian pairs: bytes 0x1F, 0x04 give 0x041F.
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(utf16[2 * i]) | (static_cast<unsigned char>(utf16[2 * i + 1]) << 8));
  return out;
}

AnsiString StringToCodePage(std::u16string_view text, int codePage) {
  std::string utf16;
  utf16.reserve(text.size() * 2);
  bool ascii = true;
  for (char16_t c : text) {
    ascii = ascii && c < 0x80;
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
  }
  if (ascii) {
    AnsiString out;
    for (char16_t c : text) out += static_cast<char>(c);
    return out;
  }
  auto& conv = TheConverters();
  std::lock_guard<std::mutex> guard(conv.mutex);
  // Unit 2 drops one UTF-16 code unit per unconvertible character, replaced by one '?' byte.
  return Convert(conv.Get(CodePageName(codePage), "UTF-16LE"), utf16, 2, "?");
}
