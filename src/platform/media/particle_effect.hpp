#pragma once
// A simple particle emitter that draws itself: a burst at Play, optionally a stream, until Stop.
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/draw/sprite.hpp"
#include "platform/media/particle_preset.hpp"

namespace eng {

class ParticleEffect : public Component {
 public:
  ParticleEffect() = default;
  explicit ParticleEffect(ParticlePreset p) : preset(std::move(p)) {}
  ParticlePreset preset;
  std::string name;  // for tests and snapshots ("which effect played")
  // Softer effects (a player's less motion): this share of the particles, flying this much slower.
  float intensity = 1;

  void Play();
  void Stop();  // stops emitting; live particles fade out
  [[nodiscard]] bool isPlaying() const { return emitting_; }
  [[nodiscard]] std::size_t liveCount() const { return particles_.size(); }
  [[nodiscard]] int playCount() const { return plays_; }

  [[nodiscard]] bool IsDrawable() const override { return true; }
  void Draw(DrawContext& ctx) override;

  static constexpr std::size_t kMaxParticles = 400;

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Particle {
    Vec2 pos, vel;
    float age, life;
  };
  void Emit(int n);
  float Rand01();
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float playTime_ = 0;
  float emitCarry_ = 0;
  int plays_ = 0;
  std::uint64_t rng_ = 0x2545F4914F6CDD1DULL;  // own stream: effects never disturb the game's draws
  SpriteRef dot_;
  SpriteRef sprite_;        // the preset's picture, looked up once per name
  std::string spriteName_;  // the name sprite_ was looked up for
};

}  // namespace eng
