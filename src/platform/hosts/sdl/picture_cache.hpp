#pragma once
// Sprites for drawing straight into a software renderer's pixels: each premultiplied once in the
// canvas's byte order, and copies at the sizes it is drawn. A copy at a size that keeps changing
// (tweens, particles) would be made for one frame only: such sizes are sampled on the fly instead.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/draw/sprite.hpp"
#include "platform/hosts/sdl/pixel_target.hpp"

namespace eng {

class PictureCache {
 public:
  // Pictures are made in this byte order; a new order drops them all. True when it changed.
  bool SetOrder(PixelOrder order);
  // The sprite premultiplied, at its own size.
  const Picture& Base(const Sprite& s, std::uint64_t frame);
  // The sprite at w x h, or null when it is better sampled on the fly from Base: a size that
  // keeps changing (a tween, particles) would cost a whole resampling for one frame's use.
  const Picture* Scaled(const Sprite& s, int w, int h, std::uint64_t frame);
  void Evict(std::uint64_t frame);
  std::size_t bases() const { return bases_.size(); }
  std::size_t scaled() const { return scaled_.size(); }

 private:
  struct Entry {
    Picture pic;
    std::uint64_t lastUsed = 0;
    std::size_t bytes() const { return pic.bytes(); }
  };
  struct Key {
    std::uint64_t id = 0;
    int w = 0, h = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Seen {
    std::uint64_t lastUsed = 0;
    std::size_t bytes() const { return 0; }
  };
  PixelOrder order_;
  std::unordered_map<std::uint64_t, Entry> bases_;
  std::unordered_map<Key, Entry, KeyHash> scaled_;
  std::unordered_map<Key, Seen, KeyHash> sizesSeen_;  // sizes last sampled on the fly
};

}  // namespace eng
