#pragma once
// Asks for a banner ad along the bottom of the screen at its first frame; the banner stays as
// long as the ad service keeps it.
#include "platform/core/component.hpp"

class BannerManager : public eng::Component {
 protected:
  void Start() override;
};
