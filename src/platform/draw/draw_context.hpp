#pragma once
// What a drawable component sees when it is drawn: the renderer and the presentation state that
// its object has inherited (position with offsets, opacity and scale of all parents).
#include "platform/core/math.hpp"
#include "platform/draw/renderer.hpp"

namespace eng {

class DrawContext {
 public:
  explicit DrawContext(Renderer& r) : renderer(r) {}
  Renderer& renderer;
  Vec2 position{};     // where the object is drawn (screen position plus animation and shake offsets)
  float opacity = 1;   // product of the object's and its parents' opacity
  float scale = 1;     // product of the object's and its parents' scale
};

}  // namespace eng
