#pragma once
// Who fights: the enemy's record for the chosen quest and the player's row of the growth table
// for the saved level, with the stage's music, enemy picture and enemy attack effect.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/media/media_fwd.hpp"
#include "platform/ui/ui_fwd.hpp"
#include "progress/character_data.hpp"
#include "progress/my_data.hpp"

class StageManager : public eng::Component {
 public:
  enum class DebugMode { off = 0, on = 1 };
  using EnemyInfo = std::remove_cvref_t<decltype(std::declval<const CharacterData&>().GetEnemyInfo())>;
  using MyInfo = std::remove_cvref_t<decltype(std::declval<const MyData&>().GetMyData(1))>;

  DebugMode debugMode = DebugMode::off;
  int characterNumber = 0;
  EnemyInfo enemyInfo{};
  int id = 0;
  int hp = 0;
  int atack = 0;
  int heal = 0;
  std::string _name;
  std::string skill;
  eng::ClipRef enemyAtackSound;
  eng::AudioSource* bgmAudioSource = nullptr;
  std::vector<eng::ClipRef> bgmClips;
  eng::Image* enemyImage = nullptr;
  // The emitter that plays the enemy's attack: one of enemyAtackParticles, or recordAtackParticle
  // carrying the record's own effect.
  eng::ParticleEffect* enemyAtackParticle = nullptr;
  std::vector<eng::ParticleEffect*> enemyAtackParticles;
  // Scene emitter (on the player) that takes a record's own attack effect.
  eng::ParticleEffect* recordAtackParticle = nullptr;
  eng::ClipRef myAtackSE;
  eng::ParticleEffect* myAtackParticle = nullptr;
  int expLevel = 1;
  MyInfo myData{};
  std::string myName;
  std::string mySkill;
  int myHp = 0;
  int myAtack = 0;
  int myHeal = 0;

  [[nodiscard]] int Id() const { return id; }
  [[nodiscard]] int Hp() const { return hp; }
  [[nodiscard]] int Atack() const { return atack; }
  [[nodiscard]] int Heal() const { return heal; }
  [[nodiscard]] const std::string& Name() const { return _name; }
  [[nodiscard]] const std::string& Skill() const { return skill; }
  [[nodiscard]] const eng::ClipRef& EnemyAtackSound() const { return enemyAtackSound; }
  [[nodiscard]] eng::AudioSource* BgmAudioSource() const { return bgmAudioSource; }
  [[nodiscard]] eng::Image* EnemyImage() const { return enemyImage; }
  [[nodiscard]] eng::ParticleEffect* EnemyAtackParticle() const { return enemyAtackParticle; }
  [[nodiscard]] const std::string& MyName() const { return myName; }
  [[nodiscard]] const std::string& MySkill() const { return mySkill; }
  [[nodiscard]] int MyHp() const { return myHp; }
  [[nodiscard]] int MyAtack() const { return myAtack; }
  [[nodiscard]] int MyHeal() const { return myHeal; }

 protected:
  void Start() override;

 private:
  void InitializeStageState(int id);
};
