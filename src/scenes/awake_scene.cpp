#include "scenes/awake_scene.hpp"

#include "art/asset_names.hpp"
#include "flow/awake_manager.hpp"
#include "names/scene_names.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using namespace kit;

void BuildAwakeScene(eng::Scene& s) {
  eng::SceneObject* canvas = MakeCanvas(s);
  // The title's picture already, so that the few start-up frames do not flash.
  Background(s, canvas, asset_names::kBgTitle);
  canvas->AddComponent<AwakeManager>(scene_names::kTitle);
}

}  // namespace scenes
