#pragma once
// Settings of the simulated ad network: what is ready, how ads end, and the player's own switch.
#include <cstdint>
#include <string>

namespace eng {

enum class AdMode {
  Ready,  // every ad loads (subject to the fill rate) and ends as the player makes it end
  None,   // nothing is ever ready
  Skip,   // rewarded ads are skipped a moment after they open
  Fail,   // direct (video) ads fail to show
};

struct AdSettings {
  AdMode mode = AdMode::Ready;
  // Chance (0..1) that a load fills an ad slot; an empty slot tries again at its next readiness test.
  double fillRate = 1.0;
  // The player's option: false shows no ads at all (no banner, nothing ready).
  bool adsEnabled = true;
  // How long an ad runs before it can be closed (interstitial) or counts as watched (rewarded).
  double adSeconds = 5.0;
  // In Skip mode: how long a rewarded ad stays open before it is skipped.
  double autoSkipSeconds = 1.0;
  // Unattended runs: the ad closes itself at the end of its countdown, as a player would close it.
  bool autoClose = false;
  // Seed of the fill draws (an own stream: ads never disturb the game's random numbers).
  std::uint64_t seed = 0x5eed;
  std::string networkName = "SimNetwork";
  std::string location = "Default";
};

// "ready", "none", "skip", "fail" (the command line's --ads values).
bool ParseAdMode(const std::string& text, AdMode& out);
const char* AdModeName(AdMode m);

}  // namespace eng
