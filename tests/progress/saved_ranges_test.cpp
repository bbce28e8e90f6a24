// Saved values that a damaged or hand-edited save can hold: every screen that reads a key takes it
// into the range the game can use (and says so in the log), computes nothing past the range of its
// numbers and writes nothing wrapped back.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "lottery/gacha0_controller.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/button.hpp"
#include "progress/level_up_controller.hpp"
#include "progress/progress_keys.hpp"
#include "quest/quest_button_controller.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/game_fixture.hpp"

namespace {

namespace keys = progress_keys;

struct Range {
  int lo, hi;
  bool Has(int v) const { return v >= lo && v <= hi; }
};

// What a reader takes from each key, with the other keys at their defaults.
struct KeyCase {
  const char* key;
  Range readAs;
  const char* alsoKey = nullptr;  // a value the key's readers need to see it at all
  int alsoValue = 0;
};

int CountButtons(eng::TestHost& host) {
  int n = 0;
  for (auto* o : host.scene()->AllObjects())
    if (o->activeInHierarchy() && o->GetComponent<QuestButtonController>()) ++n;
  return n;
}

TEST(SavedRanges, EveryKeyAtTheEndsOfItsTypeIsReadIntoTheGamesRange) {
  const KeyCase keyCases[] = {
      {keys::kPlayerLevel, {1, INT_MAX}},
      {keys::kNowExp, {0, 100}},  // up to the maximum of level 1
      {keys::kExpLevel, {1, keys::kExpLevelMax}},
      {keys::kCoin, {INT_MIN, INT_MAX}, keys::kGachaNum, 2},  // before the first draw the coins are reset
      // The entry screen shows 26 − it, the result screen stores it + 1; 0 and below are draws too.
      {keys::kGachaNum, {26 - INT_MAX, INT_MAX - 1}},
  };
  for (const KeyCase& k : keyCases) {
    for (const int value : {INT_MIN, -1, 0, INT_MAX}) {
      SCOPED_TRACE(std::string(k.key) + "=" + std::to_string(value));
      storetest::TempDir data;
      {
        eng::Log log;
        eng::ProgressStore seed(log, data.path());
        seed.SetInt(k.key, value);
        if (k.alsoKey) seed.SetInt(k.alsoKey, k.alsoValue);
        ASSERT_TRUE(seed.Flush());
      }
      auto host = gametest::MakeGame(data.path());
      QuestManager::characterNumber(host->engine()) = 1;

      // Every screen that reads a saved key, as a player would pass them, the result screen with
      // its doubling reward and the lottery with a paid draw where the coins allow one.
      for (const char* scene :
           {"TitleScene", "QuestScene", "PlayScene", "ClearScene", "GachaScene", "gacha2Scene"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(host->Load(scene));
        host->Step(3);
        if (std::string(scene) == "QuestScene") {
          EXPECT_GE(CountButtons(*host), 1) << "no quest to choose";
        }
        if (std::string(scene) == "ClearScene") {
          host->FindComponent<LevelUpController>()->GetDoubleExp();
          host->Step(60);
        }
        if (std::string(scene) == "GachaScene") {
          auto* entry = host->FindComponent<gacha0Controller>();
          if (entry->gachaButton->interactable) entry->gachaButtonDown();
          host->Step(2);
        }
      }

      const std::string note = "\"" + std::string(k.key) + "\" holds " + std::to_string(value);
      bool noted = false;
      for (const auto& line : host->engine().log().lines())
        noted = noted || line.text.find(note) != std::string::npos;
      EXPECT_EQ(noted, !k.readAs.Has(value)) << "the correction is logged";

      // A restart reads no wrapped value: each key is as it was seeded (never written) or in range.
      eng::Log log;
      eng::ProgressStore saved(log, data.path());
      const int level = saved.GetInt(keys::kExpLevel, 1);
      const std::pair<const char*, Range> stored[] = {
          {keys::kPlayerLevel, {1, INT_MAX}},
          {keys::kExpLevel, {1, keys::kExpLevelMax}},
          {keys::kNowExp, {0, 100 * std::min(level, keys::kExpLevelMax)}},
          {keys::kCoin, {0, INT_MAX}},
          {keys::kGachaNum, {INT_MIN + 1, INT_MAX}},
      };
      for (const auto& [key, range] : stored) {
        const int v = saved.GetInt(key, 1);
        EXPECT_TRUE(range.Has(v) || (key == std::string(k.key) && v == value)) << key << " = " << v;
      }
    }
  }
}

}  // namespace
