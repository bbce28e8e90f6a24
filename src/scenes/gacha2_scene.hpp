#pragma once
// The lottery result screen ("gacha2Scene"): the reveal of the drawn friend, its name and phrase,
// its voice on request, and one more draw when the player asks for it.
#include "platform/core/core_fwd.hpp"

namespace scenes {

void BuildGacha2Scene(eng::Scene& scene);

}  // namespace scenes
