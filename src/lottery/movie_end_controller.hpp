#pragma once
// Loads the lottery result screen again (one more draw) when its video reaches the end.
#include "platform/core/component.hpp"
#include "platform/media/media_fwd.hpp"

class movieEndController : public eng::Component {
 public:
  eng::VideoPlayer* videoPlayer = nullptr;

  void Loop(eng::VideoPlayer* vp);

 protected:
  void OnEnable() override;
};
