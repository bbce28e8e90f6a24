// The practice battle and its ad-assisted hit-point controller: bars that count toward their
// targets, the enemy's table, the heal button's rhythm and its rewarded ad, and the battle's end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/hp_bar_ctrl2.hpp"
#include "fake_ads.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/media/particle_effect.hpp"
#include "platform/services/sim_mediated_ads.hpp"
#include "platform/services/simulated_ad_network.hpp"
#include "platform/services/simulated_services.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/practice_scene.hpp"

namespace {

using eng::Scene;
using eng::TestHost;

using adtest::kCompleted;
using adtest::kSkipped;

// These tests run the practice scene in a headless host and check its hit-point controller frame
// by frame. SetUp prepares the surroundings: two stub end scenes, a silent blow sound and
// simulated ad services. Start then picks the enemy, loads the scene and points hp at the new
// controller, so a test may call it again for each case. From there a test sends input or calls
// the controller directly, steps frames, and compares labels, sliders, log lines or the scene's
// name. The controller keeps a shown value (MyHP, EnemyHP) and a target (_MyHP, _EnemyHP) for each
// side, and frames move the first toward the second.
struct PracticeTest : ::testing::Test {
  TestHost host;
  eng::SimulatedServices sv;
  HpBarCtrl2* hp = nullptr;

  void SetUp() override {
    // A battle's end is seen only by the scene's name, so a marker object is enough content for
    // both.
    for (const char* n : {"ClearScene", "GameOverScene"})
      host.engine().scenes().Register(n, {[](Scene& s) { s.CreateObject("Marker"); }, {}});
    host.engine().assets().RegisterClip("se_my_attack", [] {
      eng::AudioClip c;
      c.name = "se_my_attack";
      c.samples.assign(441, 0.0f);
      return c;
    });
    sv = eng::InstallSimulatedServices(host.engine(), {});
  }
  void Start(int character, bool runFirstFrame = true) {
    // The number selects the enemy's behaviour, so it is set before the scene loads. In the tests
    // below 0 takes 20 from the player, 2 takes 40, 3 takes 20 and heals itself, 4 acts by a roll
    // and 9 sets no target.
    QuestManager::characterNumber(host.engine()) = character;
    host.engine().scenes().Register(scenes::kPracticeScene, {scenes::BuildPracticeScene, {}});
    ASSERT_TRUE(host.Load(scenes::kPracticeScene));
    hp = host.FindComponent<HpBarCtrl2>();
    ASSERT_NE(hp, nullptr);
    if (runFirstFrame) host.Step();  // set-up
  }
  // Closing the ad does not yet move the bar: the reward shows in the frame after this returns, so
  // callers step once more before they look for it.
  void WatchAndClose() {
    host.StepSeconds(5);
    const eng::Rect r = sv.network->overlay().CloseButtonRect();
    host.Press({r.x + r.w / 2, r.y + r.h / 2});
    host.Release({r.x + r.w / 2, r.y + r.h / 2});
    host.Step(2);
  }
  std::string myText() { return hp->MyHPText->text; }
  std::string enemyText() { return hp->HPText->text; }
  float mySlider() { return host.Find("MyHPSlider")->GetComponent<eng::Slider>()->value; }
  float enemySlider() { return host.Find("HPSlider")->GetComponent<eng::Slider>()->value; }
  bool healShown() { return hp->healButton->activeSelf(); }
  // Seeds the engine so that the next draw from 1..10 is r.
  void NextRollIs(int r) {
    for (std::uint64_t seed = 1; seed < 10000; ++seed) {
      eng::Random probe;
      probe.Seed(seed);
      // The probe makes the same draw as the engine will from the same seed. This holds only while
      // nothing else draws in between, so call it after Start and directly before enemyAtack.
      if (probe.Range(1, 11) == r) {
        host.engine().random().Seed(seed);
        return;
      }
    }
    FAIL() << "no seed rolls " << r;
  }
};

TEST_F(PracticeTest, APlayerHitCountsDownOnePerFrameAndRests) {
  Start(2);
  EXPECT_EQ(myText(), "100");
  EXPECT_EQ(enemyText(), "100");
  ASSERT_TRUE(host.Click("EnemyTurnButton"));  // the same as the right-arrow key
  host.Step(2);
  // The click came in the second frame's input step, so that frame already counted one down.
  EXPECT_EQ(myText(), "99");
  // The hit is 40, so the target is 60: 39 more frames from 99, one point each.
  for (int shown = 98; shown >= 60; --shown) {
    host.Step();
    ASSERT_EQ(myText(), std::to_string(shown));
  }
  EXPECT_FLOAT_EQ(mySlider(), 60.0f);
  // Extra frames show that the count stops at its target.
  host.Step(5);
  EXPECT_EQ(myText(), "60");
  EXPECT_FALSE(hp->atacked);
  EXPECT_EQ(host.SceneName(), scenes::kPracticeScene);
}

TEST_F(PracticeTest, AnEnemyHitCountsDownTwoPerFrameOvershootsByOneAndLogsTheRest) {
  Start(0);
  // From 100 toward 95 in twos the label passes 96 and lands on 94, below the target; the next
  // frame puts it on 95, where it stays.
  hp->myAtack(5);
  std::vector<std::string> shown;
  for (int i = 0; i < 6; ++i) {
    host.Step();
    shown.push_back(enemyText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"98", "96", "94", "95", "95", "95"}));
  EXPECT_FLOAT_EQ(enemySlider(), 95.0f);
  EXPECT_TRUE(host.engine().log().Contains("95"));
  EXPECT_FALSE(hp->atacking);
  // Read before the second blow below, which would add a sound of its own.
  EXPECT_EQ(host.probe().TakeSoundsPlayed(), std::vector<std::string>{"se_my_attack"});

