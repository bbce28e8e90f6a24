/*
 * Requests the banner once, and does nothing when the engine has no mediated ads.
 */
#include "flow/banner_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/ads.hpp"

void BannerManager::Start() {
  if (eng::MediatedAds* ads = engine().mediatedAds()) ads->ShowBannerAd(eng::BannerPosition::Bottom);
}
