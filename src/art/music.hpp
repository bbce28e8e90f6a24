#pragma once
// The music loops: "bgm_1".."bgm_3" for battles and "bgm_title" for the menus. Each loop is a whole number of
// bars whose notes all end within the loop, so it repeats without a seam. The loops are streams: made
// as they play, so that no scene waits for a whole song.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace art {

eng::AudioClip MakeBattleMusic(int n);  // n = 1..3; other numbers give the first loop
eng::AudioClip MakeTitleMusic();

// "bgm_1".."bgm_3", "bgm_title".
const std::vector<std::string>& MusicLoopNames();
// The loop made in one go, as the stream must play it (checks).
std::vector<float> MakeWholeMusic(const std::string& name);
// The loudest sample of the loop's mix before normalising: the constant each stream is given.
float MusicMixPeak(const std::string& name);

}  // namespace art
