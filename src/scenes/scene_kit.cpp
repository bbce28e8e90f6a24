/*
 * Builds the objects and components that the menu scenes are put together from, and adapts their
 * 1920-pixel layout to taller screens. The small makers (Node, Panel, Label, the buttons) each
 * create an object under a parent and return the part a caller is likely to adjust; the larger
 * ones are built from them. FrameOf works out the shifts for a screen, which FitToScreen applies
 * to the finished layout and FitBackground uses to choose a picture. Some steps depend on object
 * names: "Background" is left out of moving and entering, and a "Shadow" ending ties a shadow to
 * its button.
 */
#include "scenes/scene_kit.hpp"

#include <algorithm>

#include "art/asset_names.hpp"
#include "flow/back_key.hpp"
#include "flow/my_canvas.hpp"
#include "flow/press_look.hpp"
#include "flow/screen_entrance.hpp"
#include "flow/to_scene.hpp"
#include "names/object_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/focus_ring.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "scenes/text_fit.hpp"

namespace scenes::kit {

using eng::Color;
using eng::SceneObject;
using eng::Vec2;

// A null result is usable: Background and Picture pass it straight to their Image, and FlatButton
// takes it as "no picture".
eng::SpriteRef SpriteOrNone(eng::Scene& s, const std::string& name) {
  auto& lib = s.engine().assets();
  return !name.empty() && lib.HasSprite(name) ? lib.GetSprite(name) : nullptr;
}

eng::ClipRef ClipOrNone(eng::Scene& s, const std::string& name) {
  auto& lib = s.engine().assets();
  return lib.HasClip(name) ? lib.GetClip(name) : nullptr;
}

SceneObject* Node(eng::Scene& s, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
  SceneObject* o = s.CreateObject(name, parent, {pos.x, pos.y});
  // Only the width decides: a size of {0, 50} gives no layout box.
  if (size.x > 0) o->AddComponent<eng::LayoutBox>(size);
  return o;
}

SceneObject* MakeCanvas(eng::Scene& s) {
  SceneObject* c = s.CreateObject(object_names::kCanvas);
  c->AddComponent<eng::Canvas>();
  c->AddComponent<MyCanvas>();
  return c;
}

Frame FrameOf(const eng::Scene& s) {
  const eng::Engine& e = s.engine();
  Frame f;
  f.height = static_cast<float>(e.screenHeight());
  const eng::SafeInsets in = e.safeInsets();
  // Space left above the 1920-pixel layout once the top inset is taken off, never below 0. A
  // 2340-pixel screen with a top inset of 100 gives up = 320.
  f.up = std::max(0.0f, f.height - in.top - kScreenH);
  // Capped by up, so that the bottom parts never rise further than the top ones. With up = 320 and
  // a bottom inset of 60 it is 60, and middle() is 190; on a 1920-pixel screen up is 0, so down is
  // 0 whatever the inset.
  f.down = std::min(in.bottom, f.up);
  return f;
}

// Shifts are added to the current positions, so a second call would move everything again. Only
// direct children are moved; what lies deeper is positioned relative to them.
void FitToScreen(eng::Scene& s, SceneObject* canvas, float bottom, float top, const std::vector<std::string>& keep) {
  const Frame f = FrameOf(s);
  if (f.up == 0 && f.down == 0) return;
  for (SceneObject* o : canvas->children()) {
    if (o->name() == "Background" || std::find(keep.begin(), keep.end(), o->name()) != keep.end()) continue;
    eng::Vec3 p = o->localPosition();
    // bottom and top are heights in the 1920-pixel layout, compared with the position before the
    // shift. With up 320, down 60 and top 1500, a child at 1600 goes to 1920, while one between
    // the two limits moves by 190.
    p.y += p.y >= top ? f.up : p.y < bottom ? f.down : f.middle();
    o->SetLocalPosition(p);
  }
}

// The plain picture is used on screens up to 1920 pixels high, and also on a taller one when no
// tall form is registered; it then keeps its 1080 x 1920 box.
BackgroundFit FitBackground(const eng::Scene& s, const std::string& sprite) {
  const Frame f = FrameOf(s);
  const std::string tall = asset_names::Tall(sprite);
  if (f.height <= kScreenH || !s.engine().assets().HasSprite(tall))
    return {sprite, {kScreenW / 2, kScreenH / 2}, {kScreenW, kScreenH}};
  // The taller picture at the same scale (9 : 21), cut to the screen.
  const float h = std::max(kScreenW * 21 / 9, f.height);
  // The box is 2520 high, or the screen's height if that is more, and y decides which edge is cut.
  // On a 2340-pixel screen the middle is 1170 and loses 90 at each end; bg_battle at 1260 has its
  // lower edge at 0, and bg_gacha at 1080 has its upper edge at 2340.
  float y = f.height / 2;
  if (sprite == asset_names::kBgBattle) y = h / 2;
  if (sprite == asset_names::kBgGacha) y = f.height - h / 2;
  return {tall, {kScreenW / 2, y}, {kScreenW, h}};
}

SceneObject* Background(eng::Scene& s, SceneObject* parent, const std::string& sprite, Color tint) {
  const BackgroundFit fit = FitBackground(s, sprite);
  // FitToScreen and EnterScreen recognise the background by this exact name; under another it
  // would be shifted and faded in like the rest.
  SceneObject* o = s.CreateObject("Background", parent, {fit.centre.x, fit.centre.y});
  o->AddComponent<eng::LayoutBox>(fit.size);
  o->AddComponent<eng::Image>(tint, SpriteOrNone(s, fit.sprite));
  return o;
}

SceneObject* Panel(eng::Scene& s, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color color,
                   float radius) {
  SceneObject* o = s.CreateObject(name, parent, {pos.x, pos.y});
  o->AddComponent<eng::LayoutBox>(size);
  auto* img = o->AddComponent<eng::Image>(color);
  img->cornerRadius = radius;
  return o;
}

eng::Slider* HpBar(eng::Scene& s, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color fill,
                   float full) {
  auto* bar = Node(s, parent, name, pos, size)->AddComponent<eng::Slider>();
  bar->fillColor = fill;
  bar->backColor = kHpBarBack;
  // Half the height as radius makes the ends round.
  bar->cornerRadius = size.y / 2;
  bar->minValue = 0;
  bar->maxValue = full;
  bar->value = full;
  return bar;
}

eng::TextStyle Style(float size, Color color, eng::HAlign h, bool bold, float outline, Color outlineColor) {
  eng::TextStyle st;
  st.size = size;
  st.color = color;
  st.h = h;
  st.bold = bold;
  // Without an outline, outlineColor is ignored and the style keeps its own defaults for both
  // fields.
  if (outline > 0) {
    st.outline = outline;
    st.outlineColor = outlineColor;
  }
  return st;
}

eng::TextLabel* Label(eng::Scene& s, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                      const std::string& text, const eng::TextStyle& style) {
  SceneObject* o = s.CreateObject(name, parent, {pos.x, pos.y});
  o->AddComponent<eng::LayoutBox>(size);
  return o->AddComponent<eng::TextLabel>(text, style);
}

// The style's size is the largest the text may have and minSize the smallest; TextFit works
// between the two.
eng::TextLabel* FitLabel(eng::Scene& s, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                         const std::string& text, const eng::TextStyle& style, float minSize) {
  SceneObject* o = s.CreateObject(name, parent, {pos.x, pos.y});
  o->AddComponent<eng::LayoutBox>(size);
  auto* fit = o->AddComponent<TextFit>();
  fit->maxSize = style.size;
  fit->minSize = minSize;
  return o->AddComponent<eng::TextLabel>(text, style);
}

eng::Image* Picture(eng::Scene& s, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                    const std::string& sprite) {
  SceneObject* o = s.CreateObject(name, parent, {pos.x, pos.y});
  o->AddComponent<eng::LayoutBox>(size);
  auto* img = o->AddComponent<eng::Image>(kWhite, SpriteOrNone(s, sprite));
  img->preserveAspect = true;
  return img;
}

// The shadow is a separate sibling, made just before the face and named after it. EnterScreen
// relies on both the name and the order, so nothing may be created between the two under the same
// parent.
eng::Button* MakeButton(eng::Scene& s, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                        const std::string& caption, Color color, std::function<void()> onClick, float captionSize) {
  // A soft drop shadow under the face.
  Panel(s, parent, name + "Shadow", {pos.x, pos.y - 10}, size, Color{0.16f, 0.09f, 0.2f, 0.28f}, size.y / 2.6f);
  SceneObject* o = s.CreateObject(name, parent, {pos.x, pos.y});
  o->AddComponent<eng::LayoutBox>(size);
  auto* img = o->AddComponent<eng::Image>(color);
  img->cornerRadius = size.y / 2.6f;
  eng::TextStyle st = Style(captionSize, kWhite, eng::HAlign::Center, true);
  st.outline = 4;
  st.outlineColor = Color{0.23f, 0.15f, 0.28f, 0.55f};
  o->AddComponent<eng::TextLabel>(caption, st);
  auto* b = o->AddComponent<eng::Button>();
  o->AddComponent<PressLook>();
  // An empty function is not added as a listener; SceneButton passes one and wires its own
  // afterwards.
  if (onClick) b->AddListener(std::move(onClick));
  return b;
}

eng::Button* FlatButton(eng::Scene& s, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                        const std::string& caption, Color color, std::function<void()> onClick,
                        float captionSize, const eng::SpriteRef& sprite) {
  SceneObject* o = Node(s, parent, name, pos, size);
  // White as the tint leaves the picture's colours unchanged; color counts only when there is no
  // sprite.
  auto* img = o->AddComponent<eng::Image>(sprite ? kWhite : color, sprite);
  // The shorter side sets the corners: a 200 x 120 button gets a radius of 30.
  img->cornerRadius = std::min(size.x, size.y) * 0.25f;
  img->preserveAspect = sprite != nullptr;
  auto* b = o->AddComponent<eng::Button>();
  o->AddComponent<PressLook>();
  if (onClick) b->AddListener(std::move(onClick));
  if (!caption.empty())
    Label(s, o, name + "Text", {0, 0}, size, caption,
          Style(captionSize, kWhite, eng::HAlign::Center, true, 4));
  return b;
}

ToScene* SceneButton(eng::Scene& s, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                     const std::string& caption, Color color, const std::string& sceneName, float captionSize) {
  eng::Button* b = MakeButton(s, parent, name, pos, size, caption, color, {}, captionSize);
  auto* to = b->gameObject()->AddComponent<ToScene>();
  to->sceneName = sceneName;
  // ToSceneDown is called at the press, not now, so ad settings put on the returned component
  // after this call are in place by then.
  b->AddListener([to] { to->ToSceneDown(); });
  return to;
}

void OfferInterstitialByChance(ToScene* to) {
  to->CheckIfUseAdMob = true;
  to->CheckIfUseVideoAd = true;
  to->adType = ToScene::AdType::interstitialAd;
  to->denominator = 3;
  to->numerator = 1;
}

// Sets only the switches and the ad type; the odds used by OfferInterstitialByChance stay as they
// were.
void PayWithRewardedAd(ToScene* to) {
  to->CheckIfUseAdMob = true;
  to->CheckIfUseVideoAd = true;
  to->adType = ToScene::AdType::rewardAd;
}

void MenuMusic(eng::Scene& s, const std::string& clip) {
  SceneObject* o = s.CreateObject("Music");
  auto* a = o->AddComponent<eng::AudioSource>();
  // An unregistered clip leaves the source with a null clip, but the object is made all the same.
  a->clip = ClipOrNone(s, clip);
  a->loop = true;
  a->volume = 0.55f;
  a->channel = eng::AudioChannel::Music;
  a->playOnAwake = true;
}

eng::FocusRing* AddFocusRing(eng::Scene& s, bool battle) {
  // The first ring found is returned unchanged and the battle argument is then ignored, so the
  // call that should decide the keys has to come first.
  for (SceneObject* o : s.AllObjects())
    if (auto* ring = o->GetComponent<eng::FocusRing>()) return ring;
  auto* ring = s.CreateObject("FocusRing")->AddComponent<eng::FocusRing>();
  ring->arrowKeys = !battle;
  ring->spaceAndPad = !battle;
  return ring;
}

void BackKeyTo(eng::Scene& s, const std::string& parentScene) {
  s.CreateObject("BackKey")->AddComponent<BackKey>(parentScene);
}

// Works on the children the canvas has at this moment, in creation order; ones made later must be
// added to the returned entrance.
ScreenEntrance* EnterScreen(eng::Scene& s, SceneObject* canvas, const std::vector<std::string>& skip, Vec2 from,
                            float step) {
  (void)s;
  auto* entrance = canvas->AddComponent<ScreenEntrance>();
  const auto& children = canvas->children();
  float delay = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    SceneObject* c = children[i];
    // Skipped children do not use up a step, so they leave no gap in the sequence.
    if (c->name() == "Background" || std::find(skip.begin(), skip.end(), c->name()) != skip.end()) continue;
    entrance->Add(c, delay, from);
    // A button's shadow comes right before its face: the two move as one.
    const std::string& n = c->name();
    // A shadow counts as one only if the next child has the same name without the last six
    // letters, "Shadow". It then adds no step: for PlayShadow, Play, QuitShadow, Quit at 0.035 the
    // delays are 0, 0, 0.035, 0.035.
    const bool shadow = n.size() > 6 && n.ends_with("Shadow") && i + 1 < children.size() &&
                        children[i + 1]->name() == n.substr(0, n.size() - 6);
    if (!shadow) delay += step;
  }
  return entrance;
}

