/*
 * Feeds pointer and key events to a FrameInputCollector and checks the InputState that each
 * TakeFrame returns. A press and a release that arrive together are dealt out over successive
 * TakeFrame calls, so the order of calls is what the tests turn on. The hold and the pointer
 * position last from frame to frame, while a press, a release or a key shows in one frame.
 */
#include "platform/hosts/common/frame_input.hpp"

#include <gtest/gtest.h>

namespace {

using eng::FrameInputCollector;
using eng::InputState;
using eng::Key;
using eng::Vec2;

TEST(FrameInput, PressAndReleaseInOneFrameSpanTwoFrames) {
  FrameInputCollector in;
  in.PointerDown({10, 20});
  in.PointerMove({30, 40});
  in.PointerUp({50, 60});
  InputState a = in.TakeFrame();
  EXPECT_TRUE(a.pointerDown);
  EXPECT_TRUE(a.pointerHeld);
  EXPECT_FALSE(a.pointerUp);
  EXPECT_EQ(a.pointer, (Vec2{10, 20}));  // where the press happened
  InputState b = in.TakeFrame();
  EXPECT_FALSE(b.pointerDown);
  EXPECT_FALSE(b.pointerHeld);
  EXPECT_TRUE(b.pointerUp);
  EXPECT_EQ(b.pointer, (Vec2{50, 60}));
  // Nothing arrived since, so the release is not repeated and the pointer stays put.
  InputState c = in.TakeFrame();
  EXPECT_FALSE(c.pointerDown || c.pointerUp || c.pointerHeld);
  EXPECT_EQ(c.pointer, (Vec2{50, 60}));
}

TEST(FrameInput, HoldDragAndQuickTaps) {
  FrameInputCollector in;
  in.PointerDown({1, 1});
  EXPECT_TRUE(in.TakeFrame().pointerDown);
  in.PointerMove({2, 2});
  in.PointerMove({3, 3});
  in.PointerDown({9, 9});  // a second finger or button while held changes nothing
  InputState drag = in.TakeFrame();
  EXPECT_FALSE(drag.pointerDown);
  EXPECT_TRUE(drag.pointerHeld);
  EXPECT_EQ(drag.pointer, (Vec2{3, 3}));
  EXPECT_TRUE(in.TakeFrame().pointerHeld);  // nothing new: still held

  // Release then a new tap within one frame: release now, press next, release after.
  in.PointerUp({4, 4});
  in.PointerDown({5, 5});
  in.PointerUp({5, 5});
  EXPECT_TRUE(in.TakeFrame().pointerUp);
  InputState again = in.TakeFrame();
  EXPECT_TRUE(again.pointerDown);
  EXPECT_EQ(again.pointer, (Vec2{5, 5}));
  EXPECT_TRUE(in.TakeFrame().pointerUp);
}

TEST(FrameInput, CancelledHoldIsReleasedAndKeysComeOnce) {
  FrameInputCollector in;
  in.PointerDown({7, 8});
  in.CancelHold();
  // The cancel came before the press was taken: the press still shows first, its release a frame
  // later.
  EXPECT_TRUE(in.TakeFrame().pointerDown);
  InputState up = in.TakeFrame();
  EXPECT_TRUE(up.pointerUp);
  EXPECT_EQ(up.pointer, (Vec2{7, 8}));
  in.CancelHold();  // nothing held: no extra release
  EXPECT_FALSE(in.TakeFrame().pointerUp);

  in.KeyDown(Key::Left);
  in.KeyDown(Key::Left);
  in.KeyDown(Key::Back);
  InputState k = in.TakeFrame();
  // The repeated Left counts once, and the keys keep their order of arrival.
  EXPECT_EQ(k.keysDown, (std::vector<Key>{Key::Left, Key::Back}));
  EXPECT_TRUE(in.TakeFrame().keysDown.empty());
}

}  // namespace
