#pragma once
// The title screen ("TitleScene"): the decorative board, the title, the way to the quests and to
// the lottery, the records of the quests reached, the way to the other things and sharing.
#include "platform/core/core_fwd.hpp"

namespace scenes {

void BuildTitleScene(eng::Scene& scene);

}  // namespace scenes
