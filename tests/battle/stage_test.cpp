// Who fights: the record of the chosen quest, the growth row of the saved level, the stage's
// music and effects, and the faults of missing content.
#include <gtest/gtest.h>

#include "battle_fixture.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/particle_effect.hpp"
#include "platform/store/content_error.hpp"

namespace {

using battle_test::BattleFixture;
using battle_test::EnemySpec;

// Fills the fixture's enemies, quest and expLevel, starts a battle, and checks what the stage
// holds after its first frame. The order matters: the record and the saved level go in before
// StartBattle, while direct changes to the stage go between StartBattle and the first Step,
// because that Step is where the stage reads its content. Cases that need several battles in one
// test call TearDown themselves before starting the next.
class StageSetUp : public BattleFixture {
 protected:
  // A source without a clip gives an empty string, so a missing choice fails the comparison
  // instead of dereferencing null.
  std::string Music() const {
    return stage->BgmAudioSource()->clip ? stage->BgmAudioSource()->clip->name : "";
  }
};

TEST_F(StageSetUp, CopiesTheRecordAndTheGrowthRow) {
  enemies[0] = EnemySpec{1, "ゴーレム", "いわおとし", 250, 17, 9, "enemy_3", "se_enemy_attack_2", "", ""};
  expLevel = 4;  // hp 130, atack 13, heal 13
  StartBattle();
  host->Step();
  EXPECT_EQ(stage->Name(), "ゴーレム");
  EXPECT_EQ(stage->Skill(), "いわおとし");
  EXPECT_EQ(stage->Hp(), 250);
  EXPECT_EQ(stage->Atack(), 17);
  EXPECT_EQ(stage->Heal(), 9);
  EXPECT_EQ(stage->EnemyAtackSound()->name, "se_enemy_attack_2");
  EXPECT_EQ(stage->EnemyImage()->sprite, host->engine().assets().GetSprite("enemy_3"));
  EXPECT_EQ(stage->MyName(), "隊長リク");
  EXPECT_EQ(stage->MySkill(), "ソードスラッシュ");
  EXPECT_EQ(stage->MyHp(), 130);
  EXPECT_EQ(stage->MyAtack(), 13);
  EXPECT_EQ(stage->MyHeal(), 13);
  EXPECT_EQ(Find("EnemyName")->GetComponent<eng::TextLabel>()->text, "ゴーレム");
  EXPECT_EQ(Find("MyName")->GetComponent<eng::TextLabel>()->text, "隊長リク");
  // The music is only chosen here; it starts when the opening ends.
  EXPECT_FALSE(stage->BgmAudioSource()->isPlaying());
}

TEST_F(StageSetUp, FallbackMusicAndEffectFollowTheRequestedNumber) {
  const struct {
    int quest;
    const char* music;
    const char* effect;
  } cases[] = {{1, "bgm_2", "EnemyAtackParticle2"},
               {2, "bgm_3", "EnemyAtackParticle3"},
               {3, "bgm_1", "EnemyAtackParticle1"},
               {4, "bgm_2", "EnemyAtackParticle2"}};
  // The number wraps after three: quest 3 gives 3 % 3 = 0 and so the entry ending in 1, and quest
  // 4 gives 1, the same as quest 1. The record's id follows the quest so that the lookup succeeds
  // and the fallback is what gets tested.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quest);
    enemies = {EnemySpec{}};
    enemies[0].id = c.quest;
    quest = c.quest;
    StartBattle();
    host->Step();
    EXPECT_EQ(Music(), c.music);
    EXPECT_EQ(stage->EnemyAtackParticle()->gameObject()->name(), c.effect);
    TearDown();
  }
}

TEST_F(StageSetUp, RecordsOwnMusicAndEffectNeedNoFallbackLists) {
  enemies[0].bgm = "bgm_3";
  enemies[0].atackEffect = "fx_enemy_attack_1";
  StartBattle();
  // The lists are emptied after the stage exists but before its first frame, so any use of a
  // fallback would find nothing to pick from.
  stage->bgmClips.clear();
  stage->enemyAtackParticles.clear();
  host->Step();
  EXPECT_EQ(Music(), "bgm_3");
  ASSERT_NE(stage->EnemyAtackParticle(), nullptr);
  EXPECT_EQ(stage->EnemyAtackParticle()->gameObject()->name(), "RecordAtackParticle");
  EXPECT_EQ(stage->EnemyAtackParticle()->preset.burst,
            host->engine().assets().GetParticle("fx_enemy_attack_1").burst);
}

TEST_F(StageSetUp, DebugModeKeepsTheEditorValues) {
  enemies = {EnemySpec{}, EnemySpec{}};
  enemies[1].id = 2;
  enemies[1].name = "ドラゴン";
  quest = 1;
  expLevel = 5;
  StartBattle();
  // Quest 1 and saved level 5 would select another enemy and another player row. The 2 and 2 set
  // on the stage must win over both, and characterNumber must still be 2 after set-up.
  stage->debugMode = StageManager::DebugMode::on;
  stage->characterNumber = 2;
  stage->expLevel = 2;
  host->Step();
  EXPECT_EQ(stage->Name(), "ドラゴン");
  EXPECT_EQ(stage->MyName(), "剣士リク");
  EXPECT_EQ(stage->characterNumber, 2);
}

TEST_F(StageSetUp, WithoutASavedLevelThePlayerIsLevelOne) {
  StartBattle();
  host->Step();
  EXPECT_EQ(stage->expLevel, 1);
  EXPECT_EQ(stage->MyName(), "リク");
  EXPECT_EQ(stage->MyHp(), 100);
}

TEST_F(StageSetUp, MissingContentStopsWithAClearError) {
  // Runs the first frame and expects a ContentError whose text contains the given fragment. An
  // exception of another type is not caught here and fails the test.
  auto expectError = [&](const char* what) {
    try {
      host->Step();
      ADD_FAILURE() << "no error";
    } catch (const eng::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
    }
  };
  quest = 9;  // no such record
  StartBattle();
  expectError("characters/9.json");
  TearDown();

  quest = 1;  // a record without music and a stage without fallback music
  StartBattle();
  stage->bgmClips.clear();
  expectError("bgm");
  TearDown();

  quest = -1;
  StartBattle();
  expectError("negative");
}

}  // namespace
