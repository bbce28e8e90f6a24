/*
 * Offers a rewarded ad and doubles the experience when its completed event arrives. Showing the ad
 * pays nothing by itself: the payment hangs on the subscription made in OnEnable. A skipped ad is
 * only logged, so the button can be pressed again.
 */
#include "flow/reward_manager.hpp"

#include "names/ad_log_lines.hpp"
#include "names/rewarded_events.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/level_up_controller.hpp"

void RewardManager::RewardButtonDown() {
  eng::MediatedAds* ads = engine().mediatedAds();
  if (ads && ads->IsRewardedAdReady())
    ads->ShowRewardedAd();
  else
    StartSequence(IfOffline());
}

eng::Task RewardManager::IfOffline() {
  if (RewardText) RewardText->text = offlineStr;
  // The label may go away during the wait, so the pointer is tested again afterwards.
  co_await eng::Seconds(2);
  if (RewardText) RewardText->text = defaultAdStr;
}

void RewardManager::FinishWatchingAd() {
  if (RewardButton) RewardButton->interactable = false;
  if (rewarded_) return;
  // Set before the payment, so a second completed event stops at the test above.
  rewarded_ = true;
  if (levelUpController) levelUpController->GetDoubleExp();
}

void RewardManager::RewardedAdCompletedHandler(const std::string&, const std::string&) {
  log().Info(kRewardedCompletedLine);
  FinishWatchingAd();
}

void RewardManager::RewardedAdSkippedHandler(const std::string&, const std::string&) {
  log().Info(kRewardedSkippedLine);
}

void RewardManager::OnEnable() { SubscribeRewardedEvents(this, rewardedSubs_); }

void RewardManager::OnDisable() { rewardedSubs_.Release(); }
