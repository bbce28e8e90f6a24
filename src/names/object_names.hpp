#pragma once
// Names of scene objects that components look up by name at run time (the builders give the
// objects these names; the components find them with Scene::Find).
namespace object_names {

inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kHPSlider = "HPSlider";
inline constexpr const char* kMyHPSlider = "MyHPSlider";
inline constexpr const char* kEnemyHPSlider = "EnemyHPSlider";

}  // namespace object_names
