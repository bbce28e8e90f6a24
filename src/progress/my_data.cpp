#include "progress/my_data.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/store/resource_store.hpp"
#include "progress/character_data.hpp"

namespace {

// Fixed base plus k steps; saturates instead of overflowing with extreme content.
int Grow(int base, int k, int times) {
  const std::int64_t v = static_cast<std::int64_t>(base) + static_cast<std::int64_t>(k) * times;
  return static_cast<int>(
      std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

MyData::MyData() : myNames(DefaultNames()) {}

MyData::PlayerData MyData::GetMyData(int expLevel) const {
  const int rows = levelCount();
  // Any level, even one of a damaged save at the ends of int, picks a row without overflowing.
  const int k =
      static_cast<int>(std::clamp<std::int64_t>(std::int64_t{expLevel} - 1, 0, std::max(0, rows - 1)));
  PlayerData p;
  p.name = rows > 0 ? myNames[k] : std::string();
  p.skill = skills.empty() ? std::string() : skills.front();
  p.hp = Grow(kBaseHp, k, hpTimes);
  p.atack = Grow(kBaseAtack, k, atackTimes);
  p.heal = Grow(kBaseHeal, k, healTimes);
  return p;
}

MyData MyData::FromJson(const nlohmann::json&, const eng::AssetReader& in) {
  MyData d;
  d.myNames = in.TextList("myNames");
  if (d.myNames.empty()) in.Fail("myNames", "needs at least one name (one per level)");
  d.skills = in.TextList("skills");
  // The battle computes with the player's stats as with an enemy's: every level's must lie in the
  // same range, and the growth is linear, so the first and the last level tell.
  const std::int64_t top = d.levelCount() - 1;
  const auto times = [&](const char* field, int base) {
    const int t = in.Int(field);
    const std::int64_t last = base + top * t;
    if (last < 0 || last > CharacterData::kMaxStat) {
      in.Fail(field, std::to_string(t) + " gives level " + std::to_string(top + 1) + " " +
                         std::to_string(last) + ", out of range (0 to " +
                         std::to_string(CharacterData::kMaxStat) + ")");
    }
    return t;
  };
  d.hpTimes = times("hpTimes", kBaseHp);
  d.atackTimes = times("atackTimes", kBaseAtack);
  d.healTimes = times("healTimes", kBaseHeal);
  return d;
}

std::vector<std::string> MyData::DefaultNames() {
  // A title before the name and a praise before that; the sum of their ranks is how grand the name
  // sounds, so the names are taken in order of that sum.
  static const char* const kPraise[] = {
      "",     "ちびっこ", "見習い",   "駆け出し", "元気な", "がんばり屋の", "頼れる",     "勇敢な",
      "凄腕", "歴戦の",   "誇り高き", "無敵の",   "伝説の", "神話の",       "天下無双の", "宇宙最強の"};
  static const char* const kTitle[] = {"",       "剣士", "騎士", "隊長", "勇者",   "将軍",  "大勇者",
                                       "英雄王", "大王", "覇王", "皇帝", "大皇帝", "創造神"};
  constexpr int kPraiseCount = static_cast<int>(std::size(kPraise));
  constexpr int kTitleCount = static_cast<int>(std::size(kTitle));
  std::vector<std::pair<int, int>> order;
  for (int p = 0; p < kPraiseCount; ++p)
    for (int t = 0; t < kTitleCount; ++t) order.emplace_back(p, t);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first + a.second < b.first + b.second; });
  constexpr std::size_t kLevels = 193;
  std::vector<std::string> names;
  names.reserve(kLevels);
  for (std::size_t i = 0; i < kLevels && i < order.size(); ++i)
    names.push_back(std::string(kPraise[order[i].first]) + kTitle[order[i].second] + "リク");
  return names;
}
