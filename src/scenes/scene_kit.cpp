#include "scenes/scene_kit.hpp"

#include <algorithm>

#include "flow/back_key.hpp"
#include "flow/my_canvas.hpp"
#include "flow/object_names.hpp"
#include "flow/to_scene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/text_label.hpp"
#include "scenes/text_fit.hpp"

namespace scenes::kit {

using eng::Color;
using eng::SceneObject;
using eng::Vec2;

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
  if (size.x > 0) o->AddComponent<eng::LayoutBox>(size);
  return o;
}

SceneObject* MakeCanvas(eng::Scene& s) {
  SceneObject* c = s.CreateObject(object_names::kCanvas);
  c->AddComponent<eng::Canvas>();
  c->AddComponent<MyCanvas>();
  return c;
}

SceneObject* Background(eng::Scene& s, SceneObject* parent, const std::string& sprite, Color tint) {
  SceneObject* o = s.CreateObject("Background", parent, {kScreenW / 2, kScreenH / 2});
  o->AddComponent<eng::LayoutBox>(Vec2{kScreenW, kScreenH});
  o->AddComponent<eng::Image>(tint, SpriteOrNone(s, sprite));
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

eng::TextStyle Style(float size, Color color, eng::HAlign h, bool bold, float outline, Color outlineColor) {
  eng::TextStyle st;
  st.size = size;
  st.color = color;
  st.h = h;
  st.bold = bold;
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
  if (onClick) b->AddListener(std::move(onClick));
  return b;
}

eng::Button* FlatButton(eng::Scene& s, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                        const std::string& caption, Color color, std::function<void()> onClick,
                        float captionSize, const eng::SpriteRef& sprite) {
  SceneObject* o = Node(s, parent, name, pos, size);
  auto* img = o->AddComponent<eng::Image>(sprite ? kWhite : color, sprite);
  img->cornerRadius = std::min(size.x, size.y) * 0.25f;
  img->preserveAspect = sprite != nullptr;
  auto* b = o->AddComponent<eng::Button>();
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

void PayWithRewardedAd(ToScene* to) {
  to->CheckIfUseAdMob = true;
  to->CheckIfUseVideoAd = true;
  to->adType = ToScene::AdType::rewardAd;
}

void MenuMusic(eng::Scene& s, const std::string& clip) {
  SceneObject* o = s.CreateObject("Music");
  auto* a = o->AddComponent<eng::AudioSource>();
  a->clip = ClipOrNone(s, clip);
  a->loop = true;
  a->volume = 0.55f;
  a->channel = eng::AudioChannel::Music;
  a->playOnAwake = true;
}

void BackKeyTo(eng::Scene& s, const std::string& parentScene) {
  s.CreateObject("BackKey")->AddComponent<BackKey>(parentScene);
}

PlayerPanel MakePlayerPanel(eng::Scene& s, SceneObject* parent, const std::string& prefix, Vec2 pos, Vec2 size) {
  PlayerPanel p;
  p.root = Panel(s, parent, prefix + "Panel", pos, size, kPaper, 40);
  const float left = -size.x / 2;
  const float portrait = std::min(size.y - 40, 240.0f);
  SceneObject* frame = Panel(s, p.root, prefix + "PortraitFrame", {left + 30 + portrait / 2, 0}, {portrait, portrait},
                             Color::Rgb8(255, 226, 200), portrait / 2);
  Picture(s, frame, prefix + "Portrait", {0, 0}, {portrait * 0.9f, portrait * 0.9f}, "player");
  const float textLeft = left + 60 + portrait;
  const float textW = size.x / 2 - textLeft - 30;
  p.name = Label(s, p.root, prefix + "Name", {textLeft + textW / 2, size.y / 2 - 50}, {textW, 70}, "",
                 Style(50, kInk, eng::HAlign::Left, true));
  const float rows = 3 * 40 * 1.2f;
  Label(s, p.root, prefix + "Headings", {textLeft + 120, -30}, {240, rows}, "たいりょく\nこうげき\nかいふく",
        Style(38, kInkSoft, eng::HAlign::Left));
  p.status = Label(s, p.root, prefix + "Status", {textLeft + 300, -30}, {160, rows}, "",
                   Style(40, kInk, eng::HAlign::Right, true));
  p.status->style.lineSpacing = 38 * 1.2f / 40;  // rows line up with the headings
  return p;
}

}  // namespace scenes::kit
