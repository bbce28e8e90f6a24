// The engine's frame contract: the game's timings rest on these.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/draw/sprite.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_probe.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/store/asset_library.hpp"

namespace {

using eng::Component;
using eng::Scene;
using eng::SceneObject;
using eng::Task;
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
  void Update() override { Trace(tag + ".Update@" + std::to_string(engine().time().frameCount())); }
  void OnDestroy() override { Trace(tag + ".OnDestroy"); }
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { gTrace = &trace; }
  void TearDown() override { gTrace = nullptr; }
  std::vector<std::string> trace;
  TestHost host;
  std::uint64_t frame() { return host.engine().time().frameCount(); }
};

TEST_F(CoreTest, BuildRunsAwakeAndEnableAfterWiringThenStartAndUpdateInTheNextFrame) {
  host.BuildScene("S", [](Scene& s) {
    s.CreateObject("A")->AddComponent<Hooks>("a");
    Trace("built");
    s.CreateObject("B")->AddComponent<Hooks>("b");
  });
  EXPECT_EQ(trace, (std::vector<std::string>{"built", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  trace.clear();
  host.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Start", "b.Start", "a.Update@1", "b.Update@1"}));
}

struct Spawner : Component {
  bool spawned = false;
  void Update() override {
    if (spawned) return;
    spawned = true;
    gameObject()->scene().CreateObject("late")->AddComponent<Hooks>("late");
  }
};

TEST_F(CoreTest, ComponentAddedDuringAFrameStartsAndUpdatesInTheNextFrame) {
  host.BuildScene("S", [](Scene& s) { s.CreateObject("Spawner")->AddComponent<Spawner>(); });
  host.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  trace.clear();
  host.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"late.Start", "late.Update@2"}));
}

// A sequence that records the frame of every step.
struct Seq : Component {
  std::vector<std::uint64_t> steps;
  double wait = 0;
  int mode = 0;  // 0 seconds, 1 next frame, 2 end of frame
  void Mark() { steps.push_back(engine().time().frameCount()); }
  Task Run() {
    Mark();
    for (int i = 0; i < 3; ++i) {
      if (mode == 0) co_await eng::Seconds(wait);
      if (mode == 1) co_await eng::NextFrame();
      if (mode == 2) co_await eng::EndOfFrame();
      Mark();
    }
  }
};

TEST_F(CoreTest, SequenceFirstStepRunsAtOnceAndWaitsResumeOnTheirFrames) {
  struct Case {
    int mode;
    double wait;
    std::vector<std::uint64_t> frames;  // started in frame 1
  };
  const Case cases[] = {
      {0, 0.5, {1, 31, 61, 91}},  // 0.5 s at 60 fps: 30 frames later, despite float sums
      {0, 0.0, {1, 2, 3, 4}},     // a wait of 0 still costs a frame
      {0, 0.02, {1, 3, 5, 7}},    // shorter than two frames: the first frame at least that late
      {1, 0, {1, 2, 3, 4}},
      {2, 0, {1, 1, 2, 3}},  // started before the end of frame 1: resumes at its end
  };
  for (const auto& c : cases) {
    // Started from a component's Start in frame 1.
    struct Starter : Component {
      Seq* s;
      explicit Starter(Seq* q) : s(q) {}
      void Start() override { StartSequence(s->Run()); }
    };
    TestHost h2;
    Seq* s2 = nullptr;
    h2.BuildScene("S", [&](Scene& s) {
      auto* o = s.CreateObject("O");
      s2 = o->AddComponent<Seq>();
      s2->mode = c.mode;
      s2->wait = c.wait;
      o->AddComponent<Starter>(s2);
    });
    h2.Step(100);
    EXPECT_EQ(s2->steps, c.frames) << "mode " << c.mode << " wait " << c.wait;
  }
}

