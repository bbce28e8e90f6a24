// The battle's weight: amounts over the fighters, bursts and combo counts over the board, shakes,
// and the countdown's look. All of it watches the battle and changes nothing of it.
#include <algorithm>
#include <cmath>

#include "app/snapshot.hpp"
#include "battle/countdown_look.hpp"
#include "battle/hit_feedback.hpp"
#include "battle/pop_layer.hpp"
#include "battle_fixture.hpp"

namespace {

using battle_test::BattleFixture;
using eng::Vec2;

TEST(HitFeedbackLook, AmountsTakeTheirSignColourAndWeightFromTheBarsChange) {
  struct Case {
    int change, maxHp;
    const char* text;
    bool heal, shakes;
  };
  const Case cases[] = {
      {-36, 120, "36", false, true},   // over a fifth of the bar: a heavy blow
      {-10, 100, "10", false, false},  // an ordinary one
      {0, 100, "0", false, false},     {20, 100, "+20", true, false},  // heals never shake
      {-400, 100, "400", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const HitFeedback::AmountLook look = HitFeedback::LookOfChange(c.change, c.maxHp);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(look.color, c.heal ? HitFeedback::kHealColor : HitFeedback::kDamageColor);
    EXPECT_EQ(look.shake > 0, c.shakes);
  }
  // Bigger amounts pop bigger and shake harder, up to half the bar.
  EXPECT_LT(HitFeedback::LookOfChange(-10, 100).size, HitFeedback::LookOfChange(-30, 100).size);
  EXPECT_LT(HitFeedback::LookOfChange(-30, 100).size, HitFeedback::LookOfChange(-50, 100).size);
  EXPECT_LT(HitFeedback::LookOfChange(-25, 100).shake, HitFeedback::LookOfChange(-45, 100).shake);
  EXPECT_EQ(HitFeedback::LookOfChange(-50, 100).size, HitFeedback::LookOfChange(-90, 100).size);
}

TEST(HitFeedbackLook, TheComboCountGrowsWithTheCountAndLongCombosShake) {
  float last = 0;
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    const HitFeedback::ComboLook look = HitFeedback::LookOfCombo(n);
    EXPECT_EQ(look.text, std::to_string(n) + "コンボ");
    EXPECT_GT(look.size, last);
    last = look.size;
    EXPECT_EQ(look.shake > 0, n >= 4);
  }
  EXPECT_LT(HitFeedback::LookOfCombo(4).shake, HitFeedback::LookOfCombo(8).shake);
}

class Feedback : public BattleFixture {
 protected:
  PopLayer* Layer() const { return host->FindComponent<PopLayer>(); }
  // The pop of that text, if one is up.
  const PopLayer::Pop* PopOf(const std::string& text) const {
    for (const auto& p : Layer()->pops())
      if (p.text == text) return &p;
    return nullptr;
  }
  // Steps until the value changes; true when it did.
  bool StepUntilChanged(const int& v, int maxFrames) {
    const int before = v;
    return host->StepUntil([&] { return v != before; }, maxFrames);
  }
};

TEST_F(Feedback, WhenABarStartsToMoveItsAmountPopsOverTheFighterInItsColour) {
  firstBoard = "RRGRYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY";  // the top row's G and R swapped make a line
  StartBattleAndPlay();
  EXPECT_TRUE(Layer()->pops().empty());
  const eng::SceneObject* enemy = Find("Enemy");
  const eng::SceneObject* player = Find("Player");

  // The player's blow: the enemy's target falls, and in the next frame, as its bar moves, the
  // amount stands over the enemy.
  const SwapMove m = FindLineSwap();
  Swap(m.x1, m.y1, m.x2, m.y2);
  ASSERT_TRUE(StepUntilChanged(hp->_enemyHP, 1200));
  const std::string blow = std::to_string(hp->comboDamage);
  host->Step();
  ASSERT_TRUE(hp->amIAtack);
  const PopLayer::Pop* p = PopOf(blow);
  ASSERT_NE(p, nullptr) << blow;
  EXPECT_EQ(p->color, HitFeedback::kDamageColor);
  EXPECT_NEAR(p->at.x, enemy->position().x, 1);
  EXPECT_GT(p->at.y, enemy->position().y);

  // The enemy's answer: its attack of 10 over the player, or (wounded, by the draw) its heal of 5
  // over itself.
  const int enemyBefore = hp->_enemyHP;
  const int myBefore = hp->_myHP;
  ASSERT_TRUE(host->StepUntil([&] { return hp->_enemyHP != enemyBefore || hp->_myHP != myBefore; }, 200));
  const bool healed = hp->_enemyHP != enemyBefore;
  host->Step();
  p = PopOf(healed ? "+5" : "10");
  ASSERT_NE(p, nullptr) << healed;
  EXPECT_EQ(p->color, healed ? HitFeedback::kHealColor : HitFeedback::kDamageColor);
  const eng::SceneObject* over = healed ? enemy : player;
  EXPECT_LT(std::abs(p->at.x - over->position().x), 200);
  EXPECT_GT(p->at.y, over->position().y);
  ASSERT_TRUE(StepUntilState(GameState::Idle, 600));

  // A heal pops with a plus, in the heal's colour, over the player.
  hp->HealButtonDown();
  const SwapMove h = FindLineSwap();
  Swap(h.x1, h.y1, h.x2, h.y2);
  ASSERT_TRUE(StepUntilChanged(hp->_myHP, 1200));
  const std::string heal = "+" + std::to_string(hp->comboDamage);
  host->Step();
  p = PopOf(heal);
  ASSERT_NE(p, nullptr) << heal;
  EXPECT_EQ(p->color, HitFeedback::kHealColor);
  EXPECT_GT(p->at.y, player->position().y);

  // The pops rise, fade and are gone.
  host->Step(90);
  EXPECT_EQ(PopOf(heal), nullptr);
}

TEST_F(Feedback, EveryRemovedGroupBurstsAtItsOwnCellsInItsColourWithTheComboCount) {
  firstBoard = "RRRBBB/GGGYYY/KKKMMM/RBGYKM/BGYKMR";  // six lines waiting for the first move
  StartBattleAndPlay();
  Swap(0, 0, 1, 0);
  int groups = 0;
  int counted = 0;
  while (gm->currentState != GameState::MyAtack) {
    ASSERT_LT(Now(), 60) << "the cascade never ended";
    host->Step();
    if (hp->comboCount == counted) continue;
    // A group was taken in this frame: its pieces are the board's taken ones, and the bursts (the
    // earlier groups' are over by now) stand exactly at their cells, in their colour.
    ASSERT_EQ(hp->comboCount, counted + 1);
    counted = hp->comboCount;
    ++groups;
    std::vector<Vec2> cells;
    std::vector<eng::Color> colours;
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 5; ++y)
        if (auto c = board->CellAt(x, y); c && c->deleteFlag) {
          const Vec2 cell{static_cast<float>(x), static_cast<float>(y)};
          cells.push_back(board->GetPieceWorldPos(cell).xy());
          colours.push_back(
              board->PieceAt(cell)->gameObject()->GetComponent<eng::Image>()->color.WithAlpha(1));
        }
    std::vector<Vec2> burst;
    std::vector<eng::Color> burstColours;
    for (const auto& r : Layer()->rings()) {
      burst.push_back(r.at);
      burstColours.push_back(r.color);
    }
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(burst.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_NE(std::find(burst.begin(), burst.end(), cells[i]), burst.end());
      EXPECT_NE(std::find(burstColours.begin(), burstColours.end(), colours[i]), burstColours.end());
    }
    // The count pops in the middle of the group.
    Vec2 mid{};
    for (Vec2 c : cells) mid = mid + c;
    mid = mid * (1.0f / static_cast<float>(cells.size()));
    const PopLayer::Pop* p = nullptr;
    for (const auto& q : Layer()->pops())
      if (q.text == HitFeedback::LookOfCombo(counted).text) p = &q;
    ASSERT_NE(p, nullptr) << counted;
    EXPECT_NEAR(p->at.y, mid.y, 0.5f);
    EXPECT_EQ(p->size, HitFeedback::LookOfCombo(counted).size);
  }
  EXPECT_GE(groups, 6);
  EXPECT_EQ(Action(), std::to_string(groups) + "コンボ" + std::string(static_cast<std::size_t>(groups), '!'));
}

