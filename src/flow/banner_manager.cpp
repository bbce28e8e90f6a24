#include "flow/banner_manager.hpp"

#include "platform/core/engine.hpp"

void BannerManager::Start() {
  if (eng::MediatedAds* ads = engine().mediatedAds()) ads->ShowBannerAd(eng::BannerPosition::Bottom);
}
