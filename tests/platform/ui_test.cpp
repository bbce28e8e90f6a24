// UI elements as the player sees them: where they are drawn, how faded, and what a press does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/hosts/test/test_host.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/sprite_display.hpp"
#include "platform/ui/text_label.hpp"
#include "recording_renderer.hpp"

namespace {

using eng::Button;
using eng::Color;
using eng::Image;
using eng::LayoutBox;
using eng::Rect;
using eng::Scene;
using eng::SceneObject;
using eng::Slider;
using eng::SpriteDisplay;
using eng::SpriteRef;
using eng::TestHost;
using eng::TextLabel;
using eng::Vec2;
using eng::Vec3;
using eng::drawtest::DrawKind;
using eng::drawtest::RecordingRenderer;

// Builds small scenes inside a test host, advances them frame by frame, and checks the draw calls
// that a recording renderer collected. The usual path is a builder callback that creates objects
// and components, then a step, then a look at the recorded calls in drawing order, so the indices
// used below follow the hierarchy. The calls read after a step are those of the latest frame, not
// a running total. Button tests feed presses and releases into the same host and read a log that
// the listeners fill. Rectangles are given by their lower-left corner and size, with y growing
// upwards.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.w, w);
  EXPECT_FLOAT_EQ(r.h, h);
}

// Fills the pixel buffer with 255 at four bytes per pixel, so the sprite is opaque white and does
// not affect the tint checks. Both factors are widened to size_t before the multiplication, which
// keeps it out of int range limits. The name matters because the recorder reports a sprite by it.
SpriteRef MakeSprite(const std::string& name, int w, int h) {
  auto s = std::make_shared<eng::Sprite>();
  s->name = name;
  s->width = w;
  s->height = h;
  s->rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
  return s;
}

// Shared ground for the drawing tests: one host and one recorder per test, so no scene or recorded
// call carries over to the next.
class UiTest : public ::testing::Test {
 protected:
  // The host is handed a pointer to the recorder, so this has to run before the first step whose
  // drawing is to be checked. A derived fixture that overrides SetUp must call this one.
  void SetUp() override { host.SetRenderer(&rec); }
  void Build(const std::function<void(Scene&)>& b) { host.BuildScene("Fixture", b); }
  TestHost host;
  RecordingRenderer rec;
};

TEST_F(UiTest, ImageFillsItsBoxAtTheScreenPositionWithInheritedOpacityAndScale) {
  Build([](Scene& s) {
    SceneObject* panel = s.CreateObject("Panel", nullptr, {200, 300});
    panel->opacity = 0.5f;
    panel->AddComponent<LayoutBox>(Vec2{100, 40});
    panel->AddComponent<Image>(Color{1, 0, 0, 0.8f});
    // A child 50 px right of its parent, both scaled: the local offset scales with the parent.
    SceneObject* icon = s.CreateObject("Icon", panel, {50, 0});
    icon->opacity = 0.5f;
    icon->scale = 2;
    icon->AddComponent<LayoutBox>(Vec2{10, 20})->pivot = {0, 0};
    icon->AddComponent<Image>(Color{0, 0, 1, 1})->cornerRadius = 3;
  });
  host.Step();
  ASSERT_EQ(rec.calls.size(), 2u);
  const auto& panel = rec.calls[0];
  EXPECT_EQ(panel.kind, DrawKind::Rect);
  ExpectRect(panel.rect, 150, 280, 100, 40);  // centred on (200, 300), y up
  // Opacity multiplies the colour's own alpha: 0.5 * 0.8 = 0.4. The red channel is left as it was.
  EXPECT_FLOAT_EQ(panel.color.a, 0.4f);
  EXPECT_FLOAT_EQ(panel.color.r, 1);

  const auto& icon = rec.calls[1];
  EXPECT_EQ(icon.kind, DrawKind::RoundedRect);
  ExpectRect(icon.rect, 250, 300, 20, 40);  // pivot at its bottom-left corner, twice its size
  // The corner radius scales with the object, 3 * 2 = 6. The alpha below is the product down the
  // hierarchy: 0.5 of the panel, 0.5 of the icon and 1 of the colour give 0.25.
  EXPECT_FLOAT_EQ(icon.radius, 6);
  EXPECT_FLOAT_EQ(icon.color.a, 0.25f);
}

