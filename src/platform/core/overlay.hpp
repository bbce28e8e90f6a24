#pragma once
// Full-screen layers that the engine's own services draw above the scene (an ad, a share sheet).
#include "platform/core/input.hpp"
#include "platform/draw/renderer.hpp"

namespace eng {

class Overlay {
 public:
  virtual ~Overlay() = default;
  // A modal overlay takes the pointer; the scene sees no pointer input while it is shown.
  virtual bool Visible() const = 0;
  virtual bool Modal() const { return Visible(); }
  // Called at the start of every frame, before the scene samples its input.
  virtual void Tick(const InputState& in, double dt) = 0;
  virtual void Draw(Renderer& r, int screenWidth, int screenHeight) = 0;
};

}  // namespace eng
