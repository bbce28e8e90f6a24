/*
 * Builds a record field by field through the asset reader and copies parts of it into the two
 * views.
 */
#include "progress/character_data.hpp"

#include <nlohmann/json.hpp>

#include "platform/store/resource_store.hpp"

CharacterData::QuestButtonInfo CharacterData::GetQuestButtonInfo() const {
  // Filled by position, so this list must follow the struct's order: swapping hp and atack would
  // still compile.
  return {id, characterName, feature, favorite, skill, sprite, hp, atack, heal};
}

CharacterData::EnemyInfo CharacterData::GetEnemyInfo() const {
  return {id, characterName, skill, hp, atack, heal, atackSound, bgm, sprite, atackEffect};
}

CharacterData CharacterData::FromJson(const nlohmann::json&, const eng::AssetReader& in) {
  CharacterData d;
  d.id = in.Int("id");
  d.characterName = in.Text("characterName");
  d.type = in.Text("type");
  d.feature = in.Text("feature");
  d.favorite = in.Text("favorite");
  d.skill = in.Text("skill");
  // The range holds here at load, so the views pass the stats on unchecked.
  d.hp = in.IntIn("hp", 0, kMaxStat);
  d.atack = in.IntIn("atack", 0, kMaxStat);
  d.heal = in.IntIn("heal", 0, kMaxStat);
  d.atackSound = in.ClipOrNone("atackSound");
  d.bgm = in.ClipOrNone("bgm");
  d.sprite = in.SpriteOrNone("sprite");
  d.atackEffect = in.ParticleOrNone("atackEffect");
  return d;
}
