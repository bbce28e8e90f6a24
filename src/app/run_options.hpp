#pragma once
// Options of the game's one program (player options and the headless runner).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScreenshotAt {
  std::uint64_t frame;
  std::string file;
};

struct RunOptions {
  bool help = false;
  bool version = false;
  // Player options.
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  bool mute = false;
  std::string dataDir;
  // Headless runner.
  bool headless = false;
  std::string scene;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::optional<std::uint64_t> frames;
  double frameSeconds = 1.0 / 60.0;
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::string inputFile;
  std::vector<std::uint64_t> snapshotAt;
  std::vector<ScreenshotAt> screenshotAt;
  std::string board;
  // The battle is a practice one: the route hint shows whatever the setting.
  bool practice = false;
  std::optional<int> quest;
  std::vector<std::pair<std::string, int>> progress;
  // --settings KEY=VALUE,...: the player's settings, written before the run starts.
  std::vector<std::pair<std::string, int>> settings;
  std::string ads = "ready";
  // --replay FILE: plays a kept battle again (headless only; everything else comes from the file).
  std::string replay;
  // A board link (--link URL, or --board ROWS with --route START MOVES): opens the battle on it.
  std::string link;
  std::string route;
  // --solve ROWS [--max-moves N]: the best drag for a board (app/solve_command).
  std::optional<std::string> solve;
  std::optional<int> maxMoves;
};

}  // namespace app
