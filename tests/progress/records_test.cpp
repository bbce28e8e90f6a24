// Character records, the player growth table and the lottery content: their views, the growth rule,
// the game's real content, and malformed files that must name their file and field.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "art/register_art.hpp"
#include "lottery/character_controller.hpp"
#include "lottery/lottery_content.hpp"
#include "platform/store/resource_store.hpp"
#include "platform/store_temp_dir.hpp"
#include "progress/character_data.hpp"
#include "progress/enemy.hpp"
#include "progress/my_data.hpp"
#include "shared_art.hpp"

namespace {

using nlohmann::json;

// The real art: content refers to it by name.
using testart::SharedArt;

// Runs the loader straight on a JSON value, without a store or a file on disk. The label
// "test.json" stands where a file name would, and art names are looked up in the shared art, so a
// record passed here has to name art that exists there.
template <class Kind>
Kind Read(const json& j) {
  eng::AssetReader in("test.json", j, SharedArt());
  return Kind::FromJson(j, in);
}

// A complete record that loads without an error; tests copy it and change what they need. Its
// numbers differ from the defaults of a new record (7 against -1, 300 against 200, 21 and 9
// against 10), so a field that is not read cannot pass unnoticed.
json Record() {
  return {{"id", 7},
          {"characterName", "テスト"},
          {"type", "ROCK"},
          {"feature", "かたい"},
          {"favorite", "石"},
          {"skill", "ずつき"},
          {"hp", 300},
          {"atack", 21},
          {"heal", 9},
          {"atackSound", "se_coin"},
          {"bgm", "bgm_2"},
          {"sprite", "enemy_4"},
          {"atackEffect", "fx_combo"}};
}

// A small valid table: three names make three levels, and the second skill is there to show that
// only the first is served. The growth per level is 1 for attack and heal, while hit points grow
// by the argument.
json Growth(int hpTimes = 10) {
  return {{"myNames", {"いち", "に", "さん"}},
          {"skills", {"ひっさつ", "ふたつめ"}},
          {"hpTimes", hpTimes},
          {"atackTimes", 1},
          {"healTimes", 1}};
}

}  // namespace

TEST(CharacterRecord, NewRecordHasItsDefaults) {
  const CharacterData d;
  const auto e = d.GetEnemyInfo();
  EXPECT_EQ(e.id, -1);
  EXPECT_EQ(e.hp, 200);
  EXPECT_EQ(e.atack, 10);
  EXPECT_EQ(e.heal, 10);
  EXPECT_FALSE(e.name.empty());
  EXPECT_FALSE(e.skill.empty());
  EXPECT_FALSE(e.atackSound || e.bgm || e.sprite || e.atackParticle);
  EXPECT_EQ(d.GetQuestButtonInfo().id, -1);
}

// The numbers 300, 21 and 9 are all different, so two int members that change places fail here
// although the code would still compile. A member added or removed breaks the bindings at compile
// time.
TEST(CharacterRecord, ViewsCarryTheirMembersInOrder) {
  const CharacterData d = Read<CharacterData>(Record());
  // Structured bindings fix the order of the members as well as their values.
  const auto [id, name, feature, favorite, skill, sprite, hp, atack, heal] = d.GetQuestButtonInfo();
  EXPECT_EQ(id, 7);
  EXPECT_EQ(name, "テスト");
  EXPECT_EQ(feature, "かたい");
  EXPECT_EQ(favorite, "石");
  EXPECT_EQ(skill, "ずつき");
  EXPECT_EQ(sprite, SharedArt().GetSprite("enemy_4"));
  EXPECT_EQ(hp, 300);
  EXPECT_EQ(atack, 21);
  EXPECT_EQ(heal, 9);

  // The enemy view has another order than the button view: the skill comes before the numbers and
  // the art comes last. The particle is compared by address, so the record has to point at the
  // store's own effect, not at a copy.
  const auto [eid, ename, eskill, ehp, eatack, eheal, sound, bgm, esprite, particle] = d.GetEnemyInfo();
  EXPECT_EQ(eid, 7);
  EXPECT_EQ(ename, "テスト");
  EXPECT_EQ(eskill, "ずつき");
  EXPECT_EQ(ehp, 300);
  EXPECT_EQ(eatack, 21);
  EXPECT_EQ(eheal, 9);
  EXPECT_EQ(sound, SharedArt().GetClip("se_coin"));
  EXPECT_EQ(bgm, SharedArt().GetClip("bgm_2"));
  EXPECT_EQ(esprite, SharedArt().GetSprite("enemy_4"));
  EXPECT_EQ(particle, &SharedArt().GetParticle("fx_combo"));
}

