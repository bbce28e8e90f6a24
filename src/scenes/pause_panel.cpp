/*
 * Builds the pause button and a hidden panel on a canvas of their own, apart from the battle's.
 * The three buttons do nothing themselves: they call Pause, Resume and Retire on one
 * PauseController, which is given the button, the panel and the panel's screen area.
 */
#include "scenes/pause_panel.hpp"

#include "platform/ui/focus_ring.hpp"

#include "battle/pause_controller.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using eng::Color;
using eng::Vec2;
using namespace kit;

namespace {
constexpr Vec2 kPauseButtonSize{104, 104};
constexpr Vec2 kPausePanelSize{780, 620};
constexpr Vec2 kPausePanelButton{560, 150};
}  // namespace

PauseController* AddPausePanel(eng::Scene& s, Vec2 buttonAt, const std::string& leaveScene) {
  const Frame f = FrameOf(s);
  eng::SceneObject* root = Node(s, nullptr, "Pause", {0, 0});
  root->AddComponent<eng::Canvas>();
  auto* pause = root->AddComponent<PauseController>();
  pause->leaveScene = leaveScene;

  // Two bars on a dark round button.
  eng::Button* button = FlatButton(s, root, "PauseButton", buttonAt, kPauseButtonSize, "",
                                   Color::Rgb8(34, 24, 52, 0.72f), [pause] { pause->Pause(); });
  button->GetComponent<eng::Image>()->cornerRadius = kPauseButtonSize.x / 2;
  // Bars 14 wide centred at -14 and 14 cover -21 to -7 and 7 to 21, leaving a gap as wide as a
  // bar.
  for (float dx : {-14.0f, 14.0f}) Panel(s, button->gameObject(), "PauseBar", {dx, 0}, {14, 44}, kWhite, 4);
  pause->pauseButton = button->gameObject();

  // The panel over a dimmed screen.
  eng::SceneObject* panel = Node(s, root, "PausePanel", {kScreenW / 2, f.height / 2});
  panel->AddComponent<eng::FocusScope>();  // keys and pads reach only its buttons while it is up
  // Created before the box and the buttons so that it is drawn beneath them. Its height is the
  // frame's, not a fixed one, so a taller screen is dimmed to its edges.
  Node(s, panel, "PauseShade", {0, 0}, {kScreenW, f.height})
      ->AddComponent<eng::Image>(Color::Rgb8(10, 6, 22, 0.72f));
  Panel(s, panel, "PauseBox", {0, 0}, kPausePanelSize, kPaper.WithAlpha(1), 44);
  Label(s, panel, "PauseTitle", {0, 200}, {700, 90}, "ポーズ", Style(64, kInk, eng::HAlign::Center, true));
  MakeButton(s, panel, "ResumeButton", {0, 20}, kPausePanelButton, "つづける", kPrimary,
             [pause] { pause->Resume(); });
  MakeButton(s, panel, "RetireButton", {0, -180}, kPausePanelButton, "リタイア", kSecondary,
             [pause] { pause->Retire(); });
  // The panel starts closed and waits for the pause button.
  panel->SetActive(false);
  pause->panel = panel;
  // The box's area in screen coordinates, x from 150 to 930. It must change together with the
  // panel's centre and size above.
  pause->panelRect = eng::Rect::Centered({kScreenW / 2, f.height / 2}, kPausePanelSize);
  return pause;
}

}  // namespace scenes
