// Changes to the scene made from hooks while the engine walks it: what is deferred, what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/hosts/test/test_host.hpp"

namespace {

using eng::Component;
using eng::Scene;
using eng::SceneObject;
using eng::TestHost;

std::vector<std::string>* gChangeTrace = nullptr;
void ChangeTrace(const std::string& s) {
  if (gChangeTrace) gChangeTrace->push_back(s);
}

struct ChangeHooks : Component {
  std::string tag;
  explicit ChangeHooks(std::string t) : tag(std::move(t)) {}
  void Awake() override { ChangeTrace(tag + ".Awake"); }
  void OnEnable() override { ChangeTrace(tag + ".OnEnable"); }
  void OnDisable() override { ChangeTrace(tag + ".OnDisable"); }
  void Start() override { ChangeTrace(tag + ".Start"); }
  void OnDestroy() override { ChangeTrace(tag + ".OnDestroy"); }
};

// What a component does to its own object as that object goes.
enum class Leaves { Child, Component, MovedHere, Reactivated, Root };

struct Leaver : Component {
  Leaves what = Leaves::Child;
  SceneObject* bystander = nullptr;  // a live object elsewhere in the scene
  SceneObject* sleeper = nullptr;    // an inactive object that goes too
  void OnDestroy() override {
    ChangeTrace("leaver.OnDestroy");
    switch (what) {
      case Leaves::Child:
        scene().CreateObject("Leftover", gameObject())->AddComponent<ChangeHooks>("leftover");
        break;
      case Leaves::Component:
        gameObject()->AddComponent<ChangeHooks>("leftover");
        break;
      case Leaves::MovedHere:
        bystander->SetParent(gameObject());
        break;
      case Leaves::Reactivated:
        sleeper->SetActive(true);
        break;
      case Leaves::Root:
        scene().CreateObject("Leftover")->AddComponent<ChangeHooks>("leftover");
        break;
    }
  }
};

class ChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gChangeTrace = &trace;
    // The refusals are what these tests look at: the debug builds' assertion would stop them first.
    host.engine().assertOnRefusedChange = false;
  }
  void TearDown() override { gChangeTrace = nullptr; }
  std::vector<std::string> ErrorLines() {
    std::vector<std::string> out;
    for (const auto& l : host.engine().log().lines())
      if (l.level == eng::LogLevel::Error) out.push_back(l.text);
    return out;
  }
  std::vector<std::string> Paths() {
    std::vector<std::string> out;
    for (SceneObject* o : host.scene()->AllObjects()) out.push_back(o->Path());
    return out;
  }
  std::vector<std::string> trace;
  TestHost host;
};

TEST_F(ChangesTest, WhatAnOnDestroyAddsToItsDyingObjectIsRefusedAndNothingPointsAtFreedMemory) {
  struct Case {
    Leaves what;
    std::vector<std::string> named;  // in the error line
  };
  const Case cases[] = {{Leaves::Child, {"Enemy/Body", "Leftover"}},
                        {Leaves::Component, {"Enemy/Body"}},
                        {Leaves::MovedHere, {"Enemy/Body", "Other"}},
                        {Leaves::Reactivated, {"Enemy/Eye"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.what));
    SceneObject* enemy = nullptr;
    host.BuildScene("S", [&](Scene& s) {
      enemy = s.CreateObject("Enemy");
      auto* leaver = s.CreateObject("Body", enemy)->AddComponent<Leaver>();
      leaver->what = c.what;
      leaver->bystander = s.CreateObject("Other");
      leaver->sleeper = s.CreateObject("Eye", enemy);
      leaver->sleeper->SetActive(false);
      leaver->sleeper->AddComponent<ChangeHooks>("eye");
    });
    trace.clear();
    const std::size_t errorsBefore = ErrorLines().size();
    host.Step();
    enemy->Destroy();
    host.Step();   // removal: the hook runs and its change is refused
    host.Step(2);  // later frames walk the scene again
    EXPECT_EQ(trace, (std::vector<std::string>{"leaver.OnDestroy", "eye.OnDestroy"}));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"Other"}));
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), errorsBefore + 1);
    for (const auto& name : c.named) EXPECT_NE(errors.back().find(name), std::string::npos) << errors.back();
  }
}

TEST_F(ChangesTest, ChangesThatCanWaitAreMadeAtTheirPointOfTheFrame) {
  // A new root made by an OnDestroy lives on and starts in the next frame.
  SceneObject* enemy = nullptr;
  host.BuildScene("S", [&](Scene& s) {
    enemy = s.CreateObject("Enemy");
    enemy->AddComponent<Leaver>()->what = Leaves::Root;
  });
  host.Step();
  enemy->Destroy();
  host.Step();
  host.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"leaver.OnDestroy", "leftover.Awake", "leftover.OnEnable",
                                             "leftover.Start"}));
  EXPECT_EQ(Paths(), (std::vector<std::string>{"Leftover"}));

  // A child made, or an object moved, under an object destroyed earlier in the frame goes with it
  // at the end of the frame, with every hook.
  SceneObject* board = nullptr;
  SceneObject* stray = nullptr;
  host.BuildScene("T", [&](Scene& s) {
    board = s.CreateObject("Board");
    stray = s.CreateObject("Stray");
    stray->AddComponent<ChangeHooks>("stray");
  });
  host.Step();
  trace.clear();
  board->Destroy();
  host.scene()->CreateObject("Piece", board)->AddComponent<ChangeHooks>("piece");
  stray->SetParent(board);
  EXPECT_TRUE(stray->isDestroyed());
  host.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"piece.Awake", "piece.OnEnable", "stray.OnDisable",
                                             "piece.OnDisable", "stray.OnDestroy", "piece.OnDestroy"}));
  EXPECT_TRUE(Paths().empty());
  EXPECT_TRUE(ErrorLines().empty());
}

