#include "platform/hosts/sdl/japanese_font.hpp"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <optional>

namespace eng {
namespace {

constexpr const char* kInstallHint =
    "no Japanese font found: install the Debian package fonts-vlgothic (apt-get install fonts-vlgothic) "
    "or set PB_FONT to a .ttf/.otf file that covers Japanese";

// Kana and a common kanji: a face that lacks them would draw empty boxes.
bool CoversJapanese(FcPattern* font) {
  FcCharSet* cs = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
  for (FcChar32 ch : {0x3042u /* あ */, 0x30B9u /* ス */, 0x91CEu /* 野 */, 0xFF01u /* ！ */})
    if (!FcCharSetHasChar(cs, ch)) return false;
  return true;
}

bool IsOutlineFontFile(const std::string& path) {
  auto dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = path.substr(dot + 1);
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == "ttf" || ext == "otf" || ext == "ttc" || ext == "otc";
}

std::optional<FontFile> Usable(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  std::string path(reinterpret_cast<const char*>(file));
  if (!IsOutlineFontFile(path) || !CoversJapanese(font)) return std::nullopt;
  int index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return FontFile{path, index};
}

std::optional<FontFile> AskFontconfig() {
  if (!FcInit()) return std::nullopt;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
  if (!pat) return std::nullopt;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  std::optional<FontFile> found;
  FcResult res = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pat, &res)) {
    found = Usable(match);
    FcPatternDestroy(match);
  }
  // The best match may be a Latin face when the configuration prefers one; take the first
  // candidate in preference order that covers Japanese.
  if (!found) {
    if (FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &res)) {
      for (int i = 0; i < set->nfont && !found; ++i) {
        FcPattern* cand = FcFontRenderPrepare(nullptr, pat, set->fonts[i]);
        if (!cand) continue;
        found = Usable(cand);
        FcPatternDestroy(cand);
      }
      FcFontSetDestroy(set);
    }
  }
  FcPatternDestroy(pat);
  return found;
}

// Fontconfig's answer does not change while we run: asked once (on a thread of its own when asked
// ahead), shared by every caller after.
std::shared_future<std::optional<FontFile>> FontconfigAnswer(std::launch how = std::launch::deferred) {
  static std::mutex mu;
  static std::shared_future<std::optional<FontFile>> answer;
  std::lock_guard lock(mu);
  if (!answer.valid()) answer = std::async(how, AskFontconfig).share();
  return answer;
}

}  // namespace

FontFile FindJapaneseFont(const std::string& overridePath) {
  std::string chosen = overridePath;
  if (chosen.empty())
    if (const char* env = std::getenv("PB_FONT"); env && *env) chosen = env;
  if (!chosen.empty()) {
    std::ifstream probe(chosen, std::ios::binary);
    if (!probe) throw FontNotFound("cannot read the font file " + chosen + "; " + kInstallHint);
    return FontFile{chosen, 0};
  }
  const std::optional<FontFile> found = FontconfigAnswer().get();
  if (!found) throw FontNotFound(kInstallHint);
  return *found;
}

void FindJapaneseFontAhead() {
  if (const char* env = std::getenv("PB_FONT"); env && *env) return;  // nothing to search
  FontconfigAnswer(std::launch::async);
}

FontBytes::~FontBytes() { munmap(const_cast<unsigned char*>(data_), size_); }

std::shared_ptr<const FontBytes> LoadFontBytes(const std::string& path) {
  static std::mutex mu;
  static std::map<std::string, std::weak_ptr<const FontBytes>> mapped;
  std::lock_guard lock(mu);
  if (auto it = mapped.find(path); it != mapped.end())
    if (auto held = it->second.lock()) return held;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FontNotFound("cannot read the font file " + path + "; " + kInstallHint);
  struct stat st {};
  void* p = MAP_FAILED;
  if (fstat(fd, &st) == 0 && st.st_size > 0)
    p = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);  // the mapping stays
  if (p == MAP_FAILED)
    throw FontNotFound("cannot read the font file " + path + " (empty or unreadable); " + kInstallHint);
  std::shared_ptr<const FontBytes> bytes(
      new FontBytes(static_cast<const unsigned char*>(p), static_cast<std::size_t>(st.st_size)));
  mapped[path] = bytes;
  return bytes;
}

}  // namespace eng

// Fontconfig 2.14 leaks a little while parsing its configuration; that is not ours to fix, and
// sanitizer builds of every program that finds a font would otherwise fail at exit. So does libdbus
// when SDL has tried a display and unloads it (SDL leaves the library's global state on purpose).
#if defined(__SANITIZE_ADDRESS__)
#define PB_LSAN_SUPPRESS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PB_LSAN_SUPPRESS 1
#endif
#endif
#ifdef PB_LSAN_SUPPRESS
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
// Nor is the list of suppressions used printed at every exit: a program's own output stays its own.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
