/*
 * Keeps the typed view of the settings over a plain store of integers by name. A change is stored
 * first, then Applied reads the gains, vibration and pace back from the store, and only then are
 * the listeners called, so they find the engine already in step. A listener stays registered until
 * its Listening handle is destroyed or assigned over. The handle holds a plain pointer back, so
 * the Settings has to outlive it.
 */
#include "platform/services/settings.hpp"

#include <algorithm>
#include <utility>

#include "platform/audio/audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/progress_store.hpp"

namespace eng {

namespace {
float SettingsGain(int volume) {
  return static_cast<float>(volume) / static_cast<float>(setting_keys::kMaxVolume);
}
}  // namespace

Settings::Settings(Engine& engine) : engine_(engine), store_(std::make_unique<ProgressStore>(engine.log())) {
  // The ads option means something only where an ad network follows it; that network offers it.
  Offer(setting_keys::kAdsEnabled, false);
}

// Defined here because the header only declares ProgressStore, and unique_ptr needs the whole type
// to delete it.
Settings::~Settings() = default;

// Any value may differ in the new store, so null is passed and each listener is called once for
// every key.
void Settings::UseStore(std::unique_ptr<ProgressStore> store) {
  store_ = std::move(store);
  Applied(nullptr);
}

bool Settings::Get(const SwitchKey& key) const { return GetInt(std::string(key.name), key.def) != 0; }

// Cleans on reading as well as on writing, since SetInt by name stores whatever number it is
// given.
int Settings::Get(const NumberKey& key) const {
  return key.Sanitized(GetInt(std::string(key.name), key.def));
}

void Settings::Set(const SwitchKey& key, bool on) {
  store_->SetInt(std::string(key.name), on ? 1 : 0);
  store_->Flush();
  Applied(&key);
}

void Settings::Set(const NumberKey& key, int value) {
  // A refused choice returns before anything is stored, so no listener hears of it. A plain range
  // is clamped instead: with 0 to 100, a 150 is stored as 100.
  if (!key.choices.empty() && !key.Accepts(value)) return;
  store_->SetInt(std::string(key.name), std::clamp(value, key.min, key.max));
  store_->Flush();
  Applied(&key);
}

int Settings::GetInt(const std::string& name, int def) const { return store_->GetInt(name, def); }

void Settings::SetInt(const std::string& name, int value) {
  store_->SetInt(name, value);
  Applied(FindSettingKey(name));
}

bool Settings::HasKey(const std::string& name) const { return store_->HasKey(name); }

const std::map<std::string, int>& Settings::Values() const { return store_->Values(); }

bool Settings::Flush() { return store_->Flush(); }

void Settings::Offer(const SettingKey& key, bool offered) {
  if (offered)
    withheld_.erase(std::string(key.name));
  else
    withheld_.insert(std::string(key.name));
}

bool Settings::Offered(const SettingKey& key) const { return withheld_.find(key.name) == withheld_.end(); }

void Settings::Applied(const SettingKey* changed) {
  using namespace setting_keys;
  engine_.SetChannelGain(AudioChannel::Music, SettingsGain(Get(kMusicVolume)));
  engine_.SetChannelGain(AudioChannel::Effects, SettingsGain(Get(kEffectsVolume)));
  engine_.vibrationEnabled = Get(kVibration);
  // A percentage becomes a factor: 150 gives 1.5. The shared object is changed in place, so
  // whoever holds battlePace() sees the new pace.
  battlePace_->value = static_cast<double>(Get(kBattleSpeed)) / 100.0;
  // Copies: a listener may stop listening, or start, while it is told.
  std::vector<Listener> told;
  told.reserve(listeners_.size());
  for (const auto& [id, fn] : listeners_) told.push_back(fn);
  for (const Listener& fn : told) {
    if (changed) {
      fn(*changed);
    } else {
      for (const SettingKey* k : AllSettingKeys()) fn(*k);
    }
  }
}

Settings::Listening Settings::Listen(Listener fn) {
  const std::size_t id = nextListener_++;
  listeners_[id] = std::move(fn);
  return Listening(this, id);
}

void Settings::Unlisten(std::size_t id) { listeners_.erase(id); }

// The source is left without a Settings, so its destructor does not end the listening that has
// moved here.
Settings::Listening::Listening(Listening&& o) noexcept
    : settings_(std::exchange(o.settings_, nullptr)), id_(std::exchange(o.id_, 0)) {}

Settings::Listening& Settings::Listening::operator=(Listening&& o) noexcept {
  if (this != &o) {
    // The listening held so far ends before the other is taken over. Without the self check,
    // moving a handle onto itself would end its own.
    if (settings_) settings_->Unlisten(id_);
    settings_ = std::exchange(o.settings_, nullptr);
    id_ = std::exchange(o.id_, 0);
  }
  return *this;
}

Settings::Listening::~Listening() {
  if (settings_) settings_->Unlisten(id_);
}

}  // namespace eng
