// The scene check after a build: every scene of the game passes it, and each kind of report
// fires on a fixture made to break one contract.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "names/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/media/animation_controller.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/image.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/game_fixture.hpp"

namespace scene_check_test {

// A component that cannot work without a target.
struct NeedsTarget : eng::Component {
  eng::Image* target = nullptr;
  // The check gets the field's name paired with whether it is set. The pointer is read when this
  // is called, so a target wired after AddComponent still counts.
  std::vector<RequiredRef> RequiredRefs() const override { return {{"target", target != nullptr}}; }
};

}  // namespace scene_check_test

namespace {

using scene_check_test::NeedsTarget;

// Picks the scene check's reports out of the engine's whole log, in the order they were logged. A
// line counts only if it is an error and its text starts with the prefix: rfind from position 0
// can match nowhere else.
std::vector<std::string> Reports(eng::Engine& engine) {
  std::vector<std::string> out;
  for (const auto& l : engine.log().lines())
    if (l.level == eng::LogLevel::Error && l.text.rfind("scene check: ", 0) == 0) out.push_back(l.text);
  return out;
}

TEST(SceneCheck, EveryGameSceneBuildsWithoutAReport) {
  // The usual 9 : 16 screen, and a taller one, whose scenes show and list the tall backgrounds.
  for (const int height : {1920, 2520}) {
    for (const char* name : scene_names::kAll) {
      SCOPED_TRACE(testing::Message() << name << " on a screen 1080 x " << height);
      // A new directory for each scene and height, so nothing saved by one case reaches the next.
      storetest::TempDir data;
      eng::EngineOptions opt;
      opt.screenHeight = height;
      auto host = gametest::MakeGame(data.path(), opt);
      QuestManager::characterNumber(host->engine()) = 2;  // the battle and its loading screen fight a chosen enemy
      ASSERT_TRUE(host->Load(name));
      // Compared with an empty list rather than tested for emptiness, so a failure prints the
      // reports themselves.
      EXPECT_EQ(Reports(host->engine()), std::vector<std::string>{});
    }
  }
}

TEST(SceneCheck, ReportsEachBrokenContractNamingWhatAndWhere) {
  eng::TestHost host;
  eng::Engine& engine = host.engine();
  engine.assets().RegisterSprite("listed_pic", [] { return eng::Sprite{}; });
  engine.assets().RegisterSprite("unlisted_pic", [] { return eng::Sprite{}; });
  engine.assets().RegisterSprite("later_pic", [] { return eng::Sprite{}; });
  engine.assets().RegisterSprite("idle_pic", [] { return eng::Sprite{}; });
  eng::SceneDef def;
  // Between them the four pictures cover the cases: listed and used, used but unlisted, listed
  // with its use put off by usedLater, and listed but idle. Only the second and the last may be
  // reported.
  def.assets = {"listed_pic", "later_pic", "idle_pic"};
  def.usedLater = {"later_pic"};
  def.build = [](eng::Scene& s) {
    eng::SceneObject* o = s.CreateObject("Stage");
    o->AddComponent<eng::Image>(eng::Color{1, 1, 1, 1}, s.engine().assets().GetSprite("listed_pic"));
    o->AddComponent<eng::Image>(eng::Color{1, 1, 1, 1}, s.engine().assets().GetSprite("unlisted_pic"));
    auto* anim = s.CreateObject("Animator", o)->AddComponent<eng::AnimationController>();
    anim->entryClip.name = "Opening";
    // Two cues and one handler: 'Handled' must pass in silence while 'Forgotten' is reported.
    anim->entryClip.events = {{0.1f, "Handled"}, {0.2f, "Forgotten"}};
    anim->hasEntryClip = true;
    anim->OnCue("Handled", [] {});
    s.CreateObject("Loose", o)->AddComponent<NeedsTarget>();
    // The counterpart of 'Loose': the same component with its target set, which must bring no
    // report.
    s.CreateObject("Tied", o)->AddComponent<NeedsTarget>()->target = o->GetComponent<eng::Image>();
  };
  engine.scenes().Register("Broken", def);
  // The load still succeeds: a broken contract is logged and does not stop the scene.
  ASSERT_TRUE(host.Load("Broken"));
  // The whole list is compared, so an extra report, a missing one or a different order fails too.
  EXPECT_EQ(
      Reports(engine),
      (std::vector<std::string>{
          "scene check: Broken: clip 'Opening' of 'Stage/Animator' calls the cue 'Forgotten', which nothing "
          "handles",
          "scene check: Broken: scene_check_test::NeedsTarget.target on 'Stage/Loose' is not wired",
          "scene check: Broken: 'unlisted_pic' is used but not in the scene's asset list",
          "scene check: Broken: 'idle_pic' is in the scene's asset list but not used",
      }));

  // Release builds leave it out.
  engine.checkBuiltScenes = false;
  // The log still holds the four reports of the first load, so the second load is judged by the
  // log's growth. Lines of every level count: this load must log nothing at all.
  const std::size_t before = engine.log().lines().size();
  ASSERT_TRUE(host.Load("Broken"));
  EXPECT_EQ(engine.log().lines().size(), before);
}

}  // namespace
