/*
 * Checks each link against the rule, then starts the opener program on it as a child process and
 * returns without waiting for the result. Started children stay in one list of pids until
 * collected: without blocking before each new start and in the destructor, or blocking in
 * WaitForChildren, which also gives their exit statuses.
 */
#include "platform/hosts/sdl/desktop_link_opener.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.hpp"
#include "platform/services/link_rule.hpp"

namespace eng {

DesktopLinkOpener::DesktopLinkOpener(Log& log, std::string program) : log_(log), program_(std::move(program)) {}

DesktopLinkOpener::~DesktopLinkOpener() { Reap(); }

bool DesktopLinkOpener::DoOpen(const std::string& url) {
  if (!IsOpenableLink(url)) {
    ++refused_;
    log_.Error("Refused to open link: " + LinkForLog(url));
    return false;
  }
  if (!Spawn(url)) return false;
  opened_.push_back(url);
  return true;
}

bool DesktopLinkOpener::Spawn(const std::string& url) {
  Reap();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener gets no stdin of ours.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // argv wants writable char pointers, so both strings are copied into locals that outlive the
  // call.
  std::string prog = program_;
  std::string arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // The error comes back as the return value, not through errno; the program is searched for on
  // PATH.
  const int rc = posix_spawnp(&pid, prog.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    log_.Error("Could not open link: " + LinkForLog(url) + ": cannot start " + program_ + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void DesktopLinkOpener::Reap() {
  // Openers hand the link to the browser and exit; collect them so that none lingers as a zombie.
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // 0 means still running, so the pid stays; ECHILD means there is nothing left to wait for.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

std::vector<int> DesktopLinkOpener::WaitForChildren() {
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

}  // namespace eng
