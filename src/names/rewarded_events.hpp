#pragma once
// Subscribes a component's two rewarded-ad handlers to the mediated service's events. The
// handlers hold the component weakly: an event that comes after it is gone is dropped. The
// subscriptions are the component's members and end with it, or earlier by Release.
#include <functional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/ad_subscription.hpp"
#include "platform/services/ads.hpp"

template <class T>
void SubscribeRewardedEvents(T* self, eng::RewardedAdSubscriptions& subs) {
  subs.Release();
  eng::MediatedAds* ads = self->engine().mediatedAds();
  if (!ads) return;
  eng::Ref<T> ref(self);
  subs.completed = ads->OnRewardedAdCompleted([ref](const std::string& network, const std::string& location) {
    if (T* t = ref.get()) t->RewardedAdCompletedHandler(network, location);
  });
  subs.skipped = ads->OnRewardedAdSkipped([ref](const std::string& network, const std::string& location) {
    if (T* t = ref.get()) t->RewardedAdSkippedHandler(network, location);
  });
}

// The result callback of a direct ad, holding its component weakly.
template <class T>
std::function<void(eng::ShowResult)> ShowResultCallback(T* self) {
  eng::Ref<T> ref(self);
  return [ref](eng::ShowResult r) {
    if (T* t = ref.get()) t->HandleShowResult(r);
  };
}
