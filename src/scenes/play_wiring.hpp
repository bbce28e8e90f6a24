#pragma once
// Connects the battle's components to one another and to their pictures and sounds.
#include "platform/core/core_fwd.hpp"

namespace scenes {

struct PlayLayout;

void WirePlayScene(eng::Scene& scene, const PlayLayout& l);

}  // namespace scenes
