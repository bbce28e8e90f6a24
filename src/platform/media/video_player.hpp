#pragma once
// Plays a video clip (frames drawn by code) in the object's LayoutBox and raises an event at its end.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/draw/renderer.hpp"

namespace eng {

struct VideoClip {
  std::string name;
  float length = 1;
  // Draws the frame at time t (seconds) into the box.
  std::function<void(Renderer&, const Rect& box, float t, float opacity)> drawFrame;
};

class VideoPlayer : public Component {
 public:
  VideoClip clip;
  bool playOnAwake = true;
  bool isLooping = false;
  std::vector<std::function<void(VideoPlayer*)>> loopPointReached;

  void Play();
  void Stop();
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] float time() const { return t_; }

  [[nodiscard]] bool IsDrawable() const override { return true; }
  void Draw(DrawContext& ctx) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool playing_ = false;
  float t_ = 0;
};

}  // namespace eng
