#pragma once
// The player's own settings: the one owner of the store they are kept in (beside the saved
// progress, which holds the game's values only) and of every key (setting_keys.hpp). A change is
// stored at once, applied (the mixer's volumes, vibration, the battle's pace) and told to whoever
// listens (the ad network takes its switch from here; screens show the new value).
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/time_scale.hpp"
#include "platform/services/setting_keys.hpp"

namespace eng {

class Engine;
class ProgressStore;

class Settings {
 public:
  // Kept in memory until a host gives a store on disk.
  explicit Settings(Engine& engine);
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // The store the settings are kept in from now on; what it holds is applied and told at once.
  void UseStore(std::unique_ptr<ProgressStore> store);

  // The value as the game uses it: the default when nothing is stored, out-of-range values clamped.
  [[nodiscard]] bool Get(const SwitchKey& key) const;
  [[nodiscard]] int Get(const NumberKey& key) const;
  // Stores (and writes at once: settings change one tap at a time), applies and tells. A value the
  // key does not take is clamped (a range) or refused (a choice).
  void Set(const SwitchKey& key, bool on);
  void Set(const NumberKey& key, int value);
  // Switches a switch (a screen's toggle).
  void Flip(const SwitchKey& key) { Set(key, !Get(key)); }

  // The store's own view, by name, for what handles settings as recorded (the command line's
  // --settings, a replay's record) and for the hosts' saves. SetInt applies and tells, unflushed.
  [[nodiscard]] int GetInt(const std::string& name, int def) const;
  void SetInt(const std::string& name, int value);
  [[nodiscard]] bool HasKey(const std::string& name) const;
  [[nodiscard]] const std::map<std::string, int>& Values() const;
  bool Flush();

  // Whether the setting means anything on this run (the ads option only where the ads come from
  // the simulated network, which installs it). Every other key is offered.
  void Offer(const SettingKey& key, bool offered);
  [[nodiscard]] bool Offered(const SettingKey& key) const;

  // Told of every change, after it is applied, with the key that changed (every key when a new
  // store comes in). Listening ends when the handle goes.
  class Listening {
   public:
    Listening() = default;
    Listening(Listening&& o) noexcept;
    Listening& operator=(Listening&& o) noexcept;
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
    ~Listening();

   private:
    friend class Settings;
    Listening(Settings* s, std::size_t id) : settings_(s), id_(id) {}
    Settings* settings_ = nullptr;
    std::size_t id_ = 0;
  };
  using Listener = std::function<void(const SettingKey& changed)>;
  [[nodiscard]] Listening Listen(Listener fn);

  // The battle's pace from battleSpeed: the battle's presentation runs on it.
  [[nodiscard]] const std::shared_ptr<TimeScale>& battlePace() const { return battlePace_; }

 private:
  void Applied(const SettingKey* changed);  // applies everything, then tells (null: every key)
  void Unlisten(std::size_t id);

  Engine& engine_;
  std::unique_ptr<ProgressStore> store_;
  std::shared_ptr<TimeScale> battlePace_ = std::make_shared<TimeScale>();
  std::set<std::string, std::less<>> withheld_;  // keys not offered on this run
  std::map<std::size_t, Listener> listeners_;
  std::size_t nextListener_ = 1;
};

}  // namespace eng
