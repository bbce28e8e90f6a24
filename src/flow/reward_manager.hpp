#pragma once
// The result screen's rewarded-ad button: watching an ad to the end grants the battle's
// experience once more, once per visit. Without an ad the label asks to try again elsewhere.
#include <string>

#include "platform/core/component.hpp"
#include "platform/services/ads.hpp"
#include "platform/ui/ui_fwd.hpp"

class LevelUpController;

class RewardManager : public eng::Component {
 public:
  eng::Button* RewardButton = nullptr;
  eng::TextLabel* RewardText = nullptr;
  // Set by the scene builder.
  LevelUpController* levelUpController = nullptr;

  void RewardButtonDown();
  void FinishWatchingAd();
  void RewardedAdCompletedHandler(const std::string& network, const std::string& location);
  void RewardedAdSkippedHandler(const std::string& network, const std::string& location);
  eng::Task IfOffline();

  [[nodiscard]] const std::string& defaultText() const { return defaultAdStr; }
  [[nodiscard]] const std::string& offlineText() const { return offlineStr; }
  [[nodiscard]] bool rewarded() const { return rewarded_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  const std::string defaultAdStr = "広告を見てけいけんちを\n2倍に増やす";
  const std::string offlineStr = "通信環境の良いところで\nもう一度試して、どうぞ";
  // Every completed rewarded ad reaches every subscriber; the reward is still paid only once.
  bool rewarded_ = false;
  eng::RewardedAdSubscriptions rewardedSubs_;
};
