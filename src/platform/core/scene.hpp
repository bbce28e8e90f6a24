#pragma once
// A scene owns its objects. Scenes are made by builder functions registered by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/object_ref.hpp"
#include "platform/core/scene_object.hpp"

namespace eng {

class Engine;
class Runtime;
class Component;
class Scene;

// A template builds an object tree (with its components and their fields) and returns its root.
// The root is made as a root of the scene at the origin; Instantiate then places it.
using Template = std::function<SceneObject*(Scene&)>;

class Scene {
 public:
  Scene(Runtime& runtime, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] Engine& engine() const;
  [[nodiscard]] Runtime& runtime() const { return *runtime_; }

  // Makes a new object as the last child of parent (or as the last root) at a local position. Under
  // an object already marked destroyed it is destroyed with it. While objects are taken away (the
  // removal step, the scene's tear-down) an object made under one of them, or in a closing scene,
  // is refused: it is logged as an error, kept out of the scene and freed without hooks.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, Vec3 localPosition = {});

  // Makes a copy of a template at a screen position (as a root, or as the last child of parent with
  // its screen position kept). The new components' Awake and OnEnable have run when this returns.
  SceneObject* Instantiate(const Template& t, Vec3 position, SceneObject* parent = nullptr);
  // Same, but the template root keeps its own local placement under parent.
  SceneObject* InstantiateLocal(const Template& t, SceneObject* parent);

  // The first active object with this name, in hierarchy order.
  [[nodiscard]] SceneObject* Find(std::string_view name) const;
  // The first object with this name, active or not.
  [[nodiscard]] SceneObject* FindIncludingInactive(std::string_view name) const;
  // Every object in hierarchy order (parent before children), destroyed ones excluded.
  [[nodiscard]] std::vector<SceneObject*> AllObjects() const;
  [[nodiscard]] const std::vector<SceneObject*>& roots() const { return roots_; }

  // Components in creation order (including ones marked for removal until they are taken away).
  [[nodiscard]] const std::vector<Component*>& components() const { return components_; }

  // While a build or an instantiation is in progress, Awake/OnEnable of new components wait.
  void BeginDeferAwake() { ++deferAwake_; }
  void EndDeferAwake();
  [[nodiscard]] bool building() const { return deferAwake_ > 0; }
  // The scene is being torn down: nothing new joins it.
  [[nodiscard]] bool closing() const { return closing_; }
  // The object is being taken away now (the removal step, or a closing scene): it takes no new
  // children or components and is not activated again.
  [[nodiscard]] bool TakingAway(const SceneObject* o) const;
  // A change that cannot be deferred: an error line naming the objects (see Engine::RefuseChange).
  void Refuse(const std::string& what);

  // A held scene stands still (the player paused it): Start and Update run only for the
  // components under `awake` (the pause panel), and only its buttons take presses. The engine
  // holds and lets go (Engine::HoldScene), with the clock and the sequences.
  [[nodiscard]] bool held() const { return held_; }
  // Whether o goes on while the scene is held: everything when it is not held, else what lies
  // under the awake object.
  [[nodiscard]] bool RunsNow(const SceneObject* o) const;

  // Step 2 of the frame: Start of every enabled component that has not started, for the
  // components made before this step (creation order).
  void StartStep();
  // Step 3: Update of every enabled component that has started (creation order).
  void UpdateStep();

 private:
  friend class SceneObject;
  friend class Engine;
  void Register(Component* c);
  // A component that is refused: owned by its object and freed with it, never given a hook.
  void RegisterRefused(Component* c);
  void AwakePending();
  // Step 7 of the frame: takes away destroyed objects and removed components.
  void Collect();
  // Scene teardown: OnDisable and OnDestroy of every component.
  void TearDown();
  void DetachFromParent(SceneObject* o);

  Runtime* runtime_;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> components_;
  std::vector<Component*> pendingAwake_;
  int deferAwake_ = 0;
  bool dirty_ = false;  // something is marked for removal
  bool collecting_ = false;
  bool closing_ = false;
  bool held_ = false;
  Ref<SceneObject> awake_;
};

}  // namespace eng
