/*
 * Implements a node of the scene tree: its links, its inherited position and active state, and the
 * components it owns. A change of active flag or parent reads the old state, makes the change,
 * then lets PropagateActive tell the components below if the effective state flipped. Removal only
 * sets marks and the scene's dirty_; Scene::Collect does the freeing.
 */
#include "platform/core/scene_object.hpp"

#include <algorithm>

#include "platform/core/component.hpp"
#include "platform/core/scene.hpp"

namespace eng {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const { return scene_->engine(); }

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

// Needs the state from before the change. Switching off an object under an inactive parent gives
// false before and after, so no hook runs.
void SceneObject::PropagateActive(bool wasActive) {
  const bool now = activeInHierarchy();
  if (now != wasActive) WalkActive(this, now, true);
}

// Children that are inactive themselves see no change.
void SceneObject::WalkActive(SceneObject* o, bool on, bool root) {
  if (!root && !o->active_) return;
  for (std::size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    // A component not yet awoken gets its OnEnable from the scene, right after its Awake.
    if (c->removed_ || !c->awoken_) continue;
    if (on) {
      if (c->enabled_ && !c->enableNotified_) {
        c->enableNotified_ = true;
        c->OnEnable();
      }
    } else {
      ++c->epoch_;  // its sequences end
      if (c->enableNotified_) {
        c->enableNotified_ = false;
        c->OnDisable();
      }
    }
  }
  auto kids = o->children_;  // a hook may add children
  for (auto* ch : kids) WalkActive(ch, on, false);
}

void SceneObject::SetActive(bool on) {
  if (active_ == on) return;
  // Its components have had their last OnDisable: an OnEnable now would never be matched.
  if (on && !refused_ && scene_->TakingAway(this)) {
    scene_->Refuse("'" + Path() + "' is being taken away: it is not activated");
    return;
  }
  const bool was = activeInHierarchy();
  active_ = on;
  PropagateActive(was);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
  if (refused_) return;  // reported when it was made
  if (newParent && (newParent->refused_ || (!scene_->closing() && scene_->TakingAway(newParent)))) {
    scene_->Refuse("'" + newParent->Path() + "' is being taken away: '" + Path() + "' is not moved under it");
    return;
  }
  // Both values depend on the parent chain, so they are read before the links change.
  const Vec3 world = position();
  const bool was = activeInHierarchy();
  scene_->DetachFromParent(this);
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(this);
  else
    scene_->roots_.push_back(this);
  if (worldPositionStays) SetPosition(world);
  PropagateActive(was);
  if (newParent && newParent->destroyed_) Destroy();  // it goes with its new parent
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (auto* c : children_)
    if (!c->destroyed_ && c->name_ == name) return c;
  return nullptr;
}

std::string SceneObject::Path() const {
  std::string p = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

Vec3 SceneObject::position() const { return parent_ ? parent_->position() + local_ : local_; }

// With the parent at (100, 50, 0), p = (130, 70, 0) stores (30, 20, 0).
void SceneObject::SetPosition(Vec3 p) { local_ = parent_ ? p - parent_->position() : p; }

void SceneObject::Attach(std::unique_ptr<Component> c) {
  // Register may call Awake at once, so the owner link and the list entry must be in place before
  // it.
  c->object_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (refused_ || scene_->TakingAway(this)) {
    if (!refused_) scene_->Refuse("'" + Path() + "' is being taken away: the new component is not added");
    scene_->RegisterRefused(raw);
    return;
  }
  scene_->Register(raw);
}

bool SceneObject::IsComponentRemoved(const Component* c) { return c->removed_; }

void SceneObject::RemoveComponent(Component* c) {
  // Null, another object's component and a second removal are ignored. A marked component is
  // skipped by GetComponent at once but stays allocated until Collect, so loops over components
  // keep valid pointers.
  if (!c || c->object_ != this || c->removed_) return;
  c->removed_ = true;
  scene_->dirty_ = true;
}

void SceneObject::Destroy() {
  // Stopping at a marked object is enough, because children that join one later are marked by
  // CreateObject or SetParent.
  if (destroyed_) return;
  destroyed_ = true;
  scene_->dirty_ = true;
  for (auto* ch : children_) ch->Destroy();
}

}  // namespace eng
