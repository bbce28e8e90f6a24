/*
 * Keeps lines in a bounded list and passes each to the sink as it comes. TakeNew reads on from
 * taken_, which trimming shifts; unread lines that are trimmed are lost to it.
 */
#include "platform/core/log.hpp"

#include <algorithm>

namespace eng {

void Log::Write(LogLevel level, std::string text) {
  lines_.push_back({level, std::move(text)});
  if (sink_) sink_(lines_.back());
  KeepNewest(lines_, &taken_);
}

std::vector<LogLine> Log::TakeNew() {
  std::vector<LogLine> out(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
  taken_ = lines_.size();
  return out;
}

bool Log::Contains(const std::string& text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

}  // namespace eng
