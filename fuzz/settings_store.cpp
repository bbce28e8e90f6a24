// The player's settings (the data folder's settings/): the store over damaged files and a failing
// device, then the settings as the game reads them, which it writes back and reads again the same.
#include <memory>

#include "flow/player_settings.hpp"
#include "platform/engine/engine.hpp"
#include "store_harness.hpp"

namespace {

bool Same(const game::PlayerSettings& a, const game::PlayerSettings& b) {
  return a.musicVolume == b.musicVolume && a.effectsVolume == b.effectsVolume && a.vibration == b.vibration &&
         a.hint == b.hint && a.symbols == b.symbols;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Engine engine;
  fuzz::StoreRun run(
      "/data/settings",
      [&](std::unique_ptr<eng::ProgressStore> store) -> eng::ProgressStore& {
        engine.SetSettingsStore(std::move(store));
        return engine.settings();
      },
      [&](eng::ProgressStore&) {
        const game::PlayerSettings read = game::LoadSettings(engine);
        game::ApplySettings(engine, read);
        fuzz::Check(read.musicVolume >= 0 && read.musicVolume <= game::PlayerSettings::kMaxVolume &&
                        read.effectsVolume >= 0 && read.effectsVolume <= game::PlayerSettings::kMaxVolume,
                    "the volumes read are within 0 to 10");
        game::SaveSettings(engine, read);
        fuzz::Check(Same(game::LoadSettings(engine), read), "settings written back read the same");
      });
  run.Run(data, size);
  return 0;
}
