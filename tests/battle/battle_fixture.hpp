#pragma once
// The battle scene on the test host, with its own content (enemy records and growth table written
// per test), a fixed first board and a fixed seed; plus the gestures of a player.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art_cache.hpp"
#include "battle/battle_context.hpp"
#include "battle/board.hpp"
#include "battle/board_preset.hpp"
#include "battle/game_manager.hpp"
#include "battle/hp_bar_manager.hpp"
#include "battle/stage_manager.hpp"
#include "battle/tween_animation_manager.hpp"
#include "battle/ui_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/media/animation_controller.hpp"
#include "platform/services/settings.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/play_scene.hpp"

namespace battle_test {

// No line anywhere, and no single swap makes one. (0,4) and (1,4) are both red: swapping them is a
// move that changes no kind.
inline constexpr const char* kQuietBoard = "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY";

struct EnemySpec {
  int id = 1;
  std::string name = "スライム";
  std::string skill = "たいあたり";
  int hp = 100;
  int atack = 10;
  int heal = 5;
  std::string sprite = "enemy_1";
  std::string atackSound = "se_enemy_attack_1";
  std::string bgm;          // "" : the stage's fallback list
  std::string atackEffect;  // "" : the stage's fallback list
};

struct PlayerSpec {
  std::vector<std::string> names = {"リク", "剣士リク", "騎士リク", "隊長リク", "勇者リク"};
  std::string skill = "ソードスラッシュ";
  int hpTimes = 10;    // hp 100 at level 1, +10 a level
  int atackTimes = 1;  // atack 10 at level 1, +1 a level
  int healTimes = 1;
};

// A content folder of its own, removed at the end.
class TestContent {
 public:
  TestContent() {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("pb_battle_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(dir_ / "characters");
    std::filesystem::create_directories(dir_ / "mydata");
  }
  ~TestContent() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TestContent(const TestContent&) = delete;
  TestContent& operator=(const TestContent&) = delete;

  void Write(const EnemySpec& e) const {
    nlohmann::json j = {{"id", e.id},
                        {"characterName", e.name},
                        {"type", "NOMAL"},
                        {"feature", "test"},
                        {"favorite", "test"},
                        {"skill", e.skill},
                        {"hp", e.hp},
                        {"atack", e.atack},
                        {"heal", e.heal},
                        {"atackSound", e.atackSound},
                        {"bgm", e.bgm},
                        {"sprite", e.sprite},
                        {"atackEffect", e.atackEffect}};
    std::ofstream(dir_ / "characters" / (std::to_string(e.id) + ".json")) << j.dump(2);
  }
  void Write(const PlayerSpec& p) const {
    nlohmann::json j = {{"myNames", p.names},
                        {"skills", std::vector<std::string>{p.skill}},
                        {"hpTimes", p.hpTimes},
                        {"atackTimes", p.atackTimes},
                        {"healTimes", p.healTimes}};
    std::ofstream(dir_ / "mydata" / "MyData.json") << j.dump(2);
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

class BattleFixture : public ::testing::Test {
 protected:
  // Settings read by StartBattle.
  std::vector<EnemySpec> enemies{EnemySpec{}};
  PlayerSpec player;
  int quest = 1;
  int expLevel = 1;
  std::string firstBoard = kQuietBoard;
  std::uint64_t seed = 1;
  // The player's route hint setting.
  bool hintSetting = false;
  // The first battle's lesson seen: these battles are a returning player's unless a test says so.
  bool tutorialDone = true;
  // Further player's settings (name, value), as the settings store holds them.
  std::vector<std::pair<std::string, int>> settings;
  // What the battle is handed before it is built (a practice, the host's way to work the hint out).
  BattleContext battleContext;

  void TearDown() override { host.reset(); }

  // Writes the content and loads the battle scene as a quest button would have left it.
  void StartBattle() {
    for (const EnemySpec& e : enemies) content.Write(e);
    content.Write(player);
    eng::EngineOptions opt;
    opt.seed = seed;
    opt.contentDir = content.dir();
    host = std::make_unique<eng::TestHost>(opt);
    eng::Engine& engine = host->engine();
    RegisterArt(engine.assets());
    engine.scenes().Register("PlayScene",
                             {scenes::BuildPlayScene, scenes::AssetsOf(scene_names::kPlay).assets});
    for (const char* name : {"ClearScene", "GameOverScene"})
      engine.scenes().Register(name, {[](eng::Scene& s) { s.CreateObject("Placeholder"); }, {}});
    if (expLevel != 1) engine.progress().SetInt("expLevel", expLevel);
    if (hintSetting) engine.settings().SetInt("hint", 1);
    if (tutorialDone) engine.settings().SetInt("tutorialDone", 1);
    for (const auto& [key, value] : settings) engine.settings().SetInt(key, value);
    engine.Context<BattleContext>() = battleContext;
    QuestManager::characterNumber(engine) = quest;
    if (!firstBoard.empty()) {
      BoardPreset::Kinds kinds{};
      std::string error;
      ASSERT_TRUE(ParseBoardRows(firstBoard, kinds, error)) << error;
      engine.Context<BoardPreset>().Set(kinds);
    }
    ASSERT_TRUE(host->Load("PlayScene"));
    gm = host->FindComponent<GameManager>();
    board = host->FindComponent<Board>();
    hp = host->FindComponent<HpBarManager>();
    ui = host->FindComponent<UIManager>();
    stage = host->FindComponent<StageManager>();
    anim = host->FindComponent<eng::AnimationController>();
    ASSERT_TRUE(gm && board && hp && ui && stage && anim);
  }
  // The battle through its opening, ready for the first move.
  void StartBattleAndPlay() {
    StartBattle();
    ASSERT_TRUE(StepUntilState(GameState::Idle, 400));
    host->Step(14);  // the pieces have fallen in
  }

  bool StepUntilState(GameState s, int maxFrames) {
    return host->StepUntil([&] { return host->SceneName() != "PlayScene" || gm->currentState == s; },
                           maxFrames) &&
           host->SceneName() == "PlayScene";
  }
  // After a move: through the cascade and both exchanges until the player may move again.
  bool StepUntilNextTurn() {
    if (!StepUntilState(GameState::MyAtack, 2000)) return false;
    return StepUntilState(GameState::Idle, 600);
  }

  static eng::Vec2 Cell(int x, int y) { return {90.0f + 180.0f * x, 360.0f + 180.0f * y}; }

  // Press on the first point, move through the others one frame each, release on the last.
  void Drag(const std::vector<eng::Vec2>& points) {
    host->Press(points.front());
    host->Step();
    for (std::size_t i = 1; i < points.size(); ++i) {
      host->Move(points[i]);
      host->Step();
    }
    host->Release(points.back());
    host->Step();
  }
  // A move that swaps two neighbours.
  void Swap(int x1, int y1, int x2, int y2) { Drag({Cell(x1, y1), Cell(x2, y2)}); }

  // The grid as the snapshot shows it: top row first, '.' empty, lower case for a taken piece.
  std::string Rows() const {
    std::string out;
    for (int y = 4; y >= 0; --y) {
      if (y != 4) out += '/';
      for (int x = 0; x < 6; ++x) {
        const auto c = board->CellAt(x, y);
        if (!c) {
          out += '.';
          continue;
        }
        const char l = PieceLetter(c->kind);
        out += c->deleteFlag ? static_cast<char>(l - 'A' + 'a') : l;
      }
    }
    return out;
  }
  // A swap of two neighbours that makes a line on the current grid, as a player would look for one;
  // any swap when there is none.
  struct SwapMove {
    int x1, y1, x2, y2;
  };
  SwapMove FindLineSwap() const {
    const std::string rows = Rows();
    auto at = [](const std::string& r, int x, int y) { return r[static_cast<std::size_t>((4 - y) * 7 + x)]; };
    auto hasLine = [&](const std::string& r) {
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
          const char k = at(r, x, y);
          if (x <= 3 && at(r, x + 1, y) == k && at(r, x + 2, y) == k) return true;
          if (y <= 2 && at(r, x, y + 1) == k && at(r, x, y + 2) == k) return true;
        }
      return false;
    };
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x)
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
          if (x + dx > 5 || y + dy > 4) continue;
          std::string r = rows;
          std::swap(r[static_cast<std::size_t>((4 - y) * 7 + x)],
                    r[static_cast<std::size_t>((4 - y - dy) * 7 + x + dx)]);
          if (hasLine(r)) return {x, y, x + dx, y + dy};
        }
    return {2, 2, 3, 2};
  }

  std::string Action() const { return ui->actionText->text; }
  eng::SceneObject* Find(const std::string& name) const { return host->Find(name); }
  bool Shown(const std::string& name) const {
    auto* o = host->scene()->FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  eng::Slider* TimeSlider() const { return gm->timeSlider; }
  std::vector<std::string> Sounds() { return host->probe().TakeSoundsPlayed(); }
  double Now() const { return host->engine().time().time(); }

  TestContent content;
  std::unique_ptr<eng::TestHost> host;
  GameManager* gm = nullptr;
  Board* board = nullptr;
  HpBarManager* hp = nullptr;
  UIManager* ui = nullptr;
  StageManager* stage = nullptr;
  eng::AnimationController* anim = nullptr;
};

}  // namespace battle_test
