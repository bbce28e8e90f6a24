// The battle's pause: every way in holds the whole battle still (its opening, the cascade, the
// exchanges, the countdown) until the player goes on; リタイア leaves with nothing gained or saved.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "battle/pause_controller.hpp"
#include "battle_fixture.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/services/overlay.hpp"
#include "scenes/register_game.hpp"

namespace battle_test {
namespace {

// One swap of the top row, (2,4) with (3,4), makes a line of red.
constexpr const char* kOneSwapBoard = "RRBRYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY";

class PauseBattle : public BattleFixture {
 protected:
  void SetUp() override { firstBoard = kOneSwapBoard; }

  void StartWithQuestList() {
    StartBattle();
    game::GiveEngineWords(host->engine());  // the rotate panel's words
    host->engine().scenes().Register("QuestScene",
                                     {[](eng::Scene& s) { s.CreateObject("Placeholder"); }, {}});
    pause = host->FindComponent<PauseController>();
    ASSERT_TRUE(pause);
  }

  // Everything of the battle a player could see move, but the pause panel itself.
  std::string Look() const {
    std::ostringstream out;
    out << static_cast<int>(gm->currentState) << ' ' << Now() << ' ' << Rows() << '\n';
    for (eng::SceneObject* o : host->scene()->AllObjects()) {
      if (!host->scene()->RunsNow(o) || o->name() == "Pause") continue;
      const eng::Vec3 p = o->position();
      out << o->name() << ' ' << o->activeInHierarchy() << ' ' << p.x << ',' << p.y << ' ' << o->opacity
          << ' ' << o->scale << ' ' << o->animOffset.x << ',' << o->animOffset.y << ' ' << o->shakeOffset.x
          << '\n';
      if (auto* s = o->GetComponent<eng::Slider>()) out << "  slider " << s->value << '\n';
    }
    return out.str();
  }
  // The first move's drag, held after its swap of (2,4) with (3,4).
  void StartTheLineSwap() {
    ASSERT_TRUE(StepUntilState(GameState::Idle, 400));
    host->Step(14);
    host->Press(Cell(2, 4));
    host->Step();
    host->Move(Cell(3, 4));
    host->Step();
  }
  bool PauseShown() const {
    for (const eng::Overlay* o : host->engine().overlays())
      if (auto s = o->Shown(); s && s->kind == "pause") return true;
    return false;
  }

