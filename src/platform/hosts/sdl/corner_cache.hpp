#pragma once
// Rounded corners for drawing straight into a software renderer's pixels: the coverage of a
// quarter disc by radius, and the corners coloured and premultiplied by radius and colour.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/hosts/sdl/pixel_target.hpp"

namespace eng {

class CornerCache {
 public:
  // Corners are made in this byte order; a new order drops them.
  void SetOrder(PixelOrder order);
  const RoundCorners& Get(int radius, Rgba8 c, std::uint64_t frame);
  void Evict(std::uint64_t frame);

 private:
  struct Quadrant {
    std::vector<std::uint8_t> cover;
    std::uint64_t lastUsed = 0;
    std::size_t bytes() const { return cover.size(); }
  };
  struct Corners {
    RoundCorners corners;
    std::uint64_t lastUsed = 0;
    std::size_t bytes() const { return corners.bytes(); }
  };
  PixelOrder order_;
  std::unordered_map<int, Quadrant> quadrants_;
  std::unordered_map<std::uint64_t, Corners> corners_;  // by radius and colour
};

}  // namespace eng