TEST_F(UiTest, OffsetsMoveTheDrawingButNotTheHitBox) {
  // Set inside the builder and used after it, which works because the builder has already run when
  // Build returns.
  SceneObject* o = nullptr;
  Build([&](Scene& s) {
    o = s.CreateObject("Box", nullptr, {500, 500});
    o->AddComponent<LayoutBox>(Vec2{100, 100});
    o->AddComponent<Image>();
  });
  o->animOffset = {30, 0};
  o->shakeOffset = {0, -10};
  host.Step();
  ASSERT_EQ(rec.calls.size(), 1u);
  // Both offsets add up: x is 500 + 30 - 50 = 480 and y is 500 - 10 - 50 = 440. The hit box below
  // stays at 450, 450, so an animated or shaking element can still be pressed where it rests.
  ExpectRect(rec.calls[0].rect, 480, 440, 100, 100);
  ExpectRect(o->GetComponent<LayoutBox>()->ScreenRect(), 450, 450, 100, 100);
}

TEST_F(UiTest, SpriteImageIsTintedAndKeepsItsAspectWhenAsked) {
  SpriteRef wide = MakeSprite("wide", 200, 100);
  Image* img = nullptr;
  Build([&](Scene& s) {
    SceneObject* o = s.CreateObject("Pic", nullptr, {100, 100});
    o->AddComponent<LayoutBox>(Vec2{100, 100});
    img = o->AddComponent<Image>(Color{0.5f, 1, 1, 0.5f}, wide);
  });
  host.Step();
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].kind, DrawKind::Sprite);
  EXPECT_EQ(rec.calls[0].sprite, "wide");
  EXPECT_FLOAT_EQ(rec.calls[0].color.r, 0.5f);
  EXPECT_FLOAT_EQ(rec.calls[0].color.a, 0.5f);
  ExpectRect(rec.calls[0].rect, 50, 50, 100, 100);  // stretched over the box

  img->preserveAspect = true;
  host.Step();
  // The 200 x 100 sprite is limited by the box's width, so it shrinks by half to 100 x 50 and is
  // centred vertically: 100 - 25 = 75.
  ExpectRect(rec.calls[0].rect, 50, 75, 100, 50);
}

// Covers three separate ways to be invisible: an image colour with zero alpha, a text style with
// zero alpha, and an object whose opacity is zero although its image is opaque. Each must leave no
// draw call at all, not one with alpha 0.
TEST_F(UiTest, FullyTransparentElementsDrawNothing) {
  Build([](Scene& s) {
    SceneObject* o = s.CreateObject("Faded", nullptr, {100, 100});
    o->AddComponent<Image>(Color{1, 1, 1, 0});
    o->AddComponent<TextLabel>("x", eng::TextStyle{})->style.color.a = 0;
    SceneObject* hidden = s.CreateObject("Hidden", nullptr, {0, 0});
    hidden->opacity = 0;
    hidden->AddComponent<Image>();
  });
  host.Step();
  EXPECT_TRUE(rec.calls.empty());
}

