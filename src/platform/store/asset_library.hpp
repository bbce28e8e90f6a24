#pragma once
// Named pictures, sounds and particle presets, made on first use by generator functions that the
// game registers at start-up (the art is code, not files). Content refers to them by name.
// Assets can also be made ahead, on a few worker threads, so that a scene finds its pictures made
// when it is built and its first frame (or the frame of a first board fill) never waits for one.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/draw/sprite.hpp"
#include "platform/media/particle_preset.hpp"
#include "platform/store/asset_cache.hpp"

namespace eng {

class AssetLibrary {
 public:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  static constexpr bool kHasThreads = false;
#else
  static constexpr bool kHasThreads = true;
#endif
  using SpriteMaker = std::function<Sprite()>;
  using ClipMaker = std::function<AudioClip()>;

  AssetLibrary() = default;
  // Moving takes the makers and what was made; the work ahead of the other is stopped first.
  AssetLibrary(AssetLibrary&& other);
  AssetLibrary(const AssetLibrary&) = delete;
  AssetLibrary& operator=(const AssetLibrary&) = delete;
  ~AssetLibrary();

  // Registering waits for the work ahead to finish (makers are not replaced under a worker).
  void RegisterSprite(const std::string& name, SpriteMaker make);
  void RegisterClip(const std::string& name, ClipMaker make);
  void RegisterParticle(const std::string& name, ParticlePreset preset);

  [[nodiscard]] bool HasSprite(const std::string& name) const;
  [[nodiscard]] bool HasClip(const std::string& name) const;
  [[nodiscard]] bool HasParticle(const std::string& name) const;
  // Every registered name, of whatever kind.
  [[nodiscard]] std::set<std::string> Names() const;

  // Made on first use and kept. An unknown name throws std::out_of_range naming it. One that a worker
  // is making is waited for; one still queued is made here at once.
  SpriteRef GetSprite(const std::string& name);
  ClipRef GetClip(const std::string& name);
  [[nodiscard]] const ParticlePreset& GetParticle(const std::string& name) const;

  // While set, every name looked up by Get* is added to *uses (the scene check after a build); for
  // a particle preset, the name of its picture.
  void RecordUses(std::set<std::string>* uses) { uses_ = uses; }
  [[nodiscard]] std::set<std::string>* recordingUses() const { return uses_; }

  // Makes the named asset now if it is not made yet (the background scene load calls this).
  // Returns false for an unknown name.
  bool Prepare(const std::string& name);
  [[nodiscard]] bool IsPrepared(const std::string& name) const;

  // Queues the named assets (a particle preset: its picture) to be made on worker threads; returns at
  // once. Unknown and already made names are skipped. Made in slices (a browser build), they wait
  // for the host's MakeAheadUntil; what is used first is made at its use. The result is the same
  // either way: makers are pure functions of their name.
  void PrepareAhead(const std::vector<std::string>& names);
  // Waits until no work ahead is queued or running (made in slices: until none is running).
  void WaitForWorkAhead();
  // Work ahead made by the host between its frames instead of on workers: PrepareAhead only queues,
  // and MakeAheadUntil makes what is queued. The default where there are no threads (a browser build).
  void MakeAheadInSlices() { slices_ = true; }
  [[nodiscard]] bool makesAheadInSlices() const { return slices_; }
  // Makes queued assets one at a time, in the order they were queued, while now() is before deadline
  // (an asset begun is finished: a slice lasts at most the deadline and one asset). Returns whether
  // any is left.
  bool MakeAheadUntil(const std::function<double()>& now, double deadline);
  [[nodiscard]] bool HasWorkAhead() const;
  // Lets go of what was made for the named assets (a particle preset: its picture), so that they
  // are made again at their next use; whoever still holds one keeps it until it lets go. Names
  // being made or queued on a worker are left alone.
  void Release(const std::vector<std::string>& names);

  // Pictures and sounds are looked up in the cache before they are made, and kept there once made (on
  // whichever thread makes them). Without one (the default) every asset is made by its maker.
  void UseCache(std::shared_ptr<AssetCache> cache);
  // While held, what is made is kept in memory and written into the cache only by WriteHeldToCache
  // (the browser's first frame, which shows the first screen's picture, is not kept waiting for its
  // file). WriteHeldToCache writes what was held (the files are the same as if written at once) and
  // stops holding.
  void HoldCacheWrites();
  void WriteHeldToCache();
  [[nodiscard]] bool holdsCacheWrites() const;

 private:
  struct Job {
    std::string name;
    bool sprite = false;
  };
  // Both need mu_ held.
  [[nodiscard]] bool MadeLocked(const Job& j) const;
  void Make(std::unique_lock<std::mutex>& lock, const Job& j, bool claim);
  template <class Ref, class Maker>
  Ref Get(const std::string& name, std::map<std::string, Ref>& made, std::map<std::string, Ref>& ready,
          const std::map<std::string, Maker>& makers, bool sprite, const char* kind);
  void Work();
  void StopWorkers();

  std::map<std::string, SpriteMaker> spriteMakers_;
  std::map<std::string, ClipMaker> clipMakers_;
  std::map<std::string, ParticlePreset> particles_;
  // What the game has asked for (Get, Prepare): only these count as prepared, so that what a game
  // sees (a background load's steps) never depends on how fast the workers were.
  std::map<std::string, SpriteRef> sprites_;
  std::map<std::string, ClipRef> clips_;
  // Made by workers and not asked for yet.
  std::map<std::string, SpriteRef> readySprites_;
  std::map<std::string, ClipRef> readyClips_;

  // Work ahead. mu_ guards the made maps, the queue and the set being made; makers and presets only
  // change while no work is ahead.
  mutable std::mutex mu_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::set<std::pair<std::string, bool>> making_;  // (name, sprite) being made by some thread
  std::vector<std::thread> workers_;
  bool stop_ = false;
  bool slices_ = !kHasThreads;
  std::set<std::string>* uses_ = nullptr;
  std::shared_ptr<AssetCache> cache_;  // set while no work is ahead
  bool holdWrites_ = false;
  std::vector<std::pair<std::string, SpriteRef>> heldSprites_;  // made while held, not yet in the cache
  std::vector<std::pair<std::string, ClipRef>> heldClips_;
};

}  // namespace eng