// An error raised in a sequence (a content file read by a timed step) reaches whoever ran the step:
// the frame's caller for a resumed step, StartSequence's caller for the first one.
TEST_F(CoreTest, AnErrorInsideASequenceReachesTheCodeThatRanIt) {
  struct Faulty : Component {
    int waitKind = 0;  // 0 none: the first step throws; 1 seconds; 2 next frame; 3 end of frame
    bool caughtAtStart = false;
    Task Run() {
      if (waitKind == 1) co_await eng::Seconds(0.1);
      if (waitKind == 2) co_await eng::NextFrame();
      if (waitKind == 3) co_await eng::EndOfFrame();
      throw std::runtime_error("record 9 is missing");
    }
    void Start() override {
      try {
        StartSequence(Run());
      } catch (const std::runtime_error&) {
        caughtAtStart = true;
      }
    }
  };
  for (int kind = 0; kind <= 3; ++kind) {
    SCOPED_TRACE(kind);
    TestHost h;
    Faulty* f = nullptr;
    h.BuildScene("S", [&](Scene& s) {
      f = s.CreateObject("O")->AddComponent<Faulty>();
      f->waitKind = kind;
    });
    if (kind == 0) {
      h.Step();
      EXPECT_TRUE(f->caughtAtStart);
    } else {
      EXPECT_THROW(h.Step(10), std::runtime_error);
      EXPECT_FALSE(f->caughtAtStart);
    }
    // The sequence is over and the engine can still run and close its scene.
    EXPECT_EQ(h.engine().sequences().runningCount(), 0u);
    h.Step();
  }
}

TEST_F(CoreTest, FrameOrderIsStartUpdateSequencesDrawEndOfFrameRemovalSceneChange) {
  struct Probe : Component {
    Task Timed() {
      co_await eng::NextFrame();
      Trace("timed");
    }
    Task Eof() {
      co_await eng::EndOfFrame();
      Trace("endOfFrame");
    }
    void Start() override {
      StartSequence(Timed());
      StartSequence(Eof());
    }
    void Update() override { Trace("update"); }
    void OnDestroy() override { Trace("destroy"); }
  };
  struct Drawn : Component {
    bool IsDrawable() const override { return true; }
    void Draw(eng::DrawContext&) override { Trace("draw"); }
  };
  struct NullRenderer : eng::Renderer {
    void Begin(eng::Color) override {}
    void FillRect(const eng::Rect&, eng::Color) override {}
    void FillRoundedRect(const eng::Rect&, float, eng::Color) override {}
    void DrawSprite(const eng::Sprite&, const eng::Rect&, eng::Color) override {}
    void DrawText(std::string_view, const eng::Rect&, const eng::TextStyle&) override {}
    void End() override {}
  } r;
  host.SetRenderer(&r);
  host.engine().scenes().Register("Next", {[](Scene& s) { s.CreateObject("N")->AddComponent<Hooks>("next"); }, {}});
  SceneObject* o = nullptr;
  host.BuildScene("S", [&](Scene& s) {
    o = s.CreateObject("O");
    o->AddComponent<Probe>();
    o->AddComponent<Drawn>();
  });
  host.Step();  // frame 1: sequences start; end-of-frame one resumes at its end
  EXPECT_EQ(trace, (std::vector<std::string>{"update", "draw", "endOfFrame"}));
  trace.clear();
  o->Destroy();
  host.engine().scenes().LoadScene("Next");
  EXPECT_EQ(host.SceneName(), "S");  // nothing happens before the end of the frame
  host.Step();
  // Frame 2: a destroyed object is not updated or drawn; the timed sequence of a destroyed object
  // ends silently; it is taken away at step 7, then the scene changes at step 8.
  EXPECT_EQ(trace, (std::vector<std::string>{"destroy", "next.Awake", "next.OnEnable"}));
  EXPECT_EQ(host.SceneName(), "Next");
}

TEST_F(CoreTest, DestroyedObjectStaysReachableUntilTheEndOfTheFrameThenRefsTurnEmpty) {
  SceneObject* o = nullptr;
  host.BuildScene("S", [&](Scene& s) { o = s.CreateObject("Piece"); });
  eng::Ref<SceneObject> ref(o);
  o->Destroy();
  EXPECT_TRUE(ref);
  EXPECT_TRUE(o->isDestroyed());
  EXPECT_EQ(host.Find("Piece"), nullptr);
  host.Step();
  EXPECT_FALSE(ref);
}

TEST_F(CoreTest, RemovedComponentGetsItsHooksAtTheEndOfTheFrameAndItsSequencesEnd) {
  struct Remover : Component {
    int ticks = 0;
    Task Loop() {
      for (;;) {
        ++ticks;
        co_await eng::NextFrame();
      }
    }
    void Start() override { StartSequence(Loop()); }
    void OnDestroy() override { Trace("gone"); }
  };
  Remover* rm = nullptr;
  SceneObject* o = nullptr;
  host.BuildScene("S", [&](Scene& s) {
    o = s.CreateObject("O");
    rm = o->AddComponent<Remover>();
  });
  host.Step(3);
  EXPECT_EQ(rm->ticks, 3);
  eng::Ref<Component> ref(rm);
  o->RemoveComponent(rm);
  EXPECT_TRUE(trace.empty());
  host.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"gone"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<Remover>(), nullptr);
  EXPECT_EQ(host.engine().sequences().runningCount(), 0u);
}

