// The first battle's lesson: what it shows and when, that it goes once seen or skipped and is then
// kept as seen, where it is not shown, and that the battle under it plays exactly as without it.
#include "battle/battle_tutorial.hpp"

#include <gtest/gtest.h>

#include "app/snapshot.hpp"
#include "battle/drag_route.hpp"
#include "battle/pop_layer.hpp"
#include "battle/route_hint.hpp"
#include "battle/route_hint_view.hpp"
#include "battle_fixture.hpp"
#include "platform/recording_renderer.hpp"
#include "platform/services/settings.hpp"
#include "platform/ui/button.hpp"
#include "scenes/tutorial_layer.hpp"

namespace {

using battle_test::BattleFixture;

class TutorialBattle : public BattleFixture {
 protected:
  TutorialBattle() {
    tutorialDone = false;
    firstBoard = "";  // a random board, which has lines within reach
    seed = 3;
  }

  BattleTutorial* Tutorial() const { return host->FindComponent<BattleTutorial>(); }
  RouteHintView* Finger() const {
    for (eng::SceneObject* o : host->scene()->AllObjects())
      if (auto* v = o->GetComponent<RouteHintView>(); v && v->repeat) return v;
    return nullptr;
  }
  std::string Line() const { return host->FindComponent<BattleTutorial>()->text->text; }
  // The snapshot's overlays of kind "tutorial".
  std::vector<nlohmann::json> Overlays() {
    std::vector<nlohmann::json> out;
    const nlohmann::json shot = app::Snapshot(host->engine());
    for (const auto& o : shot["overlays"])
      if (o["kind"] == "tutorial") out.push_back(o);
    return out;
  }
  bool StepUntilFingerShown() {
    return host->StepUntil([&] { return Finger()->shown(); }, 600);
  }
  // Drags along the cells the finger shows.
  void FollowFinger() {
    std::vector<eng::Vec2> points;
    for (const GridPos c : Finger()->cells()) points.push_back(Cell(c.x, c.y));
    Drag(points);
  }
};

TEST_F(TutorialBattle, AFingerOnAShortLineUntilTheFirstGroupThenTheChoicesUntilTheNextPickUp) {
  StartBattle();
  ASSERT_NE(Tutorial(), nullptr);
  EXPECT_FALSE(Shown("Tutorial"));  // not during the opening
  EXPECT_TRUE(Overlays().empty());
  ASSERT_TRUE(StepUntilFingerShown());
  EXPECT_EQ(gm->currentState, GameState::Idle);
  EXPECT_TRUE(PiecesSettled(*board));
  EXPECT_EQ(Line(), BattleTutorial::kHowToMove);
  // The solver's route of at most three moves, and it makes a line.
  const std::vector<GridPos> cells = Finger()->cells();
  ASSERT_GE(cells.size(), 2u);
  EXPECT_LE(cells.size(), 4u);
  DragRoute route{cells.front(), {}};
  for (std::size_t i = 1; i < cells.size(); ++i)
    for (const RouteStep s : {RouteStep::Up, RouteStep::Down, RouteStep::Left, RouteStep::Right})
      if (cells[i - 1] + StepOffset(s) == cells[i]) route.moves.push_back(s);
  const auto played = PlayRoute(board->CurrentGrid(), route);
  ASSERT_TRUE(played);
  EXPECT_GT(played->combos(), 0);
  auto overlays = Overlays();
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_EQ(overlays[0]["text"], BattleTutorial::kHowToMove);
  // Clear of the board: the whole panel stands above its top row.
  EXPECT_GT(overlays[0]["rect"][1].get<float>(), board->GetPieceWorldPos({0, 4}).y + 90);
  // The finger traces again and again while the battle waits.
  ASSERT_TRUE(host->StepUntil([&] { return !Finger()->tracing(); }, 300));
  EXPECT_TRUE(host->StepUntil([&] { return Finger()->tracing(); }, 300));

  // A piece picked up: the player's own finger; the lesson's goes.
  host->Press(Cell(5, 0));
  host->Step();
  EXPECT_FALSE(Finger()->shown());
  host->Release(Cell(5, 0));
  host->Step();
  ASSERT_TRUE(StepUntilFingerShown());
  FollowFinger();
  // The first group goes: the line tells what the choices do, and stays through the turn.
  ASSERT_TRUE(host->StepUntil([&] { return Line() == BattleTutorial::kWhatChoicesDo; }, 200));
  EXPECT_FALSE(Finger()->shown());
  ASSERT_TRUE(StepUntilNextTurn());
  host->Step(20);
  EXPECT_TRUE(Shown("Tutorial"));
  overlays = Overlays();
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_EQ(overlays[0]["text"], BattleTutorial::kWhatChoicesDo);
  EXPECT_FALSE(host->engine().settings().Get(eng::setting_keys::kTutorialDone));
  // The next piece picked up ends it, and it is kept as seen.
  host->Press(Cell(5, 0));
  host->Step();
  EXPECT_FALSE(Shown("Tutorial"));
  EXPECT_TRUE(Overlays().empty());
  EXPECT_TRUE(host->engine().settings().Get(eng::setting_keys::kTutorialDone));
}

// The line lies over the enemy's head on a 9:16 screen: the amounts of the turn's blows and heals
// rise below it, never over its text.
TEST_F(TutorialBattle, TheFightersAmountsRiseBelowItsLine) {
  StartBattle();
  ASSERT_TRUE(StepUntilFingerShown());
  FollowFinger();
  const PopLayer* layer = host->FindComponent<PopLayer>();
  ASSERT_NE(layer, nullptr);
  int popsSeen = 0;
  for (int frame = 0; frame < 900; ++frame) {  // through the cascade and both exchanges
    host->Step();
    const auto overlays = Overlays();
    if (overlays.empty()) continue;
    const float bottom = overlays[0]["rect"][1].get<float>();
    for (const PopLayer::Pop& p : layer->pops()) {
      const PopLayer::PopFrame f = PopLayer::FrameOf(p);
      ++popsSeen;
      EXPECT_LE(f.centre.y + f.size / 2, bottom + 0.5f) << p.text << " at age " << p.age;
    }
  }
  EXPECT_GT(popsSeen, 0);
}

TEST_F(TutorialBattle, TheSkipButtonEndsItAtOnceAndAThumbCanHitIt) {
  StartBattle();
  ASSERT_TRUE(StepUntilFingerShown());
  eng::SceneObject* skip = Find(scenes::kTutorialSkipButton);
  ASSERT_NE(skip, nullptr);
  const eng::Vec2 size = skip->GetComponent<eng::LayoutBox>()->size;
  EXPECT_GE(size.x, 126);
  EXPECT_GE(size.y, 126);
  const eng::Vec3 at = skip->position();
  host->Press({at.x, at.y});
  host->Step();
  host->Release({at.x, at.y});
  host->Step();
  EXPECT_EQ(gm->currentState, GameState::Idle);  // no piece was taken
  EXPECT_FALSE(Shown("Tutorial"));
  EXPECT_FALSE(Finger()->shown());
  EXPECT_TRUE(Overlays().empty());
  EXPECT_TRUE(host->engine().settings().Get(eng::setting_keys::kTutorialDone));
}

// Once seen it is not built; nor in a practice battle. The route hint waits while it is on.
TEST_F(TutorialBattle, NotShownOnceSeenNorInAPracticeAndTheHintWaitsForIt) {
  struct Case {
    const char* name;
    bool done;
    bool practice;
    bool shown;
  };
  for (const Case& c : {Case{"new player", false, false, true}, Case{"seen", true, false, false},
                        Case{"practice", false, true, false}}) {
    SCOPED_TRACE(c.name);
    tutorialDone = c.done;
    battleContext.practiceNext = c.practice;
    hintSetting = true;
    StartBattle();
    EXPECT_EQ(Tutorial() != nullptr, c.shown);
    EXPECT_EQ(host->scene()->FindIncludingInactive(scenes::kTutorialSkipButton) != nullptr, c.shown);
    ASSERT_TRUE(StepUntilState(GameState::Idle, 400));
    host->Step(120);
    RouteHintView* hint = nullptr;
    for (eng::SceneObject* o : host->scene()->AllObjects())
      if (auto* v = o->GetComponent<RouteHintView>(); v && !v->repeat) hint = v;
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->shown(), !c.shown);
    if (c.shown) {
      Tutorial()->Skip();
      host->Step(2);
      EXPECT_TRUE(hint->shown());
    }
  }
}

