#pragma once
// A node of a scene: name, active flag, parent and ordered children, screen position, components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/object_ref.hpp"

namespace eng {

class Component;
class Scene;
class Engine;

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  [[nodiscard]] Scene& scene() const { return *scene_; }
  [[nodiscard]] Engine& engine() const;

  // Active flags: activeSelf is this object's own flag; activeInHierarchy also needs every parent.
  [[nodiscard]] bool activeSelf() const { return active_; }
  [[nodiscard]] bool activeInHierarchy() const;
  void SetActive(bool on);

  [[nodiscard]] SceneObject* parent() const { return parent_; }
  [[nodiscard]] const std::vector<SceneObject*>& children() const { return children_; }
  // Makes this object the last child of newParent (nullptr: a root). With worldPositionStays the
  // screen position is kept; otherwise the local position is kept. Under a parent marked destroyed
  // it is destroyed with it; under one that is being taken away the move is refused.
  void SetParent(SceneObject* newParent, bool worldPositionStays = true);
  SceneObject* FindChild(std::string_view name) const;  // direct children only
  std::string Path() const;  // "Root/Child/Name"

  // Screen position (origin bottom-left, y up, z depth). Local is relative to the parent.
  [[nodiscard]] Vec3 position() const;
  void SetPosition(Vec3 p);
  [[nodiscard]] Vec3 localPosition() const { return local_; }
  void SetLocalPosition(Vec3 p) { local_ = p; }

  // Presentation only (animation clips and shakes write these; logic positions stay untouched).
  // Opacity and scale multiply down the hierarchy when drawn; offsets add.
  Vec2 animOffset{};
  Vec2 shakeOffset{};
  float scale = 1.0f;
  float opacity = 1.0f;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentRemoved(c.get())) return t;
    return nullptr;
  }
  // Self first, then the children depth-first in order; inactive objects included.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Marks the component; it gets OnDisable/OnDestroy and is taken away at the end of the frame.
  void RemoveComponent(Component* c);

  // Marks this object and its children; they are taken away at the end of the frame.
  void Destroy();
  [[nodiscard]] bool isDestroyed() const { return destroyed_; }

  [[nodiscard]] const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  static bool IsComponentRemoved(const Component* c);
  void PropagateActive(bool wasActive);
  static void WalkActive(SceneObject* o, bool on, bool root);

  Scene* scene_;
  std::string name_;
  bool active_ = true;
  bool destroyed_ = false;
  bool refused_ = false;  // made while that was refused: never part of the scene
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Vec3 local_{};
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

}  // namespace eng
