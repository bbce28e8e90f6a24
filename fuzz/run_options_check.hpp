#pragma once
// What the game does with options its command line or its page's address gave: a usage error is
// one line; options taken are ones the game can start from (the board, the link, the saved values),
// which an engine prepared from them shows (without files: no data folder, input, replay or
// screenshots, which name the player's own files).
#include <memory>
#include <sstream>
#include <string>

#include "app/command_line.hpp"
#include "app/headless_runner.hpp"
#include "app/solve_command.hpp"
#include "battle/board_grid.hpp"
#include "fuzz_support.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/content_error.hpp"
#include "platform/store/progress_store.hpp"

namespace fuzz {

inline bool OneLine(const std::string& s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

// A board that --solve refuses is one line on standard error (exit status 2); a board it takes is
// solved (the solve_rows target's business).
inline void CheckRefusedSolve(const app::RunOptions& opt) {
  std::string error;
  if (BoardGrid::FromRows(opt.solve.value_or(""), error)) return;
  std::ostringstream out, err;
  Check(app::RunSolve(opt, out, err, "puzzle_battle") == 2, "a refused board ends with exit status 2");
  const std::string line = err.str();
  Check(!line.empty() && line.back() == '\n' && OneLine(line.substr(0, line.size() - 1)) && out.str().empty(),
        "a refused board is one line on standard error", "", line);
}

inline void CheckRunOptions(const app::ParseResult& parsed) {
  if (!parsed.error.empty()) {
    Check(OneLine(parsed.error), "a usage error is one line of text", "", parsed.error);
    return;
  }
  app::RunOptions opt = parsed.options;
  if (opt.help) {
    Check(!app::UsageText("puzzle_battle").empty(), "the usage text");
    return;
  }
  if (opt.version) return;
  for (const auto& [key, value] : opt.progress)
    Check(eng::ProgressStore::ValidKey(key), "a --progress key taken is one the store can save", "", key);
  if (opt.solve) {
    CheckRefusedSolve(opt);
    return;
  }
  opt.dataDir.clear();
  opt.inputFile.clear();
  opt.replay.clear();
  opt.screenshotAt.clear();
  eng::EngineOptions eo;
  eo.screenWidth = opt.screenWidth;
  eo.screenHeight = opt.screenHeight;
  eo.contentDir = PB_CONTENT_DIR;
  eng::Engine engine(eo);
  std::string error, first;
  try {
    if (!app::PrepareEngine(engine, opt, {}, error, &first)) {
      Check(OneLine(error), "a usage error found while preparing is one line", "", error);
      return;
    }
  } catch (const eng::ContentError&) {
    Broken("the game's own content is fine");
  }
}

}  // namespace fuzz
