/*
 * Creates the scene objects and components that simple widgets are made of. Node makes the object
 * and, for a sized one, its LayoutBox; Label puts a TextLabel on such a node, and MakeButton puts
 * an Image and a Button on one and adds a Label as its child. The functions keep no state of their
 * own: what they build hangs in the scene under the given parent.
 */
#pragma once
// Small building blocks for the ad, share and practice widgets: nodes, panels, labels, buttons.
#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/text_label.hpp"

namespace scenes::parts {

inline constexpr eng::Color kInk = eng::Color::Rgb8(46, 30, 60);

inline eng::SceneObject* Node(eng::Scene& s, const std::string& name, eng::SceneObject* parent, eng::Vec2 pos,
                              eng::Vec2 size = {0, 0}) {
  eng::SceneObject* o = s.CreateObject(name, parent, eng::Vec3{pos.x, pos.y, 0});
  // Only the width decides: {0, 50} gets no LayoutBox, just like the default {0, 0}.
  if (size.x > 0) o->AddComponent<eng::LayoutBox>(size);
  return o;
}

inline eng::TextStyle Style(float size, eng::Color color, float outline = 4, eng::HAlign h = eng::HAlign::Center) {
  eng::TextStyle st;
  st.size = size;
  st.color = color;
  st.h = h;
  st.bold = true;
  st.outline = outline;
  st.outlineColor = kInk;
  return st;
}

inline eng::TextLabel* Label(eng::Scene& s, const std::string& name, eng::SceneObject* parent, eng::Vec2 pos,
                             eng::Vec2 box, const std::string& text, const eng::TextStyle& st) {
  return Node(s, name, parent, pos, box)->AddComponent<eng::TextLabel>(text, st);
}

// The named picture, or none when the art is not registered (bare test engines).
inline eng::SpriteRef SpriteOrNull(eng::Scene& s, const std::string& name) {
  auto& lib = s.engine().assets();
  // GetSprite is reached only for a registered name; passed on to MakeButton, the null result
  // selects the flat colour.
  return lib.HasSprite(name) ? lib.GetSprite(name) : nullptr;
}

// A rounded button with an optional picture and a label child named "<name>Text".
inline eng::Button* MakeButton(eng::Scene& s, const std::string& name, eng::SceneObject* parent, eng::Vec2 pos,
                               eng::Vec2 size, eng::Color color, const std::string& text, float textSize,
                               std::function<void()> onClick, eng::SpriteRef sprite = nullptr) {
  eng::SceneObject* o = Node(s, name, parent, pos, size);
  // White tint leaves a picture's own colours as they are, so color counts only when there is no
  // sprite.
  auto* img = o->AddComponent<eng::Image>(sprite ? eng::Color{1, 1, 1, 1} : color, sprite);
  // A quarter of the shorter side: a button of 300 by 100 gets a radius of 25.
  img->cornerRadius = std::min(size.x, size.y) * 0.25f;
  img->preserveAspect = sprite != nullptr;
  auto* b = o->AddComponent<eng::Button>();
  // An empty function is not registered, since calling one throws std::bad_function_call.
  if (onClick) b->AddListener(std::move(onClick));
  if (!text.empty()) Label(s, name + "Text", o, {0, 0}, size, text, Style(textSize, {1, 1, 1, 1}));
  return b;
}

}  // namespace scenes::parts
