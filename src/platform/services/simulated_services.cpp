#include "platform/services/simulated_services.hpp"

#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/services/sim_mediated_ads.hpp"
#include "platform/services/sim_share_facility.hpp"
#include "platform/services/sim_video_ads.hpp"
#include "platform/services/recording_link_opener.hpp"
#include "platform/store/progress_store.hpp"

namespace eng {

SimulatedAdNetwork* FindSimulatedAdNetwork(Engine& engine) {
  if (auto* m = dynamic_cast<SimMediatedAds*>(engine.mediatedAds())) return &m->network();
  if (auto* v = dynamic_cast<SimVideoAds*>(engine.videoAds())) return &v->network();
  return nullptr;
}

namespace {
constexpr const char* kAdsEnabledKey = "adsEnabled";
}  // namespace

SimulatedServices InstallSimulatedServices(Engine& engine, AdSettings ads, ServiceOptions options) {
  SimulatedServices out;
  auto network = std::make_shared<SimulatedAdNetwork>(engine, std::move(ads));
  network->Attach();
  out.network = network.get();
  if (!options.settingsDir.empty()) {
    // The same store format as the saved progress, in a folder of its own: the progress file
    // holds the game's six values only. The player's other settings are kept there too. Whoever
    // saves the progress of the data folder saves its settings too: one lock for both.
    engine.SetSettingsStore(std::make_unique<ProgressStore>(engine.log(), options.settingsDir, RealFileIO(),
                                                            options.dataDir));
  }
  // The player's switch, kept in the settings store (a host may have given one of its own).
  if (engine.settings().HasKey(kAdsEnabledKey))
    network->SetAdsEnabled(engine.settings().GetInt(kAdsEnabledKey, 1) != 0);
  network->onAdsEnabledChanged = [e = &engine](bool on) {
    e->settings().SetInt(kAdsEnabledKey, on ? 1 : 0);
    e->settings().Flush();
  };

  auto mediated = std::make_unique<SimMediatedAds>(network);
  out.ads = mediated.get();
  engine.SetMediatedAds(std::move(mediated));
  auto video = std::make_unique<SimVideoAds>(network);
  out.video = video.get();
  engine.SetVideoAds(std::move(video));

  auto share = std::make_unique<SimShareFacility>(
      engine, ShareOptions{options.dataDir, std::move(options.writeFramePng), std::move(options.loadImage),
                           std::move(options.copyText)});
  share->Attach();
  out.share = share.get();
  engine.SetShare(std::move(share));

  auto links = std::make_unique<RecordingLinkOpener>(engine.log());
  out.links = links.get();
  engine.SetLinks(std::move(links));
  return out;
}

}  // namespace eng
