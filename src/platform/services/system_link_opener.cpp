#include "platform/services/system_link_opener.hpp"

#include <cerrno>
#include <cstring>

#include "platform/core/log.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace eng {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The link as it may appear in the log: one line, controls and other bytes escaped.
std::string Printable(const std::string& s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + "\"";
}

}  // namespace

SystemLinkOpener::SystemLinkOpener(Log& log, Mode mode, std::string program)
    : log_(log), mode_(mode), program_(std::move(program)) {}

SystemLinkOpener::~SystemLinkOpener() { Reap(); }

bool SystemLinkOpener::IsAllowed(const std::string& url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return false;  // controls, spaces and anything outside ASCII
  const auto colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) scheme += Lower(url[i]);
  if (scheme != "http" && scheme != "https") return false;
  // "//" and a host must follow: "http:foo" or "https:///x" name no site.
  if (url.compare(colon + 1, 2, "//") != 0) return false;
  const std::size_t host = colon + 3;
  return host < url.size() && url[host] != '/' && url[host] != '?' && url[host] != '#' && url[host] != '@' &&
         url[host] != ':';
}

bool SystemLinkOpener::DoOpen(const std::string& url) {
  if (!IsAllowed(url)) {
    ++refused_;
    log_.Error("Refused to open link: " + Printable(url));
    return false;
  }
  if (mode_ == Mode::Record) {
    opened_.push_back(url);
    return true;
  }
  if (!Spawn(url)) return false;
  opened_.push_back(url);
  return true;
}

#if defined(__EMSCRIPTEN__)

bool SystemLinkOpener::Spawn(const std::string& url) {
  // The link goes to the page as data, never as code.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
  return true;
}
void SystemLinkOpener::Reap() {}
std::vector<int> SystemLinkOpener::WaitForChildren() { return {}; }

#else

bool SystemLinkOpener::Spawn(const std::string& url) {
  Reap();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener gets no stdin of ours.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::string prog = program_;
  std::string arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, prog.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    log_.Error("Could not open link: " + Printable(url) + ": cannot start " + program_ + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void SystemLinkOpener::Reap() {
  // Openers hand the link to the browser and exit; collect them so that none lingers as a zombie.
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

std::vector<int> SystemLinkOpener::WaitForChildren() {
  std::vector<int> out;
  for (pid_t pid : children_) {
    int status = 0;
    pid_t r;
    do r = waitpid(pid, &status, 0);
    while (r < 0 && errno == EINTR);
    out.push_back(r == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  children_.clear();
  return out;
}

#endif

}  // namespace eng
