#include "scenes/awake_scene.hpp"

#include "flow/awake_manager.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using namespace kit;

void BuildAwakeScene(eng::Scene& s) {
  eng::SceneObject* canvas = MakeCanvas(s);
  // The title's picture already, so that the few start-up frames do not flash.
  Background(s, canvas, "bg_title");
  canvas->AddComponent<AwakeManager>("TitleScene");
}

std::vector<std::string> AwakeSceneAssets() { return {"bg_title"}; }

}  // namespace scenes
