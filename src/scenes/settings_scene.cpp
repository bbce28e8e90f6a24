#include "scenes/settings_scene.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "art/asset_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/setting_binding.hpp"
#include "platform/services/settings.hpp"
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
namespace sk = eng::setting_keys;

namespace {

// Two columns of rows from the top, one below the other: the sound, the look and the ads on the
// left, the battle on the right. A new setting is one more row in one of them (six fit in each).
constexpr float kFirstRowY = 1530;
constexpr float kRowStep = 220;
constexpr eng::Vec2 kRowSize{510, 196};
constexpr float kColumnX[2] = {275, 805};
// Every button takes at least 126 x 126 pixels of a finger.
constexpr float kStepButton = 130;
// The row's title: the top line of a row with a control under it, the left of a switch's row.
constexpr float kTitleLineY = 60;
constexpr float kControlsY = -34;

struct Row {
  std::string name;
  std::string title;
  bool titleAbove = true;  // false: beside the control (a switch)
  // Builds the row's controls in its panel (centred at the origin) and binds them to the setting.
  // Given the row's panel and its title.
  std::function<void(eng::Scene&, SceneObject*, eng::TextLabel*)> build;
};

// The row's panel; its title is left in `title`.
SceneObject* RowPanel(eng::Scene& s, SceneObject* parent, const Row& row, eng::Vec2 at,
                      eng::TextLabel*& title) {
  SceneObject* panel = Panel(s, parent, row.name + "Row", at, kRowSize, kPaper, 40);
  const eng::TextStyle style = Style(44, kInk, eng::HAlign::Left, true);
  if (row.titleAbove)
    title = FitLabel(s, panel, row.name + "Title", {0, kTitleLineY}, {470, 64}, row.title, style);
  else
    title = FitLabel(s, panel, row.name + "Title", {-95, 0}, {280, 70}, row.title, style);
  return panel;
}

// Shows the setting on the row now and whenever it changes.
void Bind(SceneObject* panel, const eng::SettingKey& key, std::function<void()> show) {
  auto* binding = panel->AddComponent<eng::SettingBinding>();
  binding->key = std::string(key.name);
  binding->show = std::move(show);
}

// A volume: a bar and the number that show it, and －/＋ buttons a step each.
Row VolumeRow(const std::string& name, const std::string& title, const eng::NumberKey& key) {
  return {name, title, true, [name, &key](eng::Scene& s, SceneObject* panel, eng::TextLabel*) {
            eng::Settings* settings = &s.engine().settings();
            SceneObject* bar = Node(s, panel, name + "Slider", {0, kControlsY - 42}, {170, 26});
            auto* slider = bar->AddComponent<eng::Slider>();
            slider->maxValue = static_cast<float>(key.max);
            slider->backColor = Color::Rgb8(225, 214, 230);
            slider->fillColor = kPrimary;
            slider->cornerRadius = 13;
            eng::TextLabel* value = Label(s, panel, name + "Value", {0, kControlsY + 12}, {160, 72}, "",
                                          Style(58, kInk, eng::HAlign::Center, true));
            MakeButton(
                s, panel, name + "Minus", {-170, kControlsY}, {kStepButton, kStepButton}, "－", kSecondary,
                [settings, &key] { settings->Set(key, settings->Get(key) - 1); }, 68);
            MakeButton(
                s, panel, name + "Plus", {170, kControlsY}, {kStepButton, kStepButton}, "＋", kPrimary,
                [settings, &key] { settings->Set(key, settings->Get(key) + 1); }, 68);
            Bind(panel, key, [settings, &key, slider, value] {
              const int v = settings->Get(key);
              slider->value = static_cast<float>(v);
              value->text = std::to_string(v);
            });
          }};
}

// An on/off switch.
Row SwitchRow(const std::string& name, const std::string& title, const eng::SwitchKey& key) {
  return {name, title, false, [name, &key](eng::Scene& s, SceneObject* panel, eng::TextLabel*) {
            eng::Settings* settings = &s.engine().settings();
            eng::Button* toggle = MakeButton(
                s, panel, name + "Toggle", {150, 0}, {190, kStepButton}, "", kGood,
                [settings, &key] { settings->Flip(key); }, 54);
            Bind(panel, key, [settings, &key, toggle] {
              const bool on = settings->Get(key);
              toggle->GetComponent<eng::TextLabel>()->text = on ? "オン" : "オフ";
              toggle->GetComponent<eng::Image>()->color = on ? kGood : kSwitchOff;
            });
          }};
}

// One of a few values, a button each ("<name><value>"); the chosen one stands out. A row that
// only matters while a switch is on (`onlyWith`) is dimmed and takes no presses while it is off.
Row ChoiceRow(const std::string& name, const std::string& title, const eng::NumberKey& key,
              const std::vector<std::string>& captions, float captionSize = 50,
              const eng::SwitchKey* onlyWith = nullptr) {
  return {
      name, title, true,
      [name, &key, captions, captionSize, onlyWith](eng::Scene& s, SceneObject* panel, eng::TextLabel* head) {
        eng::Settings* settings = &s.engine().settings();
        std::vector<std::pair<int, eng::Button*>> buttons;
        const float step = 165;
        const float x0 = -step * static_cast<float>(key.choices.size() - 1) / 2;
        for (std::size_t i = 0; i < key.choices.size(); ++i) {
          const int v = key.choices[i];
          buttons.emplace_back(
              v, MakeButton(
                     s, panel, name + std::to_string(v), {x0 + step * static_cast<float>(i), kControlsY},
                     {150, kStepButton}, captions[i], kSwitchOff,
                     [settings, &key, v] { settings->Set(key, v); }, captionSize));
        }
        Bind(panel, key, [settings, &key, buttons] {
          const int chosen = settings->Get(key);
          for (const auto& [v, b] : buttons)
            b->GetComponent<eng::Image>()->color = v == chosen ? kPrimary : kSwitchOff;
        });
        if (!onlyWith) return;
        Bind(panel, *onlyWith, [settings, onlyWith, buttons, head] {
          const bool on = settings->Get(*onlyWith);
          for (const auto& [v, b] : buttons) b->interactable = on;
          head->color() = on ? kInk : kInkSoft;
        });
      }};
}

// The first battle's lesson again: it clears tutorialDone, so the next battle shows it.
Row HowToPlayRow() {
  return {"HowToPlay", "あそびかた", true, [](eng::Scene& s, SceneObject* panel, eng::TextLabel*) {
            eng::Settings* settings = &s.engine().settings();
            eng::Button* again = MakeButton(
                s, panel, "HowToPlayButton", {0, kControlsY}, {470, kStepButton}, "", kPrimary,
                [settings] { settings->Set(sk::kTutorialDone, false); }, 40);
            Bind(panel, sk::kTutorialDone, [settings, again] {
              const bool seen = settings->Get(sk::kTutorialDone);
              again->GetComponent<eng::TextLabel>()->text =
                  seen ? "つぎのバトルで見る" : "つぎのバトルで表示";
              again->GetComponent<eng::Image>()->color = seen ? kPrimary : kSwitchOff;
            });
          }};
}

std::vector<Row> LeftColumn(eng::Engine& engine) {
  std::vector<Row> rows;
  rows.push_back(VolumeRow("Music", "BGM", sk::kMusicVolume));
  rows.push_back(VolumeRow("Effects", "効果音", sk::kEffectsVolume));
  // Only where the host can vibrate (a phone's browser); the desktop cannot.
  if (engine.canVibrate()) rows.push_back(SwitchRow("Vibration", "振動", sk::kVibration));
  rows.push_back(SwitchRow("Symbols", "ピースの記号", sk::kPieceSymbols));
  // The ads option, where the ads come from the simulated network, which follows it.
  if (engine.settings().Offered(sk::kAdsEnabled))
    rows.push_back(SwitchRow("Ads", "広告の表示", sk::kAdsEnabled));
  rows.push_back(HowToPlayRow());
  return rows;
}

std::vector<Row> RightColumn() {
  std::vector<Row> rows;
  rows.push_back(SwitchRow("Hint", "ヒント", sk::kHint));
  // How long a route the hint draws at most: 10, 20 or 50 moves (while the hint is on).
  rows.push_back(ChoiceRow("HintLength", "ヒントの長さ", sk::kHintLength, {"みじかい", "ふつう", "ながい"},
                           34, &sk::kHint));
  rows.push_back(ChoiceRow("Speed", "バトルのはやさ", sk::kBattleSpeed, {"×1", "×1.5", "×2"}));
  rows.push_back(ChoiceRow("MoveSeconds", "いどう時間", sk::kMoveSeconds, {"7秒", "10秒", "15秒"}));
  rows.push_back(SwitchRow("TapMove", "タップ操作", sk::kTapMove));
  rows.push_back(SwitchRow("ReduceMotion", "動きをへらす", sk::kReduceMotion));
  return rows;
}

}  // namespace

