#pragma once
// Shows the loading screen's background progress on a slider.
#include "platform/core/component.hpp"

namespace eng {
class Slider;
}
class Loading;

class LoadingBar : public eng::Component {
 public:
  Loading* loading = nullptr;
  eng::Slider* bar = nullptr;

 protected:
  void Update() override;
};
