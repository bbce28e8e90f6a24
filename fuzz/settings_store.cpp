// The player's settings (the data folder's settings/): the store over damaged files and a failing
// device, then every setting as the game reads it, which it writes back and reads again the same.
#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/services/setting_keys.hpp"
#include "platform/services/settings.hpp"
#include "store_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Engine engine;
  eng::Settings& settings = engine.settings();
  fuzz::StoreRun run(
      "/data/settings",
      [&](std::unique_ptr<eng::ProgressStore> store) -> eng::ProgressStore& {
        eng::ProgressStore& kept = *store;
        settings.UseStore(std::move(store));
        return kept;
      },
      [&](eng::ProgressStore&) {
        for (const eng::SettingKey* key : eng::AllSettingKeys()) {
          const std::string name(key->name);
          const int read = key->Sanitized(settings.GetInt(name, key->def));
          fuzz::Check(key->Accepts(read), "a setting is read as a value it takes", "", name);
          settings.SetInt(name, read);
          fuzz::Check(key->Sanitized(settings.GetInt(name, key->def)) == read,
                      "a setting written back reads the same", "", name);
        }
        settings.Flush();
      });
  run.Run(data, size);
  return 0;
}
