#pragma once
// A picture: straight-alpha RGBA8 pixels, top row first. Pictures are made by code (src/art).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, row 0 at the top
  // Renderers cache their textures by this id; every new sprite gets a fresh one.
  std::uint64_t id = NextId();

  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
  }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace eng
