/*
 * Makes sprites and clips by name from registered makers, at first use or ahead of it, and keeps
 * them as shared references. PrepareAhead fills queue_, which worker threads empty in Work, or
 * MakeAheadUntil in slices on its caller's thread; Get makes at once what is still missing. All
 * three go through Make, which tries the cache first and runs the maker with mu_ released. What is
 * made ahead waits in the ready maps until Get moves it to the made ones.
 */
#include "platform/store/asset_library.hpp"

#include <algorithm>
#include <stdexcept>

namespace eng {
namespace {

// Few workers: each picture is made on a float canvas several times its own size, so that many at
// once would raise the peak memory more than they shorten the wait.
unsigned WorkerCount() {
  // hardware_concurrency may return 0 when the count is unknown; 0 and 1 both give one worker, 4
  // cores give 3 and 16 still give 3.
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
}

}  // namespace

AssetLibrary::AssetLibrary(AssetLibrary&& other) {
  // The workers run on other's own members, so they must be joined before the maps are moved away.
  // Jobs still queued are dropped and made at first use.
  other.StopWorkers();
  other.WaitForWorkAhead();  // a maker run by Get on another thread
  std::lock_guard lock(other.mu_);
  spriteMakers_ = std::move(other.spriteMakers_);
  clipMakers_ = std::move(other.clipMakers_);
  particles_ = std::move(other.particles_);
  sprites_ = std::move(other.sprites_);
  clips_ = std::move(other.clips_);
  readySprites_ = std::move(other.readySprites_);
  readyClips_ = std::move(other.readyClips_);
  cache_ = std::move(other.cache_);
  holdWrites_ = other.holdWrites_;
  heldSprites_ = std::move(other.heldSprites_);
  heldClips_ = std::move(other.heldClips_);
  slices_ = other.slices_;
}

AssetLibrary::~AssetLibrary() { StopWorkers(); }

// A maker already running is finished, not cut off. The join happens outside the lock because that
// worker needs mu_ to store its result.
void AssetLibrary::StopWorkers() {
  {
    std::lock_guard lock(mu_);
    stop_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  for (auto& t : workers_) t.join();
  workers_.clear();
}

// With slices_ set nothing empties the queue in the background, so only running makers are waited
// for. Calling this from inside a maker would wait forever on that maker's own entry in making_.
void AssetLibrary::WaitForWorkAhead() {
  std::unique_lock lock(mu_);
  changed_.wait(lock, [&] { return (slices_ || queue_.empty()) && making_.empty(); });
}

bool AssetLibrary::HasWorkAhead() const {
  std::lock_guard lock(mu_);
  return !queue_.empty();
}

// Checks the clock before each job, never during one: with a deadline of 10, a job begun at 9 that
// takes 5 ends at 14. True means that jobs are left.
bool AssetLibrary::MakeAheadUntil(const std::function<double()>& now, double deadline) {
  std::unique_lock lock(mu_);
  while (!queue_.empty() && !stop_) {
    lock.unlock();
    const bool late = now() >= deadline;
    lock.lock();
    if (late || queue_.empty()) break;
    const Job j = std::move(queue_.front());
    queue_.pop_front();
    if (MadeLocked(j) || making_.count({j.name, j.sprite})) continue;
    making_.insert({j.name, j.sprite});
    try {
      Make(lock, j, false);
    } catch (...) {
      // Left unmade: its first use makes it again and reports the fault where it is used.
    }
    if (!lock.owns_lock()) lock.lock();
  }
  return !queue_.empty();
}

void AssetLibrary::RegisterSprite(const std::string& name, SpriteMaker make) {
  // Make calls the maker by reference with the lock released; replacing it during that call would
  // destroy it under the running thread.
  WaitForWorkAhead();
  std::lock_guard lock(mu_);
  spriteMakers_[name] = std::move(make);
  sprites_.erase(name);  // a new maker replaces what the old one made
  readySprites_.erase(name);
}

void AssetLibrary::RegisterClip(const std::string& name, ClipMaker make) {
  WaitForWorkAhead();
  std::lock_guard lock(mu_);
  clipMakers_[name] = std::move(make);
  clips_.erase(name);
  readyClips_.erase(name);
}

void AssetLibrary::RegisterParticle(const std::string& name, ParticlePreset preset) {
  WaitForWorkAhead();
  std::lock_guard lock(mu_);
  particles_[name] = std::move(preset);
}

// No lock is taken here: IsPrepared calls these with mu_ held, and locking it again would
// deadlock. They must therefore not run beside a registration.
bool AssetLibrary::HasSprite(const std::string& name) const { return spriteMakers_.count(name) != 0; }
bool AssetLibrary::HasClip(const std::string& name) const { return clipMakers_.count(name) != 0; }
bool AssetLibrary::HasParticle(const std::string& name) const { return particles_.count(name) != 0; }

std::set<std::string> AssetLibrary::Names() const {
  std::set<std::string> out;
  for (const auto& [name, make] : spriteMakers_) out.insert(name);
  for (const auto& [name, make] : clipMakers_) out.insert(name);
  for (const auto& [name, preset] : particles_) out.insert(name);
  return out;
}

bool AssetLibrary::MadeLocked(const Job& j) const {
  return j.sprite ? sprites_.count(j.name) != 0 || readySprites_.count(j.name) != 0
                  : clips_.count(j.name) != 0 || readyClips_.count(j.name) != 0;
}

// Makes j with the lock released while the maker runs; the caller has marked it as being made.
// claim: kept as asked for (else as made ahead).
void AssetLibrary::Make(std::unique_lock<std::mutex>& lock, const Job& j, bool claim) {
  struct Done {  // however the maker ends, the asset is no longer being made
    AssetLibrary& lib;
    const Job& j;
    std::unique_lock<std::mutex>& lock;
    ~Done() {
      // A maker that throws gets here with the lock released. Threads waiting in Get then wake,
      // find neither a result nor a mark, and make the asset themselves.
      if (!lock.owns_lock()) lock.lock();
      lib.making_.erase({j.name, j.sprite});
      lib.changed_.notify_all();
    }
  } done{*this, j, lock};
  if (j.sprite) {
    const SpriteMaker& maker = spriteMakers_.at(j.name);
    AssetCache* cache = cache_.get();
    const bool hold = holdWrites_;
    lock.unlock();
    std::optional<Sprite> kept = cache ? cache->LoadSprite(j.name) : std::nullopt;
    Sprite s = kept ? std::move(*kept) : maker();
    if (s.name.empty()) s.name = j.name;
    if (cache && !kept && !hold) cache->Store(j.name, s);
    SpriteRef made = std::make_shared<const Sprite>(std::move(s));
    lock.lock();
    // The held entry shares the sprite, so its pixels stay in memory until WriteHeldToCache even
    // after a Release.
    if (cache && !kept && hold) heldSprites_.emplace_back(j.name, made);
    (claim ? sprites_ : readySprites_)[j.name] = std::move(made);
  } else {
    const ClipMaker& maker = clipMakers_.at(j.name);
    AssetCache* cache = cache_.get();
    const bool hold = holdWrites_;
    lock.unlock();
    std::optional<AudioClip> kept = cache ? cache->LoadClip(j.name) : std::nullopt;
    AudioClip c = kept ? std::move(*kept) : maker();
    if (c.name.empty()) c.name = j.name;
    if (cache && !kept && !hold) cache->Store(j.name, c);
    ClipRef made = std::make_shared<const AudioClip>(std::move(c));
    lock.lock();
    if (cache && !kept && hold) heldClips_.emplace_back(j.name, made);
    (claim ? clips_ : readyClips_)[j.name] = std::move(made);
  }
}

// Lets one thread at a time make a given asset; the others wait and share its result. The loop
// looks again after each wake because changed_ is signalled for other assets too, and because the
// awaited maker may have thrown. A maker that asks for its own name would wait forever.
template <class Ref, class Maker>
Ref AssetLibrary::Get(const std::string& name, std::map<std::string, Ref>& made, std::map<std::string, Ref>& ready,
                      const std::map<std::string, Maker>& makers, bool sprite, const char* kind) {
  std::unique_lock lock(mu_);
  for (;;) {
    if (auto it = made.find(name); it != made.end()) return it->second;
    if (auto it = ready.find(name); it != ready.end()) {
      // Copied before the erase, which ends the entry that the iterator points to.
      Ref r = it->second;
      made[name] = r;
      ready.erase(it);
      return r;
    }
    if (!makers.count(name)) throw std::out_of_range(std::string("asset library: no ") + kind + " named '" + name + "'");
    if (!making_.count({name, sprite})) break;
    changed_.wait(lock);  // a worker is on it
  }
  // Queued or not asked for: made here, now.
  const Job j{name, sprite};
  // Work makes what it takes off the queue without looking whether it exists, so a job left here
  // would be made twice.
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                              [&](const Job& q) { return q.name == name && q.sprite == sprite; }),
               queue_.end());
  making_.insert({name, sprite});
  Make(lock, j, true);
  if (!lock.owns_lock()) lock.lock();
  return made.at(name);
}

