/*
 * Start reads the saved progress, works out the reward and stores the final result at once; Update
 * then only animates towards it. The bar's nowExp climbs to newExp, and ExpLevelUp carries both
 * into the next level whenever the bar is full. Leaving the screen during the count therefore
 * loses nothing.
 */
#include "progress/level_up_controller.hpp"

#include "platform/engine/engine.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/store/resource_store.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/chosen_quest.hpp"
#include "progress/player_lines.hpp"
#include "progress/progress_keys.hpp"
#include "progress/saved_values.hpp"

void LevelUpController::Start() {
  auto& store = engine().progress();
  if (debugMode == DebugMode::off) {
    characterNumber = engine().Context<ChosenQuest>().characterNumber;
    playerLevel = progress_keys::ReadPlayerLevel(engine());
    expLevel = progress_keys::ReadExpLevel(engine());
    // Needs expLevel read first, as it sets the limit: level 3 allows 0 to 300.
    nowExp = progress_keys::ReadNowExp(engine(), maxExpTimes * expLevel);
  }
  myData = &engine().resources().Require<MyData>(MyData::kName);
  playerData = myData->GetMyData(expLevel);
  _addExp = addExp = gotExpTimes * characterNumber;
  maxExp = maxExpTimes * expLevel;
  ShowPlayer();
  if (expSlider) {
    expSlider->maxValue = static_cast<float>(maxExp);
    expSlider->value = static_cast<float>(nowExp);
  }
  if (expTitle) expTitle->text = "けいけんち +" + std::to_string(addExp);
  ShowExp();
  SaveStageLevel();
  SaveExp();
  store.Flush();
}

void LevelUpController::Update() {
  // Tested before counting, so a full bar stays visible for a frame before it empties.
  if (nowExp == maxExp) {
    ExpLevelUp();
    return;
  }
  if (nowExp < newExp) {
    nowExp += 10;
    if (expSlider) expSlider->value = static_cast<float>(nowExp);
    ShowExp();
  }
}

void LevelUpController::SaveStageLevel() {
  if (characterNumber >= playerLevel) {
    playerLevel = characterNumber + 1;
    engine().progress().SetInt(progress_keys::kPlayerLevel, playerLevel);
  }
}

// Works out the level-ups ahead of the animation, on copies. At level 1 with 50 held and 110
// gained, 160 passes 100, so 60 at level 2 is stored. An exactly full bar is stored as full,
// without the level-up.
void LevelUpController::SaveExp() {
  newExp = nowExp + addExp;
  int e = newExp;
  int level = expLevel;
  int m = maxExp;
  while (e > m) {
    e -= m;
    level += 1;
    m = maxExpTimes * level;
  }
  engine().progress().SetInt(progress_keys::kNowExp, e);
  engine().progress().SetInt(progress_keys::kExpLevel, level);
}

void LevelUpController::GetDoubleExp() {
  addExp = _addExp;
  if (expTitle) expTitle->text = "けいけんち +" + std::to_string(2 * _addExp);
  SaveExp();
}

void LevelUpController::ExpLevelUp() {
  // The target drops by the old maximum, so this must come before maxExp is raised.
  newExp -= maxExp;
  expLevel += 1;
  nowExp = 0;
  maxExp = maxExpTimes * expLevel;
  if (expSlider) {
    expSlider->maxValue = static_cast<float>(maxExp);
    expSlider->value = 0;
  }
  ShowExp();
  playerData = myData->GetMyData(expLevel);
  ShowPlayer();
}

void LevelUpController::ShowPlayer() {
  ShowPlayerLines(playerName, playerStatus, expLevel, playerData);
}

void LevelUpController::ShowExp() {
  if (expText) expText->text = std::to_string(nowExp) + " / " + std::to_string(maxExp);
}
