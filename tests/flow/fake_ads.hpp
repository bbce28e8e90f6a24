/*
 * Stands in for the two ad services and records the calls the scene-change button makes, in order,
 * in a list the test owns. Readiness is a plain flag the test sets, and showing an ad does nothing
 * but leave a record. The test ends a rewarded ad itself, through Raise on the mediated fake or
 * through lastCallback on the direct one.
 */
#pragma once
// Ad services for the game's tests that write down every call and are ready when told.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/ads.hpp"

namespace adtest {

// What the mediated service reports after a rewarded ad, as it words it.
inline constexpr const char* kCompleted = "Rewarded\tad\thas\tcompleted.\tThe\tuser\tshould\tbe\trewarded\tnow.";
// Tabs separate the words in both texts. The tests compare whole log lines, so a space in their
// place would fail.
inline constexpr const char* kSkipped = "Rewarded\tad\twas\tskipped.\tThe\tuser\tshould\tNOT\tbe\trewarded.";

struct FakeMediatedAds : eng::MediatedAds {
  // Borrowed, so the list has to outlive every recorded call.
  std::vector<std::string>* calls;
  bool interstitialReady = true;
  bool rewardedReady = true;
  bool banner = false;
  // Ids only grow, so walking the map visits handlers in the order they subscribed.
  std::map<eng::SubscriptionId, std::pair<int, eng::AdEventHandler>> subs;  // kind: 0 completed, 1 skipped, 2 interstitial
  eng::SubscriptionId next = 1;

  explicit FakeMediatedAds(std::vector<std::string>* log) : calls(log) {}
  bool IsInterstitialAdReady() override {
    Note("M.IsInterstitialAdReady");
    return interstitialReady;
  }
  void ShowInterstitialAd() override { Note("M.ShowInterstitialAd"); }
  bool IsRewardedAdReady() override {
    Note("M.IsRewardedAdReady");
    return rewardedReady;
  }
  void ShowRewardedAd() override { Note("M.ShowRewardedAd"); }
  void ShowBannerAd(eng::BannerPosition) override { banner = true; }
  void HideBannerAd() override { banner = false; }
  bool IsBannerShown() const override { return banner; }
  eng::SubscriptionId SubscribeRewardedAdCompleted(eng::AdEventHandler h) override { return Add(0, std::move(h)); }
  eng::SubscriptionId SubscribeRewardedAdSkipped(eng::AdEventHandler h) override { return Add(1, std::move(h)); }
  eng::SubscriptionId SubscribeInterstitialAdCompleted(eng::AdEventHandler h) override { return Add(2, std::move(h)); }
  void Unsubscribe(eng::SubscriptionId id) override { subs.erase(id); }

  int Count(int kind) const {
    int n = 0;
    for (auto& [id, s] : subs) n += s.first == kind;
    return n;
  }
  // Delivers an event to every subscriber of that kind, as the real service does between frames.
  void Raise(int kind) {
    // Walks a copy, because a handler may unsubscribe and erase from subs; the count test then
    // passes over those removed meanwhile.
    auto now = subs;
    for (auto& [id, s] : now)
      if (s.first == kind && subs.count(id)) s.second("FakeNetwork", "Default");
  }

 private:
  void Note(const std::string& s) { calls->push_back(s); }
  eng::SubscriptionId Add(int kind, eng::AdEventHandler h) {
    subs[next] = {kind, std::move(h)};
    return next++;
  }
};

struct FakeVideoAds : eng::VideoAds {
  std::vector<std::string>* calls;
  bool defaultReady = true;
  bool rewardedReady = true;
  std::function<void(eng::ShowResult)> lastCallback;

  explicit FakeVideoAds(std::vector<std::string>* log) : calls(log) {}
  bool IsReady(const std::string& placement) override {
    calls->push_back("V.IsReady(" + placement + ")");
    // An empty placement means the default one; a name other than "rewardedVideo" is never ready.
    return placement.empty() ? defaultReady : placement == "rewardedVideo" && rewardedReady;
  }
  void Show(const std::string& placement, eng::ShowOptions options) override {
    calls->push_back("V.Show(" + placement + ")" + (options.resultCallback ? "+cb" : ""));
    // Each Show replaces the last callback, with an empty one if none was given.
    lastCallback = options.resultCallback;
  }
};

}  // namespace adtest
