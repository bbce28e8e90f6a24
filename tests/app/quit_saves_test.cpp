// The game's own program, ended as a player's system ends it: a quit signal (Ctrl-C, SIGTERM) or
// the end of a run. What the game wrote without a flush of its own (the result screen's doubled
// experience, the title's quest count) is there when the game starts again.
#ifdef PB_GAME_BINARY

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_process.hpp"
#include "platform/core/log.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/store_temp_dir.hpp"

namespace {

using apptest::Game;

std::map<std::string, int> Saved(const std::filesystem::path& dir) {
  eng::Log log;
  return eng::ProgressStore(log, dir).Values();
}

// The headless game on the result screen: the rewarded ad is watched (it closes by itself in a run
// without a player) and the doubled experience written, then the game is ended. A restart of the
// program finds the doubled value.
TEST(QuitSaves, TheRewardedExperienceOutlivesAQuitOfTheHeadlessGame) {
  struct Case {
    const char* name;
    int signal;  // 0: the run ends at its last frame
  };
  for (const Case c : {Case{"SIGTERM", SIGTERM}, Case{"Ctrl-C", SIGINT}, Case{"the last frame", 0}}) {
    SCOPED_TRACE(c.name);
    storetest::TempDir dir;
    const auto script = dir.path() / "reward.txt";
    std::ofstream(script) << "10 click RewardButton\n";
    const auto data = dir.path() / "data";
    Game game({"--headless", "--scene", "ClearScene", "--quest", "1", "--data-dir", data.string(), "--input",
               script.string(), "--frames", c.signal ? "2000000000" : "500", "--snapshot-at", "400"});
    ASSERT_TRUE(game.started());
    const std::string line = game.WaitForLine(false, "\"frame\":400");
    ASSERT_FALSE(line.empty()) << "no snapshot";
    const auto progress = nlohmann::json::parse(line)["progress"];
    ASSERT_EQ(progress["nowExp"], 120) << "the reward was not granted: " << progress.dump();
    // Only a run that goes on until signalled is sure to be still running here: a run of 500 frames
    // may already have reached its end and saved by the time a loaded machine reads the file.
    if (c.signal) {
      EXPECT_EQ(Saved(data).at("nowExp"), 10) << "written but not flushed yet";
    }

    if (c.signal) game.Signal(c.signal);
    const int status = game.Wait();
    if (c.signal) {
      ASSERT_TRUE(WIFSIGNALED(status)) << "ended by itself, status " << WEXITSTATUS(status);
      EXPECT_EQ(WTERMSIG(status), c.signal) << "the caller learns how the game ended";
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    Game again({"--headless", "--scene", "QuestScene", "--data-dir", data.string(), "--frames", "1",
                "--snapshot-at", "1"});
    const std::string restart = again.WaitForLine(false, "\"frame\":1");
    ASSERT_FALSE(restart.empty());
    const auto after = nlohmann::json::parse(restart)["progress"];
    EXPECT_EQ(after["nowExp"], 120) << after.dump();
    EXPECT_EQ(after["expLevel"], 2);
    EXPECT_EQ(again.Wait(), 0);
  }
}

// The desktop game in a window of SDL's display-less driver: the title writes the number of quests
// to show (no flush of its own); a quit signal or the end of its frames saves it.
TEST(QuitSaves, TheDesktopGameSavesWhatWasWrittenWhenItIsEnded) {
  struct Case {
    const char* name;
    int signal;  // 0: the window's loop ends (as when the window is closed or the title quits)
  };
  for (const Case c : {Case{"SIGTERM", SIGTERM}, Case{"Ctrl-C", SIGINT}, Case{"the loop's end", 0}}) {
    SCOPED_TRACE(c.name);
    storetest::TempDir dir;
    {
      eng::Log log;
      eng::ProgressStore store(log, dir.path());
      store.SetInt("playerLevel", 3);
      ASSERT_TRUE(store.Flush());
    }
    std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "PB_TIMING=1"};
    if (!c.signal) env.push_back("PB_MAX_FRAMES=90");
    Game game({"--data-dir", dir.path().string(), "--mute"}, env);
    ASSERT_TRUE(game.started());
    // The title's first frame (the write is made in it) is shown with the timing lines.
    ASSERT_FALSE(game.WaitForLine(true, "scene: TitleScene first presented").empty()) << "no title";
    if (c.signal) game.Signal(c.signal);
    const int status = game.Wait();
    if (c.signal) {
      ASSERT_TRUE(WIFSIGNALED(status)) << "ended by itself, status " << WEXITSTATUS(status);
      EXPECT_EQ(WTERMSIG(status), c.signal);
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    const auto saved = Saved(dir.path());
    ASSERT_TRUE(saved.count("levelNumber")) << "the title's write was lost";
    EXPECT_EQ(saved.at("levelNumber"), 3);
  }
}

}  // namespace

#endif
