/*
 * Builds the simulated ad, share and link services for an engine, hands each to it and returns
 * plain pointers for callers that need the concrete types. Both ad services are given the same
 * network, so its mode, fill draws and counts are shared between them.
 */
#include "platform/services/simulated_services.hpp"

#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/services/recording_link_opener.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/sim_mediated_ads.hpp"
#include "platform/services/sim_share_facility.hpp"
#include "platform/services/sim_video_ads.hpp"

namespace eng {

SimulatedAdNetwork* FindSimulatedAdNetwork(Engine& engine) {
  // A dynamic_cast of null gives null, so an engine with neither service ends at the null return.
  if (auto* m = dynamic_cast<SimMediatedAds*>(engine.mediatedAds())) return &m->network();
  if (auto* v = dynamic_cast<SimVideoAds*>(engine.videoAds())) return &v->network();
  return nullptr;
}

SimulatedServices InstallSimulatedServices(Engine& engine, AdSettings ads, ServiceOptions options) {
  SimulatedServices out;
  auto network = std::make_shared<SimulatedAdNetwork>(engine, std::move(ads));
  network->Attach();
  out.network = network.get();
  // The player's switch is a setting: the network follows it from the settings service (a run's
  // own AdSettings hold until the player has chosen).
  Settings& settings = engine.settings();
  settings.Offer(setting_keys::kAdsEnabled, true);
  // Reading the setting without this test would replace the adsEnabled that came in with ads even
  // when no choice is stored.
  if (settings.HasKey(std::string(setting_keys::kAdsEnabled.name)))
    network->SetAdsEnabled(settings.Get(setting_keys::kAdsEnabled));
  // The callback holds a plain pointer, since the network itself keeps the Listening.
  network->settingsListening = settings.Listen([n = network.get(), &settings](const SettingKey& changed) {
    if (changed == setting_keys::kAdsEnabled) n->SetAdsEnabled(settings.Get(setting_keys::kAdsEnabled));
  });

  auto mediated = std::make_unique<SimMediatedAds>(network);
  // Taken before the move, which leaves mediated null.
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
