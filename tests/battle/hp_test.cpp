// Hit points: settled, target and displayed values, the bars, heals, the enemy's answer and the
// end of the battle.
#include <gtest/gtest.h>

#include "battle_fixture.hpp"

namespace {

using battle_test::BattleFixture;

// The GGG in the bottom row is the one group. The two R's at the top left allow a swap that
// changes nothing and still sets the deletion off.
constexpr const char* kLine3 = "RRGBYK/BGYKMR/GYKMRB/YKMRBG/GGGBKY";
constexpr const char* kThreeGroups = "RRGBYK/KKKMRB/MMMKRB/YKMRBG/GGGBKY";

// An amount passes through three values: enemyHPFastGet is settled when the exchange starts,
// _enemyHP takes it over half a second later, and enemyHP then moves there frame by frame with the
// bar and label. The player's values work alike. amIAtack stays set while the enemy's bar moves
// and IsEnemyAtack while the player's does, for heals too.
class HpBar : public BattleFixture {
 protected:
  // Steps until the bar's flag clears; returns the displayed values it showed on the way.
  std::vector<int> Follow(const int& shown, const bool& moving, int maxFrames = 400) {
    // Both parameters refer to live fields, so they change as the host steps. maxFrames bounds the
    // wait for the flag and then, separately, the movement. Frames in which the value stands still
    // add nothing to the list.
    std::vector<int> seen;
    host->StepUntil([&] { return moving; }, maxFrames);
    int last = shown;
    while (moving && maxFrames-- > 0) {
      host->Step();
      if (shown != last) seen.push_back(shown);
      last = shown;
    }
    EXPECT_FALSE(moving);
    return seen;
  }
  std::string EnemyHpLabel() { return Find("EnemyHPText")->GetComponent<eng::TextLabel>()->text; }
  std::string MyHpLabel() { return Find("MyHPText")->GetComponent<eng::TextLabel>()->text; }
  eng::Slider* Bar(const char* name) { return Find(name)->GetComponent<eng::Slider>(); }
};

TEST_F(HpBar, StartsFromTheStage) {
  enemies[0].hp = 321;
  expLevel = 3;  // hp 120, atack 12
  StartBattle();
  host->Step();
  EXPECT_EQ(hp->enemyHP, 321);
  EXPECT_EQ(hp->maxEnemyHP, 321);
  EXPECT_EQ(hp->myHP, 120);
  EXPECT_EQ(hp->maxMyHP, 120);
  EXPECT_EQ(hp->myDefaultPower, 12);
  EXPECT_EQ(Bar("EnemyHPSlider")->maxValue, 321);
  EXPECT_EQ(Bar("MyHPSlider")->value, 120);
  EXPECT_EQ(EnemyHpLabel(), "HP 321");
  EXPECT_EQ(MyHpLabel(), "HP 120");
}

TEST_F(HpBar, ThreeGroupsAtPower12AttackFor36) {
  firstBoard = kThreeGroups;
  expLevel = 3;
  StartBattleAndPlay();
  Swap(0, 4, 1, 4);
  ASSERT_TRUE(StepUntilState(GameState::MyAtack, 1000));
  EXPECT_EQ(hp->comboCount, 3);
  // Settled at once; nothing has moved yet.
  EXPECT_EQ(hp->comboDamage, 36);
  EXPECT_EQ(hp->enemyHPFastGet, 64);
  EXPECT_FALSE(hp->GetIsKilled());
  EXPECT_EQ(hp->enemyHP, 100);
  EXPECT_EQ(hp->_enemyHP, 100);
  EXPECT_TRUE(anim->GetBool("isMyAtack"));
  EXPECT_EQ(Action(), "3コンボ!!!");
  host->Step(29);
  EXPECT_EQ(hp->_enemyHP, 100);
  host->Step();  // 0.5 s
  EXPECT_EQ(hp->_enemyHP, 64);
  EXPECT_TRUE(hp->amIAtack);
  EXPECT_EQ(hp->comboCount, 0);
  EXPECT_EQ(Action(), "騎士リクはソードスラッシュを使った！ ");
  // At 2 a frame the 36 points take exactly these 18 frames. With the 30 before and the 12 after,
  // that makes the 60 frames at which the amount is announced.
  host->Step(18);
  EXPECT_EQ(hp->enemyHP, 64);
  EXPECT_EQ(EnemyHpLabel(), "HP 64");
  host->Step(12);  // 1.0 s
  EXPECT_EQ(Action(), "騎士リクは36のこうげき！");
  host->Step(30);
  EXPECT_EQ(Action(), "");
}

TEST_F(HpBar, BarsFallByTwoAndRiseByOnePerFrame) {
  // The enemy's bar: 11 off 30.
  enemies[0].hp = 30;
  firstBoard = kLine3;
  expLevel = 2;
  StartBattleAndPlay();
  Swap(0, 4, 1, 4);
  ASSERT_TRUE(StepUntilState(GameState::MyAtack, 1000));
  ASSERT_EQ(hp->comboDamage, 11);
  // An odd distance is overshot and then corrected: from 30 the falls of 2 reach 18, one below the
  // target, and a rise of 1 ends on 19. The 7 off 100 further down does the same by way of 92.
  EXPECT_EQ(Follow(hp->enemyHP, hp->amIAtack), (std::vector<int>{28, 26, 24, 22, 20, 18, 19}));
  EXPECT_EQ(EnemyHpLabel(), "HP 19");
  EXPECT_EQ(Bar("EnemyHPSlider")->value, 19);
  TearDown();

  // The player's bar: an enemy attack of 7 off 100, by the shortcut.
  enemies[0] = battle_test::EnemySpec{};
  enemies[0].atack = 7;
  expLevel = 1;
  StartBattleAndPlay();
  host->KeyDown(eng::Key::Right);
  host->Step();
  EXPECT_EQ(hp->myHPFastGet, 93);
  EXPECT_EQ(Follow(hp->myHP, hp->IsEnemyAtack), (std::vector<int>{98, 96, 94, 92, 93}));
  EXPECT_EQ(MyHpLabel(), "HP 93");
}

TEST_F(HpBar, HealChoiceColoursAndHealsAboveTheMaximumOnlyFromAtOrBelowIt) {
  StartBattleAndPlay();
  auto* atackImage = Find("AtackButton")->GetComponent<eng::Image>();
  auto* healImage = Find("HealButton")->GetComponent<eng::Image>();
  const eng::Color atackTextColour = hp->atackText->style.color;
  EXPECT_EQ(hp->healText->style.color.a, 0.5f);  // attack starts chosen
  ASSERT_TRUE(host->Click("HealButton"));
  host->Step(2);
  EXPECT_EQ(hp->myAtackType, HpBarManager::AtackType::heal);
  EXPECT_EQ(healImage->color, (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(atackImage->color, (eng::Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(hp->atackText->style.color, atackTextColour.WithAlpha(0.5f));
  EXPECT_EQ(hp->healText->style.color.a, 1.0f);
  EXPECT_EQ(gm->currentState, GameState::Idle);  // the press picked up no piece

  host->KeyDown(eng::Key::Left);  // four combos' worth of healing at full HP
  host->Step();
  // The maximum does not cap a heal: 4 x 10 on top of 100 settles at 140, with the slider simply
  // full. What counts is where a heal starts, so the second one, from 140, adds nothing.
  EXPECT_EQ(hp->myHPFastGet, 140);
  EXPECT_TRUE(anim->GetBool("isMyHeal"));
  host->Step(30);
  EXPECT_EQ(Action(), "リクはソードスラッシュを使った！ ");
  Follow(hp->myHP, hp->IsEnemyAtack);
  EXPECT_EQ(hp->myHP, 140);
  EXPECT_EQ(MyHpLabel(), "HP 140");
  EXPECT_EQ(Bar("MyHPSlider")->NormalizedValue(), 1.0f);
  host->KeyDown(eng::Key::Left);  // above the maximum: nothing more
  host->Step();
  EXPECT_EQ(hp->myHPFastGet, 140);
  host->Step(60);
  EXPECT_EQ(hp->_myHP, 140);

  ASSERT_TRUE(host->Click("AtackButton"));
  host->Step(2);
  EXPECT_EQ(hp->myAtackType, HpBarManager::AtackType::atack);
  EXPECT_EQ(atackImage->color, (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(hp->atackText->style.color, atackTextColour);
  EXPECT_EQ(hp->healText->style.color.a, 0.5f);
}

// The enemy answers one second after the player's exchange starts, while the bar is still on its way:
// each new settled value must build on the previous settled one, not on the moving bar.
TEST_F(HpBar, OverlappingExchangesApplyEveryAnnouncedAmountExactlyOnce) {
  // A heal of 50 from 100: at the enemy's answer the bar has climbed only 30 of it.
  firstBoard = kLine3;
  player.atackTimes = 40;  // level 2: 10 + 40
  player.hpTimes = 0;
  expLevel = 2;
  StartBattleAndPlay();
  ASSERT_EQ(hp->myDefaultPower, 50);
  ASSERT_TRUE(host->Click("HealButton"));
  host->Step(2);
  Swap(0, 4, 1, 4);
  ASSERT_TRUE(StepUntilState(GameState::EnemyAtack, 2000));
  // The target moves after 30 frames, and the bar then climbs 1 a frame for the 30 left before the
  // enemy's answer. Taking the 10 from these 130 would settle at 120 and lose the 20 still to
  // climb.
  EXPECT_EQ(hp->myHP, 130);
  EXPECT_EQ(hp->myHPFastGet, 140);  // 100 + 50 - 10
  ASSERT_TRUE(StepUntilState(GameState::Idle, 600));
  Follow(hp->myHP, hp->IsEnemyAtack);
  EXPECT_EQ(hp->myHP, 140);
  EXPECT_EQ(MyHpLabel(), "HP 140");
  TearDown();

  // A hit of 100 off 300, then the enemy heals 5 while its bar has fallen only 60 of the 100.
  bool healed = false;
  // Whether a wounded enemy heals is a draw, so battles are played with the seeds 1 to 39 until
  // one brings a heal. Each round resets the enemy and tears its battle down, heal or not, so that
  // nothing carries over.
  for (seed = 1; seed < 40 && !healed; ++seed) {
    enemies[0] = battle_test::EnemySpec{};
    enemies[0].hp = 300;
    player.atackTimes = 90;
    StartBattleAndPlay();
    ASSERT_EQ(hp->myDefaultPower, 100);
    Swap(0, 4, 1, 4);
    ASSERT_TRUE(StepUntilState(GameState::EnemyAtack, 2000));
    healed = anim->GetBool("isEnemyHeal");
    if (healed) {
      // The bar has had 30 frames at 2 a frame, so it shows 300 - 60. A heal added to that would
      // settle at 245, and 40 points of the hit would be lost.
      EXPECT_EQ(hp->enemyHP, 240);
      EXPECT_EQ(hp->enemyHPFastGet, 205);  // 300 - 100 + 5
      ASSERT_TRUE(StepUntilState(GameState::Idle, 600));
      Follow(hp->enemyHP, hp->amIAtack);
      EXPECT_EQ(hp->enemyHP, 205);
      EXPECT_EQ(EnemyHpLabel(), "HP 205");
    }
    TearDown();
  }
  EXPECT_TRUE(healed) << "no seed gave the enemy a heal";
}

TEST_F(HpBar, EnemyTurnResetsTheChoiceButNotTheButtonLook) {
  StartBattleAndPlay();
  ASSERT_TRUE(host->Click("HealButton"));
  host->Step(2);
  Swap(0, 4, 1, 4);
  ASSERT_TRUE(StepUntilNextTurn());
  EXPECT_EQ(hp->myAtackType, HpBarManager::AtackType::atack);
  // Look and choice differ from here on: the next exchange is an attack although the heal button
  // still shows as chosen.
  EXPECT_EQ(Find("HealButton")->GetComponent<eng::Image>()->color.a, 1.0f);
}

TEST_F(HpBar, EnemyHealsOnlyWhenWoundedAndThenAboutOneTimeInThree) {
  // With heals of 1 the enemy stays wounded through the second round: from 60 it would take 40 of
  // them to fill the bar.
  enemies[0].heal = 1;
  StartBattleAndPlay();
  // The attacks add up to far more than the player's 100 HP. The turns can go on only because
  // exchanges started by the shortcut keys do not end the battle.
  auto enemyTurns = [&](int n) {
    int heals = 0;
    for (int i = 0; i < n; ++i) {
      const int before = hp->_enemyHP;
      host->KeyDown(eng::Key::Right);
      host->Step();
      if (anim->GetBool("isEnemyHeal")) {
        ++heals;
        EXPECT_EQ(hp->enemyHPFastGet, hp->enemyHP + 1);
      } else {
        EXPECT_TRUE(anim->GetBool("isEnemyAtack"));
      }
      // Lets the exchange finish: 30 frames until the target moves, then a few for the bar. The
      // check of a heal against enemyHP needs a bar at rest.
      host->Step(75);
      if (!heals) {
        EXPECT_EQ(hp->_enemyHP, before);
      }
    }
    return heals;
  };
  EXPECT_EQ(enemyTurns(20), 0);  // at full HP it always attacks
  host->KeyDown(eng::Key::Left);
  host->Step(90);
  ASSERT_EQ(hp->_enemyHP, 60);
  const int heals = enemyTurns(45);
  // One in three of 45 turns would be 15; the wide bounds leave room for the luck of the draw.
  EXPECT_GT(heals, 5);
  EXPECT_LT(heals, 25);
}

TEST_F(HpBar, FatalAttackSetsKilledAtOnceAndLoadsClearScene5SecondsLater) {
  enemies[0].hp = 5;
  firstBoard = kLine3;
  StartBattleAndPlay();
  Swap(0, 4, 1, 4);
  ASSERT_TRUE(StepUntilState(GameState::MyAtack, 1000));
  const auto killedAt = host->engine().time().frameCount();
  EXPECT_TRUE(hp->GetIsKilled());
  // The settled and target values keep the overkill, 5 - 10 = -5, while the displayed value and
  // the label stop at 0.
  EXPECT_EQ(hp->enemyHPFastGet, -5);
  EXPECT_TRUE(anim->GetBool("isKilled"));
  EXPECT_EQ(hp->enemyHP, 5);
  // Presses are ignored while the end plays; the enemy does not answer.
  host->Press(Cell(2, 2));
  host->Step();
  host->Release(Cell(2, 2));
  host->Step(118);
  EXPECT_EQ(gm->currentState, GameState::MyAtack);
  EXPECT_FALSE(anim->GetBool("isEnemyAtack"));
  EXPECT_FALSE(anim->GetBool("isEnemyHeal"));
  EXPECT_EQ(hp->enemyHP, 0);
  EXPECT_EQ(hp->_enemyHP, -5);
  EXPECT_EQ(EnemyHpLabel(), "HP 0");
  host->Step(60);
  EXPECT_EQ(Action(), "やりますねぇ！敵が消える消える...");
  // Five seconds are 300 frames, so this goes to frame 299, still in PlayScene, and the last step
  // is taken alone. Counting from killedAt keeps that right when the steps in between change.
  host->Step(static_cast<int>(killedAt + 299 - host->engine().time().frameCount()));
  EXPECT_EQ(host->SceneName(), "PlayScene");
  host->Step();
  EXPECT_EQ(host->SceneName(), "ClearScene");
}

TEST_F(HpBar, PlayerBeatenLoadsGameOverScene5SecondsAfterTheEnemysAttack) {
  enemies[0].atack = 150;
  StartBattleAndPlay();
  Swap(0, 4, 1, 4);
  ASSERT_TRUE(StepUntilState(GameState::EnemyAtack, 1000));
  const auto deadAt = host->engine().time().frameCount();
  EXPECT_TRUE(hp->GetIsDead());
  EXPECT_EQ(hp->myHPFastGet, -50);
  EXPECT_TRUE(anim->GetBool("isDead"));
  host->Step(150);
  EXPECT_EQ(hp->myHP, 0);
  EXPECT_EQ(MyHpLabel(), "HP 0");
  EXPECT_EQ(Action(), "HPが0になった。目の前がすっげぇ白くなってる...");
  EXPECT_EQ(gm->currentState, GameState::EnemyAtack);
  EXPECT_FALSE(Shown("AtackButton"));
  host->Step(static_cast<int>(deadAt + 299 - host->engine().time().frameCount()));
  EXPECT_EQ(host->SceneName(), "PlayScene");
  host->Step();
  EXPECT_EQ(host->SceneName(), "GameOverScene");
}

TEST_F(HpBar, SecondAttackTypeAppliesNothingButTheCountStillReturnsToZero) {
  firstBoard = kLine3;
  StartBattleAndPlay();
  hp->myAtackType = HpBarManager::AtackType::atack2;
  Swap(0, 4, 1, 4);
  ASSERT_TRUE(StepUntilState(GameState::MyAtack, 1000));
  // An ordinary attack still has its count at this point and loses it half a second later. This
  // type has cleared it already, and the 10 worked out for the group is applied to nobody.
  EXPECT_EQ(hp->comboCount, 0);
  EXPECT_EQ(hp->comboDamage, 10);
  EXPECT_EQ(hp->enemyHPFastGet, 100);
  EXPECT_FALSE(anim->GetBool("isMyAtack"));
  EXPECT_FALSE(anim->GetBool("isMyHeal"));
  const std::string combo = Action();
  host->Step(59);  // the enemy's exchange comes as usual, and no player text before it
  EXPECT_EQ(Action(), combo);
  EXPECT_EQ(hp->_enemyHP, 100);
}

TEST_F(HpBar, ShortcutsDoNotEndTheBattle) {
  enemies[0].hp = 30;
  enemies[0].atack = 500;
  StartBattleAndPlay();
  host->KeyDown(eng::Key::Left);  // 4 x 10 off 30
  host->Step();
  EXPECT_EQ(hp->comboDamage, 40);
  EXPECT_TRUE(hp->GetIsKilled());
  host->KeyDown(eng::Key::Right);
  host->Step();
  EXPECT_TRUE(hp->GetIsDead());
  // An ending reached by a move on the board changes the scene after 300 frames, so 400 would show
  // it. Here the killed and dead states are both set, yet neither the end animations nor a scene
  // change follow.
  host->Step(400);
  EXPECT_EQ(host->SceneName(), "PlayScene");
  EXPECT_FALSE(anim->GetBool("isKilled"));
  EXPECT_FALSE(anim->GetBool("isDead"));
  EXPECT_EQ(gm->currentState, GameState::Idle);
  EXPECT_EQ(hp->enemyHP, 0);
  EXPECT_EQ(hp->myHP, 0);
}

}  // namespace