// The runner's snapshot of the battle's own objects, without the ones that show the blows.
nlohmann::json BattleSnapshot(eng::Engine& engine) {
  nlohmann::json j = app::Snapshot(engine);
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& o : j["objects"])
    if (o["path"].get<std::string>().rfind("Feedback", 0) != 0) kept.push_back(o);
  j["objects"] = std::move(kept);
  return j;
}

TEST_F(Feedback, ChangesNothingOfTheBattleItShows) {
  // A long cascade (pops, bursts, a shake) and both exchanges, with the feedback on and off.
  std::vector<nlohmann::json> runs[2];
  for (int on = 0; on < 2; ++on) {
    SCOPED_TRACE(on);
    firstBoard = "RRRBBB/GGGYYY/KKKMMM/RBGYKM/BGYKMR";
    StartBattle();
    if (!on) {
      Find("Feedback")->SetActive(false);
      board->onGroupRemoved = nullptr;
    }
    ASSERT_TRUE(StepUntilState(GameState::Idle, 400));
    host->Step(14);
    Swap(0, 0, 1, 0);
    for (int f = 0; f < 900; f += 10) {
      host->Step(10);
      runs[on].push_back(BattleSnapshot(host->engine()));
    }
    EXPECT_EQ(gm->currentState, GameState::Idle);
    host.reset();
  }
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (std::size_t i = 0; i < runs[0].size(); ++i) ASSERT_EQ(runs[0][i], runs[1][i]) << "snapshot " << i;
}