SpriteRef AssetLibrary::GetSprite(const std::string& name) {
  if (uses_) uses_->insert(name);
  return Get(name, sprites_, readySprites_, spriteMakers_, true, "sprite");
}

ClipRef AssetLibrary::GetClip(const std::string& name) {
  if (uses_) uses_->insert(name);
  return Get(name, clips_, readyClips_, clipMakers_, false, "sound");
}

const ParticlePreset& AssetLibrary::GetParticle(const std::string& name) const {
  const auto it = particles_.find(name);
  if (it == particles_.end()) throw std::out_of_range("asset library: no particle preset named '" + name + "'");
  if (uses_ && !it->second.sprite.empty()) uses_->insert(it->second.sprite);  // the picture is what is made
  return it->second;
}

// A name may stand for a sprite, a sound and a preset at once, and each is made here on the
// calling thread. False means that no kind knows the name.
bool AssetLibrary::Prepare(const std::string& name) {
  bool known = false;
  if (HasSprite(name)) {
    GetSprite(name);
    known = true;
  }
  if (HasClip(name)) {
    GetClip(name);
    known = true;
  }
  if (const auto it = particles_.find(name); it != particles_.end()) {
    // A preset is only settings; the picture it names is the part worth making ahead.
    if (!it->second.sprite.empty() && HasSprite(it->second.sprite)) GetSprite(it->second.sprite);
    known = true;
  }
  return known;
}

