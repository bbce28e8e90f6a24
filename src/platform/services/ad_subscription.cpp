/*
 * Ends a subscription through its service: id 0 marks an empty holder, and an expired service is
 * skipped.
 */
#include "platform/services/ad_subscription.hpp"

#include <utility>

#include "platform/services/ads.hpp"

namespace eng {

AdSubscription& AdSubscription::operator=(AdSubscription&& o) noexcept {
  if (this != &o) {
    // The old subscription must end before its id is overwritten.
    Release();
    ads_ = std::move(o.ads_);
    id_ = std::exchange(o.id_, 0);
  }
  return *this;
}

void AdSubscription::Release() {
  if (id_ != 0)
    if (std::shared_ptr<MediatedAds*> ads = ads_.lock()) (*ads)->Unsubscribe(id_);
  ads_.reset();
  id_ = 0;
}

}  // namespace eng