  // The effect plays with the blow and is stopped a second later.
  auto* fx = host.Find("MyAtackParticle")->GetComponent<eng::ParticleEffect>();
  fx->preset.duration = 0;  // would play until stopped
  hp->myAtack(1);
  EXPECT_TRUE(fx->isPlaying());
  host.StepSeconds(1.05);
  EXPECT_FALSE(fx->isPlaying());
}

TEST_F(PracticeTest, ANewBlowCountsFromTheShownValueNotFromTheOldTarget) {
  Start(0);
  hp->myAtack(20);
  host.Step(3);
  EXPECT_EQ(enemyText(), "94");
  hp->myAtack(10);
  // The shown 94 less 10 gives 84; counting from the old target of 80 would give 70.
  EXPECT_EQ(hp->_EnemyHP, 84);
  host.Step(20);
  EXPECT_EQ(enemyText(), "84");
  EXPECT_TRUE(host.engine().log().Contains("84"));
}

TEST_F(PracticeTest, ArrowKeysAndButtonsRunTheTwoOperations) {
  Start(0);
  host.KeyDown(eng::Key::Left);
  host.Step();
  EXPECT_TRUE(hp->atacking);
  EXPECT_EQ(hp->_EnemyHP, 90);
  host.KeyDown(eng::Key::Right);
  host.Step();
  EXPECT_TRUE(hp->atacked);
  EXPECT_EQ(hp->_MyHP, 80);
  // Both bars must come to rest first, because a blow counts from the shown value: the enemy needs
  // 5 frames to reach 90, the player 20 to reach 80. The click then gives exactly 80.
  host.Step(40);
  ASSERT_TRUE(host.Click("AtackButton"));
  host.Step(2);
  EXPECT_EQ(hp->_EnemyHP, 80);
  // Three operations but two sounds: the enemy's blow adds none to the list.
  EXPECT_EQ(host.probe().TakeSoundsPlayed(), (std::vector<std::string>{"se_my_attack", "se_my_attack"}));
}

TEST_F(PracticeTest, EnemyHealsToAHundredAboveSeventyElseByThirty) {
  struct Case {
    int shown, target;
  };
  // 71 and 70 sit on either side of the rule's edge. 71 + 30 would be 101, so it goes to 100
  // instead, while 70 + 30 is 100 anyway.
  for (const Case c : {Case{100, 100}, Case{71, 100}, Case{70, 100}, Case{50, 80}, Case{10, 40}}) {
    SCOPED_TRACE(c.shown);
    Start(3);
    hp->EnemyHP = c.shown;
    hp->enemyAtack();
    EXPECT_TRUE(hp->atacking);
    EXPECT_EQ(hp->_EnemyHP, c.target);
    EXPECT_EQ(hp->_MyHP, 80);  // and a hit of 20
  }
}