// Covers two ways to leave art out, an empty string and a missing key. Both end as null and
// neither raises a content error; the rest of the record must still load.
TEST(CharacterRecord, EmptyMusicAndEffectStayEmpty) {
  json j = Record();
  j["bgm"] = "";
  j.erase("atackEffect");
  const auto e = Read<CharacterData>(j).GetEnemyInfo();
  EXPECT_FALSE(e.bgm);
  EXPECT_EQ(e.atackParticle, nullptr);
  EXPECT_TRUE(e.atackSound && e.sprite);
  EXPECT_EQ(e.hp, 300);
}

TEST(CharacterRecord, WorkbookContainersStartEmpty) {
  EXPECT_TRUE(Enemy{}.sheets.empty());
  const Enemy::Sheet sheet;
  EXPECT_TRUE(sheet.name.empty());
  EXPECT_TRUE(sheet.list.empty());
  // A const object without an initializer compiles only if the row sets its own numbers, by member
  // initializers or a constructor.
  const Enemy::Param row;
  EXPECT_EQ(row.id + row.hp + row.atack + row.heal, 0);
  EXPECT_TRUE(row.characterName.empty() && row.skill.empty());
}

// A row is the start value plus growth times (level - 1), with starts of 100, 10 and 10. For level
// 3 and hpTimes 20 that is 100 + 20 * 2 = 140 hit points and 10 + 1 * 2 = 12 attack and heal.
TEST(GrowthTable, RowsFollowTheLevel) {
  struct Case {
    int hpTimes, level;
    const char* name;
    int hp, atack, heal;
  };
  // The level has to be brought into 1 to 3 before any arithmetic: taking 1 from the smallest int
  // overflows, and so does multiplying the largest one by the growth.
  const Case cases[] = {
      {10, 1, "いち", 100, 10, 10},
      {10, 2, "に", 110, 11, 11},
      {10, 3, "さん", 120, 12, 12},
      {20, 1, "いち", 100, 10, 10},
      {20, 3, "さん", 140, 12, 12},
      // Levels without a row are served the nearest row.
      {10, 4, "さん", 120, 12, 12},
      {10, 0, "いち", 100, 10, 10},
      {10, -3, "いち", 100, 10, 10},
      // Levels of a damaged save, at the ends of int.
      {10, std::numeric_limits<int>::min(), "いち", 100, 10, 10},
      {10, std::numeric_limits<int>::max(), "さん", 120, 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("hpTimes " + std::to_string(c.hpTimes) + " level " + std::to_string(c.level));
    // The table is a temporary that is gone after this statement, so the returned row must own its
    // strings and not refer into the table.
    const auto [name, skill, hp, atack, heal] = Read<MyData>(Growth(c.hpTimes)).GetMyData(c.level);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(skill, "ひっさつ");  // always the first skill
    EXPECT_EQ(hp, c.hp);
    EXPECT_EQ(atack, c.atack);
    EXPECT_EQ(heal, c.heal);
  }
}

// An empty skill list is valid content, unlike an empty name list, which the content error test
// below expects to be refused.
TEST(GrowthTable, NoSkillGivesAnEmptySkill) {
  json j = Growth();
  j["skills"] = json::array();
  EXPECT_EQ(Read<MyData>(j).GetMyData(2).skill, "");
}

TEST(GrowthTable, NewTableServesTheDefaultNames) {
  const MyData d;
  // The number of levels is the number of names. With 193 rows the top level has 100 + 10 * 192 =
  // 2020 hit points, so a new table already grows by 10 per level.
  EXPECT_EQ(d.levelCount(), 193);
  const auto names = MyData::DefaultNames();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 193u);
  EXPECT_EQ(d.GetMyData(193).name, names.back());
  EXPECT_EQ(d.GetMyData(193).hp, 2020);
  EXPECT_EQ(d.GetMyData(1).skill, "");  // a new table has no skills yet
}

