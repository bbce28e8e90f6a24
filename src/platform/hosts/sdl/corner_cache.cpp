/*
 * Get makes corners in two cached stages, coverage by radius and then colour on top, and stamps
 * the frame by which Evict later judges their age.
 */
#include "platform/hosts/sdl/corner_cache.hpp"

#include "platform/hosts/sdl/cache_eviction.hpp"

namespace eng {
namespace {

constexpr std::uint64_t kQuadrantIdleFrames = 600;
constexpr std::uint64_t kCornerIdleFrames = 120;
constexpr std::size_t kCornerBudget = 16u << 20;

}  // namespace

void CornerCache::SetOrder(PixelOrder order) {
  if (order == order_) return;
  // The key leaves out the byte order; coverage does not depend on it and stays.
  corners_.clear();
  order_ = order;
}

const RoundCorners& CornerCache::Get(int radius, Rgba8 c, std::uint64_t frame) {
  // Radius 2 in opaque red (255, 0, 0, 255) gives 0x2FF0000FF.
  const std::uint64_t key = (static_cast<std::uint64_t>(radius) << 32) | (std::uint32_t{c.r} << 24) |
                            (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
  auto it = corners_.find(key);
  if (it == corners_.end()) {
    auto q = quadrants_.find(radius);
    if (q == quadrants_.end()) q = quadrants_.emplace(radius, Quadrant{DiscQuadrant(radius), 0}).first;
    // Corner hits skip this stamp, so coverage can age out while its corners stay in use.
    q->second.lastUsed = frame;
    it = corners_.emplace(key, Corners{MakeRoundCorners(q->second.cover, radius, c, order_), 0}).first;
  }
  it->second.lastUsed = frame;
  return it->second.corners;
}

void CornerCache::Evict(std::uint64_t frame) {
  eng::Evict(quadrants_, frame, kQuadrantIdleFrames, kCornerBudget);
  eng::Evict(corners_, frame, kCornerIdleFrames, kCornerBudget);
}

}  // namespace eng
