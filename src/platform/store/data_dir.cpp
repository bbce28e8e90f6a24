#include "platform/store/data_dir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace eng {

namespace {

constexpr const char* kMaker = "kaede-soft";
constexpr const char* kGame = "puzzle-battle";

std::filesystem::path Absolute(const char* s) {
  if (s == nullptr || *s == '\0') return {};
  std::filesystem::path p(s);
  // A relative value would make the save's place depend on the working folder; ignore it as the
  // XDG rules say.
  return p.is_absolute() ? p : std::filesystem::path();
}

std::filesystem::path HomeDir() {
  if (auto home = Absolute(std::getenv("HOME")); !home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid())) return Absolute(pw->pw_dir);
  return {};
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  std::filesystem::path base = Absolute(std::getenv("XDG_DATA_HOME"));
  if (base.empty()) {
    const std::filesystem::path home = HomeDir();
    // No home at all (a bare service account): the working folder is the only place left.
    if (home.empty()) {
      std::error_code ec;
      base = std::filesystem::current_path(ec);
      if (ec) base = ".";
    } else {
      base = home / ".local" / "share";
    }
  }
  return base / kMaker / kGame;
}

}  // namespace eng
