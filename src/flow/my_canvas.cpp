/*
 * Start puts the canvas found on its own object into a slot kept per engine, and the static
 * SetActive works on that slot, so callers need no instance.
 */
#include "flow/my_canvas.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/engine/engine.hpp"

namespace {
struct RememberedCanvas {
  eng::Ref<eng::Canvas> canvas;
};
}  // namespace

eng::Ref<eng::Canvas>& MyCanvas::_canvas(eng::Engine& engine) { return engine.Context<RememberedCanvas>().canvas; }

void MyCanvas::Start() { _canvas(engine()) = GetComponent<eng::Canvas>(); }

void MyCanvas::SetActive(eng::Engine& engine, const std::string& name, bool b) {
  eng::Canvas* canvas = _canvas(engine).get();
  if (!canvas) return;  // no canvas remembered (yet, or any more)
  for (eng::SceneObject* child : canvas->gameObject()->children()) {
    if (child->name() == name) {
      child->SetActive(b);
      // Later children of the same name stay untouched; a name that no child has changes nothing.
      return;
    }
  }
}