// Over the battle only: the same drags give the same battle, frame for frame, with or without it.
TEST_F(TutorialBattle, TheBattleUnderItPlaysAsWithoutIt) {
  std::vector<nlohmann::json> shots[2];
  for (const bool lesson : {false, true}) {
    tutorialDone = !lesson;
    seed = 11;
    StartBattle();
    ASSERT_TRUE(StepUntilState(GameState::Idle, 400));
    host->Step(30);
    for (int move = 0; move < 3; ++move) {
      const SwapMove m = FindLineSwap();
      Swap(m.x1, m.y1, m.x2, m.y2);
      for (int f = 0; f < 240; f += 30) {
        host->Step(30);
        nlohmann::json shot = app::Snapshot(host->engine());
        nlohmann::json objects = nlohmann::json::array();
        for (const auto& o : shot["objects"])
          if (o["path"].get<std::string>().find("Tutorial") == std::string::npos) objects.push_back(o);
        shots[lesson].push_back({objects, shot["board"], shot["progress"], shot["frame"]});
      }
      ASSERT_TRUE(StepUntilState(GameState::Idle, 600));
    }
  }
  ASSERT_EQ(shots[0].size(), shots[1].size());
  for (std::size_t i = 0; i < shots[0].size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shots[0][i], shots[1][i]);
  }
}

