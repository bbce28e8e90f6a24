/*
 * Runs an engine frame by frame on scripted input. Press, Move, Release and KeyDown only record
 * state, and nothing reaches the engine until Step passes it to RunFrame. Pointer edges and keys
 * last one frame, while position and hold persist until changed. A Click therefore needs two
 * stepped frames before its release is delivered.
 */
#include "platform/hosts/test/test_host.hpp"

#include <cmath>

#include "platform/core/scene.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout_box.hpp"

namespace eng {

TestHost::TestHost(EngineOptions opt) : engine_(std::make_unique<Engine>(std::move(opt))) {
  engine_->checkBuiltScenes = true;  // every registered scene a test builds is checked
  engine_->AttachProbe(std::make_unique<EngineProbe>());
}

bool TestHost::Load(const std::string& sceneName) { return engine_->scenes().LoadNow(sceneName); }

void TestHost::BuildScene(const std::string& name, const SceneBuilder& build) {
  // A test's own scene has no asset list, and nothing of its wiring to hold to: it is not checked.
  engine_->scenes().Register(name, SceneDef{build, {}});
  // Saved rather than assumed true, so a test that turned the check off keeps it off afterwards.
  const bool check = engine_->checkBuiltScenes;
  engine_->checkBuiltScenes = false;
  engine_->scenes().LoadNow(name);
  engine_->checkBuiltScenes = check;
}

void TestHost::Press(Vec2 p) {
  next_.pointerDown = true;
  held_ = true;
  pos_ = p;
}

void TestHost::Move(Vec2 p) { pos_ = p; }

void TestHost::Release(Vec2 p) {
  if (next_.pointerDown) {
    // Pressed and released before a frame ran: the release comes in the frame after the press.
    releaseNext_ = true;
    // pos_ stays at the press point, so the coming frame sees the press where it happened.
    releasePos_ = p;
    return;
  }
  pos_ = p;
  next_.pointerUp = true;
  held_ = false;
}

void TestHost::KeyDown(Key k) { next_.keysDown.push_back(k); }

bool TestHost::Click(const std::string& objectName) {
  SceneObject* o = Find(objectName);
  if (!o) return false;
  auto* b = o->GetComponent<Button>();
  auto* box = o->GetComponent<LayoutBox>();
  if (!b) return false;
  const Vec2 c = box ? Vec2{box->ScreenRect().x + box->ScreenRect().w / 2, box->ScreenRect().y + box->ScreenRect().h / 2}
                     : o->position().xy();
  // Release finds the press still pending and defers itself, which splits the click over two
  // frames.
  Press(c);
  Release(c);
  return true;
}

void TestHost::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    InputState in = next_;
    in.pointer = pos_;
    in.pointerHeld = held_;
    // Cleared before the frame runs, so later frames of the same call don't repeat the edges and
    // keys.
    next_ = InputState{};
    engine_->RunFrame(dt_, in, renderer_);
    if (releaseNext_) {
      releaseNext_ = false;
      pos_ = releasePos_;
      next_.pointerUp = true;
      held_ = false;
    }
  }
}

bool TestHost::StepUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // The frame runs before the test, so a condition that already holds still costs one frame.
    Step();
    if (pred()) return true;
  }
  return false;
}

// Rounds to the nearest frame: at 1/60 s, 0.5 s gives 30 frames and 0.005 s gives none.
void TestHost::StepSeconds(double s) { Step(static_cast<int>(std::llround(s / dt_))); }

SceneObject* TestHost::Find(const std::string& name) const {
  return engine_->activeScene() ? engine_->activeScene()->Find(name) : nullptr;
}

std::string TestHost::SceneName() const { return engine_->activeScene() ? engine_->activeScene()->name() : ""; }

}  // namespace eng
