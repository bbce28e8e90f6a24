/*
 * Decides whether a link may be opened, and writes any string as one quoted piece of printable
 * ASCII for the log. The check runs from the bytes to the scheme to the first character of the
 * host, and stops at the first failure.
 */
#include "platform/services/link_rule.hpp"

#include <string_view>

namespace eng {

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool IsOpenableLink(const std::string& url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return false;  // controls, spaces and anything outside ASCII
  const auto colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) scheme += Lower(url[i]);
  if (scheme != "http" && scheme != "https") return false;
  // "//" and a host must follow: "http:foo" or "https:///x" name no site.
  if (url.compare(colon + 1, 2, "//") != 0) return false;
  const std::size_t host = colon + 3;
  return host < url.size() && url[host] != '/' && url[host] != '?' && url[host] != '#' && url[host] != '@' &&
         url[host] != ':';
}

std::string LinkForLog(const std::string& s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : std::string_view(s).substr(0, kLinkLogBytes)) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  // The cut counts bytes before escaping, so 200 kept bytes can become 800 characters; the length
  // given is the whole link's.
  if (s.size() > kLinkLogBytes) return out + "...\" (" + std::to_string(s.size()) + " bytes)";
  return out + "\"";
}

}  // namespace eng