TEST(GameContent, EveryRecordAndTheGrowthTableLoad) {
  eng::ResourceStore store(PB_CONTENT_DIR, SharedArt());
  // Starting from 0 also requires the first record to have hit points above zero.
  int lastHp = 0;
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    // The file name is the quest number, and the id inside the file must agree with it. The sprite
    // follows the same number, so record 4 has to show enemy_4.
    const CharacterData& d = store.Require<CharacterData>(std::to_string(n));
    const auto e = d.GetEnemyInfo();
    EXPECT_EQ(e.id, n);
    EXPECT_EQ(e.sprite, SharedArt().GetSprite("enemy_" + std::to_string(n)));
    EXPECT_TRUE(e.atackSound);
    EXPECT_FALSE(e.name.empty() || e.skill.empty());
    EXPECT_GT(e.hp, lastHp) << "each quest is harder than the one before";
    lastHp = e.hp;
    const auto q = d.GetQuestButtonInfo();
    EXPECT_FALSE(q.feature.empty() || q.favorite.empty());
  }

  const MyData& my = store.Require<MyData>(MyData::kName);
  ASSERT_EQ(my.levelCount(), 193);
  // A set drops duplicates, so it reaches 193 entries only if no two levels share a name.
  std::set<std::string> names;
  for (int level = 1; level <= 193; ++level) names.insert(my.GetMyData(level).name);
  EXPECT_EQ(names.size(), 193u);
  // The shipped growth must reach these totals over 192 steps: 100 + 10 * 192 = 2020 and 10 + 1 *
  // 192 = 202. Level 194 has no row and is served this one.
  const auto top = my.GetMyData(193);
  EXPECT_EQ(top.hp, 2020);
  EXPECT_EQ(top.atack, 202);
  EXPECT_EQ(top.heal, 202);
  EXPECT_FALSE(top.skill.empty());
  EXPECT_EQ(my.GetMyData(194).name, top.name);
  EXPECT_EQ(my.GetMyData(1).hp, 100);
}

TEST(GameContent, LotteryContentFillsTheResultScreen) {
  eng::ResourceStore store(PB_CONTENT_DIR, SharedArt());
  const LotteryContent* content = LotteryContent::Load(store);
  // Load returns null when the file is absent, so the test has to stop here before it uses the
  // pointer.
  ASSERT_NE(content, nullptr);
  const auto names = content->Names();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 5u);
  std::set<std::string> phrases;
  for (const auto& ch : content->characters) {
    EXPECT_TRUE(ch.sprite);
    ASSERT_EQ(ch.phrases.size(), 5u);
    ASSERT_EQ(ch.voices.size(), 5u);
    for (const auto& v : ch.voices) EXPECT_TRUE(v);
    phrases.insert(ch.phrases.begin(), ch.phrases.end());
  }
  // Five characters with five phrases each give 25 only if no phrase occurs twice, not even
  // between two characters.
  EXPECT_EQ(phrases.size(), 25u);

  // The controller's numbered lists count from 1 while the content's characters count from 0:
  // string4s belongs to characters[3]. Within a list the index starts at 0, so SE5s[4] is the last
  // voice of the fifth character.
  CharacterController cc;
  content->FillCharacterController(cc);
  ASSERT_EQ(cc.sprites.size(), 5u);
  EXPECT_EQ(cc.sprites[2], SharedArt().GetSprite("gacha_3"));
  EXPECT_EQ(cc.string4s, content->characters[3].phrases);
  EXPECT_EQ(cc.SE5s[4], SharedArt().GetClip("voice_5_4"));
}

