#pragma once
// The fixed log lines of the ad handlers (words of the two rewarded lines are tab-separated).
inline constexpr const char* kRewardedCompletedLine = "Rewarded\tad\thas\tcompleted.\tThe\tuser\tshould\tbe\trewarded\tnow.";
inline constexpr const char* kRewardedSkippedLine = "Rewarded\tad\twas\tskipped.\tThe\tuser\tshould\tNOT\tbe\trewarded.";
inline constexpr const char* kVideoFailedLine = "The ad failed to be shown.";
inline constexpr const char* kVideoSkippedLine = "The ad was skipped before reaching the end.";
inline constexpr const char* kVideoFinishedLine = "The ad was successfully shown.";
inline constexpr const char* kRewardedVideoPlacement = "rewardedVideo";
