// Input scripts (--input FILE): what the reader takes plays on the game without a fault, and every
// error is one line.
#include "app/input_script.hpp"

#include <algorithm>
#include <cmath>

#include "fuzz_support.hpp"
#include "game.hpp"
#include "names/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "run_options_check.hpp"

namespace {

// The title, where a click finds its buttons.
eng::Engine& Title() {
  static eng::Engine& engine = []() -> eng::Engine& {
    eng::Engine& e = fuzz::Game();
    e.scenes().LoadNow(scene_names::kTitle);
    e.RunFrame(1.0 / 60.0, {}, nullptr);
    return e;
  }();
  return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<app::InputEvent> events;
  std::string error;
  if (!app::ParseInputScript(std::string(fuzz::Text(data, size)), events, error)) {
    fuzz::Check(fuzz::OneLine(error), "an input script's error is one line", "", error);
    return 0;
  }
  const std::uint64_t last = app::LastInputFrame(events);
  for (const auto& e : events) {
    fuzz::Check(e.frame >= 1 && e.frame <= last, "every event lies within the script's last frame");
    fuzz::Check(std::isfinite(e.pos.x) && std::isfinite(e.pos.y), "positions are finite numbers");
  }
  // A run without --frames lasts until the last event: no event is beyond it (positions aside).
  if (!app::CheckInputEvents(events, last, 1 << 30, 1 << 30, error))
    fuzz::Check(fuzz::OneLine(error), "an input check's error is one line", "", error);
  if (app::CheckInputEvents(events, last, 1080, 1920, error)) {
    // The frames that hold events, played on the title (without running them: the game's own
    // fuzzing is not the script reader's).
    std::vector<std::uint64_t> frames;
    for (const auto& e : events) frames.push_back(e.frame);
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    app::InputPlayer player(events);
    for (const std::uint64_t f : frames) {
      const eng::InputState in = player.ForFrame(f, Title());
      fuzz::Check(std::isfinite(in.pointer.x) && std::isfinite(in.pointer.y),
                  "the pointer is a finite position");
    }
    fuzz::Check(fuzz::OneLine(player.error()), "a click's error is one line", "", player.error());
  } else {
    fuzz::Check(fuzz::OneLine(error), "an input check's error is one line", "", error);
  }
  return 0;
}
