#pragma once
// Subscribes a component's two rewarded-ad handlers to the mediated service's events. The
// handlers hold the component weakly: an event that comes after it is gone is dropped.
#include <functional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/ads.hpp"

inline void UnsubscribeAdEvent(eng::Engine& engine, eng::SubscriptionId& id) {
  if (id != 0)
    if (eng::MediatedAds* ads = engine.mediatedAds()) ads->Unsubscribe(id);
  id = 0;
}

template <class T>
void SubscribeRewardedEvents(T* self, eng::SubscriptionId& completed, eng::SubscriptionId& skipped) {
  UnsubscribeAdEvent(self->engine(), completed);
  UnsubscribeAdEvent(self->engine(), skipped);
  eng::MediatedAds* ads = self->engine().mediatedAds();
  if (!ads) return;
  eng::Ref<T> ref(self);
  completed = ads->SubscribeRewardedAdCompleted([ref](const std::string& network, const std::string& location) {
    if (T* t = ref.get()) t->RewardedAdCompletedHandler(network, location);
  });
  skipped = ads->SubscribeRewardedAdSkipped([ref](const std::string& network, const std::string& location) {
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
