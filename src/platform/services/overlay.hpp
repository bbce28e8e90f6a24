#pragma once
// Layers that the engine's own services draw above the scene (an ad, a share sheet, a notice).
#include <optional>
#include <string>

#include "platform/core/input.hpp"
#include "platform/draw/renderer.hpp"

namespace eng {

// What an overlay shows now, for snapshots and tests: its kind ("banner", "interstitial",
// "rewarded", "share", "toast"), where it is (screen pixels, origin bottom-left) and, where it has
// them, the ad network, the placement and the text shown. Empty strings: not applicable.
struct OverlayShown {
  std::string kind;
  Rect rect;
  std::string network;
  std::string placement;
  std::string text;
};

class Overlay {
 public:
  virtual ~Overlay() = default;
  // A modal overlay takes the pointer; the scene sees no pointer input while it is shown.
  virtual bool Visible() const = 0;
  virtual bool Modal() const { return Visible(); }
  // Called at the start of every frame, before the scene samples its input.
  virtual void Tick(const InputState& in, double dt) = 0;
  virtual void Draw(Renderer& r, int screenWidth, int screenHeight) = 0;
  // What it shows now; nothing while it is hidden.
  virtual std::optional<OverlayShown> Shown() const { return std::nullopt; }
  // The height of the strip along the bottom of the screen that it covers while it stays up (a
  // banner); notices keep above it.
  virtual float BottomStrip() const { return 0; }
};

}  // namespace eng
