#pragma once
// The music loops: "bgm_1".."bgm_3" for battles and "bgm_title" for the menus. Each loop is a whole number of
// bars whose notes all end within the loop, so it repeats without a seam.
#include "platform/audio/audio_clip.hpp"

namespace art {

eng::AudioClip MakeBattleMusic(int n);  // n = 1..3; other numbers give the first loop
eng::AudioClip MakeTitleMusic();

}  // namespace art
