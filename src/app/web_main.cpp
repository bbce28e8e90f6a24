// The game's page: the browser host runs the game with the settings in the page's address
// (?seed=, ?scene=, ?board=, ?quest=, ?progress=, ?ads=, ?mute, ?practice), as the headless runner's options;
// an address that opens a scene, a quest, a board or saved values plays on a copy of the saved
// progress for that visit only.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/command_line.hpp"
#include "app/headless_runner.hpp"
#include "app/services_setup.hpp"
#include "app/snapshot.hpp"
#include "app/web_query.hpp"
#include "platform/core/scene.hpp"
#include "platform/draw/screen_fit.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_probe.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/hosts/web/web_host.hpp"
#include "platform/hosts/web/web_js.hpp"
#include "platform/hosts/web/web_links.hpp"
#include "platform/hosts/web/web_share.hpp"
#include "platform/hosts/web/web_storage.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/sim_share_facility.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/store/progress_store.hpp"
#include "scenes/launch_options.hpp"
#include "scenes/register_game.hpp"

namespace {

constexpr std::size_t kReplayBytes = 1500 * 1000;

// The page runs for as long as it is open: the engine and its host are never taken down.
std::unique_ptr<eng::Engine> gEngine;
std::unique_ptr<eng::WebHost> gHost;
std::shared_ptr<eng::AssetCache> gCache;

void ShowError(const std::string& text) { pb_page_error(text.data(), static_cast<int>(text.size())); }

std::string PageQuery() {
  char* q = pb_page_query();
  std::string out = q ? q : "";
  std::free(q);
  return out;
}

// The simulated ads as on the desktop; sharing and links through the browser's own.
void InstallServices(eng::Engine& e, const app::RunOptions& o) {
  app::InstallServices(e, o, nullptr);
  if (auto* sim = dynamic_cast<eng::SimShareFacility*>(e.share())) sim->Detach();
  e.SetShare(std::make_unique<eng::WebShareFacility>(e.log(), e.notices()));
  e.SetLinks(std::make_unique<eng::WebLinkOpener>(e.log()));
}

}  // namespace

int main() {
  app::ParseResult parsed = app::ParseWebQuery(PageQuery());
  if (!parsed.error.empty()) {
    ShowError(parsed.error);
    return 0;
  }
  const app::RunOptions& opt = parsed.options;

  eng::EngineOptions eo;
  eo.contentDir = "/content";  // packaged with the page
  // The game's screen in the page's shape (1080 wide, up to 9 : 21), clear of the phone's notch and
  // home bar.
  double page[4] = {0, 0, 0, 0};
  pb_page_screen(page);
  const eng::LogicalScreen screen = eng::LogicalScreenFor(page[0], page[1]);
  eo.screenWidth = screen.width;
  eo.screenHeight = screen.height;
  eo.safeInsets = eng::LogicalInsetsFor(screen, page[0], page[1], page[2], page[3]);
  eo.seed = app::SeedFor(opt);
  gEngine = std::make_unique<eng::Engine>(eo);
  eng::Engine& engine = *gEngine;
  engine.AttachProbe(std::make_unique<eng::EngineProbe>());  // the sounds of the page's test snapshots
  engine.log().SetSink([](const eng::LogLine& l) {
    pb_page_log(l.level == eng::LogLevel::Error ? 1 : 0, l.text.data(), static_cast<int>(l.text.size()));
  });
  auto store = std::make_unique<eng::ProgressStore>(engine.log(), eng::kWebDataDir,
                                                    std::make_shared<eng::WebStorageFileIO>());
  if (app::IsLinkVisit(opt)) {
    // A link must never change a player's saved progress: whatever it opens (a result screen that
    // grants experience, a lottery draw) and the values of its address play on a copy kept in
    // memory for this visit, and the saved ones stay as they were.
    auto visit = std::make_unique<eng::ProgressStore>(engine.log());
    for (const auto& [key, value] : store->Values()) visit->SetInt(key, value);
    store = std::move(visit);
    engine.log().Info("web: a link's visit: its progress holds for this visit only; nothing is saved");
  }
  engine.SetProgressStore(std::move(store));
  // The player's settings (volumes, vibration, the ads option) in a store of their own beside it.
  engine.settings().UseStore(std::make_unique<eng::ProgressStore>(
      engine.log(), std::string(eng::kWebDataDir) + "/settings", std::make_shared<eng::WebStorageFileIO>()));

  app::HostHooks hooks;
  hooks.installServices = InstallServices;
  game::SetHintWork(engine, HintWork::Slices);
  // Replays are kept in the page's storage beside the saved progress, in a part of it small enough
  // that the saved progress always has room (browsers give a site about 5 MB).
  engine.SetDataFolder(eng::kWebDataDir, std::make_shared<eng::WebStorageFileIO>(), kReplayBytes);
  std::string error, first;
  if (!app::PrepareEngine(engine, opt, hooks, error, &first)) {
    ShowError(error);
    return 0;
  }
  // The pictures and sounds made on an earlier visit, kept in the page's own store (a link's visit
  // uses and keeps them too: they are the same whatever the visit plays).
  if (auto io = eng::OpenWebAssetCache(app::ArtCacheKey())) {
    gCache = std::make_shared<eng::AssetCache>(eng::kWebCacheDir, app::ArtCacheKey(), std::move(io));
    engine.assets().UseCache(gCache);
    // The first screen's pictures are written after its first frame (the host's next tick).
    engine.assets().HoldCacheWrites();
  }
  if (!engine.scenes().Has(first)) {
    const auto names = engine.scenes().Names();
    if (!opt.scene.empty() || names.empty()) {
      ShowError("no scene named '" + first + "'");
      return 0;
    }
    engine.log().Error("web: no scene named '" + first + "'; starting with " + names.front());
    first = names.front();
  }
  gHost = std::make_unique<eng::WebHost>(engine, eng::WebHostOptions{opt.mute});
  // Quitting on the web is leaving the page, back to where the player came from.
  engine.quitHandler = [] {
    gHost->SaveNow();  // leaving hides the page as well; saving first costs nothing
    pb_page_leave();
  };
  try {
    engine.scenes().LoadNow(first);
  } catch (const std::exception& e) {
    ShowError(eng::WebHost::FaultText(e));
    return 0;
  }
  gHost->Start();
  return 0;
}

// --- hooks for the page's tests (window.__pb) ----------------------------------------------------

extern "C" {

// What a player would see now, as the headless runner's snapshot line (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* pb_web_snapshot() {
  static std::string out;
  out = gEngine ? app::Snapshot(*gEngine).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                : "null";
  return out.c_str();
}

// The cache's counts this visit (assets read, assets looked up and made) and the assets left to
// make ahead, as three ints in a static array.
EMSCRIPTEN_KEEPALIVE const int* pb_web_asset_counts() {
  static int out[3];
  const eng::AssetCache::Counts c = gCache ? gCache->counts() : eng::AssetCache::Counts{};
  out[0] = c.read;
  out[1] = c.missed;
  out[2] = gEngine && gEngine->assets().HasWorkAhead() ? 1 : 0;
  return out;
}

EMSCRIPTEN_KEEPALIVE const char* pb_web_scene_name() {
  static std::string out;
  const eng::Scene* s = gEngine ? gEngine->activeScene() : nullptr;
  out = s ? s->name() : "";
  return out.c_str();
}
}
