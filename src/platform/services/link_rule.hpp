#pragma once
// Which links may leave the game, for every host's link opener: http and https links with a host,
// printable ASCII only (no spaces, no control characters). Anything else is refused and logged.
#include <string>

namespace eng {

bool IsOpenableLink(const std::string& url);
// The link as it may appear in the log: one quoted line, controls and other bytes escaped.
std::string LinkForLog(const std::string& url);

}  // namespace eng
