#pragma once
// The settings of a particle emitter, kept by name in the asset library.
#include <string>

#include "platform/core/math.hpp"

namespace eng {

struct ParticlePreset {
  int burst = 30;               // particles emitted at Play
  float ratePerSecond = 0;      // particles per second while playing (0: burst only)
  float duration = 1.0f;        // seconds the emitter plays before it stops by itself (0: until Stop)
  float lifetime = 0.8f;        // seconds a particle lives
  float lifetimeJitter = 0.3f;  // +- seconds
  float speed = 600;            // pixels per second
  float speedJitter = 300;
  float angle = 90;             // degrees, 0 = right, 90 = up
  float spread = 360;           // degrees around angle
  float gravity = -900;         // pixels per second squared (negative: down)
  float startSize = 40;
  float endSize = 0;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float emitRadius = 0;         // particles start within this radius of the object
  std::string sprite;           // asset name of the particle picture (empty: a soft dot)
};

}  // namespace eng
