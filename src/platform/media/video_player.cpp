#include "platform/media/video_player.hpp"

#include <algorithm>
#include <cmath>

#include "platform/draw/draw_context.hpp"
#include "platform/ui/layout_box.hpp"

namespace eng {

void VideoPlayer::Play() {
  if (playing_) return;
  playing_ = true;
  t_ = 0;
}

void VideoPlayer::Stop() {
  playing_ = false;
  t_ = 0;
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::Update() {
  if (!playing_) return;
  t_ += deltaTime();
  if (t_ < clip.length) return;
  if (isLooping && clip.length > 0) {
    t_ = std::fmod(t_, clip.length);
  } else {
    // The last frame stays on screen.
    t_ = std::max(clip.length, 0.0f);
    playing_ = false;
  }
  const auto handlers = loopPointReached;  // a handler may change the list or load another scene
  for (const auto& fn : handlers)
    if (fn) fn(this);
}

void VideoPlayer::Draw(DrawContext& ctx) {
  if (!clip.drawFrame || ctx.opacity <= 0) return;
  if (!playing_ && t_ <= 0) return;  // not started, or stopped
  clip.drawFrame(ctx.renderer, LayoutBox::DrawRectOf(*gameObject(), ctx), t_, ctx.opacity);
}

}  // namespace eng