TEST(ContentErrors, NameTheFileAndTheField) {
  struct Case {
    const char* what;
    const char* folder;
    const char* name;
    std::string text;
    const char* field;
  };
  // Each variant is a valid document with a single fault, so the error can come from nothing else.
  json noHp = Record();
  noHp.erase("hp");
  json textAtack = Record();
  textAtack["atack"] = "とても";
  json badSprite = Record();
  badSprite["sprite"] = "enemy_99";
  json noNames = Growth();
  noNames["myNames"] = json::array();
  json badSkills = Growth();
  // The JSON library reads this list as an array, since its elements are not key and value pairs.
  // The number sits at index 1, which is why the error has to name skills[1].
  badSkills["skills"] = {"a", 3};
  // The lottery variants start from the game's real file, so they depend on it having five names
  // and on the lists changed below being there.
  json lottery = json::parse(storetest::ReadText(std::string(PB_CONTENT_DIR) + "/lottery/lottery.json"));
  json fourNames = lottery;
  fourNames["names"].erase(4);
  json badVoice = lottery;
  badVoice["voices3"][2] = "voice_9_9";
  json shortPhrases = lottery;
  shortPhrases["phrases2"].erase(0);
  const Case cases[] = {
      {"missing hp", "characters", "8", noHp.dump(), "hp"},
      {"text attack", "characters", "8", textAtack.dump(), "atack"},
      {"unknown sprite", "characters", "8", badSprite.dump(), "sprite"},
      {"no names", "mydata", "MyData", noNames.dump(), "myNames"},
      {"number skill", "mydata", "MyData", badSkills.dump(), "skills[1]"},
      {"four names", "lottery", "lottery", fourNames.dump(), "names"},
      {"unknown voice", "lottery", "lottery", badVoice.dump(), "voices3[2]"},
      {"four phrases", "lottery", "lottery", shortPhrases.dump(), "phrases2"},
      {"broken JSON", "characters", "8", "{\"id\": 8,", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps the file of one case out of the next one's store.
    storetest::TempDir dir;
    std::filesystem::create_directories(dir.path() / c.folder);
    const auto file = dir.path() / c.folder / (std::string(c.name) + ".json");
    storetest::WriteText(file, c.text);
    eng::ResourceStore store(dir.path(), SharedArt());
    try {
      // LotteryContent::Load takes no name, so the lottery cases must use the folder and file name
      // it looks for itself. If no load throws, control reaches the ADD_FAILURE below.
      if (std::string(c.folder) == "characters") store.Load<CharacterData>(c.name);
      if (std::string(c.folder) == "mydata") store.Load<MyData>(c.name);
      if (std::string(c.folder) == "lottery") LotteryContent::Load(store);
      ADD_FAILURE() << "no error";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), file.string());
      // For text that does not parse there is no field to blame, so the last case expects an empty
      // one, while the file is still named.
      EXPECT_EQ(e.field(), c.field);
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos);
    }
  }
  // A record that does not exist is simply not there.
  storetest::TempDir empty;
  eng::ResourceStore store(empty.path(), SharedArt());
  // An absent file gives null and a malformed one throws, so the two outcomes stay apart for the
  // caller.
  EXPECT_EQ(store.Load<CharacterData>("3"), nullptr);
  EXPECT_EQ(LotteryContent::Load(store), nullptr);
}

