#include "app/snapshot.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/board_cursor.hpp"
#include "battle/battle_tutorial.hpp"
#include "battle/route_hint_view.hpp"
#include "platform/core/scene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_probe.hpp"
#include "platform/services/overlay.hpp"
#include "platform/services/share.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_ring.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "scenes/board_rows.hpp"

namespace app {

namespace {
// 540.0 survives the round trip through long long and prints as 540; 0.5 comes back as 0, differs,
// and stays 0.5.
nlohmann::json Number(double v) {
  // Whole numbers print as integers; others keep their fraction.
  if (v == static_cast<double>(static_cast<long long>(v))) return static_cast<long long>(v);
  return v;
}
}  // namespace

nlohmann::json Snapshot(eng::Engine& engine) {
  nlohmann::json j;
  j["frame"] = engine.time().frameCount();
  j["time"] = engine.time().time();
  eng::Scene* scene = engine.activeScene();
  j["scene"] = scene ? nlohmann::json(scene->name()) : nlohmann::json(nullptr);
  nlohmann::json objects = nlohmann::json::array();
  if (scene) {
    for (eng::SceneObject* o : scene->AllObjects()) {
      // The route hint is not the battle's: it is listed on its own below.
      if (o->GetComponent<RouteHintView>()) continue;
      nlohmann::json e;
      e["name"] = o->name();
      e["path"] = o->Path();
      e["active"] = o->activeInHierarchy();
      const eng::Vec3 p = o->position();
      e["x"] = Number(p.x);
      e["y"] = Number(p.y);
      if (auto* t = o->GetComponent<eng::TextLabel>()) e["text"] = t->text;
      if (auto* s = o->GetComponent<eng::Slider>())
        e["slider"] = {{"value", Number(s->value)}, {"max", Number(s->maxValue)}};
      if (auto* im = o->GetComponent<eng::Image>())
        e["color"] = {Number(im->color.r), Number(im->color.g), Number(im->color.b), Number(im->color.a)};
      if (auto* b = o->GetComponent<eng::Button>()) e["interactable"] = b->interactable;
      if (auto* box = o->GetComponent<eng::LayoutBox>())
        e["size"] = {Number(box->size.x), Number(box->size.y)};
      if (auto* b = o->GetComponent<eng::Button>(); b && o->activeInHierarchy()) {
        const eng::Rect drawn = eng::LayoutBox::ScreenRectOf(*o), touch = b->TouchRect();
        if (touch.w != drawn.w || touch.h != drawn.h) e["touch"] = {Number(touch.w), Number(touch.h)};
      }
      objects.push_back(std::move(e));
    }
  }
  j["objects"] = std::move(objects);
  if (scene) {
    if (auto rows = game::BoardRows(*scene))
      j["board"] = *rows;
    else
      j["board"] = nullptr;
  } else {
    j["board"] = nullptr;
  }
  // Only where the battle has a hint: the cells of the route drawn, start first (empty: none).
  if (scene)
    for (eng::SceneObject* o : scene->AllObjects())
      if (const auto* view = o->GetComponent<RouteHintView>(); view && !view->repeat) {
        nlohmann::json cells = nlohmann::json::array();
        for (const GridPos c : view->cells()) cells.push_back({c.x, c.y});
        j["hint"] = {{"shown", view->shown()}, {"cells", std::move(cells)}};
      }
  // Play without a pointer: the button the focus ring is on (null while it is hidden) and, in the
  // battle, the board cursor's cell and whether it holds a piece.
  j["focus"] = nullptr;
  if (scene)
    for (eng::SceneObject* o : scene->AllObjects()) {
      if (const auto* ring = o->GetComponent<eng::FocusRing>(); ring && ring->focused())
        j["focus"] = ring->focused()->gameObject()->name();
      if (const auto* cursor = o->GetComponent<BoardCursor>())
        j["cursor"] = {{"shown", cursor->shown()},
                       {"cell", {cursor->cell().x, cursor->cell().y}},
                       {"holding", cursor->holding()}};
    }
  nlohmann::json progress = nlohmann::json::object();
  for (const auto& [k, v] : engine.progress().Values()) progress[k] = v;
  j["progress"] = std::move(progress);
  nlohmann::json log = nlohmann::json::array();
  for (const auto& l : engine.log().TakeNew())
    log.push_back({{"level", l.level == eng::LogLevel::Error ? "error" : "info"}, {"text", l.text}});
  j["log"] = std::move(log);
  eng::EngineProbe* probe = engine.probe();
  j["sounds"] = probe ? probe->TakeSoundsPlayed() : std::vector<std::string>{};
  // What else the player hears: the clicks, pick-ups, drops and screen changes of the interface.
  j["uiSounds"] = probe ? probe->TakeUiSoundsPlayed() : std::vector<std::string>{};

  nlohmann::json overlays = nlohmann::json::array();
  auto listOverlay = [&overlays](const eng::OverlayShown* shown) {
    nlohmann::json e;
    e["kind"] = shown->kind;
    // Hundredths of a pixel: the single-precision noise of the layouts says nothing.
    auto px = [](float v) { return Number(std::round(static_cast<double>(v) * 100) / 100); };
    e["rect"] = {px(shown->rect.x), px(shown->rect.y), px(shown->rect.w), px(shown->rect.h)};
    if (!shown->network.empty()) e["network"] = shown->network;
    if (!shown->placement.empty()) e["placement"] = shown->placement;
    if (!shown->text.empty()) e["text"] = shown->text;
    overlays.push_back(std::move(e));
  };
  // Lowest first, as they are drawn: what the scene lays over its own objects (the first battle's
  // lesson) lies under the services' overlays and the battle's pause panel, its last object.
  if (scene)
    for (eng::SceneObject* o : scene->AllObjects())
      if (const auto* tutorial = o->GetComponent<BattleTutorial>())
        if (const auto shown = tutorial->Shown()) listOverlay(&*shown);
  for (const eng::Overlay* o : engine.overlays())
    if (const auto shown = o->Shown()) listOverlay(&*shown);
  j["overlays"] = std::move(overlays);
  j["links"] = engine.links() ? engine.links()->TakeOpened() : std::vector<std::string>{};
  nlohmann::json shares = nlohmann::json::array();
  if (eng::ShareFacility* share = engine.share()) {
    for (const auto& h : share->TakeHandedOver()) {
      nlohmann::json e;
      const bool image = h.kind == eng::ShareFacility::Handed::Kind::Image;
      e["kind"] = image ? "image" : "text";
      e["text"] = h.text;
      e["subject"] = h.subject;
      if (image) e["path"] = h.imagePath;
      if (!h.url.empty()) e["url"] = h.url;
      shares.push_back(std::move(e));
    }
  }
  j["shares"] = std::move(shares);
  return j;
}

}  // namespace app
