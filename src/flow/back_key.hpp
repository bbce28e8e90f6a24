#pragma once
// The back key (Escape on the desktop, the back gesture on a phone, a pad's B): loads the screen's parent
// scene. A screen without a parent (the title) asks the host to quit, when the host has said how.
#include <string>

#include "platform/core/component.hpp"

class BackKey : public eng::Component {
 public:
  BackKey() = default;
  explicit BackKey(std::string parent) : parentScene(std::move(parent)) {}

  std::string parentScene;  // empty: this is the top screen (the engine's quitHandler is asked)

 protected:
  void Update() override;
};
