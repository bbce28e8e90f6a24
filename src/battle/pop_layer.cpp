/*
 * Keeps three lists of short-lived shapes: texts, sparks and rings. AddPop and AddBurst append to
 * them, Update ages them and erases the expired, and Draw works out size and opacity from age.
 * Only the sparks carry motion from frame to frame; a text's place follows from its age alone.
 * Rings are drawn first and texts last, so the numbers stay on top.
 */
#include "battle/pop_layer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/draw/draw_context.hpp"
#include "platform/engine/engine.hpp"

using eng::Color;
using eng::Vec2;

namespace {
constexpr float kGravity = -1400;  // sparks fall a little as they fade
constexpr float kRingLife = 0.32f;
// Moves each channel the share k towards white: 0.4 with k = 0.75 gives 0.85. Alpha becomes 1, so
// callers set theirs afterwards.
Color Lighter(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, 1}; }
float EaseOutCubic(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
}  // namespace

float PopLayer::WidthOf(const std::string& utf8, float size) {
  float w = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the character's length, so a three-byte kana counts once, as one full
    // width.
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    w += n == 1 ? 0.62f : 1.0f;
    i += n;
  }
  return w * size;
}

void PopLayer::AddPop(Pop pop) {
  pop.age = 0;
  // At its largest (just after popping in) the text still fits between the screen's sides.
  const float half = WidthOf(pop.text, pop.size * 1.25f) / 2 + 12;
  const float screenW = static_cast<float>(engine().screenWidth());
  // Text "12" at size 64 has half = 1.24 * 80 / 2 + 12 = 61.6, so x = 20 moves to 61.6. A text
  // wider than the screen keeps its x, since clamp needs its low bound below its high one.
  if (2 * half < screenW) pop.at.x = std::clamp(pop.at.x, half, screenW - half);
  pops_.push_back(std::move(pop));
}

float PopLayer::Rand01() {
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The top 24 bits over 2^24 give 0 up to but not including 1, exact in a float. The state must
  // never be seeded with 0, or it would stay 0.
  return static_cast<float>((rng_ * 0x2545F4914F6CDD1DULL) >> 40) / static_cast<float>(1 << 24);
}

void PopLayer::AddBurst(Vec2 at, Color color, int count, float speed) {
  // Rings have their own cap of 150, so a burst can still show one when the sparks are full.
  if (rings_.size() < kMaxSparks / 4) rings_.push_back({at, color.WithAlpha(1), 0});
  for (int i = 0; i < count && sparks_.size() < kMaxSparks; ++i) {
    const float a = Rand01() * 2 * std::numbers::pi_v<float>;
    // Between 35% and 100% of speed: 266 to 760 at the default.
    const float v = speed * (0.35f + 0.65f * Rand01());
    Spark s;
    s.pos = at + Vec2{std::cos(a), std::sin(a)} * (20 * Rand01());
    s.vel = Vec2{std::cos(a), std::sin(a)} * v + Vec2{0, 220};
    // Mostly the kind's colour, a few lighter ones for sparkle.
    s.color = Lighter(color, Rand01() < 0.3f ? 0.75f : 0.25f);
    s.size = 20 + 26 * Rand01();
    s.age = 0;
    s.life = 0.5f + 0.4f * Rand01();
    sparks_.push_back(s);
  }
}

PopLayer::PopFrame PopLayer::FrameOf(const Pop& p) {
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  // Pops in a little too large, settles, then rises and fades over its last part.
  const float in = std::clamp(p.age / 0.16f, 0.0f, 1.0f);
  // A size of 64 starts at 32, peaks at 80 after 0.16 s and settles at 64 by 0.28 s, whatever the
  // life.
  const float grow = in < 1 ? 0.5f + 0.75f * EaseOutCubic(in)
                            : 1.25f - 0.25f * std::clamp((p.age - 0.16f) / 0.12f, 0.0f, 1.0f);
  const float opacity = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
  return {p.at + Vec2{0, p.rise * EaseOutCubic(t)}, p.size * grow, std::clamp(opacity, 0.0f, 1.0f)};
}

void PopLayer::Update() {
  const float dt = deltaTime();
  for (Pop& p : pops_) p.age += dt;
  std::erase_if(pops_, [](const Pop& p) { return p.age >= p.life; });
  for (Spark& s : sparks_) {
    s.age += dt;
    // Velocity changes before position, so the new speed already counts in this frame.
    s.vel.y += kGravity * dt;
    s.pos = s.pos + s.vel * dt;
  }
  std::erase_if(sparks_, [](const Spark& s) { return s.age >= s.life; });
  for (Ring& r : rings_) r.age += dt;
  std::erase_if(rings_, [](const Ring& r) { return r.age >= kRingLife; });
}

void PopLayer::Draw(eng::DrawContext& ctx) {
  if (ctx.opacity <= 0) return;
  for (const Ring& r : rings_) {
    const float t = r.age / kRingLife;
    const float d = 60 + 200 * EaseOutCubic(t);
    ctx.renderer.FillRoundedRect(eng::Rect::Centered(r.at, {d, d}), d / 2,
                                 Lighter(r.color, 0.55f).WithAlpha(0.55f * (1 - t) * ctx.opacity));
  }
  for (const Spark& s : sparks_) {
    const float t = std::clamp(s.age / s.life, 0.0f, 1.0f);
    const float size = s.size * (1 - 0.6f * t);
    ctx.renderer.FillRoundedRect(eng::Rect::Centered(s.pos, {size, size}), size / 2,
                                 s.color.WithAlpha((1 - t) * ctx.opacity));
  }
  for (const Pop& p : pops_) {
    const PopFrame f = FrameOf(p);
    if (f.opacity <= 0) continue;
    eng::TextStyle st;
    // In steps of 6 pixels: the host renders each size of a text once, not once a frame of the pop-in.
    st.size = std::max(6.0f, std::round(f.size / 6) * 6);
    st.color = p.color.WithAlpha(p.color.a * f.opacity * ctx.opacity);
    st.bold = true;
    // A size of 64 is rounded to 66 above, and 66 / 12 = 5.5 gives an outline of 6.
    st.outline = std::max(4.0f, std::round(st.size / 12));
    st.outlineColor = Color::Rgb8(46, 30, 60, f.opacity * ctx.opacity);
    const float w = WidthOf(p.text, st.size) + 2 * st.outline + 8;
    ctx.renderer.DrawText(p.text, eng::Rect::Centered(f.centre, {w, st.size * 1.4f}), st);
  }
}
