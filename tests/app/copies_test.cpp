// Several copies of the game's own program on one data folder, as a player who starts it twice
// has them: one saves, the others play without saving and say so once; no save fails over another
// copy's file and no slot is damaged. A copy that ended, however it ended, leaves the folder free.
#ifdef PB_GAME_BINARY

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game_process.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/store_temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using apptest::Game;

constexpr const char* kInUse = "in use by another copy of the game";

struct Ended {
  int status = -1;
  std::string out, err;
  int Count(const std::string& part) const {
    int n = 0;
    for (std::size_t at = err.find(part); at != std::string::npos; at = err.find(part, at + 1)) ++n;
    return n;
  }
  // The notices that the run's snapshots showed.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      if (line.empty()) continue;
      const nlohmann::json snapshot = nlohmann::json::parse(line);
      for (const auto& o : snapshot["overlays"])
        if (o["kind"] == "toast") texts.push_back(o["text"]);
    }
    return texts;
  }
};

Ended Finish(Game& g) {
  Ended e;
  e.status = g.Finish(e.out, e.err);
  return e;
}

// A draw on the lottery's result screen: it stores the counter + 1 and flushes at once.
std::vector<std::string> DrawArgs(const fs::path& data, const char* frames) {
  return {"--headless", "--scene", "gacha2Scene",   "--data-dir", data.string(),
          "--frames",   frames,    "--snapshot-at", "20"};
}

int SavedDraw(const fs::path& data) {
  eng::Log log;
  return eng::ProgressStore(log, data).GetInt("gachaNum", 0);
}

void ExpectOnlySlotsAndTheLock(const fs::path& data) {
  for (const auto& e : fs::directory_iterator(data)) {
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(name == "progress.0" || name == "progress.1" || name == "lock" || name == "settings" ||
                name == "replays" || name == "cache")
        << "left in the data folder: " << name;
  }
}

TEST(SeveralCopies, WhileOneRunsTheOthersPlayWithoutSavingAndTheNextSavesAgain) {
  storetest::TempDir dir;
  const fs::path data = dir.path() / "data";
  {
    eng::Log log;
    eng::ProgressStore seed(log, data);
    seed.SetInt("gachaNum", 5);
    ASSERT_TRUE(seed.Flush());
  }
  // The first copy runs on, with the folder.
  auto first = std::make_unique<Game>(DrawArgs(data, "2000000000"));
  ASSERT_FALSE(first->WaitForLine(false, "\"frame\":20").empty());
  ASSERT_EQ(SavedDraw(data), 6);

  // Three more at once, while it runs.
  std::vector<std::unique_ptr<Game>> others;
  for (int i = 0; i < 3; ++i) others.push_back(std::make_unique<Game>(DrawArgs(data, "40")));
  for (auto& g : others) {
    const Ended e = Finish(*g);
    ASSERT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) == 0) << e.err;
    EXPECT_EQ(e.Count(kInUse), 2) << "once for the progress, once for the settings:\n" << e.err;
    EXPECT_EQ(e.Count("could not save"), 0) << e.err;
    EXPECT_EQ(e.Toasts(), std::vector<std::string>{"ほかで起動中のため、データは保存されません"})
        << "the player is told once";
    EXPECT_NE(e.out.find("\"gachaNum\":7"), std::string::npos) << "the draw is made and shown all the same";
  }
  EXPECT_EQ(SavedDraw(data), 6) << "only the first copy saves";

  // The first copy crashes: its lock goes with it, and the next copy saves.
  first.reset();  // SIGKILL
  Game next(DrawArgs(data, "40"));
  const Ended e = Finish(next);
  ASSERT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) == 0) << e.err;
  EXPECT_EQ(e.Count(kInUse), 0) << e.err;
  EXPECT_EQ(e.Toasts(), std::vector<std::string>{});
  EXPECT_EQ(SavedDraw(data), 7);
  ExpectOnlySlotsAndTheLock(data);
}

// Four copies started at the same moment, each changing a setting forty times (each change is
// saved at once) and making a draw: whichever hold the folder in turn save, the others say so;
// no save fails, nothing is damaged and every slot is whole.
TEST(SeveralCopies, FourStartedAtOnceNeverFailOrDamageASave) {
  storetest::TempDir dir;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  const fs::path script = dir.path() / "volume.txt";
  {
    std::ofstream s(script);
    for (int i = 0; i < 40; ++i) s << 5 + 2 * i << " click " << (i % 2 ? "MusicPlus" : "MusicMinus") << "\n";
  }
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::unique_ptr<Game>> games;
    for (int i = 0; i < 4; ++i)
      games.push_back(std::make_unique<Game>(
          std::vector<std::string>{"--headless", "--scene", "SettingsScene", "--data-dir", data.string(),
                                   "--input", script.string()}));
    for (auto& g : games) {
      const Ended e = Finish(*g);
      ASSERT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) == 0) << e.err;
      EXPECT_EQ(e.Count("could not"), 0) << e.err;
      EXPECT_EQ(e.Count("damaged"), 0) << e.err;
    }
    eng::Log log;
    const eng::ProgressStore settings(log, data / "settings");
    EXPECT_FALSE(settings.Values().empty()) << "a settings slot lost its values";
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    ExpectOnlySlotsAndTheLock(data);
    ExpectOnlySlotsAndTheLock(data / "settings");
  }
}

}  // namespace

#endif
