/*
 * Opens a link through the page once the link rule allows it, logs the outcome, and keeps a list
 * of the links the page reported as opened.
 */
#include "platform/hosts/web/web_links.hpp"

#include "platform/core/log.hpp"
#include "platform/hosts/web/web_js.hpp"
#include "platform/services/link_rule.hpp"

namespace eng {
namespace {

std::string Printable(const std::string& url) {
  std::string out;
  // Works on bytes: a three-byte UTF-8 character becomes three question marks, and control
  // characters cannot break up the log line.
  for (unsigned char c : url.substr(0, 200)) out += (c < 0x20 || c >= 0x7f) ? '?' : static_cast<char>(c);
  return out;
}

}  // namespace

bool WebLinkOpener::DoOpen(const std::string& url) {
  if (!IsOpenableLink(url)) {
    log_.Error("links: refused to open '" + Printable(url) + "' (only http and https links are opened)");
    return false;
  }
  if (!pb_page_open_link(url.data(), static_cast<int>(url.size()))) {
    log_.Error("links: the browser did not open " + url);
    return false;
  }
  opened_.push_back(url);
  log_.Info("links: opened " + url + " in a new tab");
  return true;
}

}  // namespace eng
