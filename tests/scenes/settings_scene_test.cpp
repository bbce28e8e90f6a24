// The settings screen: reached from the more screen, its volumes reach the mixer, and everything
// it changes is kept across runs in the settings store, apart from the saved progress.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/headless_runner.hpp"
#include "app/services_setup.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/simulated_ad_network.hpp"
#include "platform/services/simulated_services.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/text_label.hpp"
#include "scenes/game_fixture.hpp"
#include "scenes/scene_kit.hpp"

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
    EXPECT_EQ(Text(*host, "HintTitle"), "ヒント");
    // Off until the player asks for it.
    EXPECT_EQ(Text(*host, "HintToggle"), "オフ");
    Press(*host, "MusicPlus");  // already at the top
    Press(*host, "MusicMinus", 3);
    Press(*host, "EffectsMinus", 12);  // stops at 0
    Press(*host, "VibrationToggle");
    Press(*host, "AdsToggle");
    Press(*host, "HintToggle");
    EXPECT_EQ(Text(*host, "HintToggle"), "オン");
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
      EXPECT_TRUE(key.find("Volume") == std::string::npos && key != "vibration" && key != "adsEnabled" &&
                  key != "hint")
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
  EXPECT_EQ(Text(*next, "HintToggle"), "オン");
  EXPECT_TRUE(next->engine().settings().Get(eng::setting_keys::kHint));
  // A new audio device (the desktop's, opened after the game is prepared) keeps them too.
  next->engine().SetAudioDevice(std::make_unique<eng::SilentAudioDevice>());
  EXPECT_FLOAT_EQ(next->engine().audioDevice().channelGain(AudioChannel::Music), 0.7f);
}

// The hint's length (ふつう unless chosen) and あそびかた, which shows the first battle's lesson
// again in the next battle: both kept across runs.
TEST(SettingsScreen, TheHintsLengthAndTheLessonAgainAreKeptAcrossRuns) {
  namespace sk = eng::setting_keys;
  auto chosen = [](eng::TestHost& host, int length) {
    return host.Find("HintLength" + std::to_string(length))->GetComponent<eng::Image>()->color ==
           scenes::kit::kPrimary;
  };
  storetest::TempDir data;
  {
    auto host = StartRun(data.path());
    host->engine().settings().Set(sk::kTutorialDone, true);  // seen in an earlier battle
    ASSERT_TRUE(host->Load("SettingsScene"));
    host->Step(2);
    EXPECT_EQ(Text(*host, "HintLengthTitle"), "ヒントの長さ");
    EXPECT_TRUE(chosen(*host, sk::kHintNormal));
    EXPECT_EQ(Text(*host, "HintLength10"), "みじかい");
    // With the hint off (as it starts) the length is dimmed and takes no press; on, it does.
    auto lengthOn = [&] {
      return host->Find("HintLength10")->GetComponent<eng::Button>()->interactable &&
             host->Find("HintLengthTitle")->GetComponent<eng::TextLabel>()->style.color == scenes::kit::kInk;
    };
    EXPECT_FALSE(lengthOn());
    host->Click("HintLength10");
    host->Step(2);
    EXPECT_TRUE(chosen(*host, sk::kHintNormal));
    Press(*host, "HintToggle");
    EXPECT_TRUE(lengthOn());
    Press(*host, "HintLength10");
    EXPECT_TRUE(chosen(*host, sk::kHintShort));
    EXPECT_FALSE(chosen(*host, sk::kHintNormal));
    EXPECT_EQ(Text(*host, "HowToPlayButton"), "つぎのバトルで見る");
    Press(*host, "HowToPlayButton");
    EXPECT_EQ(Text(*host, "HowToPlayButton"), "つぎのバトルで表示");
    EXPECT_FALSE(host->engine().settings().Get(sk::kTutorialDone));
  }
  auto next = StartRun(data.path());
  EXPECT_EQ(next->engine().settings().Get(sk::kHintLength), sk::kHintShort);
  EXPECT_FALSE(next->engine().settings().Get(sk::kTutorialDone));
  ASSERT_TRUE(next->Load("SettingsScene"));
  next->Step(2);
  EXPECT_TRUE(chosen(*next, sk::kHintShort));
}

// The symbols' switch: on by default, kept across runs, and the boards built afterwards follow it.
TEST(SettingsScreen, ThePiecesSymbolsSwitchIsKeptAndTheTitleBoardFollowsIt) {
  storetest::TempDir data;
  auto titlePictures = [](eng::TestHost& host) {
    EXPECT_TRUE(host.Load("TitleScene"));
    host.Step(200);  // the board has dropped in
    std::set<std::string> names;
    for (eng::SceneObject* o : host.Find("Board")->children())
      names.insert(o->GetComponent<eng::Image>()->sprite->name);
    return names;
  };
  {
    auto host = StartRun(data.path());
    EXPECT_EQ(titlePictures(*host).count("piece"), 0u);
    ASSERT_TRUE(host->Load("SettingsScene"));
    host->Step(2);
    EXPECT_EQ(Text(*host, "SymbolsTitle"), "ピースの記号");
    EXPECT_EQ(Text(*host, "SymbolsToggle"), "オン");
    Press(*host, "SymbolsToggle");
    EXPECT_EQ(Text(*host, "SymbolsToggle"), "オフ");
    for (const auto& [key, value] : host->engine().progress().Values()) EXPECT_NE(key, "pieceSymbols");
  }
  auto next = StartRun(data.path());
  EXPECT_FALSE(next->engine().settings().Get(eng::setting_keys::kPieceSymbols));
  EXPECT_EQ(titlePictures(*next), (std::set<std::string>{"piece"}));
}