  PauseController* pause = nullptr;
};

enum class Way { Escape, Back, Button, Away, Unfocused, Sideways };

void PauseBy(eng::TestHost& host, Way way) {
  switch (way) {
    case Way::Escape:
      host.KeyDown(eng::Key::Escape);
      host.Step();
      break;
    case Way::Back:
      host.KeyDown(eng::Key::Back);
      host.Step();
      break;
    case Way::Button:
      ASSERT_TRUE(host.Click("PauseButton"));
      host.Step(2);
      break;
    case Way::Away:  // the window minimised, the page hidden
      host.engine().SetPaused(true);
      host.Step(30);
      host.engine().SetPaused(false);
      host.Step();
      break;
    case Way::Unfocused:  // the page's window lost focus: the page sends the key itself
      host.KeyDown(eng::Key::Pause);
      host.Step();
      break;
    case Way::Sideways:  // a phone turned sideways and back upright
      host.engine().SetSideways(true);
      host.Step(30);
      host.engine().SetSideways(false);
      host.Step();
      break;
  }
}

TEST_F(PauseBattle, EveryWayInHoldsTheCascadeAndTheExchangesUntilThePlayerGoesOn) {
  for (Way way : {Way::Escape, Way::Back, Way::Button, Way::Away, Way::Unfocused, Way::Sideways}) {
    SCOPED_TRACE(static_cast<int>(way));
    StartWithQuestList();
    ASSERT_TRUE(StepUntilState(GameState::Idle, 400));
    host->Step(14);
    Swap(2, 4, 3, 4);
    host->Step(20);  // the line fades out
    ASSERT_EQ(gm->currentState, GameState::Wait);
    PauseBy(*host, way);
    ASSERT_TRUE(pause->paused());
    EXPECT_TRUE(PauseShown());
    EXPECT_TRUE(Shown("ResumeButton"));
    EXPECT_TRUE(Shown("RetireButton"));
    EXPECT_FALSE(Shown("PauseButton"));
    EXPECT_LT(host->engine().audioDevice().channelGain(eng::AudioChannel::Music),
              host->engine().channelGain(eng::AudioChannel::Music));

    const std::string before = Look();
    // A press on the board or the choice buttons does nothing meanwhile.
    host->Press(Cell(0, 0));
    host->Step();
    host->Release(Cell(0, 0));
    host->Step(600);
    EXPECT_EQ(Look(), before);
    // The Pause key of a second leaving does not go on.
    host->KeyDown(eng::Key::Pause);
    host->Step();
    EXPECT_TRUE(pause->paused());

    ASSERT_TRUE(host->Click("ResumeButton"));
    host->Step(3);
    EXPECT_FALSE(pause->paused());
    EXPECT_FALSE(PauseShown());
    EXPECT_TRUE(Shown("PauseButton"));
    EXPECT_NE(Look(), before);
    EXPECT_TRUE(StepUntilNextTurn());
    host.reset();
  }
}

TEST_F(PauseBattle, TheOpeningWaitsAndTheBackKeyOnThePanelGoesOn) {
  StartWithQuestList();
  host->Step(60);
  ASSERT_EQ(gm->currentState, GameState::Init);
  host->KeyDown(eng::Key::Escape);
  host->Step();
  host->Step(600);  // ten seconds: far beyond the opening's three and a half
  EXPECT_EQ(gm->currentState, GameState::Init);
  host->KeyDown(eng::Key::Back);
  host->Step();
  EXPECT_FALSE(pause->paused());
  // The opening goes on from where it stood: about two and a half seconds are left.
  EXPECT_FALSE(StepUntilState(GameState::Idle, 140));
  EXPECT_TRUE(StepUntilState(GameState::Idle, 40));
}

// A drag that the pause cuts (the finger lifted meanwhile) ends as a release where the battle last
// saw the finger, as soon as the battle goes on: the countdown does not run out on it.
TEST_F(PauseBattle, ADragCutByThePauseEndsAsARelease) {
  StartWithQuestList();
  ASSERT_NO_FATAL_FAILURE(StartTheLineSwap());
  ASSERT_EQ(gm->currentState, GameState::PieceMove);
  host->KeyDown(eng::Key::Escape);
  host->Step();
  host->Release(Cell(3, 4));
  host->Step(5);
  ASSERT_TRUE(host->Click("ResumeButton"));
  host->Step(3);
  EXPECT_NE(gm->currentState, GameState::PieceMove);
  EXPECT_GT(gm->countdown, 6.5f);
  ASSERT_TRUE(StepUntilState(GameState::MyAtack, 600));
  EXPECT_EQ(hp->comboCount, 1) << "the swap's line was removed";
}

// Sideways, the rotate panel covers the screen and takes every input, the pause panel's buttons
// included; upright again, the battle waits paused for the player.
TEST_F(PauseBattle, SidewaysTheRotatePanelTakesTheInputAndTheBattleStaysPaused) {
  StartWithQuestList();
  ASSERT_NO_FATAL_FAILURE(StartTheLineSwap());
  host->engine().SetSideways(true);
  host->Step();
  EXPECT_TRUE(pause->paused());
  auto rotateShown = [&] {
    for (const eng::Overlay* o : host->engine().overlays())
      if (auto s = o->Shown(); s && s->kind == "rotate") return s->text == "たてにしてね";
    return false;
  };
  EXPECT_TRUE(rotateShown());
  host->Release(Cell(3, 4));
  host->Step();
  ASSERT_TRUE(host->Click("ResumeButton"));
  host->Step(3);
  EXPECT_TRUE(pause->paused()) << "the panel under the rotate panel takes nothing";
  host->engine().SetSideways(false);
  host->Step();
  EXPECT_FALSE(rotateShown());
  EXPECT_TRUE(pause->paused());
  ASSERT_TRUE(host->Click("ResumeButton"));
  host->Step(3);
  EXPECT_FALSE(pause->paused());
  ASSERT_TRUE(StepUntilState(GameState::MyAtack, 600)) << "the drag ended as a release";
  EXPECT_EQ(hp->comboCount, 1);
}

TEST_F(PauseBattle, RetireGoesToTheQuestListWithNothingGainedOrSaved) {
  expLevel = 3;
  StartWithQuestList();
  ASSERT_TRUE(StepUntilState(GameState::Idle, 400));
  host->Step(14);
  const auto saved = host->engine().progress().Values();
  Swap(2, 4, 3, 4);
  host->Step(10);
  host->KeyDown(eng::Key::Escape);
  host->Step();
  ASSERT_TRUE(host->Click("RetireButton"));
  EXPECT_TRUE(host->StepUntil([&] { return host->SceneName() == "QuestScene"; }, 5));
  EXPECT_EQ(host->engine().progress().Values(), saved);
  EXPECT_FALSE(host->engine().sceneHeld());
  EXPECT_FLOAT_EQ(host->engine().audioDevice().channelGain(eng::AudioChannel::Music),
                  host->engine().channelGain(eng::AudioChannel::Music));
}

}  // namespace
}  // namespace battle_test
