#include "scenes/title_scene.hpp"

#include "art/asset_names.hpp"
#include "battle/piece.hpp"
#include "battle/tween_animation_manager.hpp"
#include "flow/starting_board.hpp"
#include "names/scene_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/settings.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/level_number_sync.hpp"
#include "quest/lock_manager.hpp"
#include "scenes/ad_widgets.hpp"
#include "scenes/menu_scene.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using eng::Color;
using eng::SceneObject;
using eng::Vec2;
using namespace kit;

namespace {

// The middle of the strip between the banner (0..150) and the board (from 270).
constexpr float kTitleStripY = 210;
// The row's height over the title's band (which ends at 1348) when it cannot stay in that strip,
// before half of the taller screen's room is added.
constexpr float kRowOverTitleY = 1420;

// Five slots, one per quest; a slot's face is hidden (its lock shows) until the quest is reached.
void RecordsPanel(eng::Scene& s, SceneObject* canvas) {
  SceneObject* panel = Panel(s, canvas, "Records", {540, 1655}, {1000, 380}, kPaperDim, 44);
  Label(s, panel, "RecordsTitle", {0, 138}, {900, 70}, "きろく", Style(52, kInk, eng::HAlign::Center, true));
  // The count comes first: LockManager reads it in the same first frame.
  panel->AddComponent<LevelNumberSync>();
  auto* locks = panel->AddComponent<LockManager>();
  for (int i = 0; i < 5; ++i) {
    const float x = -400.0f + 200.0f * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    SceneObject* slot = Panel(s, panel, "RecordSlot" + n, {x, -10}, {170, 170}, Color::Rgb8(226, 214, 232), 85);
    Picture(s, slot, "RecordLock" + n, {0, 0}, {84, 84}, asset_names::kIconLock)->color =
        Color::Rgb8(150, 130, 160);
    SceneObject* entry = s.CreateObject("Record" + n, panel, {x, -10});
    Panel(s, entry, "RecordFace" + n + "Back", {0, 0}, {170, 170}, Color::Rgb8(255, 236, 214), 85);
    Picture(s, entry, "RecordFace" + n, {0, 4}, {150, 150}, asset_names::Enemy(i + 1));
    Label(s, entry, "RecordNo" + n, {0, -118}, {190, 50}, "No." + n, Style(36, kInk, eng::HAlign::Center, true));
    locks->questButtons[static_cast<std::size_t>(i)] = entry;
  }
}

}  // namespace

void BuildTitleScene(eng::Scene& s) {
  SceneObject* canvas = MakeCanvas(s);
  Background(s, canvas, asset_names::kBgTitle);

  auto* anim = s.CreateObject("AnimManager", canvas)->AddComponent<TweenAnimationManager>();
  SceneObject* boardObj = s.CreateObject("Board", canvas, {540, 0});
  auto* board = boardObj->AddComponent<StartingBoard>();
  board->pieceTemplate = PieceTemplate(s.engine().settings().Get(eng::setting_keys::kPieceSymbols));
  board->animManager = anim;

  // The title and the buttons are placed by the board at its set-up.
  SceneObject* title = s.CreateObject("TitleText", canvas, {540, 1260});
  Panel(s, title, "TitleBand", {0, 0}, {1080, 176}, Color::Rgb8(255, 250, 244, 0.82f), 0);
  eng::TextStyle logo = Style(114, kPrimary, eng::HAlign::Center, true);
  logo.outline = 10;
  logo.outlineColor = kInk;
  Label(s, title, "TitleLogo", {0, 26}, {1060, 130}, "パズルバトル", logo);
  Label(s, title, "TitleSub", {0, -54}, {1000, 40}, "ならべて けして たたかおう！", Style(34, kInk));
  board->titleText = title;

  SceneObject* buttons = s.CreateObject("Buttons", canvas, {540, 720});
  SceneButton(s, buttons, "QuestButton", {0, 120}, {600, 180}, "クエスト", kPrimary, scene_names::kQuest, 72);
  SceneButton(s, buttons, "GachaButton", {0, -120}, {600, 180}, "ガチャ", kAccent, scene_names::kGacha, 72);
  board->buttons = buttons;

  RecordsPanel(s, canvas);
  // The records hang from the top; the board stands on the bottom edge and places the title and
  // the buttons over it at its start. Moved here, they would stand elsewhere for the scene's first
  // frame, and a press then would meet a button that its release no longer finds.
  FitToScreen(s, canvas, 1500, 1500, {"Board", "TitleText", "Buttons"});
  // The strip between the banner and the board: the way to the other things, and sharing. Where
  // the device keeps a strip at the bottom the banner rises into that strip, and the row goes up
  // between the title and the records instead (a taller screen has the room there).
  const Frame frame = FrameOf(s);
  const float rowY = frame.down > 0 ? kRowOverTitleY + frame.up / 2 : kTitleStripY;
  SceneButton(s, canvas, "MenuButton", {215, rowY}, {300, 100}, "その他", kSecondary, kMenuScene, 48);
  AddShareButtons(s, canvas, {715, rowY}, false);
  AddBanner(s);

  BackKeyTo(s, "");
  MenuMusic(s);
  // The board drops in and places the title and the main buttons itself; the rest settles in.
  EnterScreen(s, canvas, {"AnimManager", "Board", "TitleText", "Buttons"});
}

}  // namespace scenes
