#pragma once
// Shared pieces of the menu scenes' layout: the canvas, backgrounds, panels, labels and buttons in
// one look. Positions are screen pixels of the 1080 x 1920 portrait screen (objects under the
// canvas, which stands at the origin), boxes centred on their position. A taller screen (up to
// 9 : 21) keeps that layout: FitToScreen lifts what hangs from the top to the screen's top and
// raises what stands on the bottom above the device's strip there; backgrounds fill the screen.
#include <functional>
#include <string>
#include <vector>

#include "art/asset_names.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/draw/sprite.hpp"
#include "platform/ui/ui_fwd.hpp"

class ToScene;
class ScreenEntrance;

namespace scenes::kit {

inline constexpr float kScreenW = 1080;
inline constexpr float kScreenH = 1920;
// The strip at the bottom of every menu screen that stays free for the banner ad.
inline constexpr float kBannerStrip = 150;

// Where a 1920-pixel layout stands on this screen: `up` is added to the heights of what hangs from
// the top (to the safe top edge), `down` to those of what stands on the bottom (above the safe
// bottom strip). Both are 0 on the 1080 x 1920 screen.
struct Frame {
  float height = kScreenH;
  float up = 0;
  float down = 0;
  float middle() const { return (up + down) / 2; }
};
Frame FrameOf(const eng::Scene& s);
// Moves the canvas's children to the screen (a no-op at 1920 pixels): those centred at or above
// `top` by up, those below `bottom` by down, those between by the middle of both (the background
// is sized by Background already), but those named in keep, which something of the scene places
// itself at its start. Call it once the scene's layout is built.
void FitToScreen(eng::Scene& s, eng::SceneObject* canvas, float bottom, float top,
                 const std::vector<std::string>& keep = {});
// The picture of a full-screen background for this screen (its taller form on a taller screen),
// and where it stands: bg_battle from the bottom (the board's side stays under the board),
// bg_gacha from the top, the others from the middle.
struct BackgroundFit {
  std::string sprite;
  eng::Vec2 centre;
  eng::Vec2 size;
};
BackgroundFit FitBackground(const eng::Scene& s, const std::string& sprite);

// The look.
inline constexpr eng::Color kInk = eng::Color::Rgb8(59, 39, 71);
inline constexpr eng::Color kInkSoft = eng::Color::Rgb8(110, 92, 122);
inline constexpr eng::Color kPaper = eng::Color::Rgb8(255, 250, 244, 0.94f);
inline constexpr eng::Color kPaperDim = eng::Color::Rgb8(255, 246, 236, 0.78f);
inline constexpr eng::Color kShade = eng::Color::Rgb8(40, 26, 52, 0.55f);
inline constexpr eng::Color kPrimary = eng::Color::Rgb8(255, 138, 101);    // main actions
inline constexpr eng::Color kSecondary = eng::Color::Rgb8(104, 178, 214);  // going back / elsewhere
inline constexpr eng::Color kAccent = eng::Color::Rgb8(255, 205, 86);      // the lottery
inline constexpr eng::Color kGood = eng::Color::Rgb8(120, 200, 120);
inline constexpr eng::Color kSwitchOff = eng::Color::Rgb8(150, 140, 160);  // a setting switched off
inline constexpr eng::Color kAlert = eng::Color::Rgb8(232, 74, 95);
inline constexpr eng::Color kWhite{1, 1, 1, 1};
// The darker ink of the battle screens and their widgets: text outlines and small dark texts.
// The hit point bars of the battle and of its practice.
inline constexpr eng::Color kEnemyHp = eng::Color::Rgb8(240, 98, 110);
inline constexpr eng::Color kMyHp = eng::Color::Rgb8(126, 214, 120);
inline constexpr eng::Color kHpBarBack = eng::Color::Rgb8(24, 16, 38, 0.92f);
inline constexpr eng::Color kDeepInk = eng::Color::Rgb8(46, 30, 60);

// Named art, or none when it is not registered (bare engines in tests).
eng::SpriteRef SpriteOrNone(eng::Scene& s, const std::string& name);
eng::ClipRef ClipOrNone(eng::Scene& s, const std::string& name);

// A bare object, with a layout box when size is given.
eng::SceneObject* Node(eng::Scene& s, eng::SceneObject* parent, const std::string& name, eng::Vec2 pos,
                       eng::Vec2 size = {0, 0});
// The scene's UI root: "Canvas", with an eng::Canvas, at the origin.
eng::SceneObject* MakeCanvas(eng::Scene& s);
// A full-screen picture from the asset library.
eng::SceneObject* Background(eng::Scene& s, eng::SceneObject* parent, const std::string& sprite,
                             eng::Color tint = kWhite);
// A rounded rectangle.
eng::SceneObject* Panel(eng::Scene& s, eng::SceneObject* parent, const std::string& name, eng::Vec2 pos,
                        eng::Vec2 size, eng::Color color = kPaper, float radius = 36);
// A round-ended hit point bar, full, counting 0 to `full`.
eng::Slider* HpBar(eng::Scene& s, eng::SceneObject* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                   eng::Color fill, float full);
// outline > 0 draws the text with an outline of that width in outlineColor.
eng::TextStyle Style(float size, eng::Color color = kInk, eng::HAlign h = eng::HAlign::Center,
                     bool bold = false, float outline = 0, eng::Color outlineColor = kDeepInk);
// A text in a box.
eng::TextLabel* Label(eng::Scene& s, eng::SceneObject* parent, const std::string& name, eng::Vec2 pos,
                      eng::Vec2 size, const std::string& text, const eng::TextStyle& style);
// A label whose text shrinks to fit its box (content texts of any length).
eng::TextLabel* FitLabel(eng::Scene& s, eng::SceneObject* parent, const std::string& name, eng::Vec2 pos,
                         eng::Vec2 size, const std::string& text, const eng::TextStyle& style, float minSize = 18);
// A picture in a box (its shape kept).
eng::Image* Picture(eng::Scene& s, eng::SceneObject* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                    const std::string& sprite);
// A rounded button with its caption; onClick may be empty (wired later).
eng::Button* MakeButton(eng::Scene& s, eng::SceneObject* parent, const std::string& name, eng::Vec2 pos,
                        eng::Vec2 size, const std::string& caption, eng::Color color,
                        std::function<void()> onClick = {}, float captionSize = 60);
// A flat button of the in-game widgets: corners a quarter of its shorter side, no shadow, the
// caption (if any) in a child "<name>Text". With a sprite it shows the picture untinted.
eng::Button* FlatButton(eng::Scene& s, eng::SceneObject* parent, const std::string& name, eng::Vec2 pos,
                        eng::Vec2 size, const std::string& caption, eng::Color color,
                        std::function<void()> onClick = {}, float captionSize = 60,
                        const eng::SpriteRef& sprite = nullptr);
// A button that changes to sceneName through ToScene (no ad).
ToScene* SceneButton(eng::Scene& s, eng::SceneObject* parent, const std::string& name, eng::Vec2 pos,
                     eng::Vec2 size, const std::string& caption, eng::Color color, const std::string& sceneName,
                     float captionSize = 60);
// A scene button's ad on the way: an interstitial of either service on half of the presses (the
// draw is 1 or 2, the ad comes on a 1); the scene changes in the same press either way.
void OfferInterstitialByChance(ToScene* to);
// A scene button that changes scenes only after a rewarded ad (either service) was watched to the
// end. Every enabled ToScene loads its scene on a completed rewarded ad, the one created last wins:
// create this button after the other scene buttons of its screen.
void PayWithRewardedAd(ToScene* to);
// The menu music, looping from the scene's start.
void MenuMusic(eng::Scene& s, const std::string& clip = asset_names::kBgmTitle);
// The focus ring of a screen, drawn over everything the builder made (made once: a scene that
// has one keeps it). In the battle only Tab moves it and only Enter presses: the arrow keys are
// shortcuts there, and Space, the pad's A and its d-pad play the board.
eng::FocusRing* AddFocusRing(eng::Scene& s, bool battle = false);
// The back key of a screen (parent "": the top screen).
void BackKeyTo(eng::Scene& s, const std::string& parentScene);
// The screen comes in: every child of the canvas (but the background and those named in skip)
// fades in and rises into place, each a little after the one before; a button's shadow moves with
// its button. More parts can be added to the returned entrance.
ScreenEntrance* EnterScreen(eng::Scene& s, eng::SceneObject* canvas, const std::vector<std::string>& skip = {},
                            eng::Vec2 from = {0, -70}, float step = 0.035f);
// The player's panel: a name line and the three numbers with their headings. The labels' names
// are "<prefix>Name" and "<prefix>Status".
struct PlayerPanel {
  eng::SceneObject* root = nullptr;
  eng::TextLabel* name = nullptr;
  eng::TextLabel* status = nullptr;
};
PlayerPanel MakePlayerPanel(eng::Scene& s, eng::SceneObject* parent, const std::string& prefix, eng::Vec2 pos,
                            eng::Vec2 size);

}  // namespace scenes::kit
