/*
 * Keeps a scene's object tree and takes its components from Awake through Start and Update to
 * OnDestroy. Objects and components join the lists at once, while destruction and removal only set
 * marks and dirty_, which Collect later acts on: it runs the closing hooks, then frees.
 * deferAwake_ holds the first hooks back while a template is built. Component flags are set before
 * the matching hook is called, so a hook that changes the scene does not cause a second call.
 */
#include "platform/core/scene.hpp"

#include <algorithm>
#include <cassert>
#include <set>
#include <unordered_map>

#include "platform/core/component.hpp"
#include "platform/core/runtime.hpp"

namespace eng {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

Engine& Scene::engine() const { return runtime_->engine(); }

Scene::~Scene() {
  // Components go before the objects they belong to; objects own them, so only drop our views.
  components_.clear();
  pendingAwake_.clear();
  roots_.clear();
  objects_.clear();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent, Vec3 localPosition) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject* o = objects_.back().get();
  o->local_ = localPosition;
  if (closing_ || (parent && (parent->refused_ || TakingAway(parent)))) {
    // The caller still gets an object to fill in, but it never becomes part of the scene. Below a
    // refused object the refusal has been reported already.
    if (!parent || !parent->refused_) {
      Refuse(closing_ ? "the scene is closing: the new object '" + o->name() + "' is not made"
                      : "'" + parent->Path() + "' is being taken away: the new object '" + o->name() +
                            "' is not made under it");
    }
    // The object is in objects_ but in no child or root list, so searches never reach it; the
    // marks let a Collect round free it.
    o->refused_ = true;
    o->destroyed_ = true;
    dirty_ = true;
    return o;
  }
  o->parent_ = parent;
  if (parent)
    parent->children_.push_back(o);
  else
    roots_.push_back(o);
  if (parent && parent->destroyed_) o->Destroy();  // it goes with its parent at the end of the frame
  return o;
}

// The position is set before the deferral ends, so Awake already sees the final place. Inside
// another deferred build the count stays above 0 here, and the hooks wait for the outermost
// EndDeferAwake.
SceneObject* Scene::Instantiate(const Template& t, Vec3 position, SceneObject* parent) {
  BeginDeferAwake();
  SceneObject* root = t(*this);
  if (parent) root->SetParent(parent, false);
  root->SetPosition(position);
  EndDeferAwake();
  return root;
}

SceneObject* Scene::InstantiateLocal(const Template& t, SceneObject* parent) {
  BeginDeferAwake();
  SceneObject* root = t(*this);
  if (parent) root->SetParent(parent, false);
  EndDeferAwake();
  return root;
}

namespace {
// With activeOnly an inactive object hides its whole subtree, so testing activeSelf is enough when
// the walk starts at the roots.
SceneObject* FindIn(const std::vector<SceneObject*>& list, std::string_view name, bool activeOnly) {
  for (auto* o : list) {
    if (o->isDestroyed()) continue;
    if (activeOnly && !o->activeSelf()) continue;
    if (o->name() == name) return o;
    if (auto* f = FindIn(o->children(), name, activeOnly)) return f;
  }
  return nullptr;
}
void Collect(const std::vector<SceneObject*>& list, std::vector<SceneObject*>& out) {
  for (auto* o : list) {
    if (o->isDestroyed()) continue;
    out.push_back(o);
    Collect(o->children(), out);
  }
}
}  // namespace

SceneObject* Scene::Find(std::string_view name) const { return FindIn(roots_, name, true); }
SceneObject* Scene::FindIncludingInactive(std::string_view name) const { return FindIn(roots_, name, false); }

std::vector<SceneObject*> Scene::AllObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(objects_.size());
  eng::Collect(roots_, out);
  return out;
}

void Scene::Register(Component* c) {
  c->order_ = runtime_->NextComponentOrder();
  components_.push_back(c);
  if (deferAwake_ > 0) {
    pendingAwake_.push_back(c);
    return;
  }
  c->awoken_ = true;
  c->Awake();
  // Awake may have disabled or removed the component, so everything is tested afresh. It may also
  // have switched the object on, in which case WalkActive has already given OnEnable and
  // enableNotified_ is set.
  if (!c->removed_ && c->enabled_ && c->object_->activeInHierarchy() && !c->enableNotified_) {
    c->enableNotified_ = true;
    c->OnEnable();
  }
}

// It still joins components_, because Collect finds leaving components there and an object is not
// freed while it holds one. awoken_ stays false, so no hook is given.
void Scene::RegisterRefused(Component* c) {
  c->order_ = runtime_->NextComponentOrder();
  c->removed_ = true;
  components_.push_back(c);
  dirty_ = true;
}

void Scene::Refuse(const std::string& what) { runtime_->RefuseChange("scene '" + name_ + "': " + what); }

bool Scene::TakingAway(const SceneObject* o) const { return closing_ || (collecting_ && o->destroyed_); }

