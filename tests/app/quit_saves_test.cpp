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

#include "platform/core/log.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/store_temp_dir.hpp"

namespace {

// The program running with these arguments and extra environment, its output read line by line.
class Game {
 public:
  Game(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addclose(&fa, err[0]);
    std::vector<std::string> all{PB_GAME_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envs(env);
    for (char** e = environ; *e; ++e) envs.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, PB_GAME_BINARY, &fa, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~Game() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(out_);
    close(err_);
  }
  bool started() const { return pid_ > 0; }

  // The next line of standard output (or error) that contains `part`; empty after `seconds`.
  std::string WaitForLine(bool stderrStream, const std::string& part, double seconds = 120) {
    const int fd = stderrStream ? err_ : out_;
    std::string& buf = stderrStream ? errBuf_ : outBuf_;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      for (std::size_t nl; (nl = buf.find('\n')) != std::string::npos;) {
        std::string line = buf.substr(0, nl);
        buf.erase(0, nl + 1);
        if (line.find(part) != std::string::npos) return line;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return "";
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) != 1) return "";
      char chunk[4096];
      const ssize_t n = read(fd, chunk, sizeof chunk);
      if (n <= 0) return "";
      buf.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // Waits for the end; the raw wait status.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  void Signal(int sig) { kill(pid_, sig); }

 private:
  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  std::string outBuf_, errBuf_;
};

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
