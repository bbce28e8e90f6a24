#include "lottery/movie_end_controller.hpp"

#include "names/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/media/video_player.hpp"

void movieEndController::OnEnable() {
  // Never unsubscribed: the subscription lasts as long as the player, which shares this scene.
  if (videoPlayer) videoPlayer->loopPointReached.push_back([this](eng::VideoPlayer* vp) { Loop(vp); });
}

void movieEndController::Loop(eng::VideoPlayer*) { engine().scenes().LoadScene(scene_names::kGacha2); }
