// The focus ring: reading order, moving and wrapping, pressing as a tap does, the pointer taking
// over, panels that hold the focus, and scroll views bringing the focused button into view.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_ring.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/scroll_view.hpp"

namespace {

using eng::Key;

class FocusRingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.engine().assets().RegisterClip("click", [] { return eng::AudioClip{"click", 44100, std::vector<float>(441, 0.f)}; });
    host.engine().uiSounds.click = "click";
    host.BuildScene("Menu", [this](eng::Scene& s) {
      // Deliberately made out of reading order: the ring sorts them.
      AddButton(s, "Bottom", {540, 400});
      AddButton(s, "Right", {810, 1210});  // a little higher than Left: the same row
      AddButton(s, "Top", {540, 1700});
      AddButton(s, "Left", {270, 1200});
      AddButton(s, "Locked", {540, 900})->interactable = false;
      AddButton(s, "Hidden", {540, 800})->gameObject()->SetActive(false);
      AddButton(s, "Gone", {540, -500});  // below the screen
      ring = s.CreateObject("FocusRing")->AddComponent<eng::FocusRing>();
    });
  }
  eng::Button* AddButton(eng::Scene& s, const std::string& name, eng::Vec2 at, eng::SceneObject* parent = nullptr) {
    eng::SceneObject* o = s.CreateObject(name, parent, {at.x, at.y});
    o->AddComponent<eng::LayoutBox>(eng::Vec2{400, 120});
    auto* b = o->AddComponent<eng::Button>();
    b->AddListener([this, name] { ++clicks[name]; });
    return b;
  }
  void Key1(Key k) {
    host.KeyDown(k);
    host.Step();
  }
  std::string Focused() const { return ring->focused() ? ring->focused()->gameObject()->name() : "-"; }
  std::vector<std::string> Order() const {
    std::vector<std::string> out;
    for (eng::Button* b : ring->Reachable()) out.push_back(b->gameObject()->name());
    return out;
  }

  eng::TestHost host;
  eng::FocusRing* ring = nullptr;
  std::map<std::string, int> clicks;
};

TEST_F(FocusRingTest, ReachesTheInteractableButtonsOnScreenInReadingOrderAndWrapsBothWays) {
  EXPECT_EQ(Order(), (std::vector<std::string>{"Top", "Left", "Right", "Bottom"}));
  // Hidden until a key: the game looks as it always did.
  host.Step();
  EXPECT_FALSE(ring->shown());
  EXPECT_EQ(Focused(), "-");
  const struct {
    Key key;
    const char* then;
  } steps[] = {
      {Key::Tab, "Top"},  // the first key shows the ring on the first button
      {Key::Tab, "Left"},      {Key::Tab, "Right"},      {Key::Tab, "Bottom"},
      {Key::Tab, "Top"},  // wraps forwards
      {Key::BackTab, "Bottom"},  // and backwards
      {Key::Up, "Right"},      {Key::Down, "Bottom"},    {Key::PadUp, "Right"},
      {Key::PadLeft, "Left"},  {Key::PadRight, "Right"}, {Key::PadDown, "Bottom"},
      {Key::Left, "Bottom"},  // the arrows across are the battle's shortcuts, never the focus's
      {Key::Right, "Bottom"},
  };
  for (const auto& s : steps) {
    Key1(s.key);
    EXPECT_EQ(Focused(), s.then) << eng::KeyName(s.key);
  }
  EXPECT_TRUE(clicks.empty()) << "moving presses nothing";

  // Where the arrows and the d-pad play something else, only Tab moves.
  ring->arrowKeys = false;
  for (Key k : {Key::Up, Key::Down, Key::PadUp, Key::PadDown, Key::PadLeft, Key::PadRight}) {
    Key1(k);
    EXPECT_EQ(Focused(), "Bottom") << eng::KeyName(k);
  }
  Key1(Key::Tab);
  EXPECT_EQ(Focused(), "Top");
}

