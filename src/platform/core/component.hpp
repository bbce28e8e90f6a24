#pragma once
// The one base class of everything that lives on a scene object.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/object_ref.hpp"
#include "platform/core/sequence.hpp"

namespace eng {

class SceneObject;
class Scene;
class Engine;
class DrawContext;
class Input;
class FrameClock;
class Random;
class Log;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  [[nodiscard]] SceneObject* gameObject() const { return object_; }
  [[nodiscard]] Scene& scene() const;
  [[nodiscard]] Engine& engine() const;

  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, on an active object, and not removed or destroyed.
  [[nodiscard]] bool isActiveAndEnabled() const;
  [[nodiscard]] bool isRemoved() const { return removed_; }

  // Starts a timed sequence owned by this component and runs its first step at once. The sequence
  // ends silently when this component is removed, its object destroyed or deactivated.
  SequenceId StartSequence(Task task);
  void StopSequence(SequenceId id);
  void StopAllSequences();

  // A pace shared with others (the battle's presentation): the waits of this component's own
  // sequences, and what it animates by time where it says so, run pace->value times as fast.
  void SetPace(std::shared_ptr<const TimeScale> pace) { pace_ = std::move(pace); }
  [[nodiscard]] const std::shared_ptr<const TimeScale>& sequencePace() const { return pace_; }
  [[nodiscard]] double pace() const { return pace_ ? pace_->value : 1.0; }

  template <class T>
  [[nodiscard]] T* GetComponent() const;

  // Shortcuts to the engine's services.
  [[nodiscard]] float deltaTime() const;
  [[nodiscard]] Input& input() const;
  [[nodiscard]] Random& random() const;
  [[nodiscard]] Log& log() const;

  // Drawable components override these; the engine calls Draw in hierarchy order.
  virtual bool IsDrawable() const { return false; }
  virtual void Draw(DrawContext&) {}

  // The references a builder must set for this component to work, each with whether it is set:
  // the scene check after a build names every one left unwired.
  struct RequiredRef {
    const char* field;
    bool wired;
  };
  virtual std::vector<RequiredRef> RequiredRefs() const { return {}; }

  [[nodiscard]] const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  [[nodiscard]] std::uint64_t creationOrder() const { return order_; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend class SequenceRunner;

  SceneObject* object_ = nullptr;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
  std::shared_ptr<const TimeScale> pace_;
  std::uint64_t order_ = 0;
  std::uint32_t epoch_ = 0;  // bumped on disable-by-deactivation; older sequences end
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable delivered without a matching OnDisable
  bool removed_ = false;         // marked for removal at the end of the frame
};

}  // namespace eng

#include "platform/core/scene_object.hpp"

template <class T>
T* eng::Component::GetComponent() const {
  return object_->GetComponent<T>();
}