// The pause panel covers the whole battle, the lesson too: its shade is drawn over the lesson's
// finger, panel and text, and the snapshot lists the panel above the lesson.
TEST_F(TutorialBattle, ThePausePanelsShadeCoversTheLesson) {
  StartBattle();
  ASSERT_TRUE(StepUntilFingerShown());
  ASSERT_TRUE(Finger()->tracing());
  host->KeyDown(eng::Key::Escape);
  host->Step();
  ASSERT_TRUE(Shown("PausePanel"));
  const float traced = Finger()->traced();
  host->Step(30);
  EXPECT_EQ(Finger()->traced(), traced) << "held with the battle";
  eng::drawtest::RecordingRenderer r;
  host->engine().Draw(r);
  const eng::Color shade = eng::Color::Rgb8(10, 6, 22, 0.72f);
  const eng::Color skin = eng::Color::Rgb8(255, 236, 220, 1);  // the finger's
  std::ptrdiff_t shadeAt = -1, lastLesson = -1;
  for (std::size_t i = 0; i < r.calls.size(); ++i) {
    const auto& c = r.calls[i];
    if (c.color == shade && shadeAt < 0) shadeAt = static_cast<std::ptrdiff_t>(i);
    if (c.color == skin || c.text == BattleTutorial::kHowToMove) lastLesson = static_cast<std::ptrdiff_t>(i);
  }
  ASSERT_GE(shadeAt, 0);
  ASSERT_GE(lastLesson, 0) << "the lesson is still drawn, under the shade";
  EXPECT_LT(lastLesson, shadeAt);
  std::vector<std::string> kinds;
  const nlohmann::json shot = app::Snapshot(host->engine());
  for (const auto& o : shot["overlays"]) kinds.push_back(o["kind"]);
  EXPECT_EQ(kinds, (std::vector<std::string>{"tutorial", "pause"})) << "lowest first, as drawn";
}

}  // namespace
