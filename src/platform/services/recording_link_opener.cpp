/*
 * Lets through links that pass IsOpenableLink by storing them and returning true; others are
 * counted, logged and refused.
 */
#include "platform/services/recording_link_opener.hpp"

#include "platform/core/log.hpp"
#include "platform/services/link_rule.hpp"

namespace eng {

bool RecordingLinkOpener::DoOpen(const std::string& url) {
  if (!IsOpenableLink(url)) {
    ++refused_;
    log_.Error("Refused to open link: " + LinkForLog(url));
    return false;
  }
  opened_.push_back(url);
  return true;
}

}  // namespace eng
