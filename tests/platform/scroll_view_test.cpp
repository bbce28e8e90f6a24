// The vertical scroll area: layout of its list, dragging, fling, and what a press may click.
#include <gtest/gtest.h>

#include "platform/hosts/test/test_host.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/scroll_view.hpp"

namespace {

using eng::Scene;
using eng::SceneObject;
using eng::Vec2;

// A 1000 px high view centred at (540, 900) (it spans y 400..1400) with five 300 px buttons.
struct ScrollFixture : ::testing::Test {
  eng::TestHost host;
  eng::ScrollView* view = nullptr;
  std::vector<int> clicks = std::vector<int>(5, 0);

  void SetUp() override {
    host.BuildScene("S", [this](Scene& s) {
      SceneObject* v = s.CreateObject("View", nullptr, {540, 900});
      v->AddComponent<eng::LayoutBox>(Vec2{900, 1000});
      view = v->AddComponent<eng::ScrollView>();
      SceneObject* content = s.CreateObject("Content", v);
      view->content = content;
      for (int i = 0; i < 5; ++i) {
        SceneObject* b = s.CreateObject("Item" + std::to_string(i), content);
        b->AddComponent<eng::LayoutBox>(Vec2{800, 300});
        b->AddComponent<eng::Button>()->AddListener([this, i] { ++clicks[static_cast<std::size_t>(i)]; });
      }
    });
    host.Step();
  }
  float ItemY(int i) { return host.Find("Item" + std::to_string(i))->position().y; }
  void Drag(Vec2 from, float dy, int frames) {
    host.Press(from);
    host.Step();
    for (int f = 1; f <= frames; ++f) {
      host.Move({from.x, from.y + dy * static_cast<float>(f) / static_cast<float>(frames)});
      host.Step();
    }
    host.Release({from.x, from.y + dy});
    host.Step();
  }
};

TEST_F(ScrollFixture, StacksTheListFromTheTopOfTheView) {
  EXPECT_FLOAT_EQ(view->contentHeight(), 24 + 5 * 300 + 4 * 24 + 24);
  EXPECT_FLOAT_EQ(view->maxScroll(), 1644 - 1000);
  EXPECT_FLOAT_EQ(ItemY(0), 1400 - 24 - 150);
  EXPECT_FLOAT_EQ(ItemY(1), 1400 - 24 - 300 - 24 - 150);
}

TEST_F(ScrollFixture, DragMovesTheListWithTheFingerWithinItsBounds) {
  const float before = ItemY(0);
  host.Press({540, 900});
  host.Step();
  host.Move({540, 1000});
  host.Step();
  EXPECT_FLOAT_EQ(ItemY(0), before + 100);  // follows the finger from the press on
  host.Move({540, 3000});
  host.Step();
  EXPECT_FLOAT_EQ(view->scroll(), view->maxScroll());
  host.Move({540, 0});
  host.Step();
  EXPECT_FLOAT_EQ(view->scroll(), 0);
  host.Release({540, 0});
  host.Step();
  EXPECT_FLOAT_EQ(view->scroll(), 0);
}

TEST_F(ScrollFixture, FlingGoesOnAfterReleaseAndComesToRest) {
  Drag({540, 600}, 300, 5);  // 60 px a frame
  const float atRelease = view->scroll();
  host.Step();
  EXPECT_GT(view->scroll(), atRelease);
  host.Step(300);
  EXPECT_EQ(view->velocity(), 0);
  EXPECT_LE(view->scroll(), view->maxScroll());
  const float rest = view->scroll();
  host.Step(10);
  EXPECT_FLOAT_EQ(view->scroll(), rest);
}

TEST_F(ScrollFixture, OnlyAStillPressInsideTheViewClicks) {
  const Vec2 item0{540, ItemY(0)};
  Drag(item0, 10, 2);  // a small wobble is still a tap
  EXPECT_EQ(clicks[0], 1);

  Drag(item0, 60, 3);  // released back over the button after a drag: no click
  host.Step(120);
  EXPECT_EQ(clicks[0], 1);
  view->SetScroll(0);

  Drag({540, ItemY(2)}, 25, 1);  // scrolls the list, clicks nothing
  EXPECT_EQ(clicks[2], 0);
  EXPECT_GT(view->scroll(), 0);

  // Item 3 reaches below the view's bottom edge: its part outside the view takes no press.
  view->SetScroll(0);
  host.Step();
  const float below = 400 - 40;
  ASSERT_LT(ItemY(3) - 150, below);
  host.Press({540, below});
  host.Release({540, below});
  host.Step(2);
  EXPECT_EQ(clicks[3], 0);
  EXPECT_FALSE(host.Find("Item3")->GetComponent<eng::Button>()->pressed());
}

}  // namespace
