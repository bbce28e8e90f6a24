#include "platform/store/asset_library.hpp"

#include <stdexcept>

namespace eng {

void AssetLibrary::RegisterSprite(const std::string& name, SpriteMaker make) {
  spriteMakers_[name] = std::move(make);
  sprites_.erase(name);  // a new maker replaces what the old one made
}

void AssetLibrary::RegisterClip(const std::string& name, ClipMaker make) {
  clipMakers_[name] = std::move(make);
  clips_.erase(name);
}

void AssetLibrary::RegisterParticle(const std::string& name, ParticlePreset preset) {
  particles_[name] = std::move(preset);
}

bool AssetLibrary::HasSprite(const std::string& name) const { return spriteMakers_.count(name) != 0; }
bool AssetLibrary::HasClip(const std::string& name) const { return clipMakers_.count(name) != 0; }
bool AssetLibrary::HasParticle(const std::string& name) const { return particles_.count(name) != 0; }

SpriteRef AssetLibrary::GetSprite(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  const auto maker = spriteMakers_.find(name);
  if (maker == spriteMakers_.end()) throw std::out_of_range("asset library: no sprite named '" + name + "'");
  Sprite s = maker->second();
  if (s.name.empty()) s.name = name;
  SpriteRef made = std::make_shared<const Sprite>(std::move(s));
  sprites_[name] = made;
  return made;
}

ClipRef AssetLibrary::GetClip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  const auto maker = clipMakers_.find(name);
  if (maker == clipMakers_.end()) throw std::out_of_range("asset library: no sound named '" + name + "'");
  AudioClip c = maker->second();
  if (c.name.empty()) c.name = name;
  ClipRef made = std::make_shared<const AudioClip>(std::move(c));
  clips_[name] = made;
  return made;
}

const ParticlePreset& AssetLibrary::GetParticle(const std::string& name) const {
  const auto it = particles_.find(name);
  if (it == particles_.end()) throw std::out_of_range("asset library: no particle preset named '" + name + "'");
  return it->second;
}

bool AssetLibrary::Prepare(const std::string& name) {
  bool known = false;
  if (HasSprite(name)) {
    GetSprite(name);
    known = true;
  }
  if (HasClip(name)) {
    GetClip(name);
    known = true;
  }
  if (const auto it = particles_.find(name); it != particles_.end()) {
    // A preset is only settings; the picture it names is the part worth making ahead.
    if (!it->second.sprite.empty() && HasSprite(it->second.sprite)) GetSprite(it->second.sprite);
    known = true;
  }
  return known;
}

bool AssetLibrary::IsPrepared(const std::string& name) const {
  bool known = false;
  if (HasSprite(name)) {
    if (!sprites_.count(name)) return false;
    known = true;
  }
  if (HasClip(name)) {
    if (!clips_.count(name)) return false;
    known = true;
  }
  if (const auto it = particles_.find(name); it != particles_.end()) {
    const std::string& pic = it->second.sprite;
    if (!pic.empty() && HasSprite(pic) && !sprites_.count(pic)) return false;
    known = true;
  }
  return known;
}

}  // namespace eng
