#pragma once
// Parses the game's command line. Bad usage is reported with a message for standard error.
#include <string>
#include <vector>

#include "app/run_options.hpp"

namespace app {

struct ParseResult {
  RunOptions options;
  std::string error;  // empty when the command line is fine
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText(const std::string& program);

}  // namespace app
