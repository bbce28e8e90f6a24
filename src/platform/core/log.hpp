#pragma once
// The engine's log: information and error lines. Hosts print them; tests read them back.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/bounded_history.hpp"

namespace eng {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
  void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }
  void Write(LogLevel level, std::string text);

  // The lines written so far, the newest kHistoryKeep at least (kept for tests and snapshots).
  [[nodiscard]] const std::vector<LogLine>& lines() const { return lines_; }
  // Lines written since the previous call.
  std::vector<LogLine> TakeNew();
  // Hosts set a sink to print lines as they come.
  void SetSink(std::function<void(const LogLine&)> sink) { sink_ = std::move(sink); }
  [[nodiscard]] bool Contains(const std::string& text) const;

 private:
  std::vector<LogLine> lines_;
  std::size_t taken_ = 0;
  std::function<void(const LogLine&)> sink_;
};

}  // namespace eng
