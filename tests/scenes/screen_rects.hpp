#pragma once
// Rectangles on the screen for the layout tests: where an object can be seen and pressed, and
// where the banner stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/math.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/scroll_view.hpp"

namespace screen_rects {

inline bool Meets(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

inline eng::Vec2 Centre(const eng::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

inline eng::Rect Intersect(const eng::Rect& a, const eng::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Where an object can be seen and pressed: its box, cut to the view of a list it scrolls in; empty
// when it is scrolled out of the view.
inline eng::Rect SeenRect(const eng::SceneObject& o) {
  eng::Rect r = eng::LayoutBox::ScreenRectOf(o);
  for (const eng::SceneObject* p = o.parent(); p; p = p->parent())
    if (auto* view = p->GetComponent<eng::ScrollView>()) r = Intersect(r, view->ViewRect());
  return r;
}

// The banner's rectangle as the snapshot gives it; fails the test when there is none.
inline eng::Rect BannerOf(const nlohmann::json& snap) {
  for (const auto& o : snap["overlays"])
    if (o["kind"] == "banner") {
      const auto& r = o["rect"];
      return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    }
  ADD_FAILURE() << "no banner on " << snap["scene"];
  return {};
}

}  // namespace screen_rects
