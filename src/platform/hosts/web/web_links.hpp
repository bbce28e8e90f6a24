#pragma once
// Opens web links in a new browser tab (without giving it a handle on the game's page). Only http
// and https links are opened, by the same rule as on the desktop; anything else is refused and logged.
#include <string>
#include <vector>

#include "platform/services/share.hpp"

namespace eng {

class Log;

class WebLinkOpener final : public LinkOpener {
 public:
  explicit WebLinkOpener(Log& log) : log_(log) {}
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  bool DoOpen(const std::string& url) override;

 private:
  Log& log_;
  std::vector<std::string> opened_;
};

}  // namespace eng
