#pragma once
// Playing without a pointer: a focus that moves between the scene's buttons in reading order (top
// row first, each row from the left), drawn as a ring around the focused one, and a key that
// presses it as a tap would (the same click sound and handlers).
//
// The ring stays hidden, and the game looks as it always has, until a key moves or presses; a
// pointer press hides it again. While nothing is shown the focus is the first button, so a press
// key on a fresh screen presses that one.
//
// The engine hands it each frame's input right after the buttons' own step (ButtonPresses), so a
// key press clicks in the same part of the frame as a tap's release. Overlays that cover the scene
// (an ad, the share sheet) keep the input from it, and so the focus too; a panel of the scene that
// holds the focus while it is up carries a FocusScope.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object_ref.hpp"

namespace eng {

class Button;
class Renderer;
struct InputState;

class FocusRing : public Component {
 public:
  // ↑/↓ and the pad's d-pad move the focus as Shift+Tab/Tab do. Off in the battle, where the arrow
  // keys are shortcuts and the d-pad moves the board's cursor; Tab still moves there, and while a
  // panel holds the focus (the pause) they move it as in the menus.
  bool arrowKeys = true;
  // Space and the pad's A press as Enter does. Off in the battle, where they take and let go of a
  // piece (but for a panel that holds the focus).
  bool spaceAndPad = true;
  Color color{1, 1, 1, 1};
  Color edgeColor{0.23f, 0.15f, 0.28f, 0.9f};
  float width = 12;   // of the ring, screen pixels
  float margin = 10;  // between the button's box and the ring

  // The buttons the focus can reach now, in reading order: active, interactable, on the screen (or
  // in a scroll view, which brings the focused one into view), inside the last active exclusive
  // FocusScope when there is one, those of other active scopes first.
  [[nodiscard]] std::vector<Button*> Reachable() const;
  // The focused button while the ring is shown; none while it is hidden or its button is (the
  // pause button while the battle is paused).
  [[nodiscard]] Button* focused() const;
  [[nodiscard]] bool shown() const { return shown_ && focused_.get() != nullptr; }
  // Puts the ring on a button (tests; a panel that opens with its first choice focused; the board
  // cursor handing the pad over to the battle's buttons).
  void Focus(Button* b);
  // Hides the ring; the next move brings it back where it was.
  void Hide() { shown_ = false; }

  // The frame's input (the engine calls this in the input step).
  void Step(const InputState& in);

  [[nodiscard]] bool IsDrawable() const override { return true; }
  void Draw(DrawContext& ctx) override;
  // The ring's look around a box (also the battle cursor's): a band `width` wide, `margin` outside
  // the box (inside when negative), rounded as a box with corners of radius `corner`, edged in a
  // darker colour.
  static void DrawRing(Renderer& r, Rect box, float margin, float width, float corner, Color color, Color edge);

 protected:
  void Update() override;

 private:
  [[nodiscard]] bool PanelHoldsFocus() const;
  void Move(int step);
  void Press();
  void Reveal(Button* b);

  Ref<Button> focused_;
  bool shown_ = false;
  Ref<Button> pressLook_;  // shows the press for a moment, as a tap does
  float pressLookLeft_ = 0;
};

// Marks a panel of the scene that takes the focus while it is active. An exclusive one (a pause
// panel) keeps it: the focus reaches only the buttons under the last active one. Another (a
// tutorial over a battle that goes on) puts its buttons first, ahead of the rest of the screen.
class FocusScope : public Component {
 public:
  bool exclusive = true;
};

}  // namespace eng
