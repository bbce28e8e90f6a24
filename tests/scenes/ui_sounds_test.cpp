// Every button of the menu screens clicks when pressed, and every screen change swishes; the
// game's own sounds are not doubled by them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_device.hpp"
#include "platform/services/simulated_services.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/button.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/game_fixture.hpp"

namespace {

class UiSounds : public ::testing::Test {
 protected:
  void SetUp() override { NewRun(); }
  // A fresh run: what a press left open (the share sheet) does not take the next one's presses.
  void NewRun() {
    host.reset();
    host = gametest::MakeGame(data.path());
    QuestManager::characterNumber(host->engine()) = 1;
    eng::AdSettings ads;
    ads.mode = eng::AdMode::None;  // no advert comes over a screen to take the presses
    eng::InstallSimulatedServices(host->engine(), ads);
  }
  void TearDown() override { host.reset(); }
  void Open(const std::string& scene) {
    ASSERT_TRUE(host->Load(scene));
    host->Step(90);  // openings over, lists settled in
  }
  // The names of the screen's buttons that a player can press now.
  std::vector<std::string> Pressable() {
    std::set<std::string> names;
    for (eng::SceneObject* o : host->scene()->AllObjects()) {
      auto* b = o->GetComponent<eng::Button>();
      if (o->activeInHierarchy() && b && b->isActiveAndEnabled() && b->interactable) names.insert(o->name());
    }
    return {names.begin(), names.end()};
  }
  std::size_t Count(const std::vector<std::string>& v, std::size_t from, const std::string& what) {
    return static_cast<std::size_t>(std::count(v.begin() + static_cast<std::ptrdiff_t>(from), v.end(), what));
  }

  storetest::TempDir data;
  std::unique_ptr<eng::TestHost> host;
};

TEST_F(UiSounds, EveryButtonOfTheMenuScreensClicksOnceAndEveryScreenChangeSwishes) {
  // The buttons whose press makes a sound of the game's own: that sound, and no click over it.
  const std::set<std::string> soundsOfTheirOwn = {"AgainButton"};
  int pressed = 0;
  for (const char* scene : {"TitleScene", "QuestScene", "MenuScene", "SettingsScene", "GachaScene",
                            "gacha2Scene", "ClearScene", "GameOverScene"}) {
    Open(scene);
    const std::vector<std::string> buttons = Pressable();
    EXPECT_FALSE(buttons.empty()) << scene;
    for (const std::string& name : buttons) {
      SCOPED_TRACE(std::string(scene) + " / " + name);
      NewRun();
      Open(scene);
      const auto& ui = host->probe().uiSoundsPlayed();
      const std::size_t before = ui.size();
      ASSERT_TRUE(host->Click(name));
      host->Step(2);
      EXPECT_EQ(Count(ui, before, "se_button"), soundsOfTheirOwn.count(name) ? 0u : 1u);
      host->Step(3);  // a scene change asked for by the press is done
      const bool changed = host->SceneName() != scene;
      EXPECT_EQ(Count(ui, before, "se_screen"), changed ? 1u : 0u) << "now on " << host->SceneName();
      // The interface's sounds stay out of the game's list.
      const auto game = host->probe().TakeSoundsPlayed();
      for (const char* s : {"se_button", "se_screen", "se_pick", "se_drop"})
        EXPECT_EQ(std::count(game.begin(), game.end(), s), 0) << s;
      ++pressed;
    }
  }
  EXPECT_GT(pressed, 20);
}

TEST_F(UiSounds, TheyPlayOnTheEffectsChannelAndAMutedRunHearsThemAtNoVolume) {
  struct Recording : eng::SilentAudioDevice {
    std::vector<std::pair<eng::AudioChannel, float>>* starts;
    explicit Recording(std::vector<std::pair<eng::AudioChannel, float>>* s) : starts(s) {}
    int PlayOn(eng::AudioChannel ch, const eng::ClipRef& c, float volume, bool loop) override {
      starts->push_back({ch, volume});
      return SilentAudioDevice::PlayOn(ch, c, volume, loop);
    }
  };
  std::vector<std::pair<eng::AudioChannel, float>> starts;
  host->engine().SetAudioDevice(std::make_unique<Recording>(&starts));
  Open("SettingsScene");
  starts.clear();
  ASSERT_TRUE(host->Click("MusicMinus"));
  host->Step(2);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].first, eng::AudioChannel::Effects);
  EXPECT_GT(starts[0].second, 0.0f);
  host->engine().muted = true;
  ASSERT_TRUE(host->Click("MusicPlus"));
  host->Step(2);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_FLOAT_EQ(starts[1].second, 0.0f);
}

}  // namespace
