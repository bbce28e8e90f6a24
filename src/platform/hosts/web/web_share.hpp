#pragma once
// Sharing in the browser: the system's share sheet where the browser has one (navigator.share, with
// the picture where it can take files), else the text is copied to the clipboard. Screenshots are
// PNG downloads of the canvas as drawn; their name is the "path" that an image share refers to.
#include <string>
#include <vector>

#include "platform/services/share.hpp"

namespace eng {

class Log;

class WebShareFacility final : public ShareFacility {
 public:
  explicit WebShareFacility(Log& log) : log_(log) {}
  void ShareText(const std::string& text, const std::string& subject) override;
  void ShareImage(const std::string& path, const std::string& message, const std::string& subject) override;
  // Downloads "<name>.png" (name cleaned as on the desktop) and returns that file name.
  std::string SaveScreenshot(const std::string& fileName) override;

 private:
  Log& log_;
};

}  // namespace eng
