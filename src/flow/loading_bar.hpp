#pragma once
// Shows the loading screen's background progress on a slider.
#include "platform/core/component.hpp"
#include "platform/ui/ui_fwd.hpp"

class Loading;

class LoadingBar : public eng::Component {
 public:
  Loading* loading = nullptr;
  eng::Slider* bar = nullptr;

 protected:
  void Update() override;
};
