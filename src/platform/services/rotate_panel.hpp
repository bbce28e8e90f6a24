#pragma once
// A phone held sideways: the portrait game would be a thin strip, so the whole screen asks the
// player to turn it upright, in the game's words (Engine::SetSidewaysText), and takes every input
// until they do. The host says when the device is sideways (Engine::SetSideways); a battle pauses
// as it turns.
#include <string>

#include "platform/services/overlay.hpp"

namespace eng {

class RotatePanel final : public Overlay {
 public:
  RotatePanel(int screenWidth, int screenHeight) : w_(screenWidth), h_(screenHeight) {}

  bool sideways = false;
  std::string text;
  [[nodiscard]] bool Visible() const override { return sideways; }
  void Tick(const InputState&, double) override {}
  void Draw(Renderer& r, int screenWidth, int screenHeight) override;
  [[nodiscard]] std::optional<OverlayShown> Shown() const override;

 private:
  int w_, h_;
};

}  // namespace eng
