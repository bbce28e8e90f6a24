#include "scenes/tutorial_layer.hpp"

#include "battle/battle_context.hpp"
#include "battle/battle_tutorial.hpp"
#include "battle/route_hint_view.hpp"
#include "names/object_names.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/settings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_ring.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

namespace {
// Under the enemy's bar (its foot at 1784) and above the choice buttons (the upper one's top at
// 1560): the stage's sky, the board's route far below. The top-left corner stays clear for the
// battle's own small buttons there.
constexpr float kTutorialY = 1690;
// The panel with its line, and the skip button beside it; the whole is what covers the stage.
constexpr eng::Vec2 kTutorialAt{602.5f, kTutorialY};
constexpr eng::Vec2 kTutorialSize{895, 132};
constexpr eng::Vec2 kTutorialPanelAt{530, kTutorialY};
constexpr eng::Vec2 kTutorialPanelSize{750, 132};
// A thumb's size at least (126 x 126 of the 1080-wide screen).
constexpr eng::Vec2 kTutorialSkipAt{980, kTutorialY};
constexpr eng::Vec2 kTutorialSkipSize{140, 132};
}  // namespace

BattleTutorial* AddTutorial(eng::Scene& s, GameManager* gameManager, Board* board) {
  eng::Engine& engine = s.engine();
  if (engine.Context<BattleContext>().practiceNext || engine.settings().Get(eng::setting_keys::kTutorialDone))
    return nullptr;
  eng::SceneObject* canvas = s.Find(object_names::kCanvas);
  // It hangs from the top with the enemy's bar on a taller screen.
  const float up = kit::FrameOf(s).up;
  eng::SceneObject* group =
      kit::Node(s, canvas, "Tutorial", {kTutorialAt.x, kTutorialAt.y + up}, kTutorialSize);
  eng::SceneObject* panel = kit::Panel(s, group, "TutorialPanel", kTutorialPanelAt - kTutorialAt,
                                       kTutorialPanelSize, kit::kPaper, 40);
  eng::TextLabel* text =
      kit::FitLabel(s, panel, "TutorialText", {0, 0}, {kTutorialPanelSize.x - 44, 100},
                    BattleTutorial::kHowToMove, kit::Style(42, kit::kInk, eng::HAlign::Center, true));
  eng::Button* skip = kit::MakeButton(s, group, kTutorialSkipButton, kTutorialSkipAt - kTutorialAt,
                                      kTutorialSkipSize, "スキップ", kit::kSecondary, {}, 32);
  // While it is up, keys and pads find its skip button first (the battle stays theirs too).
  group->AddComponent<eng::FocusScope>()->exclusive = false;
  group->SetActive(false);  // until the battle waits for its first move

  eng::SceneObject* fingerObj = s.CreateObject("TutorialFinger");
  auto* finger = fingerObj->AddComponent<RouteHintView>();
  finger->repeat = true;
  finger->color = eng::Color{1, 1, 1, 0.8f};

  // On the finger's object, which stays active: the panel's comes and goes.
  auto* tutorial = fingerObj->AddComponent<BattleTutorial>();
  tutorial->gameManager = gameManager;
  tutorial->board = board;
  tutorial->finger = finger;
  tutorial->panel = group;
  tutorial->text = text;
  tutorial->onDone = [&engine] { engine.settings().Set(eng::setting_keys::kTutorialDone, true); };
  skip->AddListener([tutorial] { tutorial->Skip(); });
  return tutorial;
}

}  // namespace scenes
