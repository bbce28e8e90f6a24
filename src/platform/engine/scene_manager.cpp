#include "platform/engine/scene_manager.hpp"

#include <set>

#include "platform/core/scene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/asset_library.hpp"

namespace eng {

namespace {
// Pictures and sounds prepared per frame by a background load: enough to finish a scene's set in
// a fraction of a second, small enough to keep the loading screen's animation smooth.
constexpr std::size_t kAssetsPerFrame = 2;
}  // namespace

void SceneManager::Register(const std::string& name, SceneDef def) {
  defs_[name] = std::move(def);
  ownAssets_.clear();
}

const std::vector<std::string>& SceneManager::OwnAssets(const std::string& name) {
  if (ownAssets_.empty()) {
    std::map<std::string, std::set<std::string>> listedBy;
    for (const auto& [scene, def] : defs_) {
      for (const std::string& a : def.assets) listedBy[a].insert(scene);
      for (const std::string& a : def.usedLater) listedBy[a].insert(scene);
    }
    for (const auto& [scene, def] : defs_) ownAssets_[scene];
    for (const auto& [asset, scenes] : listedBy)
      if (scenes.size() == 1 && !defs_.at(*scenes.begin()).keepsOwnAssets)
        ownAssets_[*scenes.begin()].push_back(asset);
  }
  static const std::vector<std::string> kNone;
  const auto it = ownAssets_.find(name);
  return it == ownAssets_.end() ? kNone : it->second;
}

std::vector<std::string> SceneManager::Names() const {
  std::vector<std::string> out;
  for (auto& [n, d] : defs_) out.push_back(n);
  return out;
}

void SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    const Scene* cur = engine_.activeScene();
    engine_.log().Error("LoadScene: no scene named '" + name + "' is registered; staying in '" +
                        (cur ? cur->name() : std::string("(none)")) + "'");
    return;
  }
  pending_ = name;
  PrepareAhead(name);  // the workers get the rest of this frame
}

void SceneManager::PrepareAhead(const std::string& name) {
  const auto it = defs_.find(name);
  if (it == defs_.end()) return;
  const SceneDef& def = it->second;
  engine_.assets().PrepareAhead(def.startAssets ? def.startAssets() : def.assets);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneInBackground(const std::string& name) {
  if (!Has(name)) {
    engine_.log().Error("LoadSceneInBackground: no scene named '" + name + "' is registered");
    return nullptr;
  }
  auto h = std::make_shared<AsyncSceneLoad>();
  h->name_ = name;
  for (const auto& a : defs_.at(name).assets)
    if (!engine_.assets().IsPrepared(a)) h->assets_.push_back(a);
  h->progress_ = h->assets_.empty() ? 0.9f : 0.0f;
  // Workers make them while the frames go on; the count per frame below still paces the progress,
  // so that a load takes the same frames whatever the machine (and waits for what is not made yet).
  engine_.assets().PrepareAhead(h->assets_);
  background_.push_back(h);
  return h;
}

void SceneManager::AdvanceBackground() {
  for (auto& h : background_) {
    for (std::size_t n = 0; n < kAssetsPerFrame && h->prepared_ < h->assets_.size(); ++n)
      engine_.assets().Prepare(h->assets_[h->prepared_++]);
    // Exactly 0.9 once all are made: a loading screen waits for progress to reach it, and the
    // product and quotient in floats fall short of it for some counts (3, 6, 9, 12, 18, ...).
    const float total = static_cast<float>(h->assets_.size());
    h->progress_ = h->prepared_ == h->assets_.size() ? 0.9f : 0.9f * static_cast<float>(h->prepared_) / total;
  }
  // The first ready load whose activation is allowed switches scenes.
  for (auto& h : background_) {
    if (h->prepared_ == h->assets_.size() && h->allowActivation) {
      h->progress_ = 1.0f;
      h->done_ = true;
      pending_ = h->name_;
      break;
    }
  }
}

void SceneManager::EndOfFrame() {
  AdvanceBackground();
  if (pending_) {
    const std::string name = *pending_;
    Switch(name);
  }
}

bool SceneManager::LoadNow(const std::string& name) {
  if (!Has(name)) {
    engine_.log().Error("LoadScene: no scene named '" + name + "' is registered");
    return false;
  }
  if (engine_.walking() || switching_) {
    pending_ = name;
    return true;
  }
  Switch(name);
  return true;
}

void SceneManager::Switch(const std::string& name) {
  struct Switching {
    bool& flag;
    explicit Switching(bool& f) : flag(f) { flag = true; }
    ~Switching() { flag = false; }
  } switching(switching_);
  pending_.reset();
  background_.clear();
  PrepareAhead(name);
  auto next = std::make_unique<Scene>(engine_, name);
  // One screen gives way to another (the first screen of a run comes in silently).
  if (engine_.scene_) engine_.PlayUiSound(engine_.uiSounds.screenChange);
  const std::string previous = engine_.scene_ ? engine_.scene_->name() : std::string();
  engine_.ReplaceScene(nullptr);  // the old scene goes first: its OnDisable/OnDestroy run now
  engine_.scene_ = std::move(next);
  Scene& s = *engine_.scene_;
  s.BeginDeferAwake();
  const SceneDef& def = defs_.at(name);
  std::set<std::string> used;
  if (engine_.checkBuiltScenes) engine_.assets().RecordUses(&used);
  def.build(s);
  s.EndDeferAwake();
  engine_.assets().RecordUses(nullptr);
  if (engine_.checkBuiltScenes) engine_.CheckBuiltScene(s, def, used);
  // The scene's first frame (and its first board fill) find every picture and sound made.
  for (const std::string& a : def.startAssets ? def.startAssets() : def.assets) engine_.assets().Prepare(a);
  for (const std::string& then : def.nextScenes)
    if (const auto it = defs_.find(then); it != defs_.end()) engine_.assets().PrepareAhead(it->second.assets);
  // What the screen that went made for itself alone goes with it (a result screen's fanfare and
  // effects), so that a long game's memory stays flat: it is made again if the screen comes back.
  if (!previous.empty() && previous != name) engine_.assets().Release(OwnAssets(previous));
}

}  // namespace eng
