#pragma once
// One subscription to an ad event, held by its subscriber: it ends when the holder lets it go
// (Release, a new subscription assigned over it, or the holder's destruction). A service that has
// gone first is noticed, so the order in which they go does not matter.
#include <memory>

namespace eng {

class MediatedAds;
using SubscriptionId = int;

class AdSubscription {
 public:
  AdSubscription() = default;
  AdSubscription(const std::shared_ptr<MediatedAds*>& ads, SubscriptionId id) : ads_(ads), id_(id) {}
  AdSubscription(const AdSubscription&) = delete;
  AdSubscription& operator=(const AdSubscription&) = delete;
  AdSubscription(AdSubscription&& o) noexcept : ads_(std::move(o.ads_)), id_(o.id_) { o.id_ = 0; }
  AdSubscription& operator=(AdSubscription&& o) noexcept;
  ~AdSubscription() { Release(); }

  void Release();
  // Subscribed, to a service that still exists.
  [[nodiscard]] bool active() const { return id_ != 0 && !ads_.expired(); }

 private:
  std::weak_ptr<MediatedAds*> ads_;
  SubscriptionId id_ = 0;
};

// The rewarded ad's two events, which a component follows together.
struct RewardedAdSubscriptions {
  AdSubscription completed, skipped;
  void Release() {
    completed.Release();
    skipped.Release();
  }
};

}  // namespace eng
