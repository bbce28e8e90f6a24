#pragma once
// A small content folder of our own for the quest, status and result screens' tests: a growth table
// with known names and five character records, so that the expected texts do not hang on the
// game's real content.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/store_temp_dir.hpp"

namespace contenttest {

inline const char* const kNames[] = {"みならい", "かけだし", "いちにんまえ", "たつじん", "めいじん",
                                     "ゆうしゃ", "えいゆう", "でんせつ", "かみさま", "うちゅう",
                                     "むげん",   "きわみ"};

class ContentDir {
 public:
  ContentDir() {
    namespace fs = std::filesystem;
    fs::create_directories(dir_.path() / "mydata");
    fs::create_directories(dir_.path() / "characters");
    nlohmann::json my = {{"myNames", kNames}, {"skills", {"まっすぐぎり", "つかわれない"}},
                         {"hpTimes", 10},     {"atackTimes", 1},                        {"healTimes", 1}};
    storetest::WriteText(dir_.path() / "mydata" / "MyData.json", my.dump());
    for (int n = 1; n <= 5; ++n) {
      // Record 2 carries another number of its own: the button shows the number it was asked for.
      nlohmann::json c = {{"id", n == 2 ? 7 : n},
                          {"characterName", "てき" + std::to_string(n)},
                          {"type", "NOMAL"},
                          {"feature", "とくちょう" + std::to_string(n)},
                          {"favorite", "こうぶつ" + std::to_string(n)},
                          {"skill", "わざ" + std::to_string(n)},
                          {"hp", 200 * n},
                          {"atack", 10 + n},
                          {"heal", 5 + n},
                          {"atackSound", ""},
                          {"bgm", ""},
                          {"sprite", ""},
                          {"atackEffect", ""}};
      storetest::WriteText(dir_.path() / "characters" / (std::to_string(n) + ".json"), c.dump());
    }
  }
  eng::EngineOptions Options() const {
    eng::EngineOptions o;
    o.contentDir = dir_.path();
    return o;
  }

 private:
  storetest::TempDir dir_;
};

// "Lv.<level>：<name>" and the three numbers of a level, as our table gives them.
inline std::string NameLine(int level) { return "Lv." + std::to_string(level) + "：" + kNames[level - 1]; }
inline std::string StatusLines(int level) {
  const int k = level - 1;
  return std::to_string(100 + 10 * k) + "\n" + std::to_string(10 + k) + "\n" + std::to_string(10 + k);
}

}  // namespace contenttest
