#pragma once
// The two ad services the game talks to. Their simulated implementations live beside this file.
// Events and result callbacks are always delivered on the main thread, between frames.
#include <functional>
#include <string>

namespace eng {

// --- The mediated ad service ---------------------------------------------------------------
enum class BannerPosition { Bottom, Top };

using AdEventHandler = std::function<void(const std::string& network, const std::string& location)>;
using SubscriptionId = int;

class MediatedAds {
 public:
  virtual ~MediatedAds() = default;
  virtual bool IsInterstitialAdReady() = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual bool IsRewardedAdReady() = 0;
  virtual void ShowRewardedAd() = 0;
  virtual void ShowBannerAd(BannerPosition pos) = 0;
  virtual void HideBannerAd() = 0;
  virtual bool IsBannerShown() const = 0;

  // Every enabled subscriber receives every event.
  virtual SubscriptionId SubscribeRewardedAdCompleted(AdEventHandler h) = 0;
  virtual SubscriptionId SubscribeRewardedAdSkipped(AdEventHandler h) = 0;
  virtual SubscriptionId SubscribeInterstitialAdCompleted(AdEventHandler h) = 0;
  virtual void Unsubscribe(SubscriptionId id) = 0;
};

// --- The direct video-ad service -------------------------------------------------------------
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class VideoAds {
 public:
  virtual ~VideoAds() = default;
  // An empty placement means the default placement.
  virtual bool IsReady(const std::string& placement = "") = 0;
  virtual void Show(const std::string& placement = "", ShowOptions options = {}) = 0;
};

}  // namespace eng
