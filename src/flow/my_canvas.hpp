#pragma once
// Remembers the UI canvas of its scene, so that a named child of it can be switched on or off.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object_ref.hpp"
#include "platform/engine/engine_fwd.hpp"
#include "platform/ui/canvas.hpp"

class MyCanvas : public eng::Component {
 public:
  // The canvas of the instance that started last, one for the whole run (the engine holds it). A
  // weak reference: after a scene change it is empty until an instance of the new scene starts,
  // instead of pointing at a destroyed canvas.
  static eng::Ref<eng::Canvas>& _canvas(eng::Engine& engine);

  // Sets the active flag of the first direct child of the canvas named `name`.
  static void SetActive(eng::Engine& engine, const std::string& name, bool b);

 protected:
  void Start() override;
};
