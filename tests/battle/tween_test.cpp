// The move-animation queue and the per-object move and fade components.
#include <gtest/gtest.h>

#include <vector>

#include "battle/alpha_tween.hpp"
#include "battle/move_tween.hpp"
#include "battle/tween_animation_manager.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/ui/image.hpp"

namespace {

using eng::SceneObject;
using eng::Vec3;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.BuildScene("Tweens", [this](eng::Scene& s) {
      manager = s.CreateObject("Manager")->AddComponent<TweenAnimationManager>();
      for (int i = 0; i < 3; ++i)
        objects.push_back(s.CreateObject("O" + std::to_string(i), nullptr, {i * 100.0f, 0, 0}));
    });
  }
  int MoveTweens() {
    int n = 0;
    for (auto* o : host.scene()->AllObjects())
      if (o->GetComponent<MoveTween>()) ++n;
    return n;
  }
  eng::TestHost host;
  TweenAnimationManager* manager = nullptr;
  std::vector<SceneObject*> objects;
};

TEST_F(TweenTest, BatchesPlayInTurnEachFromWherePreviousLeftIt) {
  SceneObject* a = objects[0];
  SceneObject* b = objects[1];
  // Three swaps handed over in one frame.
  manager->AddListAnimData({{a, {100, 0, 0}, 0.02f}, {b, {0, 0, 0}, 0.02f}});
  manager->AddListAnimData({{a, {200, 0, 0}, 0.02f}, {b, {0, 100, 0}, 0.02f}});
  manager->AddListAnimData({{a, {200, 200, 0}, 0.02f}, {b, {0, 300, 0}, 0.02f}});

  host.Step();  // the first batch starts
  EXPECT_EQ(a->position(), (Vec3{0, 0, 0}));
  host.Step();  // 0.0167 of 0.02 s: 83% of the way
  EXPECT_NEAR(a->position().x, 100 * (1.0f / 60) / 0.02f, 0.01f);
  host.Step();  // done; the manager saw it playing when it stepped, so the next waits a frame
  EXPECT_EQ(a->position(), (Vec3{100, 0, 0}));
  EXPECT_EQ(b->position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(manager->animQueue.size(), 2u);
  host.Step();  // second batch begins from where the first ended
  EXPECT_EQ(manager->animQueue.size(), 1u);
  host.Step(2);
  EXPECT_EQ(a->position(), (Vec3{200, 0, 0}));
  EXPECT_EQ(b->position(), (Vec3{0, 100, 0}));
  host.Step(3);
  EXPECT_EQ(a->position(), (Vec3{200, 200, 0}));
  EXPECT_EQ(b->position(), (Vec3{0, 300, 0}));
  EXPECT_FALSE(manager->isTween);
  EXPECT_EQ(MoveTweens(), 0);  // every move took itself away
}

TEST_F(TweenTest, AllMovesOfABatchArriveTogether) {
  std::vector<AnimData> batch;
  for (SceneObject* o : objects) batch.emplace_back(o, Vec3{o->position().x, 500, 0}, 0.2f);
  manager->AddListAnimData(batch);
  host.Step();    // start
  host.Step(11);  // 11 of the 12 frames of 0.2 s
  for (SceneObject* o : objects) EXPECT_LT(o->position().y, 500);
  EXPECT_TRUE(manager->isTween);
  host.Step();
  for (SceneObject* o : objects) EXPECT_EQ(o->position().y, 500);
  EXPECT_EQ(manager->endAnimCount, 3);
  EXPECT_FALSE(manager->isTween);
}

TEST_F(TweenTest, MoveShorterThanAFrameJumpsInItsFirstFrame) {
  bool called = false;
  host.Step();
  auto* t = objects[0]->AddComponent<MoveTween>();
  t->DoTween({0, 0, 0}, {50, 60, 0}, 0.001f, [&] { called = true; });
  host.Step();
  EXPECT_TRUE(called);
  EXPECT_EQ(objects[0]->position(), (Vec3{50, 60, 0}));
  host.Step();
  EXPECT_EQ(objects[0]->GetComponent<MoveTween>(), nullptr);
}

TEST_F(TweenTest, DestroyedTargetsCountAsMovedAndTheQueueGoesOn) {
  SceneObject* a = objects[0];
  SceneObject* b = objects[1];
  SceneObject* c = objects[2];
  manager->AddListAnimData({{a, {0, 300, 0}, 0.2f}, {b, {100, 300, 0}, 0.2f}});
  manager->AddListAnimData({{b, {100, 900, 0}, 0.02f}, {c, {200, 900, 0}, 0.02f}});
  manager->AddListAnimData({{c, {0, 0, 0}, 0.02f}, {a, {9, 9, 0}, 0.02f}});
  host.Step(3);
  a->Destroy();  // gone during its move
  host.Step();
  b->Destroy();  // gone while its next batch waits; the frame's end takes both away
  host.Step();
  EXPECT_TRUE(host.StepUntil([&] { return c->position() == Vec3{0, 0, 0}; }, 60));
  host.Step(2);
  EXPECT_TRUE(manager->animQueue.empty());
  EXPECT_FALSE(manager->isTween);
}

TEST_F(TweenTest, EmptyBatchIsDropped) {
  manager->AddListAnimData({});
  EXPECT_TRUE(manager->animQueue.empty());
}

TEST_F(TweenTest, FadeRunsLinearlyAndItsCallbackMayDestroyTheObject) {
  SceneObject* o = objects[0];
  auto* img = o->AddComponent<eng::Image>();
  host.Step();
  auto* fade = o->AddComponent<AlphaTween>();
  eng::Ref<SceneObject> ref(o);
  int calls = 0;
  fade->DoTween(1, 0, 0.3f, [&] {
    ++calls;
    o->Destroy();
  });
  EXPECT_EQ(img->color.a, 1.0f);
  host.Step(9);  // 0.15 s
  EXPECT_NEAR(img->color.a, 0.5f, 1e-4f);
  host.Step(8);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(ref);
  host.Step();  // 18th frame: 0.3 s
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ref);  // destroyed at the end of that frame, with its fade
  host.Step(3);
  EXPECT_EQ(calls, 1);
}

}  // namespace
