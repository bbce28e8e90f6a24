#pragma once
// A scene-change button: loads its scene at once, or after offering an ad on the way.
#include <string>

#include "platform/core/component.hpp"
#include "platform/services/ads.hpp"

class ToScene : public eng::Component {
 public:
  enum class AdType { interstitialAd = 0, rewardAd = 1 };

  // SceneName
  std::string sceneName;
  // AdType
  bool CheckIfUseAdMob = false;
  bool CheckIfUseVideoAd = false;
  AdType adType = AdType::interstitialAd;
  // Probability
  int denominator = 1;
  int numerator = 1;

  void ToSceneDown();
  void NoAd();
  void OnlyAdMob();
  void OnlyVideoAd();
  void BothAd();
  void RewardOnlyAdMob();
  void RewardOnlyVideoAd();
  void RewardBothAd();

  void HandleShowResult(eng::ShowResult result);
  void RewardedAdCompletedHandler(const std::string& network, const std::string& location);
  void RewardedAdSkippedHandler(const std::string& network, const std::string& location);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The chance draw of the interstitial variants: true when an ad is to be offered.
  bool DrawChance();
  eng::RewardedAdSubscriptions rewardedSubs_;
};
