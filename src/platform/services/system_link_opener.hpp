#pragma once
// Opens web links in the system's browser. Only http and https links with a host are opened, and
// only printable ASCII is let through (no spaces, no control characters); the opener program is
// started directly with the link as its one argument, never through a shell. Anything else is
// refused and logged.
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/services/share.hpp"

namespace eng {

class Log;

class SystemLinkOpener final : public LinkOpener {
 public:
  enum class Mode {
    Spawn,   // start the opener program
    Record,  // only remember the links (tests and unattended runs never open a browser)
  };

  explicit SystemLinkOpener(Log& log, Mode mode = Mode::Spawn, std::string program = "xdg-open");
  SystemLinkOpener(const SystemLinkOpener&) = delete;
  SystemLinkOpener& operator=(const SystemLinkOpener&) = delete;
  ~SystemLinkOpener() override;

  static bool IsAllowed(const std::string& url);
  Mode mode() const { return mode_; }
  // Links accepted so far (opened, or recorded in Record mode).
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
  Mode mode_;
  std::string program_;
  std::vector<std::string> opened_;
  std::vector<pid_t> children_;
  int refused_ = 0;
};

}  // namespace eng
