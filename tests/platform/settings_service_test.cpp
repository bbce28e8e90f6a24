// The settings service: its typed keys and their defaults (the game as it has always played), what
// it keeps across runs, what it applies and whom it tells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/services/settings.hpp"
#include "platform/store/progress_store.hpp"
#include "store_temp_dir.hpp"

namespace {

namespace sk = eng::setting_keys;
using eng::AudioChannel;

void KeepIn(eng::TestHost& host, const std::filesystem::path& dir) {
  host.engine().settings().UseStore(std::make_unique<eng::ProgressStore>(host.engine().log(), dir));
}

TEST(SettingsService, EveryKeyStartsAtTheGamesOwnDefaultAndAppliesIt) {
  eng::TestHost host;
  eng::Settings& s = host.engine().settings();
  EXPECT_EQ(s.Get(sk::kMusicVolume), 10);
  EXPECT_EQ(s.Get(sk::kEffectsVolume), 10);
  EXPECT_TRUE(s.Get(sk::kVibration));
  EXPECT_FALSE(s.Get(sk::kHint));
  EXPECT_EQ(s.Get(sk::kHintLength), sk::kHintNormal);
  EXPECT_TRUE(s.Get(sk::kPieceSymbols));
  EXPECT_TRUE(s.Get(sk::kAdsEnabled));
  EXPECT_FALSE(s.Get(sk::kTutorialDone));
  EXPECT_EQ(s.Get(sk::kBattleSpeed), 100);
  EXPECT_EQ(s.Get(sk::kMoveSeconds), 7);
  EXPECT_FALSE(s.Get(sk::kTapMove));
  EXPECT_FALSE(s.Get(sk::kReduceMotion));
  EXPECT_DOUBLE_EQ(s.battlePace()->value, 1.0);
  // Nothing is stored until the player chooses: the saved settings of a fresh run are empty.
  EXPECT_TRUE(s.Values().empty());
  // Every key is known by its name, and only those.
  for (const eng::SettingKey* k : eng::AllSettingKeys()) EXPECT_EQ(eng::FindSettingKey(k->name), k);
  EXPECT_EQ(eng::FindSettingKey("playerLevel"), nullptr);
}

TEST(SettingsService, ChangesAreKeptAcrossRunsAndAppliedWhenTheNextRunReadsThem) {
  storetest::TempDir dir;
  {
    eng::TestHost host;
    KeepIn(host, dir.path());
    eng::Settings& s = host.engine().settings();
    s.Set(sk::kMusicVolume, 4);
    s.Set(sk::kVibration, false);
    s.Set(sk::kBattleSpeed, 200);
    s.Set(sk::kMoveSeconds, 15);
    s.Set(sk::kTapMove, true);
    s.Set(sk::kReduceMotion, true);
    s.Set(sk::kHintLength, sk::kHintShort);
    s.Set(sk::kTutorialDone, true);
    EXPECT_DOUBLE_EQ(s.battlePace()->value, 2.0);
  }
  eng::TestHost next;  // no flush at the end: every change was written as it was made
  KeepIn(next, dir.path());
  eng::Settings& s = next.engine().settings();
  EXPECT_EQ(s.Get(sk::kMusicVolume), 4);
  EXPECT_FLOAT_EQ(next.engine().channelGain(AudioChannel::Music), 0.4f);
  EXPECT_FALSE(next.engine().vibrationEnabled);
  EXPECT_EQ(s.Get(sk::kBattleSpeed), 200);
  EXPECT_DOUBLE_EQ(s.battlePace()->value, 2.0);
  EXPECT_EQ(s.Get(sk::kMoveSeconds), 15);
  EXPECT_TRUE(s.Get(sk::kTapMove));
  EXPECT_TRUE(s.Get(sk::kReduceMotion));
  EXPECT_EQ(s.Get(sk::kHintLength), sk::kHintShort);
  EXPECT_TRUE(s.Get(sk::kTutorialDone));
}

TEST(SettingsService, ValuesAKeyDoesNotTakeAreClampedOrReadAsTheDefault) {
  eng::TestHost host;
  eng::Settings& s = host.engine().settings();
  // As a damaged or hand-edited store may hold them.
  s.SetInt("musicVolume", 99);
  s.SetInt("effectsVolume", -4);
  s.SetInt("battleSpeed", 120);
  s.SetInt("moveSeconds", 0);
  EXPECT_EQ(s.Get(sk::kMusicVolume), 10);
  EXPECT_EQ(s.Get(sk::kEffectsVolume), 0);
  EXPECT_EQ(s.Get(sk::kBattleSpeed), 100);
  EXPECT_DOUBLE_EQ(s.battlePace()->value, 1.0);
  EXPECT_EQ(s.Get(sk::kMoveSeconds), 7);
  // Asked for by a screen: a range is clamped, a choice it does not offer changes nothing.
  s.Set(sk::kEffectsVolume, 11);
  EXPECT_EQ(s.Get(sk::kEffectsVolume), 10);
  s.Set(sk::kBattleSpeed, 150);
  s.Set(sk::kBattleSpeed, 175);
  EXPECT_EQ(s.Get(sk::kBattleSpeed), 150);
  EXPECT_TRUE(sk::kMoveSeconds.Accepts(10));
  EXPECT_FALSE(sk::kMoveSeconds.Accepts(8));
  EXPECT_FALSE(sk::kHint.Accepts(2));
}

TEST(SettingsService, ListenersAreToldOfEveryChangeUntilTheyStop) {
  eng::TestHost host;
  eng::Settings& s = host.engine().settings();
  std::vector<std::string> heard;
  auto listening = std::make_unique<eng::Settings::Listening>(
      s.Listen([&](const eng::SettingKey& k) { heard.emplace_back(k.name); }));
  s.Set(sk::kTapMove, true);
  s.Flip(sk::kHint);
  EXPECT_EQ(heard, (std::vector<std::string>{"tapMove", "hint"}));
  // A new store (the host's own, read at start) tells every key once.
  heard.clear();
  s.UseStore(std::make_unique<eng::ProgressStore>(host.engine().log()));
  EXPECT_EQ(heard.size(), eng::AllSettingKeys().size());
  heard.clear();
  listening.reset();
  s.Set(sk::kTapMove, false);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
