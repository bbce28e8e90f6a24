/*
 * Shares one static canvas reference between all callers; the latest Start replaces it, and
 * SetActive does nothing if no child has the name.
 */
#include "flow/my_canvas.hpp"

#include "platform/core/scene_object.hpp"

eng::Ref<eng::Canvas> MyCanvas::_canvas;

void MyCanvas::Start() { _canvas = GetComponent<eng::Canvas>(); }

void MyCanvas::SetActive(const std::string& name, bool b) {
  eng::Canvas* canvas = _canvas.get();
  if (!canvas) return;  // no canvas remembered (yet, or any more)
  for (eng::SceneObject* child : canvas->gameObject()->children()) {
    if (child->name() == name) {
      child->SetActive(b);
      return;
    }
  }
}
