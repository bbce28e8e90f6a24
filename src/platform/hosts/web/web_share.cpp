#include "platform/hosts/web/web_share.hpp"

#include "platform/core/log.hpp"
#include "platform/hosts/web/web_js.hpp"
#include "platform/services/sim_share_facility.hpp"

namespace eng {

void WebShareFacility::DoShareText(const std::string& text, const std::string& subject) {
  log_.Info("share: text");
  pb_page_share_text(text.data(), static_cast<int>(text.size()), subject.data(),
                     static_cast<int>(subject.size()));
}

void WebShareFacility::DoShareImage(const std::string& path, const std::string& message,
                                  const std::string& subject) {
  log_.Info("share: image " + path);
  pb_page_share_image(path.data(), static_cast<int>(path.size()), message.data(),
                      static_cast<int>(message.size()), subject.data(), static_cast<int>(subject.size()));
}

std::string WebShareFacility::SaveScreenshot(const std::string& fileName) {
  const std::string name = SimShareFacility::SanitizeFileName(fileName) + ".png";
  pb_page_save_screenshot(name.data(), static_cast<int>(name.size()));
  log_.Info("share: screenshot " + name + " downloaded");
  return name;
}

}  // namespace eng
