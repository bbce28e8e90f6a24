#pragma once
// One enemy character's record, loaded by its number from content/characters/<number>.json. Read-only:
// the quest screen and the battle only look at it through its two views.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/draw/sprite.hpp"
#include "platform/media/particle_preset.hpp"
#include "platform/store/store_fwd.hpp"

class CharacterData {
 public:
  // What a quest button shows.
  struct QuestButtonInfo {
    int id = 0;
    std::string name;
    std::string feature;
    std::string favorite;
    std::string skill;
    eng::SpriteRef sprite;
    int hp = 0;
    int atack = 0;
    int heal = 0;
  };
  // What the battle needs to set up the enemy.
  struct EnemyInfo {
    int id = 0;
    std::string name;
    std::string skill;
    int hp = 0;
    int atack = 0;
    int heal = 0;
    eng::ClipRef atackSound;
    eng::ClipRef bgm;
    eng::SpriteRef sprite;
    const eng::ParticlePreset* atackParticle = nullptr;
  };

  static constexpr const char* kFolder = "characters";
  // The battle adds and subtracts hit points, attacks and heals over many turns (and multiplies the
  // player's attack by the combo count): a stat of 0 to a million keeps every such sum far inside
  // 32 bits. A negative attack or heal would grow the other side's hit points without end.
  static constexpr int kMaxStat = 1000000;

  [[nodiscard]] QuestButtonInfo GetQuestButtonInfo() const;
  [[nodiscard]] EnemyInfo GetEnemyInfo() const;

  // Every text and number field is required (hp, atack and heal 0 to kMaxStat); the sounds, picture
  // and effect may be absent or "".
  static CharacterData FromJson(const nlohmann::json& j, const eng::AssetReader& in);

 private:
  // Character Setting
  int id = -1;
  std::string characterName = "プルン";
  std::string type = "NOMAL";
  std::string feature = "ぷるぷるのからだで　なんでも　はねかえす";
  std::string favorite = "あめあがりの　みずたまり";
  std::string skill = "ぷるぷるアタック";
  int hp = 200;
  int atack = 10;
  int heal = 10;
  // Audio Setting
  eng::ClipRef atackSound;
  eng::ClipRef bgm;
  // Other Setting
  eng::SpriteRef sprite;
  const eng::ParticlePreset* atackEffect = nullptr;  // owned by the asset library
};
