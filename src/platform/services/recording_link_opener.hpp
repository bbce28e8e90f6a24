#pragma once
// The link opener of tests and unattended runs: links that the rule lets through are only written
// down, never opened; refused ones are logged. Hosts with a browser install their own opener.
#include <string>
#include <vector>

#include "platform/services/share.hpp"

namespace eng {

class Log;

class RecordingLinkOpener final : public LinkOpener {
 public:
  explicit RecordingLinkOpener(Log& log) : log_(log) {}
  // Links accepted so far.
  [[nodiscard]] const std::vector<std::string>& opened() const { return opened_; }
  [[nodiscard]] int refusedCount() const { return refused_; }

 protected:
  bool DoOpen(const std::string& url) override;

 private:
  Log& log_;
  std::vector<std::string> opened_;
  int refused_ = 0;
};

}  // namespace eng
