// The desktop program where no display answers: one line that says so, and exit status 1, instead
// of a game that runs unseen until killed.
#ifdef PB_GAME_BINARY

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_process.hpp"
#include "platform/store_temp_dir.hpp"

namespace {

TEST(NoDisplay, TheDesktopProgramSaysSoInOneLineAndEndsWithStatusOne) {
  struct Case {
    const char* what;
    std::vector<std::string> env;
  };
  const Case cases[] = {
      {"no display named", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
      {"a display that does not answer", {"DISPLAY=:9999", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    storetest::TempDir dir;
    std::vector<std::string> env = c.env;
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("PB_MAX_FRAMES=600");  // a game that did open somewhere still ends
    apptest::Game game({"--data-dir", (dir.path() / "data").string(), "--mute"}, env);
    ASSERT_TRUE(game.started());
    std::string out, err;
    const int status = game.Finish(out, err);
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), 1) << err;
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

}  // namespace

#endif
