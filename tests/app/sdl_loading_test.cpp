// The SDL libraries are opened by the program when it first draws or plays through SDL: a headless
// run without screenshots never loads them (and plays where they are missing), one that writes a
// screenshot does (and writes it), and every function the desktop host calls is found in them.
#ifdef PB_GAME_BINARY

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_process.hpp"
#include "platform/hosts/sdl/sdl_library.hpp"
#include "platform/store_temp_dir.hpp"

namespace {

TEST(SdlLoading, EveryFunctionTheHostCallsIsInTheLibraries) { EXPECT_NO_THROW(eng::sdl_library::Get()); }

TEST(SdlLoading, AHeadlessRunLoadsThemOnlyToDrawAScreenshot) {
  storetest::TempDir dir;
  const std::string png = (dir.path() / "shot.png").string();
  struct Case {
    const char* what;
    std::vector<std::string> extra;
    bool loadsSdl;
  };
  const Case cases[] = {
      {"the battle's first frame", {}, false},
      {"the same with a screenshot", {"--screenshot-at", "1:" + png}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"--headless", "--scene", "PlayScene", "--quest", "1", "--frames", "2",
                                     "--data-dir", (dir.path() / "data").string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    // The system loader names every library it maps, at the start and when the program opens one.
    apptest::Game game(args, {"LD_DEBUG=files"});
    ASSERT_TRUE(game.started());
    std::string out, err;
    const int status = game.Finish(out, err);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << err.substr(0, 2000);
    EXPECT_EQ(err.find("libSDL2-2.0.so") != std::string::npos, c.loadsSdl);
    EXPECT_EQ(err.find("libSDL2_ttf-2.0.so") != std::string::npos, c.loadsSdl);
  }
  EXPECT_TRUE(std::filesystem::exists(png));
}

// Where SDL cannot be opened, a headless run without screenshots plays as ever, and what needs SDL
// says why in a line and ends with status 1 (instead of the program not starting at all).
TEST(SdlLoading, WithoutTheLibrariesOnlyWhatDrawsThroughSdlFails) {
  storetest::TempDir dir;
  const std::filesystem::path fake = dir.path() / "lib";
  std::filesystem::create_directories(fake);
  { std::ofstream(fake / "libSDL2-2.0.so.0"); }  // an empty file: no library at all
  const std::string data = (dir.path() / "data").string();
  const std::vector<std::string> battle = {"--headless", "--scene", "PlayScene", "--quest", "1",
                                           "--frames", "2", "--data-dir", data};
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
  };
  std::vector<std::string> shot = battle;
  shot.insert(shot.end(), {"--screenshot-at", "1:" + (dir.path() / "shot.png").string()});
  const Case cases[] = {
      {"a headless battle", battle, 0},
      {"a headless battle with a screenshot", shot, 1},
      {"the desktop", {"--data-dir", data, "--mute"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    apptest::Game game(c.args, {"LD_LIBRARY_PATH=" + fake.string(), "SDL_AUDIODRIVER=dummy", "PB_MAX_FRAMES=60"});
    ASSERT_TRUE(game.started());
    std::string out, err;
    const int status = game.Finish(out, err);
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << err;
    EXPECT_EQ(err.find("cannot open libSDL2-2.0.so.0") != std::string::npos, c.status != 0) << err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png"));
}

}  // namespace

#endif
