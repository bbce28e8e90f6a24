#include "flow/to_scene.hpp"

#include "platform/core/engine.hpp"

// Minimal form until the ad variants land: every press loads the scene at once.
void ToScene::ToSceneDown() { NoAd(); }
void ToScene::NoAd() { engine().scenes().LoadScene(sceneName); }
void ToScene::OnlyAdMob() { NoAd(); }
void ToScene::OnlyVideoAd() { NoAd(); }
void ToScene::BothAd() { NoAd(); }
void ToScene::RewardOnlyAdMob() {}
void ToScene::RewardOnlyVideoAd() {}
void ToScene::RewardBothAd() {}
void ToScene::HandleShowResult(eng::ShowResult) {}
void ToScene::RewardedAdCompletedHandler(const std::string&, const std::string&) {}
void ToScene::RewardedAdSkippedHandler(const std::string&, const std::string&) {}
void ToScene::OnEnable() {}
void ToScene::OnDisable() {}
bool ToScene::DrawChance() { return true; }
