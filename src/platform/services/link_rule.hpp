#pragma once
// Which links may leave the game, for every host's link opener: http and https links with a host,
// printable ASCII only (no spaces, no control characters). Anything else is refused and logged.
#include <cstddef>
#include <string>

namespace eng {

bool IsOpenableLink(const std::string& url);
// The link as it may appear in the log: one quoted line, controls and other bytes escaped, and of a
// long link only its first kLinkLogBytes bytes (with its length), so that no link floods the log.
inline constexpr std::size_t kLinkLogBytes = 200;
std::string LinkForLog(const std::string& url);

}  // namespace eng