TEST_F(UiTest, TextIsDrawnInItsBoxScaledAndFaded) {
  Build([](Scene& s) {
    SceneObject* root = s.CreateObject("Root", nullptr, {540, 960});
    root->scale = 0.5f;
    root->opacity = 0.5f;
    SceneObject* boxed = s.CreateObject("Boxed", root, {0, 0});
    boxed->AddComponent<LayoutBox>(Vec2{400, 100});
    eng::TextStyle st;
    st.size = 60;
    st.outline = 4;
    boxed->AddComponent<TextLabel>("行け！", st);
    SceneObject* free = s.CreateObject("Free", nullptr, {540, 200});
    free->AddComponent<TextLabel>("一行目\n二行目", eng::TextStyle{});
  });
  host.Step();
  auto texts = rec.Of(DrawKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "行け！");
  // The 400 x 100 box takes the root's scale of 0.5 and becomes 200 x 50 around (540, 960), hence
  // 440 and 935. Font size and outline halve with it, and text and outline colours both take the
  // root's opacity.
  ExpectRect(texts[0].rect, 440, 935, 200, 50);
  EXPECT_FLOAT_EQ(texts[0].style.size, 30);
  EXPECT_FLOAT_EQ(texts[0].style.outline, 2);
  EXPECT_FLOAT_EQ(texts[0].style.color.a, 0.5f);
  EXPECT_FLOAT_EQ(texts[0].style.outlineColor.a, 0.5f);
  // Without a box: centred on the position, as wide as the screen, two lines tall.
  const float h = 2 * 48 * 1.2f;
  ExpectRect(texts[1].rect, 0, 200 - h / 2, 1080, h);
}

// The table covers values inside the range, beyond either end, and a range of zero width. 5..5 has
// to give 0, since a plain (value - min) / (max - min) would divide by zero there.
TEST_F(UiTest, SliderFillFollowsTheClampedNormalizedValue) {
  struct Case {
    float min, max, value, expected;
  };
  const Case cases[] = {
      {0, 100, 25, 0.25f}, {10, 20, 15, 0.5f}, {0, 100, 150, 1},
      {0, 100, -5, 0},     {5, 5, 5, 0},       {0, 10, 10, 1},
  };
  Slider* bar = nullptr;
  Build([&](Scene& s) {
    SceneObject* o = s.CreateObject("Bar", nullptr, {300, 100});
    o->AddComponent<LayoutBox>(Vec2{400, 40});
    bar = o->AddComponent<Slider>();
    bar->cornerRadius = 10;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " value " << c.value);
    bar->minValue = c.min;
    bar->maxValue = c.max;
    bar->value = c.value;
    EXPECT_FLOAT_EQ(bar->NormalizedValue(), c.expected);
    host.Step();
    ASSERT_GE(rec.calls.size(), 1u);
    ExpectRect(rec.calls[0].rect, 100, 80, 400, 40);  // the background
    // An empty bar draws its background alone; a fill of zero width is not issued as a second
    // call.
    if (c.expected == 0) {
      EXPECT_EQ(rec.calls.size(), 1u);
    } else {
      ASSERT_EQ(rec.calls.size(), 2u);
      ExpectRect(rec.calls[1].rect, 100, 80, 400 * c.expected, 40);  // grows from the left
      // The fill's corners may not exceed half its width. At 25 of 0..100 the fill is 100 wide, so
      // the limit is 50.
      EXPECT_LE(rec.calls[1].radius, 400 * c.expected / 2);
    }
  }
  // The range is still 0..10 from the last case of the table, so 2.5 fills a quarter of the 40 px
  // height, 10 px.
  bar->vertical = true;
  bar->value = 2.5f;  // of 0..10
  host.Step();
  ASSERT_EQ(rec.calls.size(), 2u);
  ExpectRect(rec.calls[1].rect, 100, 80, 400, 10);  // grows from the bottom
}

TEST_F(UiTest, SpriteDisplayUsesItsOwnSizeTimesScaleOrItsBox) {
  SpriteRef pic = MakeSprite("enemy", 64, 32);
  Build([&](Scene& s) {
    SceneObject* a = s.CreateObject("Own", nullptr, {100, 100});
    a->scale = 2;
    a->AddComponent<SpriteDisplay>()->sprite = pic;
    SceneObject* b = s.CreateObject("Boxed", nullptr, {500, 500});
    b->AddComponent<LayoutBox>(Vec2{10, 10});
    auto* d = b->AddComponent<SpriteDisplay>();
    d->sprite = pic;
    d->color = {1, 1, 1, 0.5f};
    // A display with no sprite assigned must be skipped, which is why only two calls are expected
    // from three objects.
    s.CreateObject("Empty", nullptr, {0, 0})->AddComponent<SpriteDisplay>();
  });
  host.Step();
  ASSERT_EQ(rec.calls.size(), 2u);
  // Without a box the size comes from the sprite: 64 x 32 at scale 2 is 128 x 64, centred on (100,
  // 100). The second one ignores the sprite's size and fills its 10 x 10 box.
  ExpectRect(rec.calls[0].rect, 36, 68, 128, 64);
  ExpectRect(rec.calls[1].rect, 495, 495, 10, 10);
  EXPECT_FLOAT_EQ(rec.calls[1].color.a, 0.5f);
}

