#pragma once
// Parses the game's command line. Bad usage is reported with a message for standard error.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_options.hpp"

namespace app {

struct ParseResult {
  RunOptions options;
  std::string error;  // empty when the command line is fine
};

// Bad usage is one line whatever the arguments hold: the usage errors quote them, so their control
// characters (a line break, a terminal's escape) are written as \xNN.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string OneLine(std::string_view text);
std::string UsageText(const std::string& program);

// The seed of a run: the one given, else 1 for the headless runner (replays must repeat) and a
// fresh one for a player's game (every game deals other boards).
std::uint64_t SeedFor(const RunOptions& options);

}  // namespace app