TEST_F(CoreTest, DeactivationEndsSequencesAndDeliversDisableToTheSubtree) {
  struct Looper : Component {
    int ticks = 0;
    Task Loop() {
      for (;;) {
        co_await eng::NextFrame();
        ++ticks;
      }
    }
    void Start() override { StartSequence(Loop()); }
  };
  SceneObject* parent = nullptr;
  Looper* loop = nullptr;
  host.BuildScene("S", [&](Scene& s) {
    parent = s.CreateObject("P");
    s.CreateObject("C", parent)->AddComponent<Hooks>("child");
    loop = s.CreateObject("L", parent)->AddComponent<Looper>();
  });
  host.Step(2);
  trace.clear();
  parent->SetActive(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"child.OnDisable"}));
  host.Step(3);
  EXPECT_EQ(loop->ticks, 1);
  parent->SetActive(true);
  host.Step(3);
  EXPECT_EQ(loop->ticks, 1);  // a deactivated object's sequences do not come back
}

TEST_F(CoreTest, TemplateInstantiationRunsAwakeBeforeReturningAndPlacesTheCopy) {
  struct Piece : Component {
    bool awake = false;
    void Awake() override { awake = true; }
  };
  eng::Template tmpl = [](Scene& s) {
    auto* root = s.CreateObject("Piece");
    s.CreateObject("Shine", root, {5, 5, 0});
    root->AddComponent<Piece>();
    return root;
  };
  SceneObject* board = nullptr;
  host.BuildScene("S", [&](Scene& s) { board = s.CreateObject("Board", nullptr, {100, 200, 0}); });
  SceneObject* copy = host.scene()->Instantiate(tmpl, {300, 400, 0}, board);
  EXPECT_TRUE(copy->GetComponent<Piece>()->awake);
  EXPECT_EQ(copy->parent(), board);
  EXPECT_EQ(copy->position(), (eng::Vec3{300, 400, 0}));
  EXPECT_EQ(copy->localPosition(), (eng::Vec3{200, 200, 0}));
  EXPECT_EQ(copy->FindChild("Shine")->position(), (eng::Vec3{305, 405, 0}));
}

TEST_F(CoreTest, UnknownSceneIsAnErrorAndTheSceneStays) {
  host.BuildScene("S", [](Scene& s) { s.CreateObject("O"); });
  host.engine().scenes().LoadScene("Nowhere");
  host.Step();
  EXPECT_EQ(host.SceneName(), "S");
  ASSERT_FALSE(host.engine().log().lines().empty());
  EXPECT_EQ(host.engine().log().lines().back().level, eng::LogLevel::Error);
  EXPECT_NE(host.engine().log().lines().back().text.find("Nowhere"), std::string::npos);
}

TEST_F(CoreTest, BackgroundLoadMakesProgressHoldsAtNinetyPercentAndSwitchesWhenAllowed) {
  auto& assets = host.engine().assets();
  std::vector<std::string> names;
  for (int i = 0; i < 6; ++i) {
    names.push_back("clip" + std::to_string(i));
    assets.RegisterClip(names.back(), [] { return eng::AudioClip{"c", 44100, std::vector<float>(10)}; });
  }
  host.engine().scenes().Register("Big", {[](Scene& s) { s.CreateObject("B"); }, names});
  host.BuildScene("S", [](Scene& s) { s.CreateObject("O"); });
  auto load = host.engine().scenes().LoadSceneInBackground("Big");
  ASSERT_TRUE(load);
  load->allowActivation = false;
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    host.Step();
    seen.push_back(load->progress());
  }
  EXPECT_LT(seen[0], seen[1]);
  EXPECT_EQ(seen.back(), 0.9f);  // exactly: a loading screen waits for progress to reach 0.9
  EXPECT_EQ(host.SceneName(), "S");
  load->allowActivation = true;
  host.Step();
  EXPECT_EQ(host.SceneName(), "Big");
  EXPECT_TRUE(load->isDone());
  // A second load of the same scene finds everything prepared: 0.9 at once.
  auto again = host.engine().scenes().LoadSceneInBackground("S");
  EXPECT_FLOAT_EQ(again->progress(), 0.9f);
}