// Two overlapping buttons: "Back" lies under "Front" (later in the hierarchy, so on top).
class UiButtonTest : public UiTest {
 protected:
  // Back covers 100..500 and Front 250..350 on both axes. Front has no image, so an idle frame
  // holds one call, Back's image, and a second call comes from a button's own shading.
  void SetUp() override {
    UiTest::SetUp();
    Build([&](Scene& s) {
      SceneObject* b = s.CreateObject("Back", nullptr, {300, 300});
      b->AddComponent<LayoutBox>(Vec2{400, 400});
      b->AddComponent<Image>(Color{0.2f, 0.2f, 0.2f, 1})->cornerRadius = 20;
      back = b->AddComponent<Button>();
      back->AddListener([this] { log.push_back("back"); });
      SceneObject* f = s.CreateObject("Front", nullptr, {300, 300});
      f->AddComponent<LayoutBox>(Vec2{100, 100});
      front = f->AddComponent<Button>();
      front->AddListener([this] { log.push_back("front"); });
    });
  }
  // Steps between press and release so that the two fall in different frames, and once more so
  // that the click has been handled before the log is read.
  void Tap(Vec2 down, Vec2 up) {
    host.Press(down);
    host.Step();
    host.Release(up);
    host.Step();
  }
  Button* back = nullptr;
  Button* front = nullptr;
  std::vector<std::string> log;
};

TEST_F(UiButtonTest, PressAndReleaseClicksTheTopmostButtonUnderBoth) {
  Tap({300, 300}, {310, 290});
  EXPECT_EQ(log, (std::vector<std::string>{"front"}));
  Tap({150, 150}, {160, 160});  // only the back one lies there
  EXPECT_EQ(log, (std::vector<std::string>{"front", "back"}));
  // The release point lies over Back, yet Back must stay silent too, because it was not the button
  // pressed.
  Tap({300, 300}, {150, 150});  // released off the pressed button
  EXPECT_EQ(log, (std::vector<std::string>{"front", "back"}));
}

TEST_F(UiButtonTest, NonInteractableButtonNeitherClicksNorPassesThePressOnAndIsVeiled) {
  front->interactable = false;
  Tap({300, 300}, {300, 300});
  // An empty log also shows that Back, which lies under the same point, did not receive the press
  // in Front's place.
  EXPECT_TRUE(log.empty());
  ASSERT_EQ(rec.calls.size(), 2u);  // the back image and the front veil
  EXPECT_EQ(rec.calls[1].kind, DrawKind::Rect);
  ExpectRect(rec.calls[1].rect, 250, 250, 100, 100);
  // The bounds on alpha keep the two looks apart: the veil of a disabled button is stronger than
  // 0.3, the shade of a pressed one weaker.
  EXPECT_GT(rec.calls[1].color.a, 0.3f);
}

TEST_F(UiButtonTest, PressedButtonIsShadedUntilReleased) {
  host.Press({150, 150});
  host.Step();
  EXPECT_TRUE(back->pressed());
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_EQ(rec.calls[1].kind, DrawKind::RoundedRect);  // follows the image's corners
  ExpectRect(rec.calls[1].rect, 100, 100, 400, 400);
  EXPECT_LT(rec.calls[1].color.a, 0.3f);
  host.Release({150, 150});
  host.Step();
  EXPECT_FALSE(back->pressed());
  EXPECT_EQ(rec.calls.size(), 1u);
}

