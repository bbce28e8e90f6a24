#pragma once
// The lottery entry screen: shows the coins and the draws left, and pays for a draw, which leaves
// for the result screen with an interstitial ad offered over the change.
#include <string>

#include "platform/core/component.hpp"
#include "platform/services/ads.hpp"
#include "platform/ui/ui_fwd.hpp"

class gacha0Controller : public eng::Component {
 public:
  static constexpr int kPrice = 1919;
  static constexpr int kStartCoins = 1919;
  static constexpr int kDrawsEnd = 26;  // the counter's value when all 25 draws are made

  int _coin = 0;
  int _gachaNum = 0;
  int leastNum = 0;
  eng::Button* gachaButton = nullptr;
  eng::TextLabel* moneyText = nullptr;
  eng::TextLabel* gachaText = nullptr;

  void gachaButtonDown();
  eng::Task BothAd();
  void InterstitialAdCompletedHandler(const std::string& network, const std::string& location);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::AdSubscription interstitialSub_;
};
