/*
 * Builds the settings screen from a list of rows, each carrying a function that creates its
 * controls inside a panel. BuildSettingsScene goes through the list from the top down, then adds
 * the way back, fits the layout to the screen and starts the entrance. A press changes the stored
 * state first and then reads it back to redraw the control, so the widgets hold no setting of
 * their own. Volumes, vibration, hint and symbols go through LoadSettings and SaveSettings, while
 * the ads switch asks the simulated network.
 */
#include "scenes/settings_scene.hpp"

#include <functional>
#include <memory>
#include <string>

#include "art/asset_names.hpp"
#include "flow/player_settings.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/simulated_ad_network.hpp"
#include "platform/services/simulated_services.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_label.hpp"
#include "scenes/ad_widgets.hpp"
#include "scenes/menu_scene.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using eng::Color;
using eng::SceneObject;
using namespace kit;

namespace {

// The rows from the top, one below the other; a new setting is one more row.
constexpr float kFirstRowY = 1530;
// Six rows (with vibration, on a phone) end clear above the way back (its top at 305).
constexpr float kRowStep = 220;
// The height must stay below kRowStep: 196 in steps of 220 leaves 24 pixels between rows. A sixth
// row is centred at 1530 - 5 x 220 = 430 and ends at 332, 27 above the way back.
constexpr eng::Vec2 kRowSize{980, 196};
// Buttons a finger hits at phone size.
constexpr float kStepButton = 150;

// The name is the prefix of the row's object names ("MusicRow", "MusicPlus"), so it must differ
// from row to row; the title is the text on the screen.
struct Row {
  std::string name;
  std::string title;
  // Builds the row's controls in its panel (centred at the origin).
  std::function<void(eng::Scene&, SceneObject*)> build;
};

// The title takes the upper left, x from -460 to -40, and a volume's bar uses the same span below
// it; the right half is left to the buttons.
SceneObject* RowPanel(eng::Scene& s, SceneObject* parent, const Row& row, float y) {
  SceneObject* panel = Panel(s, parent, row.name + "Row", {540, y}, kRowSize, kPaper, 44);
  Label(s, panel, row.name + "Title", {-250, 40}, {420, 80}, row.title,
        Style(52, kInk, eng::HAlign::Left, true));
  return panel;
}

// A volume: a bar that shows it, and －/＋ buttons a step each.
Row VolumeRow(const std::string& name, const std::string& title, int game::PlayerSettings::*field) {
  // The member pointer lets one builder serve both volumes. Name and field are captured by value
  // because the function runs after VolumeRow has returned.
  return {name, title, [name, field](eng::Scene& s, SceneObject* panel) {
            eng::Engine* engine = &s.engine();
            SceneObject* bar = Node(s, panel, name + "Slider", {-250, -50}, {420, 36});
            auto* slider = bar->AddComponent<eng::Slider>();
            slider->maxValue = game::PlayerSettings::kMaxVolume;
            slider->backColor = Color::Rgb8(225, 214, 230);
            slider->fillColor = kPrimary;
            slider->cornerRadius = 18;
            eng::TextLabel* value = Label(s, panel, name + "Value", {230, 0}, {130, 100}, "",
                                          Style(64, kInk, eng::HAlign::Center, true));
            // Copied into both button listeners, so it keeps raw pointers to the bar and the
            // number: these must stay in the panel as long as the buttons do.
            auto show = [engine, field, slider, value] {
              const int v = game::LoadSettings(*engine).*field;
              slider->value = static_cast<float>(v);
              value->text = std::to_string(v);
            };
            auto change = [engine, field, show](int by) {
              // The whole settings are loaded afresh so that saving does not put back old values
              // of the other rows. The clamp makes a press at either end harmless: － at 0 saves 0
              // again.
              game::PlayerSettings st = game::LoadSettings(*engine);
              st.*field = std::clamp(st.*field + by, 0, game::PlayerSettings::kMaxVolume);
              game::SaveSettings(*engine, st);
              show();
            };
            MakeButton(
                s, panel, name + "Minus", {80, 0}, {kStepButton, kStepButton}, "－", kSecondary,
                [change] { change(-1); }, 72);
            MakeButton(
                s, panel, name + "Plus", {380, 0}, {kStepButton, kStepButton}, "＋", kPrimary,
                [change] { change(+1); }, 72);
            // Fills the number, created empty, and the bar before the first press.
            show();
          }};
}

// An on/off switch: get tells the state, flip changes it.
Row SwitchRow(const std::string& name, const std::string& title, const std::function<bool(eng::Engine&)>& get,
              const std::function<void(eng::Engine&)>& flip) {
  // get and flip arrive as references, perhaps to temporaries, so the row keeps copies for the
  // listener that runs long after.
  return {name, title, [name, get, flip](eng::Scene& s, SceneObject* panel) {
            eng::Engine* engine = &s.engine();
            // Caption and listener are left empty here because both need the finished button; show
            // sets the text and the real colour.
            eng::Button* toggle =
                MakeButton(s, panel, name + "Toggle", {255, 0}, {360, kStepButton}, "", kGood, {}, 56);
            // Relies on MakeButton putting label and image on the button's own object. FlatButton
            // keeps its caption in a child, where this GetComponent would not find it.
            auto show = [engine, get, toggle] {
              const bool on = get(*engine);
              toggle->GetComponent<eng::TextLabel>()->text = on ? "オン" : "オフ";
              toggle->GetComponent<eng::Image>()->color = on ? kGood : kSwitchOff;
            };
            toggle->AddListener([engine, flip, show] {
              flip(*engine);
              show();
            });
            show();
          }};
}

// The order here is the order on the screen. A row left out leaves no gap, as the height is
// counted over the rows in the list.
std::vector<Row> Rows(eng::Engine& engine) {
  std::vector<Row> rows;
  rows.push_back(VolumeRow("Music", "BGM", &game::PlayerSettings::musicVolume));
  rows.push_back(VolumeRow("Effects", "効果音", &game::PlayerSettings::effectsVolume));
  // Only where the host can vibrate (a phone's browser); the desktop cannot.
  if (engine.canVibrate())
    rows.push_back(SwitchRow(
        "Vibration", "振動", [](eng::Engine& e) { return game::LoadSettings(e).vibration; },
        [](eng::Engine& e) {
          game::PlayerSettings st = game::LoadSettings(e);
          st.vibration = !st.vibration;
          game::SaveSettings(e, st);
        }));
  rows.push_back(SwitchRow(
      "Hint", "ヒント", [](eng::Engine& e) { return game::LoadSettings(e).hint; },
      [](eng::Engine& e) {
        game::PlayerSettings st = game::LoadSettings(e);
        st.hint = !st.hint;
        game::SaveSettings(e, st);
      }));
  rows.push_back(SwitchRow(
      "Symbols", "ピースの記号", [](eng::Engine& e) { return game::LoadSettings(e).symbols; },
      [](eng::Engine& e) {
        game::PlayerSettings st = game::LoadSettings(e);
        st.symbols = !st.symbols;
        game::SaveSettings(e, st);
      }));
  // The ads option, where the ads come from the simulated network, which knows the switch.
  if (eng::FindSimulatedAdNetwork(engine))
    rows.push_back(SwitchRow(
        "Ads", "広告の表示", [](eng::Engine& e) { return eng::FindSimulatedAdNetwork(e)->adsEnabled(); },
        [](eng::Engine& e) {
          // The network is looked up at each press instead of being kept. The result is used
          // untested because the row is added only when the lookup succeeds.
          eng::SimulatedAdNetwork* network = eng::FindSimulatedAdNetwork(e);
          network->SetAdsEnabled(!network->adsEnabled());
        }));
  return rows;
}

}  // namespace