// A scene's next scenes are made ahead while it shows; in slices (the browser's way) a background
// load of one of them still takes the frames it takes when nothing was made ahead, and what was made
// ahead is not made again.
TEST_F(CoreTest, NextScenesAreMadeAheadAndABackgroundLoadKeepsItsFrames) {
  auto& assets = host.engine().assets();
  assets.MakeAheadInSlices();
  int made = 0;
  std::vector<std::string> names;
  for (int i = 0; i < 6; ++i) {
    names.push_back("next" + std::to_string(i));
    assets.RegisterClip(names.back(), [&made] {
      ++made;
      return eng::AudioClip{"c", 44100, std::vector<float>(10)};
    });
  }
  host.engine().scenes().Register("Next", {[](Scene& s) { s.CreateObject("N"); }, names});
  eng::SceneDef here{[](Scene& s) { s.CreateObject("H"); }, {}};
  here.nextScenes = {"Next", "Unknown"};
  host.engine().scenes().Register("Here", here);
  host.engine().scenes().LoadNow("Here");
  EXPECT_TRUE(assets.HasWorkAhead());
  EXPECT_EQ(made, 0);
  double clock = 0;
  assets.MakeAheadUntil([&clock] { return clock++; }, 3);  // three of the six
  EXPECT_EQ(made, 3);

  auto load = host.engine().scenes().LoadSceneInBackground("Next");
  ASSERT_TRUE(load);
  EXPECT_FLOAT_EQ(load->progress(), 0.0f) << "made ahead is not prepared";
  std::vector<float> seen;
  while (!load->isDone() && seen.size() < 10) {
    host.Step();
    seen.push_back(load->progress());
  }
  EXPECT_EQ(seen, (std::vector<float>{0.9f * 2.0f / 6.0f, 0.9f * 4.0f / 6.0f, 1.0f}));  // two a frame, as ever
  EXPECT_EQ(host.SceneName(), "Next");
  EXPECT_EQ(made, 6);
  EXPECT_FALSE(assets.HasWorkAhead());
}

// However many assets a load has to make, it ends at 0.9 exactly, which a loading screen that waits
// for progress to reach 0.9 sees (0.9 * n / n in floats falls short for some n).
TEST_F(CoreTest, BackgroundLoadReachesNinetyPercentExactlyForAnyCount) {
  auto& assets = host.engine().assets();
  host.BuildScene("S", [](Scene& s) { s.CreateObject("O"); });
  for (int count = 1; count <= 60; ++count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      names.push_back("clip" + std::to_string(count) + "_" + std::to_string(i));
      assets.RegisterClip(names.back(), [] { return eng::AudioClip{"c", 44100, std::vector<float>(1)}; });
    }
    const std::string scene = "Load" + std::to_string(count);
    host.engine().scenes().Register(scene, {[](Scene& s) { s.CreateObject("B"); }, names});
    auto load = host.engine().scenes().LoadSceneInBackground(scene);
    ASSERT_TRUE(load);
    load->allowActivation = false;
    ASSERT_TRUE(host.StepUntil([&] { return load->progress() >= 0.9f; }, count + 5)) << count << " assets";
    EXPECT_EQ(load->progress(), 0.9f) << count << " assets";
  }
}

TEST_F(CoreTest, SceneChangeTearsDownTheOldSceneAndItsSequences) {
  struct Forever : Component {
    Task Loop() {
      for (;;) co_await eng::Seconds(1);
    }
    void Start() override { StartSequence(Loop()); }
  };
  host.engine().scenes().Register("B", {[](Scene& s) { s.CreateObject("B"); }, {}});
  host.BuildScene("A", [](Scene& s) {
    auto* o = s.CreateObject("A");
    o->AddComponent<Hooks>("a");
    o->AddComponent<Forever>();
  });
  host.Step();
  EXPECT_EQ(host.engine().sequences().runningCount(), 1u);
  trace.clear();
  host.engine().scenes().LoadScene("B");
  host.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Update@2", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(host.engine().sequences().runningCount(), 0u);
}

