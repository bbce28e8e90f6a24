#pragma once
// The test host: headless and deterministic. Fixed frame length, seeded random, scripted pointer
// and keys, no window. Tests build a scene (or load a registered one) and step frames.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/scene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_probe.hpp"
#include "platform/engine/scene_manager.hpp"

namespace eng {

class TestHost {
 public:
  explicit TestHost(EngineOptions opt = {});
  Engine& engine() { return *engine_; }
  // What the engine recorded: the clips started, the vibrations.
  EngineProbe& probe() { return *engine_->probe(); }
  Scene* scene() { return engine_->activeScene(); }

  void SetFrameSeconds(double s) { dt_ = s; }
  double frameSeconds() const { return dt_; }
  void SetRenderer(Renderer* r) { renderer_ = r; }

  // Loads a registered scene at once (as the first scene of a run).
  bool Load(const std::string& sceneName);
  // Builds an ad-hoc scene from a builder (fixtures).
  void BuildScene(const std::string& name, const SceneBuilder& build);

  // Pointer script for the next frame: Press starts holding, Release ends it; Move moves while held.
  void Press(Vec2 p);
  void Move(Vec2 p);
  void Release(Vec2 p);
  void KeyDown(Key k);
  // Presses in the next frame and releases in the frame after, at the centre of the named active
  // button. Returns false when there is no such button.
  bool Click(const std::string& objectName);

  // Runs frames; scripted input applies to the first of them.
  void Step(int frames = 1);
  // Steps until pred() holds (checked after each frame) or maxFrames ran. True when it held.
  bool StepUntil(const std::function<bool()>& pred, int maxFrames);
  // Steps the frames that cover s seconds of game time.
  void StepSeconds(double s);

  SceneObject* Find(const std::string& name) const;
  template <class T>
  T* FindComponent() const {
    if (!engine_->activeScene()) return nullptr;
    for (auto* o : engine_->activeScene()->AllObjects())
      if (auto* c = o->GetComponent<T>()) return c;
    return nullptr;
  }
  std::string SceneName() const;

 private:
  std::unique_ptr<Engine> engine_;
  double dt_ = 1.0 / 60.0;
  Renderer* renderer_ = nullptr;
  InputState next_;
  bool held_ = false;
  Vec2 pos_{};
  bool releaseNext_ = false;
  Vec2 releasePos_{};
};

}  // namespace eng
