/*
 * Copies the enemy's and the player's data into the component's flat fields at start, where the
 * getters read them. The enemy's values come first, then music, picture and attack effect, and the
 * player's last. A missing fallback throws midway, so the enemy's values are already set by then
 * while the player's are untouched.
 */
#include "battle/stage_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/particle_effect.hpp"
#include "platform/store/content_error.hpp"
#include "platform/store/resource_store.hpp"
#include "platform/ui/image.hpp"
#include "progress/chosen_quest.hpp"
#include "progress/saved_values.hpp"

void StageManager::Start() {
  // With debug mode on, characterNumber and expLevel keep the values already in the fields.
  if (debugMode == DebugMode::off) {
    characterNumber = engine().Context<ChosenQuest>().characterNumber;
    expLevel = progress_keys::ReadExpLevel(engine());
  }
  InitializeStageState(characterNumber);
}

void StageManager::InitializeStageState(int requested) {
  auto& resources = engine().resources();
  const std::string recordFile =
      resources.FileFor(CharacterData::kFolder, std::to_string(requested)).string();
  // A battle cannot go on without its enemy: these are content faults, reported loudly.
  if (requested < 0) throw eng::ContentError(recordFile, "", "the chosen character number is negative");
  // Reached only with a number of 0 or more, which the casts below rely on: -1 as size_t would
  // wrap to a huge value.
  enemyInfo = resources.Require<CharacterData>(std::to_string(requested)).GetEnemyInfo();
  id = enemyInfo.id;
  hp = enemyInfo.hp;
  atack = enemyInfo.atack;
  heal = enemyInfo.heal;
  _name = enemyInfo.name;
  skill = enemyInfo.skill;
  enemyAtackSound = enemyInfo.atackSound;

  if (enemyInfo.bgm) {
    if (bgmAudioSource) bgmAudioSource->clip = enemyInfo.bgm;
  } else {
    if (bgmClips.empty())
      throw eng::ContentError(recordFile, "bgm", "no music, and the stage has no fallback music");
    // Character 7 with 3 clips gets index 7 % 3 = 1; the empty check above prevents a modulo by
    // zero.
    if (bgmAudioSource)
      bgmAudioSource->clip = bgmClips[static_cast<std::size_t>(requested) % bgmClips.size()];
  }

  if (enemyImage) enemyImage->sprite = enemyInfo.sprite;

  if (enemyInfo.atackParticle) {
    // If recordAtackParticle is null, enemyAtackParticle becomes null too; the fallback list is
    // not tried.
    enemyAtackParticle = recordAtackParticle;
    if (enemyAtackParticle) enemyAtackParticle->preset = *enemyInfo.atackParticle;
  } else {
    if (enemyAtackParticles.empty())
      throw eng::ContentError(recordFile, "atackParticle",
                              "no attack effect, and the stage has no fallback effects");
    enemyAtackParticle =
        enemyAtackParticles[static_cast<std::size_t>(requested) % enemyAtackParticles.size()];
  }

  myData = resources.Require<MyData>(MyData::kName).GetMyData(expLevel);
  myName = myData.name;
  mySkill = myData.skill;
  myHp = myData.hp;
  myAtack = myData.atack;
  myHeal = myData.heal;
}
