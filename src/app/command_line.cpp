#include "app/command_line.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <random>
#include <sstream>

#include "progress/progress_keys.hpp"

namespace app {

namespace {

bool ParseU64(const std::string& s, std::uint64_t& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

bool ParseSize(const std::string& s, int& w, int& h) {
  const auto x = s.find('x');
  return x != std::string::npos && ParseInt(s.substr(0, x), w) && ParseInt(s.substr(x + 1), h) && w > 0 &&
         h > 0;
}

// Only the game's own saved values can be given: anything else would sit in the save for good.
constexpr std::array<const char*, 6> kSavedKeys = {progress_keys::kPlayerLevel, progress_keys::kNowExp,
                                                   progress_keys::kExpLevel,    progress_keys::kLevelNumber,
                                                   progress_keys::kCoin,        progress_keys::kGachaNum};

bool IsSavedKey(const std::string& key) {
  return std::any_of(kSavedKeys.begin(), kSavedKeys.end(), [&](const char* k) { return key == k; });
}

std::string SavedKeyList() {
  std::string out;
  for (const char* k : kSavedKeys) out += (out.empty() ? "" : ", ") + std::string(k);
  return out;
}

// Options that only the headless runner reads, and those that only a window reads.
constexpr std::array<const char*, 7> kRunnerOnly = {"--frames",      "--frame-seconds", "--screen", "--input",
                                                    "--snapshot-at", "--screenshot-at", "--replay"};
// What a replay takes from its file, so that the battle plays as it did.
constexpr std::array<const char*, 13> kFromReplay = {
    "--frames", "--frame-seconds", "--screen",   "--input", "--scene", "--seed",    "--board",
    "--quest",  "--progress",      "--data-dir", "--link",  "--route", "--practice"};
constexpr std::array<const char*, 2> kWindowOnly = {"--window", "--fullscreen"};

constexpr int kMaxQuest = 99;

// Scenes that fight the chosen quest's enemy: without a quest there is none.
bool NeedsQuest(const std::string& scene) { return scene == "PlayScene" || scene == "LoadScene"; }

}  // namespace

std::uint64_t SeedFor(const RunOptions& o) {
  if (o.seedGiven) return o.seed;
  if (o.headless) return 1;
  std::random_device rd;
  return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

std::string UsageText(const std::string& program) {
  std::ostringstream o;
  o << "Usage: " << program << " [options]\n"
    << "\nPlayer options:\n"
    << "  --window WxH          window size in pixels (default 540x960); the game takes its\n"
    << "                        shape, 9:16 to 9:21\n"
    << "  --fullscreen          start in full screen\n"
    << "  --mute                no sound\n"
    << "  --data-dir DIR        where the saved progress, settings and screenshots live\n"
    << "  --help, --version\n"
    << "\nStarting settings (the game and the headless runner):\n"
    << "  --scene NAME          start at that scene (PlayScene and LoadScene need --quest)\n"
    << "  --quest N             the chosen quest, 1 to 5\n"
    << "  --seed N              the seed of the boards and draws\n"
    << "  --board ROWS          the battle's first board: five rows of six letters of RBGYKM joined by /\n"
    << "  --practice            the first battle is a practice: the route hint shows whatever the setting\n"
    << "  --progress KEY=VALUE,...  saved values to write first: playerLevel, nowExp, expLevel,\n"
    << "                        levelNumber, coin, gachaNum\n"
    << "  --ads ready|none|skip|fail  the simulated ad network: ads load, nothing is ready,\n"
    << "                        rewarded ads are skipped, or video ads fail to show\n"
    << "  --link URL            open a shared board (?board=...&route=...) in the battle\n"
    << "  --route START MOVES   with --board: show that drag on it first, e.g. 23ULLD\n"
    << "\nHeadless runner:\n"
    << "  --headless [--scene NAME] [--seed N] [--data-dir DIR] [--frames N] [--frame-seconds S]\n"
    << "             [--screen WxH] [--input FILE] [--snapshot-at FRAME]... [--screenshot-at "
       "FRAME:FILE.png]...\n"
    << "             [--board ROWS] [--quest N] [--progress KEY=VALUE,...] [--ads ready|none|skip|fail]\n"
    << "  --headless --replay FILE [--snapshot-at FRAME]... [--screenshot-at FRAME:FILE.png]...\n"
    << "             plays a kept battle again, frame for frame (the data folder's replays/)\n"
    << "\nRoute solver:\n"
    << "  --solve ROWS [--max-moves N]   the drag that removes the most groups (N at most 50)\n";
  return o.str();
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  RunOptions& o = r.options;
  auto fail = [&](const std::string& msg) {
    r.error = msg;
    return r;
  };
  std::string runnerOnly, windowOnly;  // the first of each given
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    for (const char* k : kRunnerOnly)
      if (a == k && runnerOnly.empty()) runnerOnly = a;
    for (const char* k : kWindowOnly)
      if (a == k && windowOnly.empty()) windowOnly = a;
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--practice") {
      o.practice = true;
    } else if (a == "--window") {
      if (!value(v) || !ParseSize(v, o.windowWidth, o.windowHeight))
        return fail("--window takes WxH, e.g. 540x960");
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir takes a folder");
    } else if (a == "--scene") {
      if (!value(o.scene) || o.scene.empty()) return fail("--scene takes a scene name");
    } else if (a == "--seed") {
      if (!value(v) || !ParseU64(v, o.seed)) return fail("--seed takes a whole number");
      o.seedGiven = true;
    } else if (a == "--frames") {
      std::uint64_t n = 0;
      if (!value(v) || !ParseU64(v, n)) return fail("--frames takes a whole number");
      o.frames = n;
    } else if (a == "--frame-seconds") {
      if (!value(v) || !ParseDouble(v, o.frameSeconds) || !(o.frameSeconds > 0) || o.frameSeconds > 10)
        return fail("--frame-seconds takes a positive number of seconds");
    } else if (a == "--screen") {
      if (!value(v) || !ParseSize(v, o.screenWidth, o.screenHeight))
        return fail("--screen takes WxH, e.g. 1080x1920");
    } else if (a == "--input") {
      if (!value(o.inputFile) || o.inputFile.empty()) return fail("--input takes a file");
    } else if (a == "--snapshot-at") {
      std::uint64_t f = 0;
      if (!value(v) || !ParseU64(v, f) || f == 0) return fail("--snapshot-at takes a frame number from 1");
      o.snapshotAt.push_back(f);
    } else if (a == "--screenshot-at") {
      if (!value(v)) return fail("--screenshot-at takes FRAME:FILE.png");
      const auto colon = v.find(':');
      std::uint64_t f = 0;
      if (colon == std::string::npos || !ParseU64(v.substr(0, colon), f) || f == 0 || colon + 1 >= v.size())
        return fail("--screenshot-at takes FRAME:FILE.png");
      o.screenshotAt.push_back({f, v.substr(colon + 1)});
    } else if (a == "--board") {
      if (!value(o.board) || o.board.empty())
        return fail("--board takes five rows of six letters, e.g. RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY");
    } else if (a == "--quest") {
      int q = 0;
      // A quest's number scales the result screen's reward (110 per quest): numbers far beyond the
      // game's quests would overflow it.
      if (!value(v) || !ParseInt(v, q) || q < 0 || q > kMaxQuest)
        return fail("--quest takes a quest number from 0 to " + std::to_string(kMaxQuest));
      o.quest = q;
    } else if (a == "--progress") {
      if (!value(v) || v.empty()) return fail("--progress takes KEY=VALUE,...");
      std::stringstream ss(v);
      std::string item;
      while (std::getline(ss, item, ',')) {
        const auto eq = item.find('=');
        int n = 0;
        if (eq == std::string::npos || eq == 0)
          return fail("--progress takes KEY=VALUE,... (bad item '" + item + "')");
        const std::string key = item.substr(0, eq);
        if (!IsSavedKey(key))
          return fail("--progress: '" + key + "' is not a saved key (the keys are " + SavedKeyList() + ")");
        if (!ParseInt(item.substr(eq + 1), n))
          return fail("--progress: " + key +
                      " takes a whole number from -2147483648 to 2147483647 (bad item '" + item + "')");
        o.progress.emplace_back(key, n);
      }
    } else if (a == "--ads") {
      if (!value(o.ads) || (o.ads != "ready" && o.ads != "none" && o.ads != "skip" && o.ads != "fail"))
        return fail("--ads takes ready, none, skip or fail");
    } else if (a == "--replay") {
      if (!value(o.replay) || o.replay.empty()) return fail("--replay takes a replay file");
    } else if (a == "--link") {
      if (!value(o.link) || o.link.empty()) return fail("--link takes a link with ?board=...&route=...");
    } else if (a == "--route") {
      if (!value(o.route) || o.route.empty())
        return fail("--route takes a start cell and moves, e.g. 23ULLD");
    } else if (a == "--solve") {
      if (!value(v))
        return fail("--solve takes five rows of six letters, e.g. RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY");
      o.solve = v;
    } else if (a == "--max-moves") {
      int n = 0;
      if (!value(v) || !ParseInt(v, n) || n < 1 || n > 50)
        return fail("--max-moves takes a number from 1 to 50");
      o.maxMoves = n;
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  if (o.help || o.version) return r;
  if (o.maxMoves && !o.solve) return fail("--max-moves goes with --solve");
  if (o.solve && o.headless) return fail("--solve runs on its own, not with --headless");
  if (!o.headless && !runnerOnly.empty())
    return fail(runnerOnly + " is an option of the headless runner: give --headless too");
  if (o.headless && !windowOnly.empty())
    return fail(windowOnly + " is an option of the game's window; the headless runner takes --screen WxH");
  if (!o.replay.empty())
    for (const std::string& given : args)
      for (const char* k : kFromReplay)
        if (given == k)
          return fail(std::string(k) + " comes from the replay file: it cannot go with --replay");
  if (!o.route.empty() && o.board.empty()) return fail("--route goes with --board ROWS");
  if (!o.link.empty() && (!o.board.empty() || !o.scene.empty()))
    return fail("--link gives the board and the scene: no --board or --scene with it");
  if (o.frames) {
    const std::string last = " is beyond the last frame (--frames " + std::to_string(*o.frames) + ")";
    for (auto f : o.snapshotAt)
      if (f > *o.frames) return fail("--snapshot-at " + std::to_string(f) + last);
    for (const auto& s : o.screenshotAt)
      if (s.frame > *o.frames) return fail("--screenshot-at " + std::to_string(s.frame) + last);
  }
  if (NeedsQuest(o.scene) && !o.quest)
    return fail("--scene " + o.scene +
                " needs --quest N (1-5): the battle is against the chosen quest's enemy");
  return r;
}

}  // namespace app
