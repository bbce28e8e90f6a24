#include "platform/core/scene.hpp"

#include <algorithm>
#include <cassert>
#include <set>

#include "platform/core/component.hpp"

namespace eng {

namespace {
std::uint64_t NextComponentOrder() {
  static std::uint64_t next = 1;
  return next++;
}
}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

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
  o->parent_ = parent;
  if (parent)
    parent->children_.push_back(o);
  else
    roots_.push_back(o);
  o->local_ = localPosition;
  return o;
}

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
  c->order_ = NextComponentOrder();
  components_.push_back(c);
  if (deferAwake_ > 0) {
    pendingAwake_.push_back(c);
    return;
  }
  c->awoken_ = true;
  c->Awake();
  if (!c->removed_ && c->enabled_ && c->object_->activeInHierarchy() && !c->enableNotified_) {
    c->enableNotified_ = true;
    c->OnEnable();
  }
}

void Scene::EndDeferAwake() {
  assert(deferAwake_ > 0);
  if (--deferAwake_ == 0) AwakePending();
}

void Scene::AwakePending() {
  while (!pendingAwake_.empty()) {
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
  for (int round = 0; dirty_ && round < 64; ++round) {
    dirty_ = false;
    std::vector<Component*> leaving;
    for (Component* c : components_)
      if (c->removed_ || c->object_->destroyed_) leaving.push_back(c);
    std::vector<SceneObject*> dying;
    for (auto& o : objects_)
      if (o->destroyed_) dying.push_back(o.get());

    for (Component* c : leaving)
      if (c->enableNotified_) {
        c->enableNotified_ = false;
        c->OnDisable();
      }
    for (Component* c : leaving)
      if (c->awoken_) c->OnDestroy();

    const std::set<const Component*> gone(leaving.begin(), leaving.end());
    const std::set<const SceneObject*> goneObjects(dying.begin(), dying.end());
    auto isGone = [&](const Component* c) { return gone.count(c) != 0; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), isGone), components_.end());
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), isGone), pendingAwake_.end());
    for (auto& o : objects_) {
      auto& comps = o->components_;
      comps.erase(std::remove_if(comps.begin(), comps.end(),
                                 [&](const std::unique_ptr<Component>& c) { return isGone(c.get()); }),
                  comps.end());
    }
    for (SceneObject* o : dying)
      if (o->parent_ && !goneObjects.count(o->parent_)) DetachFromParent(o);
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [&](SceneObject* o) { return goneObjects.count(o); }),
                 roots_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::unique_ptr<SceneObject>& o) {
                                    // An object whose children were made during this round's hooks
                                    // keeps living until they are gone too.
                                    return goneObjects.count(o.get()) && o->components_.empty();
                                  }),
                   objects_.end());
  }
}

void Scene::TearDown() {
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

}  // namespace eng
