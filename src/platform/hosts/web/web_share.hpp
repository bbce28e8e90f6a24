#pragma once
// Sharing in the browser: the system's share sheet where the browser has one (navigator.share, with
// the picture where it can take files), else the text is copied to the clipboard. Screenshots are
// PNG downloads of the canvas as drawn; their name is the "path" that an image share refers to.
// A download started and a text copied are announced by the engine's notices, drawn in the game's
// own picture (clear of the banner, broken only where Japanese text may break).
#include <string>
#include <vector>

#include "platform/services/share.hpp"

namespace eng {

class Log;
class Notices;

class WebShareFacility final : public ShareFacility {
 public:
  WebShareFacility(Log& log, Notices& notices);
  ~WebShareFacility() override;
  WebShareFacility(const WebShareFacility&) = delete;
  WebShareFacility& operator=(const WebShareFacility&) = delete;

  // Downloads "<name>.png" (name cleaned as on the desktop) and returns that file name.
  std::string SaveScreenshot(const std::string& fileName) override;

  // What the page reports back once it has done its part (from pb_web_share_done).
  enum class Done { ScreenshotSaved = 0, TextCopied = 1 };
  void OnDone(Done what);

 protected:
  void DoShareText(const std::string& text, const std::string& subject, const std::string& url) override;
  void DoShareImage(const std::string& path, const std::string& message, const std::string& subject,
                    const std::string& url) override;

 private:
  Log& log_;
  Notices& notices_;
};

}  // namespace eng
