/*
 * Lays out the lottery entry screen from top to bottom: title, player panel, the row of friends,
 * then the wallet and the draw button. Two components bring it to life through pointers set here:
 * StatusManager gets the player panel's labels, and gacha0Controller gets the wallet's two labels
 * and the draw button. A press on that button goes straight to the controller, while the back
 * button and the back key both lead to the title.
 */
#include "scenes/gacha_scene.hpp"

#include "art/asset_names.hpp"
#include "lottery/gacha0_controller.hpp"
#include "names/scene_names.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/status_manager.hpp"
#include "scenes/ad_widgets.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using eng::Color;
using eng::SceneObject;
using namespace kit;

void BuildGachaScene(eng::Scene& s) {
  SceneObject* canvas = MakeCanvas(s);
  Background(s, canvas, asset_names::kBgGacha);

  eng::TextStyle head = Style(100, kAccent, eng::HAlign::Center, true, 9, kInk);
  Label(s, canvas, "GachaTitle", {540, 1810}, {1000, 130}, "ガチャ", head);

  kit::PlayerPanel player = MakePlayerPanel(s, canvas, "Player", {540, 1570}, {980, 280});
  auto* status = player.root->AddComponent<StatusManager>();
  status->playerName = player.name;
  status->playerStatus = player.status;

  // The five friends that the lottery can bring.
  SceneObject* lineup = Panel(s, canvas, "Lineup", {540, 1050}, {980, 620}, kPaperDim, 56);
  Label(s, lineup, "LineupTitle", {0, 250}, {900, 70}, "なかまが でるかも！", Style(52, kInk, eng::HAlign::Center, true));
  // The radius of 135 is half the side of 270, which turns the square into a circle.
  Panel(s, lineup, "CapsuleBack", {0, 50}, {270, 270}, Color::Rgb8(255, 214, 120), 135);
  Label(s, lineup, "Capsule", {0, 50}, {260, 260}, "？", Style(190, kWhite, eng::HAlign::Center, true));
  for (int i = 0; i < 5; ++i) {
    // The centres run -380, -190, 0, 190, 380. Pictures 165 wide leave gaps of 25, and the outer
    // edges at 462.5 stay inside the panel's half width of 490.
    const float x = -380.0f + 190.0f * static_cast<float>(i);
    Picture(s, lineup, "Friend" + std::to_string(i + 1), {x, -190}, {165, 165}, asset_names::Gacha(i + 1));
  }

  // Made before the button, whose press handler captures this pointer.
  auto* controller = canvas->AddComponent<gacha0Controller>();
  SceneObject* wallet = Panel(s, canvas, "Wallet", {540, 628}, {900, 190}, kPaper, 44);
  controller->moneyText =
      FitLabel(s, wallet, "MoneyText", {0, 46}, {860, 66}, "", Style(56, kInk, eng::HAlign::Center, true));
  controller->gachaText = FitLabel(s, wallet, "GachaText", {0, -14}, {860, 52}, "", Style(44, kInkSoft));
  Label(s, wallet, "PriceText", {0, -64}, {860, 40}, "1かい 1919コイン", Style(32, kInkSoft));
  controller->gachaButton = MakeButton(s, canvas, "GachaButton", {540, 425}, {640, 170}, "ガチャをひく", kAccent,
                                       [controller] { controller->gachaButtonDown(); }, 68);
  // Half the height of 124 is 62, so the button's lower edge stands 20 above the banner strip.
  SceneButton(s, canvas, "BackButton", {540, kBannerStrip + 82}, {440, 124}, "もどる", kSecondary, scene_names::kTitle);
  FitToScreen(s, canvas, 800, 1400);

  AddBanner(s);

  BackKeyTo(s, scene_names::kTitle);
  MenuMusic(s);
  EnterScreen(s, canvas);
}

}  // namespace scenes
