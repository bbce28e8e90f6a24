#pragma once
// The share facility and the link opener.
#include <string>

namespace eng {

class ShareFacility {
 public:
  virtual ~ShareFacility() = default;
  virtual void ShareText(const std::string& text, const std::string& subject) = 0;
  virtual void ShareImage(const std::string& path, const std::string& message, const std::string& subject) = 0;
  // Saves a screenshot of the frame as drawn under fileName in the game's data folder; returns its path.
  virtual std::string SaveScreenshot(const std::string& fileName) = 0;
};

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Opens an http or https link in the system's browser; any other link is refused and logged.
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace eng
