// The saved progress (the data folder's progress.0 and progress.1) as the game reads it: the store
// over damaged files and a failing device, then the saved values in the ranges the screens use.
#include <memory>

#include "platform/engine/engine.hpp"
#include "progress/saved_values.hpp"
#include "store_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Engine engine;
  fuzz::StoreRun run(
      "/data",
      [&](std::unique_ptr<eng::ProgressStore> store) -> eng::ProgressStore& {
        engine.SetProgressStore(std::move(store));
        return engine.progress();
      },
      [&](eng::ProgressStore&) {
        (void)progress_keys::ReadPlayerLevel(engine);
        const int level = progress_keys::ReadExpLevel(engine);
        (void)progress_keys::ReadNowExp(engine, level * 100);
        (void)progress_keys::ReadGachaNumForDrawsLeft(engine, 26);
        (void)progress_keys::ReadGachaNumToDraw(engine);
      });
  run.Run(data, size);
  return 0;
}