void BuildSettingsScene(eng::Scene& s) {
  SceneObject* canvas = MakeCanvas(s);
  Background(s, canvas, asset_names::kBgMenu);

  eng::TextStyle head = Style(100, kWhite, eng::HAlign::Center, true, 9, kInk);
  Label(s, canvas, "SettingsTitle", {540, 1790}, {1000, 130}, "せってい", head);

  float y = kFirstRowY;
  // The list lives only for this loop; later presses work from the copies held in the button
  // listeners.
  for (const Row& row : Rows(s.engine())) {
    row.build(s, RowPanel(s, canvas, row, y));
    y -= kRowStep;
  }

  // Centred at 240, with its shadow at 230, it lies below the limit of 350 given to FitToScreen,
  // while even a sixth row at 430 lies above it. With one value for both limits, no part gets the
  // middle offset.
  SceneButton(s, canvas, "BackButton", {540, kBannerStrip + 90}, {440, 130}, "もどる", kSecondary,
              kMenuScene);
  // The rows hang from the title; the way back stands on the bottom.
  FitToScreen(s, canvas, kBannerStrip + 200, kBannerStrip + 200);
  AddBanner(s);

  BackKeyTo(s, kMenuScene);
  MenuMusic(s);
  // Comes after the fitting and after all rows, so that each of them takes part in the entrance.
  EnterScreen(s, canvas);
}

}  // namespace scenes
