// The browser page's address read as the runner's options.
#include "app/web_query.hpp"

#include <gtest/gtest.h>

namespace {

TEST(WebQuery, TakesThePageSettingsDecoded) {
  const app::ParseResult r = app::ParseWebQuery(
      "?seed=42&scene=PlayScene&board=RRGBYK%2FBGYKMR/GYKMRB/YKMRBG/KMRBGY&quest=3"
      "&progress=coin%3D1919,playerLevel=2&ads=skip&mute&practice");
  ASSERT_EQ(r.error, "");
  const app::RunOptions& o = r.options;
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.scene, "PlayScene");
  EXPECT_EQ(o.board, "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY");
  EXPECT_EQ(o.quest, 3);
  const std::vector<std::pair<std::string, int>> progress = {{"coin", 1919}, {"playerLevel", 2}};
  EXPECT_EQ(o.progress, progress);
  EXPECT_EQ(o.ads, "skip");
  EXPECT_TRUE(o.mute);
  EXPECT_TRUE(o.practice);
  EXPECT_FALSE(o.headless);
}

// A shared board (30 letters, or any route) is a link, read by the link's own reader; five rows
// joined by '/' without a route stay the first fill of a battle.
TEST(WebQuery, ASharedBoardIsALink) {
  const struct {
    const char* query;
    const char* link;
  } cases[] = {
      {"?board=RRGBYKBGYKMRGYKMRBYKMRBGKMRBGY&route=23ULLD&ads=none",
       "board=RRGBYKBGYKMRGYKMRBYKMRBGKMRBGY&route=23ULLD"},
      {"board=RRGBYKBGYKMRGYKMRBYKMRBGKMRBGY", "board=RRGBYKBGYKMRGYKMRBYKMRBGKMRBGY"},
      {"board=RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY&route=00R", "board=RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY&route=00R"},
      // A malformed one is still a link: the game starts and says on screen what is wrong with it.
      {"board=XYZ", "board=XYZ"},
      {"route=23U", "board=&route=23U"},
  };
  for (const auto& c : cases) {
    const app::ParseResult r = app::ParseWebQuery(c.query);
    EXPECT_EQ(r.error, "") << c.query;
    EXPECT_EQ(r.options.link, c.link) << c.query;
    EXPECT_EQ(r.options.board, "") << c.query;
  }
}

TEST(WebQuery, AnEmptyAddressIsTheGameAsItStarts) {
  for (const char* q : {"", "?", "&&", "utm_source=mail"}) {
    const app::ParseResult r = app::ParseWebQuery(q);
    EXPECT_EQ(r.error, "") << q;
    EXPECT_FALSE(r.options.seedGiven) << q;
    EXPECT_EQ(r.options.scene, "") << q;
    EXPECT_FALSE(r.options.mute) << q;
    EXPECT_FALSE(r.options.practice) << q;
  }
  EXPECT_FALSE(app::ParseWebQuery("mute=0").options.mute);
  EXPECT_FALSE(app::ParseWebQuery("practice=0").options.practice);
  EXPECT_EQ(app::ParseWebQuery("scene=Title+Scene").options.scene, "Title Scene");
}

// Nothing in a link may name files, write screenshots, read input scripts or run headless.
TEST(WebQuery, OptionsThatTouchFilesAreNotTaken) {
  const app::ParseResult r = app::ParseWebQuery(
      "data-dir=/tmp/x&--data-dir=/tmp/y&input=/etc/passwd&screenshot-at=1:/tmp/"
      "a.png&snapshot-at=1&headless&frames=1");
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.dataDir, "");
  EXPECT_EQ(r.options.inputFile, "");
  EXPECT_TRUE(r.options.screenshotAt.empty());
  EXPECT_TRUE(r.options.snapshotAt.empty());
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.frames.has_value());
  // A value that looks like an option is only ever a value.
  const app::ParseResult v = app::ParseWebQuery("scene=--data-dir&seed=7");
  ASSERT_EQ(v.error, "");
  EXPECT_EQ(v.options.scene, "--data-dir");
  EXPECT_EQ(v.options.dataDir, "");
  EXPECT_EQ(v.options.seed, 7u);
}

TEST(WebQuery, BadValuesAreErrorsNamingTheSetting) {
  const struct {
    const char* query;
    const char* mentions;
  } cases[] = {
      {"seed=many", "--seed"},         {"seed=", "--seed"},
      {"quest=-1", "--quest"},         {"ads=always", "--ads"},
      {"progress=coin", "--progress"}, {"scene=", "--scene"},
      {"board=R%ZZ", "malformed"},     {"seed=1%", "malformed"},
      {"scene=a%2", "malformed"},
      // The saved values a link may set are the game's own six, as 32-bit numbers.
      {"progress=foo=5", "'foo' is not a saved key"},
      {"progress=a%2Fb=1", "'a/b' is not a saved key"},
      {"progress=coin=2147483648", "coin takes a whole number"},
      {"board=", "--board"},
      {"scene=PlayScene", "--quest N"},
      // Only the quests there are.
      {"quest=0", "--quest takes a quest number from 1 to 5"},
      {"quest=6", "--quest takes a quest number from 1 to 5"},
  };
  for (const auto& c : cases) {
    const app::ParseResult r = app::ParseWebQuery(c.query);
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.query << ": " << r.error;
  }
}

// A link plays on a copy of the saved progress; the page's own address (and settings that open
// nothing of their own) plays on the player's save.
TEST(WebQuery, AnAddressThatOpensSomethingIsALinkVisit) {
  const struct {
    const char* query;
    bool link;
  } cases[] = {
      {"", false},
      {"ads=none&mute&seed=3&practice", false},
      {"scene=ClearScene&quest=5", true},
      {"scene=gacha2Scene", true},
      {"scene=GachaScene", true},
      {"quest=2", true},
      {"board=RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", true},
      {"board=RRGBYKBGYKMRGYKMRBYKMRBGKMRBGY&route=23ULLD", true},
      {"progress=coin=5", true},
  };
  for (const auto& c : cases) {
    const app::ParseResult r = app::ParseWebQuery(c.query);
    ASSERT_EQ(r.error, "") << c.query;
    EXPECT_EQ(app::IsLinkVisit(r.options), c.link) << c.query;
  }
}

}  // namespace