void BuildSettingsScene(eng::Scene& s) {
  SceneObject* canvas = MakeCanvas(s);
  Background(s, canvas, asset_names::kBgMenu);

  eng::TextStyle head = Style(100, kWhite, eng::HAlign::Center, true, 9, kInk);
  Label(s, canvas, "SettingsTitle", {540, 1790}, {1000, 130}, "せってい", head);

  const std::vector<Row> columns[2] = {LeftColumn(s.engine()), RightColumn()};
  for (int c = 0; c < 2; ++c) {
    float y = kFirstRowY;
    for (const Row& row : columns[c]) {
      eng::TextLabel* title = nullptr;
      SceneObject* panel = RowPanel(s, canvas, row, {kColumnX[c], y}, title);
      row.build(s, panel, title);
      y -= kRowStep;
    }
  }

  SceneButton(s, canvas, "BackButton", {540, kBannerStrip + 90}, {440, 130}, "もどる", kSecondary,
              kMenuScene);
  // The rows hang from the title; the way back stands on the bottom.
  FitToScreen(s, canvas, kBannerStrip + 200, kBannerStrip + 200);
  AddBanner(s);

  BackKeyTo(s, kMenuScene);
  MenuMusic(s);
  EnterScreen(s, canvas);
}

}  // namespace scenes