// Numbers that no type of the game can hold: the same content error as a malformed file, never an
// escape from the loader.
TEST(ContentErrors, NumbersOutOfRangeNameTheFileAndTheField) {
  struct Case {
    const char* folder;
    const char* name;
    const char* field;  // where the number goes: "key" or "key[index]"
    const char* number;
    const char* named;  // the field the error names
  };
  // Some numbers fail by themselves: 1e999 is beyond a double and 2147483648 is one past the
  // largest int. The growth factors fail by their result at level 3: hpTimes -60 gives 100 - 60 *
  // 2 = -20, and atackTimes 2147483647 gives 10 + 2 * 2147483647, which no int holds.
  const Case cases[] = {
      {"characters", "8", "hp", "1e999", "hp"},
      {"characters", "8", "atack", "-1e999", "atack"},
      {"characters", "8", "heal", "2147483648", "heal"},
      {"characters", "8", "id", "-2147483649", "id"},
      {"characters", "8", "hp", "99999999999999999999", "hp"},
      {"characters", "8", "note", "1e400", "note"},  // a field the game does not read
      // Numbers that the battle could not add and subtract over its turns without overflowing.
      {"characters", "8", "hp", "-2147483648", "hp"},
      {"characters", "8", "atack", "-2147483648", "atack"},
      {"characters", "8", "heal", "-2147483648", "heal"},
      {"characters", "8", "atack", "-1", "atack"},  // would heal the player without end
      {"characters", "8", "hp", "1000001", "hp"},
      {"characters", "8", "heal", "2147483647", "heal"},
      {"mydata", "MyData", "atackTimes", "2147483647", "atackTimes"},  // the top level's attack
      {"mydata", "MyData", "hpTimes", "-60", "hpTimes"},               // the top level's hit points below 0
      {"mydata", "MyData", "hpTimes", "1e999", "hpTimes"},
      {"mydata", "MyData", "healTimes", "-9223372036854775809", "healTimes"},
      {"mydata", "MyData", "myNames[2]", "1e999", "myNames[2]"},
      {"lottery", "lottery", "phrases1[0]", "-1e999", "phrases1[0]"},
      {"lottery", "lottery", "voices5[4]", "1E+999", "voices5[4]"},
  };
  const json lottery =
      json::parse(storetest::ReadText(std::string(PB_CONTENT_DIR) + "/lottery/lottery.json"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + c.field + " " + c.number);
    const std::string folder = c.folder;
    json j = folder == "characters" ? Record() : folder == "mydata" ? Growth() : lottery;
    // The number is written into the text: the JSON library cannot hold it itself.
    std::string key = c.field;
    int index = -1;
    if (const auto b = key.find('['); b != std::string::npos) {
      // stoi stops at the closing bracket, so "myNames[2]" yields index 2 and, after the cut, the
      // key myNames. A field without a bracket keeps index -1.
      index = std::stoi(key.substr(b + 1));
      key = key.substr(0, b);
    }
    // The mark includes the quotes of the dumped string, so the replacement leaves a bare number:
    // "hp": "@number@" becomes "hp": 1e999.
    const std::string mark = "\"@number@\"";
    // Assigning by key also adds a field that is not there yet, which the "note" case relies on.
    if (index < 0)
      j[key] = "@number@";
    else
      j[key][index] = "@number@";
    std::string text = j.dump(2);
    text.replace(text.find(mark), mark.size(), c.number);

    storetest::TempDir dir;
    std::filesystem::create_directories(dir.path() / c.folder);
    const auto file = dir.path() / c.folder / (std::string(c.name) + ".json");
    storetest::WriteText(file, text);
    eng::ResourceStore store(dir.path(), SharedArt());
    try {
      if (folder == "characters") store.Load<CharacterData>(c.name);
      if (folder == "mydata") store.Load<MyData>(c.name);
      if (folder == "lottery") LotteryContent::Load(store);
      ADD_FAILURE() << "no error";
    } catch (const eng::ContentError& e) {
      EXPECT_EQ(e.file(), file.string());
      EXPECT_EQ(e.field(), c.named);
      // The wording separates a range error from other content errors, such as a wrong type, that
      // could name the same field.
      EXPECT_NE(std::string(e.what()).find("out of range"), std::string::npos) << e.what();
    }
  }
}