// Guards against running handlers straight from the live list: the first one clears that list
// while it is itself executing, and still uses its captured pointer afterwards. The second click
// then finds only the handler added during the first, so "new" is logged once.
TEST_F(UiButtonTest, ClickRunsTheHandlersAsTheyWereWhenItBegan) {
  // The first handler replaces the list; the click still runs the old second one, once.
  back->onClick.clear();
  back->AddListener([this] {
    log.push_back("first");
    back->onClick.clear();
    back->AddListener([this] { log.push_back("new"); });
  });
  back->AddListener([this] { log.push_back("second"); });
  back->Click();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  back->Click();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "new"}));
}

TEST_F(UiButtonTest, ScriptedClickByNameGoesThroughTheHitBox) {
  ASSERT_TRUE(host.Click("Front"));
  // Two frames are allowed for the click to take effect before the log is read. Both buttons share
  // a centre, so the log also shows that the topmost one got it.
  host.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"front"}));
  EXPECT_FALSE(host.Click("Nothing"));
}

}  // namespace

namespace {

// A thumb's touch area: a small button takes presses beside its drawn box, up to 126 x 126 around
// its centre; two close neighbours split the gap between them; one drawn over another keeps its box.
TEST(ButtonTouch, SmallButtonsTakeAThumbsPressBesideThemAndNeighboursSplitTheGap) {
  TestHost host;
  std::vector<std::string> clicks;
  auto button = [&](Scene& s, const std::string& name, Vec2 at, Vec2 size) {
    SceneObject* o = s.CreateObject(name, nullptr, {at.x, at.y});
    o->AddComponent<LayoutBox>(size);
    // The name is captured by value because the listener outlives this call and its parameters,
    // while the click list is shared by reference.
    o->AddComponent<Button>()->AddListener([&clicks, name] { clicks.push_back(name); });
    return o->GetComponent<Button>();
  };
  Button *alone = nullptr, *left = nullptr, *right = nullptr, *under = nullptr, *over = nullptr;
  host.BuildScene("S", [&](Scene& s) {
    alone = button(s, "Alone", {200, 200}, {60, 96});
    left = button(s, "Left", {500, 200}, {100, 100});
    right = button(s, "Right", {620, 200}, {100, 100});  // 20 apart: 60 each side to share
    under = button(s, "Under", {300, 800}, {300, 300});
    over = button(s, "Over", {300, 800}, {60, 60});
  });
  EXPECT_EQ(alone->TouchRect().w, 126);
  EXPECT_EQ(alone->TouchRect().h, 126);
  const Rect l = left->TouchRect(), r = right->TouchRect();
  // Grown to 126 on their own, Left would reach 563 and Right would start at 557, overlapping by
  // 6. They meet at 560 instead, the middle of the gap from 550 to 570. Their height still grows
  // to 126, as nothing competes for that space.
  EXPECT_FLOAT_EQ(l.x + l.w, 560);
  EXPECT_FLOAT_EQ(r.x, 560);
  EXPECT_FLOAT_EQ(l.h, 126);
  EXPECT_FLOAT_EQ(over->TouchRect().w, 60);

  struct Tap {
    Vec2 at;
    const char* clicks;  // "" : none
  };
  // Alone reaches 63 from its centre, so an offset of 55 hits and 70 misses. 555 and 565 fall on
  // either side of the shared edge at 560. Over keeps its half width of 30, so an offset of 25 is
  // its own and 50 goes to Under; widened to 63 it would have taken that press as well.
  for (const Tap& t :
       {Tap{{200 + 55, 200 + 55}, "Alone"}, Tap{{200 + 70, 200}, ""}, Tap{{555, 200}, "Left"},
        Tap{{565, 200}, "Right"}, Tap{{300 + 25, 800}, "Over"}, Tap{{300 + 50, 800}, "Under"}}) {
    SCOPED_TRACE(t.clicks);
    clicks.clear();
    host.Press(t.at);
    // Press and release are both given before the host steps, unlike in the fixture's Tap, so two
    // frames follow to let both be handled.
    host.Release(t.at);
    host.Step(2);
    EXPECT_EQ(clicks, t.clicks[0] ? std::vector<std::string>{t.clicks} : std::vector<std::string>{});
  }
}

}  // namespace