void Scene::EndDeferAwake() {
  assert(deferAwake_ > 0);
  if (--deferAwake_ == 0) AwakePending();
}

void Scene::AwakePending() {
  while (!pendingAwake_.empty()) {
    // Taking the list out lets hooks queue more components without disturbing this loop.
    auto batch = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (Component* c : batch) {
      if (c->removed_ || c->awoken_) continue;
      c->awoken_ = true;
      c->Awake();
      if (!c->removed_ && c->enabled_ && c->object_->activeInHierarchy() && !c->enableNotified_) {
        c->enableNotified_ = true;
        c->OnEnable();
      }
    }
  }
}

void Scene::DetachFromParent(SceneObject* o) {
  auto& list = o->parent_ ? o->parent_->children_ : roots_;
  list.erase(std::remove(list.begin(), list.end(), o), list.end());
  o->parent_ = nullptr;
}

void Scene::Collect() {
  // Hooks run here may destroy or remove more; those are handled in the next round, so that every
  // component gets its OnDisable/OnDestroy before it is freed.
  collecting_ = true;
  // The cap of 64 rounds stops hooks that keep marking things from hanging the frame; dirty_ then
  // stays set and the next call carries on.
  for (int round = 0; dirty_ && round < 64; ++round) {
    dirty_ = false;
    std::vector<Component*> leaving;
    for (Component* c : components_)
      if (c->removed_ || c->object_->destroyed_) leaving.push_back(c);

    // Every leaving component that was enabled gets OnDisable before the first OnDestroy runs.
    for (Component* c : leaving)
      if (c->enableNotified_) {
        c->enableNotified_ = false;
        c->OnDisable();
      }
    for (Component* c : leaving)
      if (c->awoken_) c->OnDestroy();

    const std::set<const Component*> gone(leaving.begin(), leaving.end());
    auto isGone = [&](const Component* c) { return gone.count(c) != 0; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), isGone), components_.end());
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), isGone),
                        pendingAwake_.end());
    for (auto& o : objects_) {
      auto& comps = o->components_;
      comps.erase(std::remove_if(comps.begin(), comps.end(),
                                 [&](const std::unique_ptr<Component>& c) { return isGone(c.get()); }),
                  comps.end());
    }

    // A destroyed object is freed with its last component and only once all its children are
    // freed, so that nothing that stays points at it. What is left (a refused component on it, a
    // child destroyed by a hook) has marked the scene for the next round.
    std::unordered_map<const SceneObject*, bool> freeable;
    // The cache matters beyond speed: the erase from objects_ below asks about parents whose
    // children may already be freed, and a cached answer avoids following children_. If a
    // destroyed child still holds a component, it and its destroyed parent both yield false and
    // wait.
    auto canFree = [&](auto&& self, const SceneObject* o) -> bool {
      if (auto it = freeable.find(o); it != freeable.end()) return it->second;
      bool ok = o->destroyed_ && o->components_.empty();
      for (const SceneObject* ch : o->children_) ok = self(self, ch) && ok;
      freeable[o] = ok;
      return ok;
    };
    auto freed = [&](const SceneObject* o) { return o && o->destroyed_ && canFree(canFree, o); };
    // Only the top of a freed subtree is unlinked, since its parent or the root list stays; links
    // inside the subtree go with it.
    for (auto& o : objects_)
      if (freed(o.get()) && !freed(o->parent_)) DetachFromParent(o.get());
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), freed), roots_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::unique_ptr<SceneObject>& o) { return freed(o.get()); }),
                   objects_.end());
  }
  collecting_ = false;
}

void Scene::TearDown() {
  closing_ = true;
  // A copy, because a component attached by a hook is refused but still appended to components_.
  const auto all = components_;
  for (Component* c : all) {
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      c->OnDisable();
    }
  }
  for (Component* c : all)
    if (c->awoken_ && !c->removed_) {
      c->removed_ = true;
      c->OnDestroy();
    }
}

// While the scene is held, an empty awake_ means that nothing runs.
bool Scene::RunsNow(const SceneObject* o) const {
  if (!held_) return true;
  const SceneObject* awake = awake_.get();
  for (; o && awake; o = o->parent())
    if (o == awake) return true;
  return false;
}

void Scene::StartStep() {
  // The count is fixed first: with 3 components at entry, one added by a Start gets index 3 and
  // waits for the next step. Indexing also survives the list being reallocated.
  for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (!c->started_ && c->awoken_ && c->isActiveAndEnabled() && RunsNow(c->gameObject())) {
      c->started_ = true;
      c->Start();
    }
  }
}

void Scene::UpdateStep() {
  for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    // Testing started_ keeps a component made during StartStep from being updated before its own
    // Start.
    if (c->started_ && c->isActiveAndEnabled() && RunsNow(c->gameObject())) c->Update();
  }
}

}  // namespace eng
