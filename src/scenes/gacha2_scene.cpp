/*
 * Builds the screen that presents a drawn friend: a reveal clip drawn in code, a timed animation
 * that brings in the picture and its caption, and a row of buttons underneath. The animation's
 * cues call the sound controller and gacha2Controller. Clip and animation do not know each other;
 * they stay in step only through kRevealLength and the key times chosen here. A second clip covers
 * the screen before another draw, and its press handler locks the button row.
 */
#include "scenes/gacha2_scene.hpp"

#include <cmath>

#include "art/asset_names.hpp"
#include "flow/screen_entrance.hpp"
#include "flow/to_scene.hpp"
#include "lottery/character_controller.hpp"
#include "lottery/gacha2_controller.hpp"
#include "lottery/lottery_content.hpp"
#include "lottery/movie_end_controller.hpp"
#include "lottery/se_controller.hpp"
#include "names/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/media/animation_controller.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/video_player.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/sprite_display.hpp"
#include "platform/ui/text_label.hpp"
#include "scenes/ad_widgets.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using eng::Color;
using eng::Rect;
using eng::Renderer;
using eng::SceneObject;
using eng::Vec2;
using namespace kit;

namespace {

// The reveal animation derives its length from this value, but its keys and cues are fixed times,
// so a change here means retiming them by hand.
constexpr float kRevealLength = 1.8f;
constexpr float kAgainLength = 1.6f;
constexpr float kPi = 3.14159265f;

// Light rings and turning stars behind the friend while it appears.
eng::VideoClip RevealClip(const eng::SpriteRef& star) {
  eng::VideoClip clip;
  clip.name = "reveal";
  clip.length = kRevealLength;
  // The picture is computed from t alone, with no state kept between frames. The star reference is
  // captured by value because the clip is drawn long after this function has returned.
  clip.drawFrame = [star](Renderer& r, const Rect& box, float t, float opacity) {
    const Vec2 c{box.x + box.w / 2, box.y + box.h / 2};
    const float k = std::min(t / kRevealLength, 1.0f);
    for (int i = 0; i < 4; ++i) {
      // Four rings run a quarter of a cycle apart, growing and fading as phase goes from 0 to 1.
      // At t = 0.9, k is 0.5 and ring 0 has phase 1.1 mod 1 = 0.1: 0.28 of the box width at alpha
      // 0.315. Ring 3 has phase 0.85, so it is 0.88 wide and nearly gone.
      const float phase = std::fmod(k * 2.2f + 0.25f * static_cast<float>(i), 1.0f);
      const float d = box.w * (0.2f + 0.8f * phase);
      r.FillRoundedRect(Rect::Centered(c, {d, d}), d / 2, Color{1, 0.93f, 0.6f, (1 - phase) * 0.35f * opacity});
    }
    const float glow = box.w * (0.55f + 0.1f * std::sin(t * 6));
    r.FillRoundedRect(Rect::Centered(c, {glow, glow}), glow / 2, Color{1, 1, 0.9f, 0.45f * opacity});
    // A missing star picture costs only the stars; the rings and the glow are already drawn.
    if (!star) return;
    for (int i = 0; i < 8; ++i) {
      // Eight stars sit 45 degrees apart on a turning circle, each pulsing between 40 and 100 in
      // size, out of step with its neighbours.
      const float a = t * 1.6f + 2 * kPi * static_cast<float>(i) / 8;
      const float rad = box.w * 0.42f;
      const float s = 70 + 30 * std::sin(t * 5 + static_cast<float>(i));
      r.DrawSprite(*star, Rect::Centered({c.x + rad * std::cos(a), c.y + rad * std::sin(a)}, {s, s}),
                   Color{1, 0.9f, 0.4f, opacity});
    }
  };
  return clip;
}

// The capsule spinning before one more draw: a full-screen veil, a shaking "？" capsule.
eng::VideoClip AgainClip(const eng::SpriteRef& star) {
  eng::VideoClip clip;
  clip.name = "again";
  clip.length = kAgainLength;
  clip.drawFrame = [star](Renderer& r, const Rect& box, float t, float opacity) {
    r.FillRect(box, Color{0.16f, 0.09f, 0.2f, 0.9f * opacity});
    const Vec2 c{box.x + box.w / 2, box.y + box.h * 0.55f};
    // The shake dies down over the clip: up to 18 to either side at the start, 9 at 0.8 s and none
    // at 1.6 s.
    const float wobble = std::sin(t * 28) * 18 * (1 - t / kAgainLength);
    // The diameter swings between 360 and 480, and the parts of the capsule are sized as fractions
    // of it so that they swell together.
    const float d = 420 + 60 * std::sin(t * 9);
    const Vec2 m{c.x + wobble, c.y};
    // A capsule: the ball, its seam, a shine.
    r.FillRoundedRect(Rect::Centered(m, {d, d}), d / 2, Color::Rgb8(255, 150, 110, opacity));
    r.FillRoundedRect(Rect::Centered({m.x, m.y + d * 0.2f}, {d * 0.8f, d * 0.5f}), d * 0.25f,
                      Color::Rgb8(255, 214, 120, opacity));
    r.FillRect(Rect::Centered(m, {d * 0.985f, d * 0.1f}), Color{1, 1, 1, 0.9f * opacity});
    r.FillRoundedRect(Rect::Centered({m.x - d * 0.2f, m.y + d * 0.28f}, {d * 0.16f, d * 0.1f}), d * 0.05f,
                      Color{1, 1, 1, 0.6f * opacity});
    eng::TextStyle st = Style(200, Color{1, 1, 1, opacity}, eng::HAlign::Center, true);
    st.outline = 8;
    st.outlineColor = Color::Rgb8(200, 90, 60, opacity);
    r.DrawText("？", Rect::Centered(m, {d, d}), st);
    r.DrawText("なにが でるかな…", Rect::Centered({c.x, c.y - 420}, {1000, 100}), Style(60, Color{1, 1, 1, opacity}));
    if (!star) return;
    for (int i = 0; i < 10; ++i) {
      // Ten stars 36 degrees apart circle the centre c, not the shaken m, so they do not wobble
      // with the capsule.
      const float a = t * 3 + 2 * kPi * static_cast<float>(i) / 10;
      const float rad = 330 + 40 * std::sin(t * 4 + static_cast<float>(i));
      r.DrawSprite(*star, Rect::Centered({c.x + rad * std::cos(a), c.y + rad * std::sin(a)}, {60, 60}),
                   Color{1, 0.95f, 0.6f, opacity});
    }
  };
  return clip;
}

// The friend fades and grows in at the end of the reveal, with the reveal's sounds on the way.
eng::AnimClip RevealAnimation(SceneObject* picture, SceneObject* caption) {
  eng::AnimClip clip;
  clip.name = "reveal";
  // At 2.0 s the animation outlasts the clip by 0.2 s, which keeps the last keys and the cue at
  // 1.8 s inside it rather than on its end.
  clip.length = kRevealLength + 0.2f;
  // The key at 1.1 s repeats the first value to hold the picture hidden until then; without it the
  // fade would start at once. The scale track holds in the same way, overshoots to 1.08 at 1.5 s
  // and settles at 1 by 1.7 s.
  clip.tracks.push_back({picture, eng::AnimProperty::Opacity, {{0, 0}, {1.1f, 0}, {1.5f, 1}}});
  clip.tracks.push_back({picture, eng::AnimProperty::Scale, {{0, 0.4f}, {1.1f, 0.4f}, {1.5f, 1.08f}, {1.7f, 1}}});
  // The caption starts to fade in just as the picture reaches full opacity.
  clip.tracks.push_back({caption, eng::AnimProperty::Opacity, {{0, 0}, {1.5f, 0}, {1.8f, 1}}});
  // Each name here must match an OnCue registration in BuildGacha2Scene. The last cue falls at 1.8
  // s, when the caption is fully visible.
  clip.events = {{0.05f, "PlaySE"}, {0.5f, "PlaySE"}, {0.95f, "PlaySE"}, {1.45f, "PlayStarSE"}, {1.8f, "gachaSE"}};
  return clip;
}

// Fills both controllers from the same loaded content, so the characters and the names come from
// one source. When none can be loaded, both keep the values they already have.
void FillContent(eng::Scene& s, CharacterController& cc, gacha2Controller& g) {
  const LotteryContent* content = LotteryContent::Load(s.engine().resources());
  if (!content) return;
  content->FillCharacterController(cc);
  g.names = content->Names();
}

}  // namespace

