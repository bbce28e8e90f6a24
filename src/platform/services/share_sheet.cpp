/*
 * Runs a modal sheet that rises from the bottom edge. Open fills it and restarts the slide, Tick
 * turns pointer and key input into a choice, and Choose closes the sheet and hands the content to
 * onChoose. Positions have y growing upwards from the bottom of the screen, in units of 1/1080 of
 * its width. Hit tests use the resting places, while Draw adds the slide offset to the same
 * rectangles. The pressed and focused items are a target's index, or one of the negative values
 * kClose and kNone.
 */
#include "platform/services/share_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/services/overlay_paint.hpp"
#include "platform/ui/focus_ring.hpp"

namespace eng {

void ShareSheet::Open(Content c) {
  content_ = std::move(c);
  open_ = true;
  t_ = 0;
  pressed_ = focus_ = kNone;
  lastTarget_.clear();
}

void ShareSheet::Close() {
  if (!open_) return;
  open_ = false;
  // Keeps Modal() true until the next Tick, so the input that closed the sheet still counts as
  // taken for the rest of this frame.
  closedThisFrame_ = true;
  pressed_ = focus_ = kNone;
}

float ShareSheet::SheetHeight(int w, int h) const {
  // A 1080 by 1920 screen gives 1180. On 1920 by 1080 the unit grows to about 1.78, and the limit
  // of 0.8 of the height holds the sheet at 864.
  return std::min(1180.0f * Unit(w), static_cast<float>(h) * 0.8f);
}

Rect ShareSheet::CloseRectFor(int w, int) const {
  const float u = Unit(w);
  return Rect::Centered({static_cast<float>(w) / 2, 110 * u}, {static_cast<float>(w) - 80 * u, 120 * u});
}

Rect ShareSheet::TargetRectFor(std::size_t i, int w, int) const {
  const float u = Unit(w);
  // Each target is centred in an equal share of the width: four targets on 1080 have steps of 270
  // and centres at 135, 405, 675 and 945.
  const float step = static_cast<float>(w) / static_cast<float>(kTargets.size());
  return Rect::Centered({step * (static_cast<float>(i) + 0.5f), 330 * u}, {150 * u, 150 * u});
}

Rect ShareSheet::CloseButtonRect() const { return CloseRectFor(w_, h_); }
Rect ShareSheet::TargetRect(std::size_t i) const { return TargetRectFor(i, w_, h_); }

int ShareSheet::HitAt(Vec2 p) const {
  if (CloseButtonRect().Contains(p)) return kClose;
  for (std::size_t i = 0; i < kTargets.size(); ++i)
    if (TargetRect(i).Contains(p)) return static_cast<int>(i);
  return kNone;
}

// Closes before calling onChoose, so a callback that opens the sheet again is not undone
// afterwards. The callback gets references to the members, and Open replaces the content and
// clears the target, so it must copy what it still needs before reopening.
void ShareSheet::Choose(int hit) {
  if (hit >= 0) lastTarget_ = kTargets[static_cast<std::size_t>(hit)];
  Close();
  if (hit >= 0 && onChoose) onChoose(content_, lastTarget_);
}

float ShareSheet::SlideOffset(int w, int h) const {
  // Slides up over a quarter of a second, easing out.
  const float k = std::min(1.0f, static_cast<float>(t_) / 0.25f);
  // After 0.125 s k is 0.5 and ease 0.75, so a sheet 1180 high sits 295 below its place and shows
  // 885.
  const float ease = 1.0f - (1.0f - k) * (1.0f - k);
  return -(1.0f - ease) * SheetHeight(w, h);
}

std::optional<OverlayShown> ShareSheet::Shown() const {
  if (!open_) return std::nullopt;
  OverlayShown s;
  s.kind = "share";
  // The part of the sheet on the screen (it dims the rest and takes every press meanwhile).
  const float top = SlideOffset(w_, h_) + SheetHeight(w_, h_);
  s.rect = {0, 0, static_cast<float>(w_), std::max(0.0f, top)};
  s.text = content_.text;
  return s;
}

void ShareSheet::Tick(const InputState& in, double dt) {
  // Cleared even when the sheet is closed; otherwise Modal() would go on holding back input after
  // the closing frame.
  closedThisFrame_ = false;
  if (!open_) return;
  t_ += dt;
  if (in.pointerDown) pressed_ = HitAt(in.pointer);
  if (in.pointerUp) {
    const int hit = HitAt(in.pointer);
    // Any release forgets the press. A choice needs press and release on the same item, so sliding
    // off cancels it, and a tap outside the items does not close the sheet.
    const int pressed = std::exchange(pressed_, kNone);
    if (hit != kNone && hit == pressed) return Choose(hit);
  }
  // Without a pointer: the arrows, Tab and a pad's d-pad go round the targets and close, a press
  // key chooses (the first target when nothing has the ring yet), back closes.
  const int count = static_cast<int>(kTargets.size()) + 1;  // the last is close
  auto index = [&] { return focus_ == kClose ? count - 1 : focus_; };
  auto moveBy = [&](int step) {
    // With four targets count is 5 and close has index 4. Going forward from close gives (4 + 1 +
    // 5) % 5 = 0; going back from the first gives (0 - 1 + 5) % 5 = 4. Adding count keeps the
    // remainder from turning negative. With no ring yet, forward starts at the first target and
    // backward at close.
    const int i = focus_ == kNone ? (step > 0 ? 0 : count - 1) : (index() + step + count) % count;
    focus_ = i == count - 1 ? kClose : i;
  };
  for (Key k : in.keysDown) {
    // Returning here drops the frame's remaining keys, which would otherwise act on a sheet that
    // is already closed.
    if (IsBackKey(k)) return Close();
    if (IsPressKey(k)) return Choose(focus_ == kNone ? 0 : focus_);
    if (k == Key::Tab || k == Key::Right || k == Key::Down || k == Key::PadRight || k == Key::PadDown) moveBy(1);
    if (k == Key::BackTab || k == Key::Left || k == Key::Up || k == Key::PadLeft || k == Key::PadUp) moveBy(-1);
  }
}

void ShareSheet::Draw(Renderer& r, int w, int h) {
  if (!open_) return;
  const float u = Unit(w);
  const float fw = static_cast<float>(w);
  const float sheetH = SheetHeight(w, h);
  const float dy = SlideOffset(w, h);
  // Recovers the eased progress from the offset, so the dimming behind the sheet deepens in step
  // with the slide.
  const float ease = sheetH > 0 ? 1.0f + dy / sheetH : 1.0f;

  r.FillRect({0, 0, fw, static_cast<float>(h)}, {0, 0, 0, 0.55f * ease});
  // Reaches 60 units below the sheet, more than the corner radius of 48, so the lower rounded
  // corners stay off the screen and only the upper ones show.
  r.FillRoundedRect({0, dy - 60 * u, fw, sheetH + 60 * u}, 48 * u, {0.97f, 0.97f, 0.99f, 1});
  const float top = dy + sheetH;
  r.FillRoundedRect(Rect::Centered({fw / 2, top - 30 * u}, {140 * u, 12 * u}), 6 * u, {0.75f, 0.75f, 0.8f, 1});

  TextStyle title;
  title.size = 56 * u;
  title.color = {0.1f, 0.1f, 0.15f, 1};
  title.bold = true;
  title.h = HAlign::Left;
  r.DrawText("共有", {40 * u, top - 130 * u, fw - 80 * u, 80 * u}, title);

  // What is shared: the picture on the left (screen-shaped), the text beside it.
  const float rowTop = top - 160 * u;
  const float picH = 520 * u;
  float textX = 40 * u;
  if (!content_.imagePath.empty()) {
    // Gives the thumbnail the screen's proportions: 520 high on 1080 by 1920 makes it 292.5 wide,
    // and the text box then starts at 372.5.
    const float picW = picH * fw / static_cast<float>(h);
    const Rect pic{40 * u, rowTop - picH, picW, picH};
    r.FillRoundedRect({pic.x - 8 * u, pic.y - 8 * u, pic.w + 16 * u, pic.h + 16 * u}, 16 * u, {0.8f, 0.8f, 0.85f, 1});
    // The captured frame comes first, then a loaded picture; with neither, a plain panel names the
    // file without its folders.
    if (content_.capture) {
      content_.capture->Replay(r, pic);
    } else if (content_.picture) {
      r.DrawSprite(*content_.picture, pic, {1, 1, 1, 1});
    } else {
      r.FillRect(pic, {0.85f, 0.86f, 0.9f, 1});
      TextStyle name;
      name.size = 30 * u;
      name.color = {0.3f, 0.3f, 0.35f, 1};
      const auto slash = content_.imagePath.find_last_of('/');
      const std::string file = slash == std::string::npos ? content_.imagePath : content_.imagePath.substr(slash + 1);
      r.DrawText(paint::JoinLines(paint::WrapText("画像\n" + file, pic.w / (30 * u)), 6), pic, name);
    }
    textX = pic.x + pic.w + 40 * u;
  }
  const Rect textBox{textX, rowTop - picH, fw - 40 * u - textX, picH};
  r.FillRoundedRect(textBox, 24 * u, {1, 1, 1, 1});
  const float textSize = 38 * u;
  std::string shown = content_.subject.empty() ? content_.text : "件名: " + content_.subject + "\n" + content_.text;
  const auto lines = paint::WrapText(shown, (textBox.w - 48 * u) / textSize);
  // The usual box leaves 480 units for lines of 47.5, so 10 fit. At least one line is kept however
  // small the box.
  const auto maxLines = static_cast<std::size_t>(std::max(1.0f, std::floor((textBox.h - 40 * u) / (textSize * 1.25f))));
  TextStyle body;
  body.size = textSize;
  body.color = {0.15f, 0.15f, 0.2f, 1};
  body.h = HAlign::Left;
  body.v = VAlign::Top;
  body.lineSpacing = 1.25f;
  r.DrawText(paint::JoinLines(lines, maxLines), {textBox.x + 24 * u, textBox.y + 20 * u, textBox.w - 48 * u, textBox.h - 40 * u},
             body);

  // Share targets and the close button (they sit at fixed places once the sheet is up).
  static constexpr Color kTargetColors[] = {{0.3f, 0.75f, 0.4f, 1}, {0.3f, 0.55f, 0.95f, 1}, {0.95f, 0.45f, 0.6f, 1},
                                            {0.55f, 0.55f, 0.6f, 1}};
  // Glyphs and colours are indexed together with kTargets, so a new target needs an entry in both
  // arrays.
  static constexpr const char* kGlyphs[] = {"…", "@", "#", "□"};
  for (std::size_t i = 0; i < kTargets.size(); ++i) {
    Rect t = TargetRectFor(i, w, h);
    t.y += dy;
    const Vec2 c{t.x + t.w / 2, t.y + t.h / 2};
    const bool down = pressed_ == static_cast<int>(i);
    paint::Circle(r, c, 70 * u, down ? paint::Mix(kTargetColors[i], {0, 0, 0, 1}, 0.2f) : kTargetColors[i]);
    TextStyle glyph;
    glyph.size = 64 * u;
    glyph.bold = true;
    r.DrawText(kGlyphs[i], t, glyph);
    TextStyle label;
    label.size = 32 * u;
    label.color = {0.2f, 0.2f, 0.25f, 1};
    r.DrawText(kTargets[i], {t.x - 40 * u, t.y - 70 * u, t.w + 80 * u, 50 * u}, label);
  }
  Rect close = CloseRectFor(w, h);
  close.y += dy;
  paint::Pill(r, close, pressed_ == kClose ? Color{0.8f, 0.8f, 0.85f, 1} : Color{0.9f, 0.9f, 0.93f, 1});
  TextStyle closeStyle;
  closeStyle.size = 48 * u;
  closeStyle.color = {0.2f, 0.35f, 0.8f, 1};
  closeStyle.bold = true;
  r.DrawText("閉じる", close, closeStyle);
  if (focus_ == kClose) FocusRing::DrawRing(r, close, 8 * u, 10 * u, close.h / 2, {1, 1, 1, 1}, {0.2f, 0.35f, 0.8f, 1});
  // Zero and above are targets only. The ring is sized to the drawn circle, 140 across, and not to
  // the 150 square that takes the press.
  if (focus_ >= 0) {
    Rect t = TargetRectFor(static_cast<std::size_t>(focus_), w, h);
    t.y += dy;
    const Vec2 c{t.x + t.w / 2, t.y + t.h / 2};
    FocusRing::DrawRing(r, Rect::Centered(c, {140 * u, 140 * u}), 8 * u, 10 * u, 70 * u, {1, 1, 1, 1},
                        {0.2f, 0.35f, 0.8f, 1});
  }
}

}  // namespace eng
