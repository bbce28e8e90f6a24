/*
 * Turns the draw lists of two frames into the few rectangles to redraw. DirtyRegions has
 * KeepCommonDraws mark the draws both frames share and passes the clipped rectangles of the others
 * to RedrawRegions. That merges them into disjoint regions, or gives up and returns the whole
 * screen when they cover too much of it. Nothing is remembered between calls.
 */
#include "platform/hosts/sdl/dirty_regions.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace eng {
namespace {

// More rectangles than this cost more in passes over the draw list than they save in pixels.
constexpr int kMaxRegions = 8;
// Redrawing this share of the screen in pieces is no cheaper than drawing it whole.
constexpr double kWholeShare = 0.6;
// Bounds the search: at 256 changes a row of it holds 515 ints, and one row is copied per round.
constexpr int kMaxChanges = 256;

std::int64_t Area(const PixelRect& r) { return static_cast<std::int64_t>(r.w) * r.h; }

PixelRect Unite(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Clip(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that miss each other give zero size, which MergeRegions drops.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Right and bottom edges are exclusive: one spanning x 0 to 10 and one starting at x 10 only
// touch, and stay separate.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// r added to the disjoint set out, merged with what it overlaps; then the cheapest pair merged
// while there are too many.
void Add(std::vector<PixelRect>& out, PixelRect r, int maxCount) {
  for (std::size_t i = 0; i < out.size();) {
    if (Overlap(out[i], r)) {
      r = Unite(r, out[i]);
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
      // r has grown and may now reach rectangles already passed, so the scan starts over.
      i = 0;
    } else {
      ++i;
    }
  }
  out.push_back(r);
  if (static_cast<int>(out.size()) <= maxCount) return;
  std::size_t bi = 0, bj = 1;
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < out.size(); ++i)
    for (std::size_t j = i + 1; j < out.size(); ++j) {
      // Pixels the union covers that neither part needs: two 10x10 squares with a gap of 10
      // between them unite to 30x10, 100 extra.
      const std::int64_t extra = Area(Unite(out[i], out[j])) - Area(out[i]) - Area(out[j]);
      if (extra < best) {
        best = extra;
        bi = i;
        bj = j;
      }
    }
  const PixelRect merged = Unite(out[bi], out[bj]);
  // bj is greater than bi, so erasing it first leaves bi valid.
  out.erase(out.begin() + static_cast<std::ptrdiff_t>(bj));
  out.erase(out.begin() + static_cast<std::ptrdiff_t>(bi));
  // The union may overlap other members, so it goes through Add again. Each round leaves fewer
  // rectangles, so this ends.
  Add(out, merged, maxCount);
}

}  // namespace

bool KeepCommonDraws(std::span<const DrawKey> before, std::span<const DrawKey> now, int maxChanges,
                     std::vector<char>& keptBefore, std::vector<char>& keptNow) {
  // The shortest edit script (Myers' greedy search over diagonals), then walked back for the
  // draws on its diagonals.
  const int n = static_cast<int>(before.size()), m = static_cast<int>(now.size());
  const int most = std::min(n + m, std::max(maxChanges, 0));
  // Diagonals run from -most to most; off shifts them to valid indices, with a spare slot for the
  // k + 1 read.
  const int off = most + 1;
  std::vector<int> v(static_cast<std::size_t>(2 * most + 3), 0);
  std::vector<std::vector<int>> trace;
  int found = -1;
  for (int d = 0; d <= most && found < 0; ++d) {
    // Saved before round d changes it, so trace[d] holds the reach after d - 1 edits, as the walk
    // back needs.
    trace.push_back(v);
    for (int k = -d; k <= d; k += 2) {
      // v[off + k] is the furthest x reached on diagonal k = x - y. Coming from k + 1 takes in a
      // draw of now; coming from k - 1 drops one of before. For A B C against A C, round 0 matches
      // A, then round 1 drops B on k = 1 and slides over C to the end.
      int x = k == -d || (k != d && v[off + k - 1] < v[off + k + 1]) ? v[off + k + 1] : v[off + k - 1] + 1;
      int y = x - k;
      while (x < n && y < m && before[static_cast<std::size_t>(x)] == now[static_cast<std::size_t>(y)]) {
        ++x;
        ++y;
      }
      v[off + k] = x;
      if (x >= n && y >= m) {
        found = d;
        break;
      }
    }
  }
  if (found < 0) return false;
  keptBefore.assign(static_cast<std::size_t>(n), 0);
  keptNow.assign(static_cast<std::size_t>(m), 0);
  int x = n, y = m;
  for (int d = found; d >= 0; --d) {
    const std::vector<int>& w = trace[static_cast<std::size_t>(d)];
    const int k = x - y;
    // Must make the same choice as the forward search, or the path walked back would be a
    // different one.
    const int pk = k == -d || (k != d && w[off + k - 1] < w[off + k + 1]) ? k + 1 : k - 1;
    const int px = d == 0 ? 0 : w[off + pk];
    const int py = d == 0 ? 0 : px - pk;
    // The diagonal run that ends at (x, y) starts one edit after (px, py).
    const int sx = d == 0 ? 0 : (pk == k + 1 ? px : px + 1);
    while (x > sx) {
      --x;
      --y;
      keptBefore[static_cast<std::size_t>(x)] = 1;
      keptNow[static_cast<std::size_t>(y)] = 1;
    }
    x = px;
    y = py;
  }
  return true;
}

std::vector<PixelRect> MergeRegions(const std::vector<PixelRect>& rects, int maxCount) {
  std::vector<PixelRect> out;
  for (const PixelRect& r : rects)
    if (r.w > 0 && r.h > 0) Add(out, r, std::max(maxCount, 1));
  return out;
}

std::vector<PixelRect> DirtyRegions(std::span<const DrawKey> before, std::span<const DrawKey> now,
                                    const PixelRect& screen) {
  std::vector<char> keptBefore, keptNow;
  if (!KeepCommonDraws(before, now, kMaxChanges, keptBefore, keptNow)) return {screen};
  std::vector<PixelRect> changed;
  // A vanished draw marks what it uncovers, a new one what it covers; a moved draw does both.
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!keptBefore[i]) changed.push_back(Clip(before[i].rect, screen));
  for (std::size_t i = 0; i < now.size(); ++i)
    if (!keptNow[i]) changed.push_back(Clip(now[i].rect, screen));
  return RedrawRegions(changed, screen);
}

std::vector<PixelRect> RedrawRegions(const std::vector<PixelRect>& rects, const PixelRect& screen) {
  std::vector<PixelRect> clipped;
  clipped.reserve(rects.size());
  for (const PixelRect& r : rects) clipped.push_back(Clip(r, screen));
  std::vector<PixelRect> regions = MergeRegions(clipped, kMaxRegions);
  std::int64_t total = 0;
  // The regions do not overlap, so their areas add up without counting a pixel twice. On a 540x960
  // screen, more than 311040 pixels means a whole redraw.
  for (const PixelRect& r : regions) total += Area(r);
  if (static_cast<double>(total) > kWholeShare * static_cast<double>(Area(screen))) return {screen};
  return regions;
}

}  // namespace eng
