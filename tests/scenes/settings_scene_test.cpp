// The settings screen: reached from the more screen, its volumes reach the mixer, and everything
// it changes is kept across runs in the settings store, apart from the saved progress.
#include <gtest/gtest.h>

#include <string>

#include "app/headless_runner.hpp"
#include "app/services_setup.hpp"
#include "flow/player_settings.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/services/simulated_ad_network.hpp"
#include "platform/services/simulated_services.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/text_label.hpp"
#include "scenes/game_fixture.hpp"

namespace {

using eng::AudioChannel;

// A run of the game as the desktop starts one: progress and settings in dataDir.
std::unique_ptr<eng::TestHost> StartRun(const std::filesystem::path& dataDir) {
  auto host = std::make_unique<eng::TestHost>();
  app::RunOptions opt;
  opt.dataDir = dataDir.string();
  opt.headless = true;
  app::HostHooks hooks;
  hooks.installServices = [](eng::Engine& e, const app::RunOptions& o) {
    app::InstallServices(e, o, nullptr);
  };
  std::string error;
  EXPECT_TRUE(app::PrepareEngine(host->engine(), opt, hooks, error)) << error;
  return host;
}

std::string Text(eng::TestHost& host, const std::string& name) {
  eng::SceneObject* o = host.Find(name);
  return o ? o->GetComponent<eng::TextLabel>()->text : "(none)";
}

void Press(eng::TestHost& host, const std::string& name, int times = 1) {
  for (int i = 0; i < times; ++i) {
    ASSERT_TRUE(host.Click(name)) << name;
    host.Step(2);
  }
}

TEST(SettingsScreen, ReachedFromTheMoreScreenAndLeftByItsButtonOrTheBackKey) {
  storetest::TempDir data;
  auto host = StartRun(data.path());
  ASSERT_TRUE(host->Load("MenuScene"));
  host->Step(2);
  Press(*host, "SettingsButton");
  ASSERT_TRUE(host->StepUntil([&] { return host->SceneName() == "SettingsScene"; }, 10));
  host->Step(2);
  EXPECT_EQ(Text(*host, "SettingsTitle"), "せってい");
  for (const char* row : {"MusicTitle", "EffectsTitle", "AdsTitle"})
    EXPECT_NE(Text(*host, row), "(none)") << row;
  EXPECT_EQ(Text(*host, "MusicTitle"), "BGM");
  EXPECT_EQ(Text(*host, "EffectsTitle"), "効果音");
  EXPECT_EQ(Text(*host, "AdsTitle"), "広告の表示");
  // The test host cannot vibrate, as the desktop cannot: no vibration row.
  EXPECT_EQ(host->Find("VibrationRow"), nullptr);
  EXPECT_NE(host->Find("MusicRow"), nullptr);
  host->KeyDown(eng::Key::Escape);
  ASSERT_TRUE(host->StepUntil([&] { return host->SceneName() == "MenuScene"; }, 10));
  host->Step(2);
  Press(*host, "SettingsButton");
  ASSERT_TRUE(host->StepUntil([&] { return host->SceneName() == "SettingsScene"; }, 10));
  host->Step(2);
  Press(*host, "BackButton");
  EXPECT_TRUE(host->StepUntil([&] { return host->SceneName() == "MenuScene"; }, 10));
}

TEST(SettingsScreen, VolumesReachTheMixerAndEverySettingIsKeptAcrossRunsApartFromTheProgress) {
  storetest::TempDir data;
  {
    auto host = StartRun(data.path());
    host->engine().vibrator = [](int) {};  // as a phone's browser
    ASSERT_TRUE(host->Load("SettingsScene"));
    host->Step(2);
    EXPECT_NE(host->Find("VibrationRow"), nullptr);
    EXPECT_EQ(Text(*host, "MusicValue"), "10");
    Press(*host, "MusicPlus");  // already at the top
    Press(*host, "MusicMinus", 3);
    Press(*host, "EffectsMinus", 12);  // stops at 0
    Press(*host, "VibrationToggle");
    Press(*host, "AdsToggle");
    EXPECT_EQ(Text(*host, "MusicValue"), "7");
    EXPECT_EQ(Text(*host, "EffectsValue"), "0");
    EXPECT_EQ(Text(*host, "VibrationToggle"), "オフ");
    EXPECT_EQ(Text(*host, "AdsToggle"), "オフ");
    EXPECT_FLOAT_EQ(host->engine().audioDevice().channelGain(AudioChannel::Music), 0.7f);
    EXPECT_FLOAT_EQ(host->engine().audioDevice().channelGain(AudioChannel::Effects), 0.0f);
    EXPECT_FALSE(host->engine().vibrationEnabled);
    EXPECT_FALSE(eng::FindSimulatedAdNetwork(host->engine())->adsEnabled());
    // The game's saved values know nothing of the settings.
    for (const auto& [key, value] : host->engine().progress().Values())
      EXPECT_TRUE(key.find("Volume") == std::string::npos && key != "vibration" && key != "adsEnabled")
          << key;
  }
  // The next run: the mixer starts with the kept volumes, the screen shows them.
  auto next = StartRun(data.path());
  EXPECT_FLOAT_EQ(next->engine().audioDevice().channelGain(AudioChannel::Music), 0.7f);
  EXPECT_FLOAT_EQ(next->engine().audioDevice().channelGain(AudioChannel::Effects), 0.0f);
  EXPECT_FALSE(next->engine().vibrationEnabled);
  EXPECT_FALSE(eng::FindSimulatedAdNetwork(next->engine())->adsEnabled());
  next->engine().vibrator = [](int) {};
  ASSERT_TRUE(next->Load("SettingsScene"));
  next->Step(2);
  EXPECT_EQ(Text(*next, "MusicValue"), "7");
  EXPECT_EQ(Text(*next, "EffectsValue"), "0");
  EXPECT_EQ(Text(*next, "VibrationToggle"), "オフ");
  // A new audio device (the desktop's, opened after the game is prepared) keeps them too.
  next->engine().SetAudioDevice(std::make_unique<eng::SilentAudioDevice>());
  EXPECT_FLOAT_EQ(next->engine().audioDevice().channelGain(AudioChannel::Music), 0.7f);
}

TEST(SettingsScreen, StoredValuesOutOfRangeAreClamped) {
  eng::TestHost host;
  host.engine().settings().SetInt("musicVolume", 99);
  host.engine().settings().SetInt("effectsVolume", -4);
  const game::PlayerSettings s = game::LoadSettings(host.engine());
  EXPECT_EQ(s.musicVolume, 10);
  EXPECT_EQ(s.effectsVolume, 0);
}

}  // namespace
