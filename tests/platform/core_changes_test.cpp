// Changes to the scene made from hooks while the engine walks it: what is deferred, what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/hosts/test/test_host.hpp"

namespace {

using eng::Component;
using eng::Scene;
using eng::SceneObject;
using eng::TestHost;

std::vector<std::string>* gTrace = nullptr;
void Trace(const std::string& s) {
  if (gTrace) gTrace->push_back(s);
}

struct Hooks : Component {
  std::string tag;
  explicit Hooks(std::string t) : tag(std::move(t)) {}
  void Awake() override { Trace(tag + ".Awake"); }
  void OnEnable() override { Trace(tag + ".OnEnable"); }
  void OnDisable() override { Trace(tag + ".OnDisable"); }
  void Start() override { Trace(tag + ".Start"); }
  void OnDestroy() override { Trace(tag + ".OnDestroy"); }
};

// Leaves something behind under its own object when it goes: a child, or a component.
struct LeavesBehind : Component {
  enum class What { Child, Component, Root };
  What what = What::Child;
  SceneObject* made = nullptr;
  void OnDestroy() override {
    Trace("leaver.OnDestroy");
    SceneObject* parent = what == What::Root ? nullptr : gameObject();
    if (what == What::Component) {
      gameObject()->AddComponent<Hooks>("late");
      return;
    }
    made = scene().CreateObject("Leftover", parent);
    made->AddComponent<Hooks>("leftover");
  }
};

class ChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gTrace = &trace;
    // The refusals are what these tests look at: the debug builds' assertion would stop them first.
    host.engine().assertOnRefusedChange = false;
  }
  void TearDown() override { gTrace = nullptr; }
  std::vector<std::string> ErrorLines() {
    std::vector<std::string> out;
    for (const auto& l : host.engine().log().lines())
      if (l.level == eng::LogLevel::Error) out.push_back(l.text);
    return out;
  }
  std::vector<std::string> trace;
  TestHost host;
};

TEST_F(ChangesTest, AChildMadeUnderADyingObjectByItsOnDestroyIsRefusedAndNothingIsLeftDangling) {
  for (auto what : {LeavesBehind::What::Child, LeavesBehind::What::Component}) {
    SCOPED_TRACE(static_cast<int>(what));
    trace.clear();
    SceneObject* enemy = nullptr;
    host.BuildScene("S", [&](Scene& s) {
      enemy = s.CreateObject("Enemy");
      s.CreateObject("Body", enemy)->AddComponent<LeavesBehind>()->what = what;
      s.CreateObject("Other");
    });
    const std::size_t errorsBefore = ErrorLines().size();
    host.Step();
    enemy->Destroy();
    host.Step();   // removal: the hook runs, its leftover is refused
    host.Step(2);  // later frames walk the scene again: nothing may point at what was freed
    EXPECT_EQ(trace, (std::vector<std::string>{"leaver.OnDestroy"}));
    std::vector<std::string> names;
    for (SceneObject* o : host.scene()->AllObjects()) names.push_back(o->Path());
    EXPECT_EQ(names, (std::vector<std::string>{"Other"}));
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), errorsBefore + 1);
    // The line names what was refused and the object that is going.
    EXPECT_NE(errors.back().find("Enemy/Body"), std::string::npos) << errors.back();
    if (what == LeavesBehind::What::Child) {
      EXPECT_NE(errors.back().find("Leftover"), std::string::npos);
    }
  }
}

}  // namespace
