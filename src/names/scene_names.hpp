#pragma once
// The names the scenes are registered and loaded by: one place, so that a scene asked for by a
// button, a back key or a manager is always one that exists.
namespace scene_names {

inline constexpr const char* kAwake = "AwakeScene";
inline constexpr const char* kTitle = "TitleScene";
inline constexpr const char* kQuest = "QuestScene";
inline constexpr const char* kLoad = "LoadScene";
inline constexpr const char* kPlay = "PlayScene";
inline constexpr const char* kClear = "ClearScene";
inline constexpr const char* kGameOver = "GameOverScene";
inline constexpr const char* kGacha = "GachaScene";
inline constexpr const char* kGacha2 = "gacha2Scene";
inline constexpr const char* kMenu = "MenuScene";
inline constexpr const char* kSettings = "SettingsScene";
inline constexpr const char* kPractice = "PracticeScene";

// Every scene the game registers.
inline constexpr const char* kAll[] = {kAwake,    kTitle, kQuest,  kLoad, kPlay,     kClear,
                                       kGameOver, kGacha, kGacha2, kMenu, kSettings, kPractice};

}  // namespace scene_names
