#pragma once
// The title screen ("TitleScene"): the decorative board, the title, the way to the quests and to
// the lottery, and the records of the quests reached.
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace scenes {

void BuildTitleScene(eng::Scene& scene);
std::vector<std::string> TitleSceneAssets();

}  // namespace scenes
