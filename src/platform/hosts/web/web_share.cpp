#include "platform/hosts/web/web_share.hpp"

#include <emscripten/emscripten.h>

#include "platform/core/log.hpp"
#include "platform/hosts/web/web_js.hpp"
#include "platform/services/notices.hpp"
#include "platform/services/sim_share_facility.hpp"

namespace eng {
namespace {
// The page has one game and so one share facility: where the page's reports go.
WebShareFacility* gLive = nullptr;
}  // namespace

WebShareFacility::WebShareFacility(Log& log, Notices& notices) : log_(log), notices_(notices) {
  gLive = this;
}

WebShareFacility::~WebShareFacility() {
  if (gLive == this) gLive = nullptr;
}

void WebShareFacility::DoShareText(const std::string& text, const std::string& subject,
                                   const std::string& url) {
  log_.Info("share: text");
  pb_page_share_text(text.data(), static_cast<int>(text.size()), subject.data(),
                     static_cast<int>(subject.size()), url.data(), static_cast<int>(url.size()));
}

void WebShareFacility::DoShareImage(const std::string& path, const std::string& message,
                                    const std::string& subject, const std::string& url) {
  log_.Info("share: image " + path);
  pb_page_share_image(path.data(), static_cast<int>(path.size()), message.data(),
                      static_cast<int>(message.size()), subject.data(), static_cast<int>(subject.size()),
                      url.data(), static_cast<int>(url.size()));
}

std::string WebShareFacility::SaveScreenshot(const std::string& fileName) {
  const std::string name = SimShareFacility::SanitizeFileName(fileName) + ".png";
  pb_page_save_screenshot(name.data(), static_cast<int>(name.size()));
  log_.Info("share: screenshot " + name + " downloaded");
  return name;
}

void WebShareFacility::OnDone(Done what) {
  notices_.Show(what == Done::ScreenshotSaved ? kScreenshotSavedNotice : kTextCopiedNotice);
}

}  // namespace eng

extern "C" {

// The page has started a screenshot's download (0) or copied a text to the clipboard (1). Called
// from the page's own event handlers, between frames.
EMSCRIPTEN_KEEPALIVE void pb_web_share_done(int what) {
  if (!eng::gLive || (what != 0 && what != 1)) return;
  eng::gLive->OnDone(static_cast<eng::WebShareFacility::Done>(what));
}
}
