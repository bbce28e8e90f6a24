#pragma once
// The battle's clips: the opening and one state per exchange, with the cues they send.
#include "platform/media/media_fwd.hpp"

namespace scenes {

struct PlayLayout;

// reduceMotion (the player's 動きをへらす): no shakes, no blinks and no full-screen flash.
void BuildPlayAnimations(eng::AnimationController& anim, const PlayLayout& l, bool reduceMotion = false);

}  // namespace scenes