TEST(CountdownLookPlace, TheBarIsLiftedOverTheFingerAndKeptInsideTheScreen) {
  const Vec2 screen{1080, 1920};
  const Vec2 size{190, 30};
  const Vec2 lift{-50, 100};
  struct Case {
    Vec2 pos;
    Vec2 drawn;  // the bar's centre as drawn
  };
  const Case cases[] = {
      {{590, 800}, {540, 900}},                // the finger at 540: the bar straight above it
      {{1130, 1145}, {1080 - 95 - 14, 1245}},  // the right edge: pulled in
      {{50, 395}, {95 + 14, 495}},             // the left edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos.x);
    const Vec2 drawn = c.pos + CountdownLook::OffsetFor(c.pos, size, lift, screen, 14);
    EXPECT_EQ(drawn, c.drawn);
  }
  // Parked off the screen between moves: left where it is.
  EXPECT_EQ(CountdownLook::OffsetFor({-100, -100}, size, lift, screen, 14), (Vec2{0, 0}));
  EXPECT_TRUE(CountdownLook::Parked({-100, -100}, size, screen));
}

TEST(CountdownLookText, SecondsWithOneDecimalNeverBelowZero) {
  const std::pair<float, const char*> cases[] = {
      {7, "7.0"}, {6.99f, "6.9"}, {2.05f, "2.0"}, {0.04f, "0.0"}, {-0.02f, "0.0"}};
  for (const auto& [left, text] : cases) EXPECT_EQ(CountdownLook::SecondsText(left), text) << left;
}

TEST_F(Feedback, TheCountdownKeepsItsPlaceRuleIsSeenAtTheEdgeAndTurnsRedInItsLastTwoSeconds) {
  StartBattleAndPlay();
  auto* look = host->FindComponent<CountdownLook>();
  ASSERT_NE(look, nullptr);
  eng::SceneObject* bar = TimeSlider()->gameObject();
  EXPECT_FALSE(look->shown());  // parked between moves

  // Picked up at the right column, dragged to the screen's right edge and held.
  host->Press(Cell(4, 2));
  host->Step();
  host->Move({1075, 700});
  host->Step();
  ASSERT_TRUE(gm->IsFingerMoved);
  EXPECT_TRUE(look->shown());
  EXPECT_EQ(bar->position().xy(), (Vec2{1125, 750}));  // the drag point plus (50, 50), as before
  const Vec2 drawn = bar->position().xy() + bar->animOffset;
  EXPECT_LE(drawn.x + 95 * bar->scale, 1080);
  EXPECT_GT(drawn.y, 700 + 108);  // above the drag copy
  EXPECT_EQ(TimeSlider()->fillColor, look->calmColor);

  ASSERT_TRUE(host->StepUntil([&] { return TimeSlider()->value <= 2; }, 400));
  host->Step();
  EXPECT_NE(TimeSlider()->fillColor, look->calmColor);
  host->Release({1075, 700});
  host->Step();
  EXPECT_EQ(bar->position().xy(), (Vec2{-100, -100}));
  EXPECT_FALSE(look->shown());
  EXPECT_EQ(TimeSlider()->fillColor, look->calmColor);
}

}  // namespace
