/*
 * Simulates and draws short-lived particles whose positions are relative to the object. Play and,
 * while emitting, Update add particles through Emit; Update then moves and ages them and drops the
 * expired, and Draw derives size and colour from each one's age. Random choices all come from
 * Rand01, whose state Awake mixes with the object's path, so the order of the Rand01 calls is part
 * of the pattern.
 */
#include "platform/media/particle_effect.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/draw/draw_context.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/asset_library.hpp"

namespace eng {

namespace {

// A white dot that fades out towards its rim; made once and shared by every effect.
SpriteRef SoftDot() {
  static const SpriteRef dot = [] {
    constexpr int kSize = 32;
    auto s = std::make_shared<Sprite>();
    s->name = "particle_soft_dot";
    s->width = s->height = kSize;
    s->rgba.resize(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Pixel centres map to -1..1: column 0 gives -0.96875 and column 31 gives 0.96875. In the
        // corners d exceeds 1 and the clamp makes them fully transparent.
        const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
        const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        const float a = std::clamp(1 - d, 0.0f, 1.0f);
        const int at = (y * kSize + x) * 4;
        std::uint8_t* p = &s->rgba[static_cast<std::size_t>(at)];
        p[0] = p[1] = p[2] = 255;
        // The smoothstep curve flattens the fade at the centre and at the rim; a = 0.25 gives
        // about 0.156, an alpha of 40.
        p[3] = static_cast<std::uint8_t>(std::lround(255 * a * a * (3 - 2 * a)));
      }
    return SpriteRef(std::move(s));
  }();
  return dot;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

void ParticleEffect::Awake() {
  // Effects of one scene differ from each other, yet every run (and every test) sees the same
  // patterns: the stream depends only on where the effect sits in its scene.
  std::uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
  // The name counts too, so it has to be set before Awake to have an effect on the pattern.
  for (unsigned char ch : gameObject()->Path() + "#" + name) h = (h ^ ch) * 0x100000001b3ULL;
  rng_ ^= h;
  // A xorshift state of zero would stay zero forever.
  if (rng_ == 0) rng_ = 0x2545F4914F6CDD1DULL;
}

float ParticleEffect::Rand01() {
  // xorshift64*
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // Keeps the top 24 bits, as many as a float holds exactly, so the result is at least 0 and stays
  // below 1.
  return static_cast<float>((rng_ * 0x2545F4914F6CDD1DULL) >> 40) / static_cast<float>(1 << 24);
}

void ParticleEffect::Play() {
  ++plays_;
  emitting_ = true;
  playTime_ = 0;
  emitCarry_ = 0;
  // A burst never shrinks to nothing: 30 at intensity 0.5 gives 15, and 1 at 0.5 is raised from 0
  // to 1. Particles still alive from an earlier Play stay.
  Emit(preset.burst > 0 ? std::max(1, static_cast<int>(static_cast<float>(preset.burst) * intensity)) : 0);
}

void ParticleEffect::Stop() { emitting_ = false; }

void ParticleEffect::Emit(int n) {
  const float deg = std::numbers::pi_v<float> / 180;
  // Particles beyond the cap are dropped, not postponed.
  for (int i = 0; i < n && particles_.size() < kMaxParticles; ++i) {
    Particle p{};
    const float a = (preset.angle + (Rand01() - 0.5f) * preset.spread) * deg;
    const float speed = (preset.speed + (Rand01() * 2 - 1) * preset.speedJitter) * intensity;
    p.vel = Vec2{std::cos(a), std::sin(a)} * speed;
    if (preset.emitRadius > 0) {
      // The square root spreads the starts evenly over the disc's area; without it they would
      // crowd at the centre.
      const float r = preset.emitRadius * std::sqrt(Rand01());
      const float t = Rand01() * 2 * std::numbers::pi_v<float>;
      p.pos = Vec2{std::cos(t), std::sin(t)} * r;
    }
    // The lower bound also keeps Draw's division by life valid when the jitter exceeds the
    // lifetime.
    p.life = std::max(0.05f, preset.lifetime + (Rand01() * 2 - 1) * preset.lifetimeJitter);
    particles_.push_back(p);
  }
}

void ParticleEffect::Update() {
  const float dt = deltaTime();
  if (emitting_) {
    playTime_ += dt;
    if (preset.ratePerSecond > 0) {
      // The carry keeps fractions between frames: 30 per second at 60 frames per second adds 0.5
      // each time, so one particle appears every second frame.
      emitCarry_ += preset.ratePerSecond * intensity * dt;
      const int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      Emit(n);
    }
    if (preset.duration > 0 && playTime_ >= preset.duration) emitting_ = false;
  }
  for (auto& p : particles_) {
    p.age += dt;
    p.vel.y += preset.gravity * dt;
    p.pos = p.pos + p.vel * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleEffect::Draw(DrawContext& ctx) {
  if (particles_.empty() || ctx.opacity <= 0) return;
  // A name that the library lacks is remembered as well, with a null sprite, so it is not looked
  // up again each frame and the soft dot stands in.
  if (!preset.sprite.empty() && preset.sprite != spriteName_) {
    spriteName_ = preset.sprite;
    AssetLibrary& lib = engine().assets();
    sprite_ = lib.HasSprite(spriteName_) ? lib.GetSprite(spriteName_) : nullptr;
  }
  const SpriteRef& pic = !preset.sprite.empty() && sprite_ ? sprite_ : (dot_ ? dot_ : (dot_ = SoftDot()));
  const float aspect = pic->width > 0 && pic->height > 0
                           ? static_cast<float>(pic->height) / static_cast<float>(pic->width)
                           : 1.0f;
  for (const auto& p : particles_) {
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    const float size = Lerp(preset.startSize, preset.endSize, t) * ctx.scale;
    Color c = Lerp(preset.startColor, preset.endColor, t);
    c.a *= ctx.opacity;
    if (size <= 0 || c.a <= 0) continue;
    ctx.renderer.DrawSprite(*pic, Rect::Centered(ctx.position + p.pos * ctx.scale, {size, size * aspect}), c);
  }
}

}  // namespace eng
