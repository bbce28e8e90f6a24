// The action line through a turn, and the cues' sounds and effects.
#include <gtest/gtest.h>

#include "battle_fixture.hpp"
#include "platform/media/particle_effect.hpp"
#include "platform/services/tweens.hpp"

namespace {

using battle_test::BattleFixture;

class BattleMessages : public BattleFixture {
 protected:
  // Every change of the action line until pred holds, with its time since now.
  std::vector<std::pair<double, std::string>> Record(const std::function<bool()>& until, int maxFrames) {
    std::vector<std::pair<double, std::string>> out;
    const double t0 = Now();
    std::string last = Action();
    host->StepUntil(
        [&] {
          if (Action() != last) {
            last = Action();
            out.emplace_back(std::round((Now() - t0) * 100) / 100, last);
          }
          return until();
        },
        maxFrames);
    return out;
  }
  int Plays(const char* object) { return Find(object)->GetComponent<eng::ParticleEffect>()->playCount(); }
};

TEST_F(BattleMessages, ATurnOfTheActionLine) {
  StartBattleAndPlay();
  Swap(0, 4, 1, 4);  // no line: an attack worth 0
  ASSERT_TRUE(StepUntilState(GameState::MyAtack, 100));
  const auto lines = Record([&] { return gm->currentState == GameState::Idle; }, 400);
  const std::vector<std::pair<double, std::string>> expected = {
      {0.5, "リクはソードスラッシュを使った！ "}, {1.0, "リクは0のこうげき！"},      {1.5, ""},
      {2.0, "スライムはたいあたりを使った！ "},   {2.5, "スライムは10のこうげき！"}, {3.0, ""}};
  EXPECT_EQ(lines, expected);
}

TEST_F(BattleMessages, HealLinesAndTheirCues) {
  StartBattleAndPlay();
  Sounds();
  ASSERT_TRUE(host->Click("HealButton"));
  host->Step(2);
  host->KeyDown(eng::Key::Left);
  host->Step();
  const auto mine = Record([] { return false; }, 70);
  ASSERT_GE(mine.size(), 2u);
  EXPECT_EQ(mine[0], (std::pair<double, std::string>{0.5, "リクはソードスラッシュを使った！ "}));
  EXPECT_EQ(mine[1], (std::pair<double, std::string>{1.0, "リクは40のかいふく！"}));
  // The heal cue sounds like the attack, with the heal's own particles.
  const auto heard = Sounds();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "se_my_attack"), heard.end());
  EXPECT_EQ(Plays("MyHealParticle"), 1);
  EXPECT_EQ(Plays("MyAtackParticle"), 0);

  // Wound the enemy, then let it answer until it heals.
  ASSERT_TRUE(host->Click("AtackButton"));
  host->Step(2);
  host->KeyDown(eng::Key::Left);
  host->Step(100);
  bool healed = false;
  for (int i = 0; i < 40 && !healed; ++i) {
    host->KeyDown(eng::Key::Right);
    host->Step();
    healed = anim->GetBool("isEnemyHeal");
    if (!healed) host->Step(130);  // past the end of the attack's texts
  }
  ASSERT_TRUE(healed);
  Sounds();
  const auto theirs = Record([] { return false; }, 100);
  ASSERT_GE(theirs.size(), 2u);
  EXPECT_EQ(theirs[0].second, "スライムはたいあたりを使った！ ");
  EXPECT_EQ(theirs[1].second, "スライムは5のかいふく！");
  const auto heardNow = Sounds();
  EXPECT_NE(std::find(heardNow.begin(), heardNow.end(), "se_enemy_attack_1"), heardNow.end());
  EXPECT_EQ(Plays("EnemyHealParticle"), 1);
}

TEST_F(BattleMessages, AttackCuesPlayTheStagesSoundsAndEffects) {
  StartBattleAndPlay();
  Sounds();
  Swap(0, 4, 1, 4);
  ASSERT_TRUE(StepUntilNextTurn());
  const auto heard = Sounds();
  EXPECT_NE(std::find(heard.begin(), heard.end(), "se_my_attack"), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), "se_enemy_attack_1"), heard.end());
  EXPECT_EQ(Plays("MyAtackParticle"), 1);
  EXPECT_EQ(Plays("EnemyAtackParticle2"), 1);  // quest 1 of the three fallback effects
  // The end cues cleared the parameters, so the next turn plays the animations again.
  EXPECT_FALSE(anim->GetBool("isMyAtack"));
  EXPECT_FALSE(anim->GetBool("isEnemyAtack"));
  Swap(0, 4, 1, 4);
  ASSERT_TRUE(StepUntilNextTurn());
  EXPECT_EQ(Plays("MyAtackParticle"), 2);
  EXPECT_EQ(Plays("EnemyAtackParticle2"), 2);
}

TEST_F(BattleMessages, TheEmblemOverTheBoardTremblesWhileAnExchangePlays) {
  StartBattleAndPlay();
  EXPECT_EQ(host->engine().tweens().activeCount(), 0u);  // hidden with the filter: no shaking
  Swap(0, 4, 1, 4);
  ASSERT_TRUE(StepUntilState(GameState::MyAtack, 100));
  eng::SceneObject* emblem = Find("BattleEmblem");
  ASSERT_NE(emblem, nullptr);
  host->Step(58);
  EXPECT_EQ(emblem->shakeOffset, (eng::Vec2{0, 0}));  // each shake waits one second
  host->Step(10);
  EXPECT_NE(emblem->shakeOffset, (eng::Vec2{0, 0}));
  EXPECT_GE(host->engine().tweens().activeCount(), 60u);
}

}  // namespace
