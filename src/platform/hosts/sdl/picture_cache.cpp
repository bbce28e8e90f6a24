#include "platform/hosts/sdl/picture_cache.hpp"

#include <cstdint>
#include <functional>

#include "platform/hosts/sdl/cache_eviction.hpp"

namespace eng {
namespace {

// Copies outlast a turn of the battle (about 190 frames): an attack's effects come back each turn,
// and making a copy again costs a frame up to a millisecond.
constexpr std::uint64_t kBaseIdleFrames = 600;
constexpr std::uint64_t kScaledIdleFrames = 300;
// A battle keeps about 10 MiB of copies at 1080 x 1920 (most of it the background); the budgets leave
// room for a scene change's overlap and no more.
constexpr std::size_t kBaseBudget = 16u << 20;
constexpr std::size_t kScaledBudget = 24u << 20;
// Larger copies (a zoom far past the screen) are not kept: only their visible part is drawn.
constexpr std::int64_t kMaxScaledPixels = 4 * 1080 * 1920;

}  // namespace

std::size_t PictureCache::KeyHash::operator()(const Key& k) const {
  return std::hash<std::uint64_t>()(k.id * 0x9e3779b97f4a7c15ull ^ ((static_cast<std::uint64_t>(k.w) << 32) |
                                                                    static_cast<std::uint32_t>(k.h)));
}

bool PictureCache::SetOrder(PixelOrder order) {
  if (order == order_) return false;
  bases_.clear();
  scaled_.clear();
  order_ = order;
  return true;
}

const Picture& PictureCache::Base(const Sprite& s, std::uint64_t frame) {
  auto it = bases_.find(s.id);
  if (it == bases_.end() || it->second.pic.width != s.width || it->second.pic.height != s.height) {
    Entry c;
    c.pic = Premultiply(s.rgba.data(), s.width, s.height, order_);
    it = bases_.insert_or_assign(s.id, std::move(c)).first;
  }
  it->second.lastUsed = frame;
  return it->second.pic;
}

const Picture* PictureCache::Scaled(const Sprite& s, int w, int h, std::uint64_t frame) {
  const bool known = bases_.count(s.id) > 0;
  const Picture& base = Base(s, frame);
  if (w == base.width && h == base.height) return &base;
  const Key key{s.id, w, h};
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastUsed = frame;
    return &it->second.pic;
  }
  if (static_cast<std::int64_t>(w) * h > kMaxScaledPixels) return nullptr;
  // Kept: a sprite's first size (most pictures never change size), or one drawn a frame before.
  auto seen = sizesSeen_.find(key);
  if (known && (seen == sizesSeen_.end() || seen->second.lastUsed + 1 < frame)) {
    sizesSeen_[key].lastUsed = frame;
    return nullptr;
  }
  if (seen != sizesSeen_.end()) sizesSeen_.erase(seen);
  Entry c;
  c.pic = Resample(base, w, h);
  c.lastUsed = frame;
  return &scaled_.insert_or_assign(key, std::move(c)).first->second.pic;
}

void PictureCache::Evict(std::uint64_t frame) {
  eng::Evict(bases_, frame, kBaseIdleFrames, kBaseBudget);
  eng::Evict(scaled_, frame, kScaledIdleFrames, kScaledBudget);
  eng::Evict(sizesSeen_, frame, 1, SIZE_MAX);
}

}  // namespace eng
