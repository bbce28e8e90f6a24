#pragma once
// Who fights: the enemy's record for the chosen quest and the player's row of the growth table
// for the saved level, with the stage's music, enemy picture and enemy attack effect.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "progress/character_data.hpp"
#include "progress/my_data.hpp"

namespace eng {
class AudioSource;
class Image;
class ParticleEffect;
}  // namespace eng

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

  int Id() const { return id; }
  int Hp() const { return hp; }
  int Atack() const { return atack; }
  int Heal() const { return heal; }
  const std::string& Name() const { return _name; }
  const std::string& Skill() const { return skill; }
  const eng::ClipRef& EnemyAtackSound() const { return enemyAtackSound; }
  eng::AudioSource* BgmAudioSource() const { return bgmAudioSource; }
  eng::Image* EnemyImage() const { return enemyImage; }
  eng::ParticleEffect* EnemyAtackParticle() const { return enemyAtackParticle; }
  const std::string& MyName() const { return myName; }
  const std::string& MySkill() const { return mySkill; }
  int MyHp() const { return myHp; }
  int MyAtack() const { return myAtack; }
  int MyHeal() const { return myHeal; }

 protected:
  void Start() override;

 private:
  void InitializeStageState(int id);
};