// Makes things while its scene is torn down.
struct Mourner : Component {
  SceneObject* other = nullptr;
  void OnDisable() override {
    if (other) other->SetActive(true);
  }
  void OnDestroy() override { scene().CreateObject("Wreath")->AddComponent<ChangeHooks>("wreath"); }
};

TEST_F(ChangesTest, AClosingSceneTakesNothingNewAndIsFreedWhole) {
  host.engine().scenes().Register("Next", {[](Scene& s) { s.CreateObject("N"); }, {}});
  host.BuildScene("S", [](Scene& s) {
    auto* hidden = s.CreateObject("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<ChangeHooks>("hidden");
    s.CreateObject("Mourner")->AddComponent<Mourner>()->other = hidden;
  });
  host.Step();
  trace.clear();
  host.engine().scenes().LoadScene("Next");
  host.Step();
  EXPECT_EQ(host.SceneName(), "Next");
  EXPECT_EQ(trace, (std::vector<std::string>{"hidden.OnDestroy"}));  // no wreath, no second OnEnable
  const auto errors = ErrorLines();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'Hidden'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("'Wreath'"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("scene 'S'"), std::string::npos) << errors[1];
}

// Asks for a scene at once from wherever the test puts it.
struct Jumper : Component {
  enum When { InAwake, InUpdate, InSequence, InOnDestroy } when = InUpdate;
  explicit Jumper(When w) : when(w) {}
  void Awake() override {
    if (when == InAwake) Jump();
  }
  void Start() override {
    if (when == InSequence) StartSequence(Later());
  }
  void Update() override {
    ChangeTrace("jumper.Update");
    if (when == InUpdate) Jump();
  }
  void OnDestroy() override {
    ChangeTrace("jumper.OnDestroy");
    if (when == InOnDestroy) Jump();
  }
  eng::Task Later() {
    co_await eng::NextFrame();
    Jump();
    ChangeTrace("after the jump");
  }
  void Jump() { engine().scenes().LoadNow("Far"); }
};

TEST_F(ChangesTest, ASceneLoadAskedForMidFrameWaitsForTheEndOfTheFrame) {
  host.engine().scenes().Register("Far",
                                  {[](Scene& s) { s.CreateObject("F")->AddComponent<ChangeHooks>("far"); }, {}});
  host.engine().scenes().Register("Near", {[](Scene& s) { s.CreateObject("N"); }, {}});
  for (auto when : {Jumper::InAwake, Jumper::InUpdate, Jumper::InSequence}) {
    SCOPED_TRACE(static_cast<int>(when));
    host.BuildScene("S", [&](Scene& s) {
      s.CreateObject("Jumper")->AddComponent<Jumper>(when);
      s.CreateObject("After")->AddComponent<ChangeHooks>("after");
    });
    EXPECT_EQ(host.SceneName(), "S");
    trace.clear();
    std::vector<std::string> expected = {"after.Start", "jumper.Update"};
    if (when == Jumper::InSequence) {
      host.Step();
      EXPECT_EQ(host.SceneName(), "S");
      expected.insert(expected.end(), {"jumper.Update", "after the jump"});
    }
    host.Step();
    // The scene the hook runs in stays whole until step 8 of the frame, then the switch is made.
    EXPECT_EQ(host.SceneName(), "Far");
    expected.insert(expected.end(),
                    {"after.OnDisable", "jumper.OnDestroy", "after.OnDestroy", "far.Awake", "far.OnEnable"});
    EXPECT_EQ(trace, expected);
  }
  // Asked for while the old scene is torn down, the load comes at the end of the next frame.
  host.BuildScene("S",
                  [&](Scene& s) { s.CreateObject("Jumper")->AddComponent<Jumper>(Jumper::InOnDestroy); });
  host.engine().scenes().LoadNow("Near");
  EXPECT_EQ(host.SceneName(), "Near");
  host.Step();
  EXPECT_EQ(host.SceneName(), "Far");
  EXPECT_TRUE(ErrorLines().empty());
}

#ifndef NDEBUG
TEST(ChangesDeathTest, DebugBuildsStopAtARefusedChange) {
  EXPECT_DEATH(
      {
        TestHost host;
        SceneObject* enemy = nullptr;
        host.BuildScene("S", [&](Scene& s) {
          enemy = s.CreateObject("Enemy");
          enemy->AddComponent<Leaver>()->what = Leaves::Child;
        });
        enemy->Destroy();
        host.Step();
      },
      "cannot be deferred");
}
#endif

}  // namespace
