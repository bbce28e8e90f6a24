#pragma once
// Loads the lottery result screen again (one more draw) when its video reaches the end.
#include "platform/core/component.hpp"

namespace eng {
class VideoPlayer;
}

class movieEndController : public eng::Component {
 public:
  eng::VideoPlayer* videoPlayer = nullptr;

  void Loop(eng::VideoPlayer* vp);

 protected:
  void OnEnable() override;
};