// With every row there is (a phone's browser can vibrate), the rows stand apart and clear of the
// way back.
TEST(SettingsScreen, EveryRowStandsClearOfTheOthersAndOfTheWayBack) {
  storetest::TempDir data;
  auto host = StartRun(data.path());
  host->engine().vibrator = [](int) {};
  ASSERT_TRUE(host->Load("SettingsScene"));
  host->Step(60);
  std::vector<std::pair<std::string, eng::Rect>> boxes;
  for (const char* name :
       {"MusicRow", "EffectsRow", "VibrationRow", "HintRow", "SymbolsRow", "AdsRow", "SpeedRow", "MoveSecondsRow",
        "TapMoveRow", "ReduceMotionRow", "BackButton"}) {
    eng::SceneObject* o = host->Find(name);
    ASSERT_NE(o, nullptr) << name;
    boxes.emplace_back(name, eng::LayoutBox::ScreenRectOf(*o));
  }
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const eng::Rect &a = boxes[i].second, &b = boxes[j].second;
      const bool meet = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
      EXPECT_FALSE(meet) << boxes[i].first << " meets " << boxes[j].first;
    }
}

// Every button of the screen takes a finger: at least 126 x 126 pixels, all of it on the screen.
TEST(SettingsScreen, EveryButtonIsLargeEnoughAndOnTheScreen) {
  storetest::TempDir data;
  auto host = StartRun(data.path());
  host->engine().vibrator = [](int) {};
  ASSERT_TRUE(host->Load("SettingsScene"));
  host->Step(60);
  int buttons = 0;
  for (eng::SceneObject* o : host->engine().activeScene()->AllObjects()) {
    if (!o->GetComponent<eng::Button>() || !o->activeInHierarchy()) continue;
    ++buttons;
    const eng::Rect r = eng::LayoutBox::ScreenRectOf(*o);
    EXPECT_GE(r.w, 126) << o->name();
    EXPECT_GE(r.h, 126) << o->name();
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1080 && r.y + r.h <= 1920) << o->name();
  }
  EXPECT_GE(buttons, 16);
}

// The pace's rows: a button a choice, the chosen one standing out; the rows show a change made
// anywhere at once (the pause panel's, say), as they are bound to the settings.
TEST(SettingsScreen, ChoiceRowsShowTheChosenValueAndFollowEveryChange) {
  storetest::TempDir data;
  auto host = StartRun(data.path());
  ASSERT_TRUE(host->Load("SettingsScene"));
  host->Step(2);
  auto color = [&](const char* name) { return host->Find(name)->GetComponent<eng::Image>()->color; };
  EXPECT_EQ(Text(*host, "SpeedTitle"), "バトルのはやさ");
  EXPECT_EQ(Text(*host, "MoveSecondsTitle"), "いどう時間");
  EXPECT_EQ(Text(*host, "TapMoveTitle"), "タップ操作");
  EXPECT_EQ(Text(*host, "ReduceMotionTitle"), "動きをへらす");
  const eng::Color chosen = color("Speed100");
  EXPECT_NE(color("Speed200"), chosen);
  Press(*host, "Speed200");
  EXPECT_EQ(host->engine().settings().Get(eng::setting_keys::kBattleSpeed), 200);
  EXPECT_EQ(color("Speed200"), chosen);
  EXPECT_NE(color("Speed100"), chosen);
  Press(*host, "MoveSeconds15");
  EXPECT_EQ(host->engine().settings().Get(eng::setting_keys::kMoveSeconds), 15);
  host->engine().settings().Set(eng::setting_keys::kBattleSpeed, 150);
  host->engine().settings().Set(eng::setting_keys::kTapMove, true);
  host->engine().settings().Set(eng::setting_keys::kMusicVolume, 2);
  EXPECT_EQ(color("Speed150"), chosen);
  EXPECT_NE(color("Speed200"), chosen);
  EXPECT_EQ(Text(*host, "TapMoveToggle"), "オン");
  EXPECT_EQ(Text(*host, "MusicValue"), "2");
  // Kept for the next run.
  auto next = StartRun(data.path());
  EXPECT_EQ(next->engine().settings().Get(eng::setting_keys::kMoveSeconds), 15);
  EXPECT_EQ(next->engine().settings().Get(eng::setting_keys::kBattleSpeed), 150);
}

TEST(SettingsScreen, StoredValuesOutOfRangeAreClamped) {
  eng::TestHost host;
  host.engine().settings().SetInt("musicVolume", 99);
  host.engine().settings().SetInt("effectsVolume", -4);
  EXPECT_EQ(host.engine().settings().Get(eng::setting_keys::kMusicVolume), 10);
  EXPECT_EQ(host.engine().settings().Get(eng::setting_keys::kEffectsVolume), 0);
}

}  // namespace
