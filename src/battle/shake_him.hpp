#pragma once
// Keeps its object shaking: a new overlapping shake request every frame.
#include "platform/core/component.hpp"

class ShakeHim : public eng::Component {
 protected:
  void Update() override;
};
