#pragma once
// What each scene prepares, in one place: the pictures, sounds and particle presets it is given
// made before its build, and those it looks up only later. The scene check after a build holds
// each builder to its list.
#include <string>
#include <vector>

namespace scenes {

struct SceneAssetList {
  // Made ahead of the build; a background load prepares them one by one, in this order, and its
  // progress counts them.
  std::vector<std::string> assets;
  // Only the chosen quest's enemy is needed from the start (its picture and attack sound): the
  // others are left to the background.
  bool startsWithChosenEnemy = false;
  // Looked up after the build (a board's fill, the chosen enemy), or made for the scene after it.
  std::vector<std::string> usedLater = {};
  // Keeps what only it lists when it goes (see eng::SceneDef::keepsOwnAssets).
  bool keepsOwnAssets = false;
  // Made ahead while it shows (see eng::SceneDef::nextScenes).
  std::vector<std::string> nextScenes = {};
};

// The list of the scene registered under name; an unknown name has an empty one.
[[nodiscard]] SceneAssetList AssetsOf(const std::string& scene);

// What a scene needs from its start: all of its assets, or, for one that starts with the chosen
// enemy (the character number chosenQuest), those without the other enemies' pictures and attack sounds.
[[nodiscard]] std::vector<std::string> StartAssets(const SceneAssetList& list, int chosenQuest);

// names with each background swapped for its taller picture (screens taller than 9 : 16).
[[nodiscard]] std::vector<std::string> ForTallScreen(std::vector<std::string> names);

}  // namespace scenes