TEST_F(FocusRingTest, EnterSpaceAndPadAPressTheFocusedButtonAsATapDoesWithItsSound) {
  // A tap, for comparison: the handlers once and the click.
  ASSERT_TRUE(host.Click("Left"));
  host.Step(2);
  ASSERT_EQ(clicks["Left"], 1);
  const std::vector<std::string> tapSounds = host.probe().uiSoundsPlayed();
  ASSERT_EQ(tapSounds, (std::vector<std::string>{"click"}));
  clicks.clear();

  // Nothing shown yet: Enter presses the first button and shows the ring on it.
  Key1(Key::Enter);
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"Top", 1}}));
  EXPECT_EQ(Focused(), "Top");
  EXPECT_TRUE(ring->focused()->pressed()) << "looks pressed for a moment";
  host.Step(10);
  EXPECT_FALSE(ring->focused()->pressed());
  Key1(Key::Tab);
  for (Key k : {Key::Enter, Key::Space, Key::PadA}) Key1(k);
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"Top", 1}, {"Left", 3}}));
  EXPECT_EQ(host.probe().uiSoundsPlayed().size(), 5u) << "a click for each press, as for the tap";

  // Where Space and the pad's A play the board, only Enter presses.
  ring->spaceAndPad = false;
  Key1(Key::Space);
  Key1(Key::PadA);
  EXPECT_EQ(clicks["Left"], 3);
  Key1(Key::Enter);
  EXPECT_EQ(clicks["Left"], 4);

  // A button that stops being interactable is no longer pressed: the focus goes on to the first.
  ring->focused()->interactable = false;
  Key1(Key::Enter);
  EXPECT_EQ(clicks["Left"], 4);
  EXPECT_EQ(clicks["Top"], 2);
}

TEST_F(FocusRingTest, APointerPressHidesTheRingAndTheNextKeyBringsItBackWhereItWas) {
  Key1(Key::Tab);
  Key1(Key::Tab);
  ASSERT_EQ(Focused(), "Left");
  host.Press({100, 100});
  host.Step();
  host.Release({100, 100});
  host.Step();
  EXPECT_FALSE(ring->shown());
  Key1(Key::Tab);
  EXPECT_EQ(Focused(), "Left");
  Key1(Key::Tab);
  EXPECT_EQ(Focused(), "Right");
}

TEST_F(FocusRingTest, APanelThatHoldsTheFocusKeepsItToItsOwnButtonsWhileItIsUp) {
  eng::Scene& s = *host.scene();
  eng::SceneObject* panel = s.CreateObject("Panel");
  panel->AddComponent<eng::FocusScope>();
  AddButton(s, "Resume", {540, 1100}, panel);
  AddButton(s, "Retire", {540, 900}, panel);
  host.Step();
  EXPECT_EQ(Order(), (std::vector<std::string>{"Resume", "Retire"}));
  Key1(Key::Tab);
  Key1(Key::Tab);
  Key1(Key::Tab);
  EXPECT_EQ(Focused(), "Resume");
  Key1(Key::Enter);
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"Resume", 1}}));
  panel->SetActive(false);
  host.Step();
  EXPECT_EQ(Order(), (std::vector<std::string>{"Top", "Left", "Right", "Bottom"}));
  Key1(Key::Enter);  // the panel's button is gone: the first of the screen
  EXPECT_EQ(clicks["Top"], 1);

  // A panel that does not keep the focus (a tutorial over a battle going on) comes first.
  eng::SceneObject* hint = s.CreateObject("Hint");
  hint->AddComponent<eng::FocusScope>()->exclusive = false;
  AddButton(s, "Skip", {540, 300}, hint);
  host.Step();
  EXPECT_EQ(Order(), (std::vector<std::string>{"Skip", "Top", "Left", "Right", "Bottom"}));
  panel->SetActive(true);
  host.Step();
  EXPECT_EQ(Order(), (std::vector<std::string>{"Resume", "Retire"})) << "one that keeps it wins";
}

TEST_F(FocusRingTest, ScrollsAListSoThatTheFocusedButtonIsInView) {
  eng::Scene& s = *host.scene();
  for (const char* n : {"Top", "Left", "Right", "Bottom"}) host.Find(n)->SetActive(false);
  eng::SceneObject* list = s.CreateObject("List", nullptr, {540, 960});
  list->AddComponent<eng::LayoutBox>(eng::Vec2{1080, 600});
  auto* view = list->AddComponent<eng::ScrollView>();
  view->content = s.CreateObject("Content", list);
  for (int i = 0; i < 8; ++i) AddButton(s, "Row" + std::to_string(i), {0, 0}, view->content);
  host.Step();
  ASSERT_GT(view->maxScroll(), 0);
  ASSERT_EQ(ring->Reachable().size(), 8u) << "rows out of view count too";
  for (int i = 0; i < 8; ++i) Key1(Key::Tab);
  ASSERT_EQ(Focused(), "Row7");
  const eng::Rect r = eng::LayoutBox::ScreenRectOf(*host.Find("Row7"));
  EXPECT_GE(r.y, view->ViewRect().y);
  EXPECT_NEAR(view->scroll(), view->maxScroll(), 0.5f);
  // A tap's press must find it where it is drawn: the ring's press clicks it as that tap would.
  Key1(Key::Enter);
  EXPECT_EQ(clicks["Row7"], 1);
  Key1(Key::Tab);  // wraps to the top row, and the list goes back up
  EXPECT_EQ(Focused(), "Row0");
  EXPECT_NEAR(view->scroll(), 0, 0.5f);
}

}  // namespace
