#pragma once
// The six saved values of the game, by key, with the value a reader gets while a key is missing.
namespace progress_keys {

// The highest quest number open to the player.
inline constexpr const char* kPlayerLevel = "playerLevel";
inline constexpr int kPlayerLevelDefault = 1;
// Experience gathered within the current level.
inline constexpr const char* kNowExp = "nowExp";
inline constexpr int kNowExpDefault = 0;
// The player's level: the row of the growth table.
inline constexpr const char* kExpLevel = "expLevel";
inline constexpr int kExpLevelDefault = 1;
// The highest level read back: far beyond the growth table, and low enough that 100 × level and
// the sums of a result screen stay well inside 32 bits.
inline constexpr int kExpLevelMax = 1000000;
// How many quest buttons the lock leaves visible.
inline constexpr const char* kLevelNumber = "levelNumber";
inline constexpr int kLevelNumberDefault = 1;
// The coin balance that pays for lottery draws.
inline constexpr const char* kCoin = "coin";
inline constexpr int kCoinDefault = 1919;
// The number of the next lottery draw.
inline constexpr const char* kGachaNum = "gachaNum";
inline constexpr int kGachaNumDefault = 1;

// What the player is told, once, when the device can keep none of them, or when another copy of the
// game keeps them in the same folder.
inline constexpr const char* kCannotSaveNotice = "データを保存できませんでした";
inline constexpr const char* kOtherCopyNotice = "ほかで起動中のため、データは保存されません";

}  // namespace progress_keys
