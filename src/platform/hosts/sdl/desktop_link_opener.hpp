#pragma once
// Opens web links in the desktop's browser. Only links that the rule lets through are opened (http
// and https, printable ASCII); the opener program is started directly with the link as its one
// argument, never through a shell. Anything else is refused and logged.
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/services/share.hpp"

namespace eng {

class Log;

class DesktopLinkOpener final : public LinkOpener {
 public:
  explicit DesktopLinkOpener(Log& log, std::string program = "xdg-open");
  DesktopLinkOpener(const DesktopLinkOpener&) = delete;
  DesktopLinkOpener& operator=(const DesktopLinkOpener&) = delete;
  ~DesktopLinkOpener() override;

  // Links handed to the opener program so far.
  const std::vector<std::string>& opened() const { return opened_; }
  int refusedCount() const { return refused_; }
  // Waits for the opener programs started so far; their exit statuses (-1 when killed).
  std::vector<int> WaitForChildren();

 protected:
  bool DoOpen(const std::string& url) override;

 private:
  void Reap();
  bool Spawn(const std::string& url);

  Log& log_;
  std::string program_;
  std::vector<std::string> opened_;
  std::vector<pid_t> children_;
  int refused_ = 0;
};

}  // namespace eng