// Objects that belong together are created back to front, as later ones are drawn over earlier
// ones. The names given to the canvas's children matter too: the EnterScreen call at the end lists
// those that must stay out of the buttons' entrance, so renaming one here means renaming it there.
void BuildGacha2Scene(eng::Scene& s) {
  SceneObject* canvas = MakeCanvas(s);
  Background(s, canvas, asset_names::kBgGacha);

  SceneObject* manager = s.CreateObject("GachaManager", canvas);
  auto* cc = manager->AddComponent<CharacterController>();
  manager->AddComponent<eng::AudioSource>();
  auto* g = manager->AddComponent<gacha2Controller>();
  // The controller is given the very object it sits on, which also carries the CharacterController
  // and an audio source.
  g->gachaManager = manager;
  FillContent(s, *cc, *g);

  SceneObject* revealObj = s.CreateObject("RevealVideo", canvas, {540, 1200});
  revealObj->AddComponent<eng::LayoutBox>(Vec2{1000, 1000});
  auto* reveal = revealObj->AddComponent<eng::VideoPlayer>();
  reveal->clip = RevealClip(SpriteOrNone(s, asset_names::kParticleStar));

  // Shares its centre with the reveal clip and is created after it, so the friend appears in front
  // of the rings.
  SceneObject* image = s.CreateObject("GachaImage", canvas, {540, 1200});
  image->AddComponent<eng::LayoutBox>(Vec2{640, 640});
  image->AddComponent<eng::SpriteDisplay>();
  g->gachaImage = image;

  // The name and the phrase bubble hang under this one node, so the animation's single opacity
  // track covers both.
  SceneObject* caption = s.CreateObject("Caption", canvas);
  eng::TextStyle nameStyle = Style(84, kWhite, eng::HAlign::Center, true);
  nameStyle.outline = 8;
  nameStyle.outlineColor = kInk;
  g->nameText = FitLabel(s, caption, "NameText", {540, 800}, {1000, 110}, "", nameStyle, 40);
  SceneObject* bubble = Panel(s, caption, "PhraseBubble", {540, 640}, {960, 170}, kPaper, 60);
  g->phraseText = FitLabel(s, bubble, "PhraseText", {0, 0}, {900, 150}, "", Style(52, kInk, eng::HAlign::Center, true), 24);
  g->phraseText->style.wrap = true;

  SceneObject* seObj = s.CreateObject("RevealSE", canvas);
  seObj->AddComponent<eng::AudioSource>();
  auto* se = seObj->AddComponent<SEController>();
  se->clips = {ClipOrNone(s, asset_names::kSeReveal1), ClipOrNone(s, asset_names::kSeReveal2),
               ClipOrNone(s, asset_names::kSeReveal3)};
  se->starClip = ClipOrNone(s, asset_names::kSeStar);
  auto* anim = seObj->AddComponent<eng::AnimationController>();
  anim->entryClip = RevealAnimation(image, caption);
  anim->hasEntryClip = true;
  // The cues capture raw component pointers, so the sound controller and gacha2Controller must
  // live as long as this animation.
  anim->OnCue("PlaySE", [se] { se->PlaySE(); });
  anim->OnCue("PlayStarSE", [se] { se->PlayStarSE(); });
  anim->OnCue("gachaSE", [g] { g->gachaSE(); });

  // Makes the same call as the animation's last cue, so the player can hear it again.
  MakeButton(s, canvas, "VoiceButton", {540, 470}, {520, 130}, "こえをきく", kPrimary, [g] { g->gachaSE(); }, 56);

  // One more draw, only when the player asks: the capsule clip plays once and its end reloads
  // this screen, which is the next draw.
  SceneObject* againObj = s.CreateObject("AgainVideo", nullptr, {540, 960});
  // This object has no parent, so fitting the canvas does not move it; its size here is
  // provisional and is set again from the frame below.
  againObj->AddComponent<eng::LayoutBox>(Vec2{kScreenW, kScreenH});
  auto* again = againObj->AddComponent<eng::VideoPlayer>();
  // The reveal clip plays without being told to; this one must wait for the press, or its end
  // would set off another draw unasked.
  again->playOnAwake = false;
  again->clip = AgainClip(SpriteOrNone(s, asset_names::kParticleStar));
  againObj->AddComponent<movieEndController>()->videoPlayer = again;
  auto* drum = againObj->AddComponent<eng::AudioSource>();
  drum->clip = ClipOrNone(s, asset_names::kSeDrumRoll);

  // Leaving the result offers an interstitial now and then.
  ToScene* toGacha = SceneButton(s, canvas, "ToGachaButton", {200, 300}, {330, 130}, "ガチャへ", kSecondary,
                                 scene_names::kGacha, 52);
  // No handler is passed yet, because it needs all three buttons of the row and the third does not
  // exist at this point.
  eng::Button* againButton =
      MakeButton(s, canvas, "AgainButton", {540, 300}, {330, 130}, "もう一回", kAccent, {}, 52);
  ToScene* toTitle = SceneButton(s, canvas, "ToTitleButton", {880, 300}, {330, 130}, "タイトルへ", kSecondary,
                                 scene_names::kTitle, 52);
  OfferInterstitialByChance(toGacha);
  OfferInterstitialByChance(toTitle);
  // The picture in the middle, its name and the buttons on the bottom; the capsule's clip covers
  // the whole screen.
  FitToScreen(s, canvas, 1000, kScreenH);
  const Frame frame = FrameOf(s);
  // Centres the clip on the actual frame height and stretches it to match, so no strip stays
  // uncovered when that differs from kScreenH.
  againObj->SetLocalPosition({kScreenW / 2, frame.height / 2, 0});
  againObj->GetComponent<eng::LayoutBox>()->size = {kScreenW, frame.height};
  againButton->clickSound = false;  // its drum roll starts with the press
  std::vector<eng::Button*> row = {toGacha->GetComponent<eng::Button>(), againButton,
                                   toTitle->GetComponent<eng::Button>()};
  // The row is copied into the handler, since the local vector is gone by the time of a press.
  row[1]->AddListener([again, drum, row] {
    // A repeated press while the capsule turns must not restart the clip or the drum roll.
    if (again->isPlaying()) return;
    // The pressed button is locked as well. Nothing here unlocks the row, because the reload at
    // the clip's end builds new buttons.
    for (eng::Button* b : row) b->interactable = false;  // nothing else while the capsule turns
    again->Play();
    drum->Play();
  });

  AddBanner(s);

  BackKeyTo(s, scene_names::kGacha);
  // The friend has its own reveal; the buttons settle in under it.
  EnterScreen(s, canvas, {"GachaManager", "RevealVideo", "GachaImage", "Caption", "RevealSE"}, {0, -90}, 0.06f);
}

}  // namespace scenes
