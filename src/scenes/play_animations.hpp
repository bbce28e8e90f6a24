#pragma once
// The battle's clips: the opening and one state per exchange, with the cues they send.
#include "platform/media/media_fwd.hpp"

namespace scenes {

struct PlayLayout;

void BuildPlayAnimations(eng::AnimationController& anim, const PlayLayout& l);

}  // namespace scenes
