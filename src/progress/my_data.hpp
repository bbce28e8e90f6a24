#pragma once
// The player growth table: the player's name, skill and battle numbers at every level, loaded from
// content/mydata/MyData.json. Read-only.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/store/store_fwd.hpp"

class MyData {
 public:
  // The player growth tuple of one level.
  struct PlayerData {
    std::string name;
    std::string skill;
    int hp = 0;
    int atack = 0;
    int heal = 0;
  };

  static constexpr const char* kFolder = "mydata";
  static constexpr const char* kName = "MyData";
  // The level-1 values; each level above adds the table's multipliers.
  static constexpr int kBaseHp = 100;
  static constexpr int kBaseAtack = 10;
  static constexpr int kBaseHeal = 10;

  // A new table holds the 193 default nicknames and no skills.
  MyData();

  // The row of a level. A level below 1 gets the first row, one above the last name the last row (the
  // player can never reach a level without a name); with no skills the skill is the empty text.
  [[nodiscard]] PlayerData GetMyData(int expLevel) const;
  // The highest level the table serves: one per name.
  [[nodiscard]] int levelCount() const { return static_cast<int>(myNames.size()); }

  // All five fields are required, and myNames must hold at least one name; skills may be empty.
  static MyData FromJson(const nlohmann::json& j, const eng::AssetReader& in);

  // The 193 nicknames of the hero Riku, ever grander with the level, all distinct.
  static std::vector<std::string> DefaultNames();

 private:
  // My data Setting
  std::vector<std::string> myNames;
  std::vector<std::string> skills;
  int hpTimes = 10;
  int atackTimes = 1;
  int healTimes = 1;
};

// The player growth tuple of one level, as the screens that show the player keep it.
using PlayerGrowth = MyData::PlayerData;
