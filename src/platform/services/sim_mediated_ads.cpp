/*
 * Passes readiness checks, shows and banner calls straight to the simulated network, and turns the
 * outcome of each presented ad into an event for subscribers. Subscribers of all three events
 * share one list and are called in the order they subscribed.
 */
#include "platform/services/sim_mediated_ads.hpp"

#include <algorithm>

namespace eng {

SimMediatedAds::SimMediatedAds(std::shared_ptr<SimulatedAdNetwork> network) : network_(std::move(network)) {}

bool SimMediatedAds::IsInterstitialAdReady() { return network_->IsReady(AdSlot::Interstitial); }
bool SimMediatedAds::IsRewardedAdReady() { return network_->IsReady(AdSlot::Rewarded); }
void SimMediatedAds::ShowInterstitialAd() { Show(AdSlot::Interstitial); }
void SimMediatedAds::ShowRewardedAd() { Show(AdSlot::Rewarded); }

void SimMediatedAds::Show(AdSlot slot) {
  // Like a real mediation layer, a show call without a loaded ad does nothing.
  std::weak_ptr<int> alive = alive_;
  network_->Present(slot, [this, alive, slot](AdOutcome o) {
    // The network may still hold this callback after the service is destroyed, so the token must
    // be tested before anything reaches through this.
    if (alive.expired()) return;
    // An interstitial raises its one event whatever the outcome; for a rewarded ad, anything but
    // Completed counts as skipped.
    if (slot == AdSlot::Interstitial)
      Raise(Event::InterstitialCompleted);
    else
      Raise(o == AdOutcome::Completed ? Event::RewardedCompleted : Event::RewardedSkipped);
  });
}

void SimMediatedAds::ShowBannerAd(BannerPosition pos) { network_->ShowBanner(pos); }
void SimMediatedAds::HideBannerAd() { network_->HideBanner(); }
bool SimMediatedAds::IsBannerShown() const { return network_->IsBannerShown(); }

SubscriptionId SimMediatedAds::Add(Event e, AdEventHandler h) {
  const SubscriptionId id = nextId_++;
  // The handler sits behind a shared pointer so that the copies made in Raise share it and outlive
  // an Unsubscribe.
  subs_.push_back({id, e, std::make_shared<const AdEventHandler>(std::move(h))});
  return id;
}

SubscriptionId SimMediatedAds::SubscribeRewardedAdCompleted(AdEventHandler h) { return Add(Event::RewardedCompleted, std::move(h)); }
SubscriptionId SimMediatedAds::SubscribeRewardedAdSkipped(AdEventHandler h) { return Add(Event::RewardedSkipped, std::move(h)); }
SubscriptionId SimMediatedAds::SubscribeInterstitialAdCompleted(AdEventHandler h) {
  return Add(Event::InterstitialCompleted, std::move(h));
}

// An id that is not in the list, such as 0, removes nothing.
void SimMediatedAds::Unsubscribe(SubscriptionId id) {
  subs_.erase(std::remove_if(subs_.begin(), subs_.end(), [id](const Subscriber& s) { return s.id == id; }), subs_.end());
}

void SimMediatedAds::Raise(Event e) {
  // Handlers may unsubscribe themselves or others (a scene change disables them) and subscribe
  // new ones: walk a copy, skip whoever left meanwhile, and keep each handler alive while it runs.
  std::vector<Subscriber> now;
  for (const auto& s : subs_)
    if (s.event == e) now.push_back(s);
  const std::string network = network_->settings().networkName;
  const std::string location = network_->settings().location;
  for (const auto& s : now) {
    // Checked against the live list before each call: if the first handler unsubscribes the
    // second, the second is not called. One added meanwhile is not in the copy and waits for the
    // next event. Empty handlers are skipped, since calling one would throw.
    const bool still = std::any_of(subs_.begin(), subs_.end(), [&](const Subscriber& x) { return x.id == s.id; });
    if (still && *s.handler) (*s.handler)(network, location);
  }
}

}  // namespace eng