// A screen's own pictures and sounds (listed by no other screen) go when it goes, so that a long
// game's memory stays flat; what another screen lists too stays made, and coming back makes the
// own ones again. Assets listed by the screen that comes next stay, and so does a screen loaded
// again over itself.
TEST_F(CoreTest, SceneChangeLetsGoOfTheOldScenesOwnAssets) {
  auto& assets = host.engine().assets();
  int made = 0;
  for (const char* n : {"own", "shared"})
    assets.RegisterClip(n, [&made] {
      ++made;
      return eng::AudioClip{"c", 44100, std::vector<float>(10)};
    });
  assets.RegisterSprite("ownPicture", [] { return eng::Sprite{}; });
  host.engine().scenes().Register("Result", {[](Scene& s) { s.CreateObject("R"); }, {"own", "shared"}, nullptr, {"ownPicture"}});
  host.engine().scenes().Register("List", {[](Scene& s) { s.CreateObject("L"); }, {"shared"}});
  ASSERT_TRUE(host.engine().scenes().LoadNow("Result"));
  ASSERT_TRUE(assets.Prepare("ownPicture"));
  const eng::ClipRef held = assets.GetClip("own");
  EXPECT_EQ(made, 2);

  host.engine().scenes().LoadScene("Result");
  host.Step();
  EXPECT_TRUE(assets.IsPrepared("own"));

  host.engine().scenes().LoadScene("List");
  host.Step();
  EXPECT_FALSE(assets.IsPrepared("own"));
  EXPECT_FALSE(assets.IsPrepared("ownPicture"));
  EXPECT_TRUE(assets.IsPrepared("shared"));
  EXPECT_EQ(held->samples.size(), 10u);  // a sound still playing keeps its samples

  host.engine().scenes().LoadScene("Result");
  host.Step();
  EXPECT_TRUE(assets.IsPrepared("own"));
  EXPECT_EQ(made, 3);  // only the own one made again

  // A scene that keeps its own (the battle, which comes back every few minutes) keeps them.
  assets.RegisterClip("battleOwn", [] { return eng::AudioClip{"c", 44100, std::vector<float>(10)}; });
  eng::SceneDef battle{[](Scene& s) { s.CreateObject("B"); }, {"battleOwn"}};
  battle.keepsOwnAssets = true;
  host.engine().scenes().Register("Battle", std::move(battle));
  host.engine().scenes().LoadScene("Battle");
  host.Step();
  host.engine().scenes().LoadScene("List");
  host.Step();
  EXPECT_TRUE(assets.IsPrepared("battleOwn"));
}

// A long game writes many log lines and plays many sounds: the histories keep the newest and
// stay bounded, and what a snapshot takes from them is still each entry once.
TEST(History, LogAndSoundsKeepTheNewestAndStayBounded) {
  eng::Engine engine;
  eng::Log& log = engine.log();
  engine.AttachProbe(std::make_unique<eng::EngineProbe>());
  eng::EngineProbe& probe = *engine.probe();
  const std::size_t total = 3 * eng::kHistoryKeep + 7;
  for (std::size_t i = 0; i < 10; ++i) {
    log.Info("line " + std::to_string(i));
    probe.NoteSoundPlayed("clip " + std::to_string(i));
  }
  EXPECT_EQ(log.TakeNew().size(), 10u);
  EXPECT_EQ(probe.TakeSoundsPlayed().size(), 10u);
  for (std::size_t i = 10; i < total; ++i) {
    log.Info("line " + std::to_string(i));
    probe.NoteSoundPlayed("clip " + std::to_string(i));
  }
  const std::string newest = std::to_string(total - 1);
  for (std::size_t size : {log.lines().size(), probe.soundsPlayed().size(), probe.heard().size()}) {
    EXPECT_GE(size, eng::kHistoryKeep);
    EXPECT_LT(size, 2 * eng::kHistoryKeep);
  }
  EXPECT_TRUE(log.Contains("line " + newest));
  EXPECT_FALSE(log.Contains("line 0"));
  const std::vector<eng::LogLine> fresh = log.TakeNew();
  EXPECT_EQ(fresh.size(), log.lines().size());  // the ones taken before were the oldest, gone now
  EXPECT_EQ(fresh.back().text, "line " + newest);
  EXPECT_TRUE(log.TakeNew().empty());
  const std::vector<std::string> sounds = probe.TakeSoundsPlayed();
  EXPECT_EQ(sounds.size(), probe.soundsPlayed().size());
  EXPECT_EQ(sounds.back(), "clip " + newest);
  EXPECT_TRUE(probe.TakeSoundsPlayed().empty());
}

}  // namespace
