#pragma once
// The pause of a battle screen: a small pause button and the panel it opens (つづける, リタイア),
// as the last objects of the scene so that they stand above everything else.
#include <string>

#include "platform/core/math.hpp"

namespace eng {
class Scene;
}
class PauseController;

namespace scenes {

// buttonAt: the pause button's centre on the screen (clear of the board, the choice buttons and
// the banner); leaveScene: where リタイア goes.
PauseController* AddPausePanel(eng::Scene& s, eng::Vec2 buttonAt, const std::string& leaveScene);

}  // namespace scenes
