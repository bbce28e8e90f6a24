/*
 * Leads a button press to the next scene, with or without an ad on the way. ToSceneDown picks one
 * path from the two ad flags and the ad type. Interstitial paths load the scene at once, whether
 * or not an ad was shown; reward paths load it only after an ad was watched to its end, through an
 * event or a result callback. All paths change scene through NoAd.
 */
#include "flow/to_scene.hpp"

#include <string>

#include "names/ad_log_lines.hpp"
#include "names/rewarded_events.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"

void ToScene::ToSceneDown() {
  const bool m = CheckIfUseAdMob;
  const bool v = CheckIfUseVideoAd;
  // With both flags off the ad type doesn't matter.
  if (!m && !v) return NoAd();
  if (adType == AdType::interstitialAd) {
    if (m && v) return BothAd();
    if (m) return OnlyAdMob();
    return OnlyVideoAd();
  }
  if (adType == AdType::rewardAd) {
    if (m && v) return RewardBothAd();
    if (m) return RewardOnlyAdMob();
    return RewardOnlyVideoAd();
  }
  // An ad flag with an ad type of neither kind: the press does nothing.
}

void ToScene::NoAd() { engine().scenes().LoadScene(sceneName); }

// Decides whether this press may show an interstitial. With denominator 5 and numerator 2, r is
// one of 1 to 4 and two of the four values say yes. A numerator of 0 refuses every time; one of
// denominator - 1 or more accepts every time when the denominator is at least 2.
bool ToScene::DrawChance() {
  int d = denominator;
  if (d < 1) {
    log().Error("ToScene on " + gameObject()->name() + ": denominator " + std::to_string(d) +
                " is below 1; it is taken as 1");
    d = 1;
  }
  // Uniform over 1 .. denominator - 1 (the upper end is excluded); always 1 for a denominator of 1.
  const int r = d == 1 ? 1 : random().Range(1, d);
  return r <= numerator;
}

void ToScene::OnlyAdMob() {
  const bool offer = DrawChance();
  eng::MediatedAds* ads = engine().mediatedAds();
  if (offer && ads && ads->IsInterstitialAdReady()) ads->ShowInterstitialAd();
  // The next scene starts under the ad; nobody waits for it to close.
  NoAd();
}

void ToScene::OnlyVideoAd() {
  const bool offer = DrawChance();
  eng::VideoAds* video = engine().videoAds();
  if (offer && video && video->IsReady()) video->Show();
  NoAd();
}

// One draw covers both services: the video is the fallback for when the mediated ad isn't ready,
// not a second chance after a lost draw.
void ToScene::BothAd() {
  const bool offer = DrawChance();
  eng::MediatedAds* ads = engine().mediatedAds();
  eng::VideoAds* video = engine().videoAds();
  if (offer && ads && ads->IsInterstitialAdReady()) {
    ads->ShowInterstitialAd();
  } else if (offer && video && video->IsReady()) {
    video->Show();
  }
  NoAd();
}

void ToScene::RewardOnlyAdMob() {
  eng::MediatedAds* ads = engine().mediatedAds();
  // The scene changes when the completed event comes, not here.
  if (ads && ads->IsRewardedAdReady()) ads->ShowRewardedAd();
}

// If no video is ready, the press does nothing and the player stays on this screen. Otherwise the
// outcome comes back through HandleShowResult.
void ToScene::RewardOnlyVideoAd() {
  eng::VideoAds* video = engine().videoAds();
  if (video && video->IsReady(kRewardedVideoPlacement))
    video->Show(kRewardedVideoPlacement, eng::ShowOptions{ShowResultCallback(this)});
}

void ToScene::RewardBothAd() {
  eng::MediatedAds* ads = engine().mediatedAds();
  if (ads && ads->IsRewardedAdReady()) {
    ads->ShowRewardedAd();
    // Leaves here so that a single press can't start the video as well.
    return;
  }
  RewardOnlyVideoAd();
}

void ToScene::HandleShowResult(eng::ShowResult result) {
  switch (result) {
    case eng::ShowResult::Failed:
      log().Error(kVideoFailedLine);
      break;
    case eng::ShowResult::Skipped:
      log().Info(kVideoSkippedLine);
      break;
    // Only a finished video opens the next scene; after a failed or skipped one the player can
    // press again.
    case eng::ShowResult::Finished:
      log().Info(kVideoFinishedLine);
      NoAd();
      break;
  }
}

void ToScene::RewardedAdCompletedHandler(const std::string&, const std::string&) {
  log().Info(kRewardedCompletedLine);
  NoAd();
}

void ToScene::RewardedAdSkippedHandler(const std::string&, const std::string&) {
  log().Info(kRewardedSkippedLine);
}

// RewardOnlyAdMob depends on this subscription: without it a completed ad would never change the
// scene.
void ToScene::OnEnable() { SubscribeRewardedEvents(this, rewardedSubs_); }

void ToScene::OnDisable() { rewardedSubs_.Release(); }
