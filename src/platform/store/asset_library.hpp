#pragma once
// Named pictures, sounds and particle presets, made on first use by generator functions that the
// game registers at start-up (the art is code, not files). Content refers to them by name.
#include <functional>
#include <map>
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/draw/sprite.hpp"
#include "platform/media/particle_preset.hpp"

namespace eng {

class AssetLibrary {
 public:
  using SpriteMaker = std::function<Sprite()>;
  using ClipMaker = std::function<AudioClip()>;

  void RegisterSprite(const std::string& name, SpriteMaker make);
  void RegisterClip(const std::string& name, ClipMaker make);
  void RegisterParticle(const std::string& name, ParticlePreset preset);

  bool HasSprite(const std::string& name) const;
  bool HasClip(const std::string& name) const;
  bool HasParticle(const std::string& name) const;

  // Made on first use and kept. An unknown name throws std::out_of_range naming it.
  SpriteRef GetSprite(const std::string& name);
  ClipRef GetClip(const std::string& name);
  const ParticlePreset& GetParticle(const std::string& name) const;

  // Makes the named asset now if it is not made yet (the background scene load calls this).
  // Returns false for an unknown name.
  bool Prepare(const std::string& name);
  bool IsPrepared(const std::string& name) const;

 private:
  std::map<std::string, SpriteMaker> spriteMakers_;
  std::map<std::string, ClipMaker> clipMakers_;
  std::map<std::string, ParticlePreset> particles_;
  std::map<std::string, SpriteRef> sprites_;
  std::map<std::string, ClipRef> clips_;
};

}  // namespace eng