// Children are placed relative to the panel's centre. For a size of {1000, 280}, left is -500, the
// portrait 240 wide and centred at -350, the text starts at -200 and the name is 670 wide. The
// name and status start empty, for the caller to fill through the returned labels.
PlayerPanel MakePlayerPanel(eng::Scene& s, SceneObject* parent, const std::string& prefix, Vec2 pos, Vec2 size) {
  PlayerPanel p;
  p.root = Panel(s, parent, prefix + "Panel", pos, size, kPaper, 40);
  const float left = -size.x / 2;
  const float portrait = std::min(size.y - 40, 240.0f);
  SceneObject* frame = Panel(s, p.root, prefix + "PortraitFrame", {left + 30 + portrait / 2, 0}, {portrait, portrait},
                             Color::Rgb8(255, 226, 200), portrait / 2);
  Picture(s, frame, prefix + "Portrait", {0, 0}, {portrait * 0.9f, portrait * 0.9f}, asset_names::kPlayer);
  const float textLeft = left + 60 + portrait;
  const float textW = size.x / 2 - textLeft - 30;
  p.name = FitLabel(s, p.root, prefix + "Name", {textLeft + textW / 2, size.y / 2 - 50}, {textW, 70}, "",
                    Style(50, kInk, eng::HAlign::Left, true));
  // Headings and status share this box height (144) and the same y, so their three rows cover the
  // same stretch.
  const float rows = 3 * 40 * 1.2f;
  Label(s, p.root, prefix + "Headings", {textLeft + 120, -30}, {240, rows}, "たいりょく\nこうげき\nかいふく",
        Style(38, kInkSoft, eng::HAlign::Left));
  p.status = FitLabel(s, p.root, prefix + "Status", {textLeft + 300, -30}, {160, rows}, "",
                      Style(40, kInk, eng::HAlign::Right, true));
  // The spacing comes to 1.14: 40 x 1.14 gives 45.6 pixels a row, as 38 x 1.2 does. Changing
  // either font size means changing this too.
  p.status->style.lineSpacing = 38 * 1.2f / 40;  // rows line up with the headings
  return p;
}

}  // namespace scenes::kit