bool AssetLibrary::IsPrepared(const std::string& name) const {
  std::lock_guard lock(mu_);
  bool known = false;
  if (HasSprite(name)) {
    // A picture finished ahead but not yet asked for is still in readySprites_ and answers false
    // here.
    if (!sprites_.count(name)) return false;
    known = true;
  }
  if (HasClip(name)) {
    if (!clips_.count(name)) return false;
    known = true;
  }
  if (const auto it = particles_.find(name); it != particles_.end()) {
    const std::string& pic = it->second.sprite;
    if (!pic.empty() && HasSprite(pic) && !sprites_.count(pic)) return false;
    known = true;
  }
  return known;
}

void AssetLibrary::PrepareAhead(const std::vector<std::string>& names) {
  std::vector<Job> jobs;
  for (const std::string& n : names) {
    if (HasSprite(n)) jobs.push_back({n, true});
    if (HasClip(n)) jobs.push_back({n, false});
    if (const auto it = particles_.find(n); it != particles_.end() && HasSprite(it->second.sprite))
      jobs.push_back({it->second.sprite, true});
  }
  {
    std::lock_guard lock(mu_);
    if (stop_) return;
    for (Job& j : jobs) {
      const bool queued = std::any_of(queue_.begin(), queue_.end(),
                                      [&](const Job& q) { return q.name == j.name && q.sprite == j.sprite; });
      if (!queued && !MadeLocked(j) && !making_.count({j.name, j.sprite})) queue_.push_back(std::move(j));
    }
    if (queue_.empty() || slices_) return;
    try {
      while (workers_.size() < WorkerCount()) workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // No thread to be had: what is queued is made at its first use.
      if (workers_.empty()) queue_.clear();
    }
  }
  changed_.notify_all();
}

// Drops only the library's references: memory is freed once no caller holds the asset, and the
// next Get loads or makes it again. Assets queued or being made are left alone.
void AssetLibrary::Release(const std::vector<std::string>& names) {
  std::lock_guard lock(mu_);
  auto busy = [this](const std::string& n, bool sprite) {
    if (making_.count({n, sprite})) return true;
    return std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.name == n && j.sprite == sprite; });
  };
  for (const std::string& name : names) {
    std::string picture = name;
    if (const auto it = particles_.find(name); it != particles_.end()) picture = it->second.sprite;
    if (!picture.empty() && !busy(picture, true)) {
      sprites_.erase(picture);
      readySprites_.erase(picture);
    }
    if (!busy(name, false)) {
      clips_.erase(name);
      readyClips_.erase(name);
    }
  }
}

void AssetLibrary::UseCache(std::shared_ptr<AssetCache> cache) {
  // Make uses the cache through a plain pointer while unlocked, so the old one must not be let go
  // while a maker runs.
  WaitForWorkAhead();
  std::lock_guard lock(mu_);
  cache_ = std::move(cache);
}

void AssetLibrary::HoldCacheWrites() {
  std::lock_guard lock(mu_);
  holdWrites_ = true;
}

bool AssetLibrary::holdsCacheWrites() const {
  std::lock_guard lock(mu_);
  return holdWrites_;
}

// Ends the hold and takes the lists under the lock, then writes without it, so that slow file work
// does not block Get. Without a cache the lists are simply dropped.
void AssetLibrary::WriteHeldToCache() {
  std::vector<std::pair<std::string, SpriteRef>> sprites;
  std::vector<std::pair<std::string, ClipRef>> clips;
  std::shared_ptr<AssetCache> cache;
  {
    std::lock_guard lock(mu_);
    holdWrites_ = false;
    sprites.swap(heldSprites_);
    clips.swap(heldClips_);
    cache = cache_;
  }
  if (!cache) return;
  for (const auto& [name, s] : sprites) cache->Store(name, *s);
  for (const auto& [name, c] : clips) cache->Store(name, *c);
}

void AssetLibrary::Work() {
  std::unique_lock lock(mu_);
  for (;;) {
    changed_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    const Job j = std::move(queue_.front());
    queue_.pop_front();
    // Marked under the same lock as the pop, so that the job is at no moment neither queued nor
    // being made; otherwise WaitForWorkAhead could return too early.
    making_.insert({j.name, j.sprite});
    try {
      Make(lock, j, false);
    } catch (...) {
      // Left unmade: its first use makes it again and reports the fault where it is used.
    }
    if (!lock.owns_lock()) lock.lock();
  }
}

}  // namespace eng