TEST_F(PracticeTest, TheFifthEnemyActsByItsRoll) {
  struct Case {
    int roll;
    int myTarget;
    bool enemyMoves;
    int enemyTarget;
  };
  // Both ends of each band of rolls are tried: 1 to 3 take 40 from the player, 4 to 6 take 30 and
  // heal the enemy by 30, 7 and 8 set the player's target to 5, 9 and 10 heal the enemy fully. An
  // enemyTarget of 0 is not compared where enemyMoves is false.
  const Case cases[] = {
      {1, 60, false, 0}, {3, 60, false, 0}, {4, 70, true, 90}, {6, 70, true, 90},
      {7, 5, false, 0},  {8, 5, false, 0},  {9, 100, true, 100}, {10, 100, true, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    Start(4);
    // Starting at 60 keeps the two heals apart: by thirty ends at 90, in full at 100.
    hp->EnemyHP = 60;
    NextRollIs(c.roll);
    hp->enemyAtack();
    EXPECT_TRUE(hp->atacked);
    EXPECT_EQ(hp->_MyHP, c.myTarget);
    EXPECT_EQ(hp->atacking, c.enemyMoves);
    if (c.enemyMoves) {
      EXPECT_EQ(hp->_EnemyHP, c.enemyTarget);
    }
  }

  // A roll of 7 with the player at 3 raises the player to 5 at once.
  Start(4);
  hp->MyHP = 3;
  NextRollIs(7);
  hp->enemyAtack();
  host.Step();
  EXPECT_EQ(myText(), "5");
}

TEST_F(PracticeTest, AnEnemyTurnThatSetsNoTargetLeavesThePlayerAlone) {
  // With the targets left at 0 these turns would run the player down to 0 and lose the battle.
  Start(9);
  hp->enemyAtack();
  // At one point a frame a fall from 100 to 0 takes 100 frames, so 120 would show it.
  host.Step(120);
  EXPECT_EQ(myText(), "100");
  EXPECT_EQ(host.SceneName(), scenes::kPracticeScene);

  Start(4);
  NextRollIs(9);
  hp->enemyAtack();  // the enemy heals itself fully
  host.Step(120);
  EXPECT_EQ(myText(), "100");
  EXPECT_EQ(host.SceneName(), scenes::kPracticeScene);
}

TEST_F(PracticeTest, HealButtonHidesAfterTheFirstFrameAndReturnsEveryThirdEnemyTurn) {
  Start(0, false);
  EXPECT_TRUE(healShown());
  host.Step();
  EXPECT_FALSE(healShown());
  std::vector<int> shownAfter;
  for (int turn = 1; turn <= 9; ++turn) {
    hp->enemyAtack();
    // Looked at straight after each turn. Turns 3 and 4 missing from the list also proves that the
    // button is hidden again after turn 2.
    if (healShown()) shownAfter.push_back(turn);
    hp->MyHP = hp->_MyHP = 100;  // keep the player alive through the turns
  }
  EXPECT_EQ(shownAfter, (std::vector<int>{2, 5, 8}));
}

TEST_F(PracticeTest, AWatchedRewardedAdHealsToAHundredInOneFrame) {
  Start(2);
  hp->enemyAtack();
  // The second turn brings the button. No frame has run between the two, so both count from 100
  // and the target is 60, not 20.
  hp->enemyAtack();
  ASSERT_TRUE(healShown());
  host.Step(50);
  ASSERT_TRUE(host.Click("HealButton"));
  host.Step(2);
  ASSERT_TRUE(sv.network->IsShowing());
  EXPECT_TRUE(healShown());  // the press does not hide it
  WatchAndClose();
  const int before = hp->MyHP;
  EXPECT_LT(before, 100);
  host.Step();  // the completed event arrives and the bar jumps
  EXPECT_TRUE(host.engine().log().Contains(kCompleted));
  EXPECT_EQ(myText(), "100");

  // An ad that another component asked for heals as well; a skipped one does not.
  hp->enemyAtack();
  host.Step(30);
  // Asked for through the service and not the button, so the heal has to come from the completed
  // event itself.
  sv.ads->ShowRewardedAd();
  WatchAndClose();
  host.Step();
  EXPECT_EQ(myText(), "100");
  hp->enemyAtack();
  host.Step(10);
  sv.ads->ShowRewardedAd();
  host.Step(10);
  const eng::Rect skip = sv.network->overlay().SkipButtonRect();
  host.Press({skip.x + skip.w / 2, skip.y + skip.h / 2});
  host.Release({skip.x + skip.w / 2, skip.y + skip.h / 2});
  host.Step(3);
  EXPECT_EQ(host.engine().log().lines().back().text, kSkipped);
  EXPECT_LT(hp->MyHP, 100);
}

TEST_F(PracticeTest, WithoutAMediatedAdTheDirectRewardedVideoIsOfferedAndItsResultLogged) {
  std::vector<std::string> calls;
  // Both fakes write to one list, which therefore also shows the order of calls across the two
  // services.
  auto mediated = std::make_unique<adtest::FakeMediatedAds>(&calls);
  auto video = std::make_unique<adtest::FakeVideoAds>(&calls);
  mediated->rewardedReady = false;
  // The engine takes ownership below; this pointer stays for steering the fake and firing its
  // callback.
  adtest::FakeVideoAds* v = video.get();
  host.engine().SetMediatedAds(std::move(mediated));
  host.engine().SetVideoAds(std::move(video));
  Start(0);
  struct Case {
    eng::ShowResult result;
    const char* line;
    eng::LogLevel level;
    bool heals;
  };
  const Case cases[] = {
      {eng::ShowResult::Failed, "The ad failed to be shown.", eng::LogLevel::Error, false},
      {eng::ShowResult::Skipped, "The ad was skipped before reaching the end.", eng::LogLevel::Info, false},
      {eng::ShowResult::Finished, "The ad was successfully shown.", eng::LogLevel::Info, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Shown value and target are set alike so that nothing is counting, and only a reward can move
    // the label from 40.
    hp->MyHP = hp->_MyHP = 40;
    calls.clear();
    hp->HealButtonDown();
    EXPECT_EQ(calls, (std::vector<std::string>{"M.IsRewardedAdReady", "V.IsReady(rewardedVideo)",
                                               "V.Show(rewardedVideo)+cb"}));
    // The callback logs its result at once, but the heal reaches the label only in the next frame.
    v->lastCallback(c.result);
    EXPECT_EQ(host.engine().log().lines().back().text, c.line);
    EXPECT_EQ(host.engine().log().lines().back().level, c.level);
    host.Step();
    EXPECT_EQ(myText(), c.heals ? "100" : "40");
  }
  // With neither service ready both are asked and no ad is shown.
  v->rewardedReady = false;
  calls.clear();
  hp->HealButtonDown();
  EXPECT_EQ(calls, (std::vector<std::string>{"M.IsRewardedAdReady", "V.IsReady(rewardedVideo)"}));
}

TEST_F(PracticeTest, TheBattleEndsWhenASideReachesZero) {
  struct Case {
    const char* name;
    bool hitPlayer, hitEnemy;
    int frames;
    std::string scene;
  };
  // The frames follow from the pace: 3 points at one a frame take 3 frames, 4 at two a frame take
  // 2. With 1 and 2 points left both sides reach zero in the same single frame.
  const Case cases[] = {
      {"player falls", true, false, 3, "GameOverScene"},
      {"enemy falls", false, true, 2, "ClearScene"},
      // Both loads are asked for in the same frame, the player's first: the later one wins.
      {"both fall", true, true, 1, "ClearScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(0);
    if (c.hitPlayer) {
      hp->MyHP = c.hitEnemy ? 1 : 3;
      hp->enemyAtack();  // 20 off
    }
    if (c.hitEnemy) {
      hp->EnemyHP = c.hitPlayer ? 2 : 4;
      hp->myAtack(10);
    }
    // One frame short of the end the battle must still be running; for the last case this steps no
    // frame at all.
    host.Step(c.frames - 1);
    EXPECT_EQ(host.SceneName(), scenes::kPracticeScene);
    host.Step();
    EXPECT_EQ(host.SceneName(), c.scene);
  }
}

// The practice's blows vibrate as the battle's do, unless the player has switched it off.
TEST_F(PracticeTest, BlowsVibrateAsThePlayerAllows) {
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    Start(0);
    int felt = 0;
    host.engine().vibrator = [&](int) { ++felt; };
    host.engine().vibrationEnabled = allowed;
    hp->myAtack(10);
    hp->enemyAtack();
    EXPECT_EQ(felt, allowed ? 2 : 0);
    // The callback refers to felt, which ends with this pass of the loop while the engine lives
    // on, so it is removed here.
    host.engine().vibrator = nullptr;
  }
}

}  // namespace
