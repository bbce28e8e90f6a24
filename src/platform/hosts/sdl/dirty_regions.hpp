#pragma once
// What to redraw of a canvas that still holds the last frame: the frame's draws are compared with
// the last frame's, and only the parts of the screen where they differ are drawn again.
//
// A pixel comes out the same when the draws that touch it are the same, in the same order. The
// draws both frames have in common (the longest such sequence, in order) are kept; every other
// draw, of either frame, marks its rectangle. Outside those rectangles each pixel sees the same
// draws as before, so it keeps its colour.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/hosts/sdl/pixel_target.hpp"

namespace eng {

// One draw of a frame, as far as its pixels go: two equal keys draw the same pixels on the same
// background.
struct DrawKey {
  std::uint8_t kind = 0;     // what sort of draw (the renderer's own numbering)
  std::uint64_t what = 0;    // the picture, text texture or corner radius drawn
  PixelRect rect;            // every pixel it may change, in output pixels
  std::uint32_t colour = 0;  // its colour, tint or opacity, packed
  bool operator==(const DrawKey& o) const {
    return kind == o.kind && what == o.what && rect.x == o.rect.x && rect.y == o.rect.y &&
           rect.w == o.rect.w && rect.h == o.rect.h && colour == o.colour;
  }
};

// Marks in keptBefore / keptNow (sized to the lists, 1 = kept) the draws the two lists share, as
// the longest common sequence. False when they differ in more than maxChanges draws: the marks
// are then not made (a whole redraw costs less than the comparison).
bool KeepCommonDraws(std::span<const DrawKey> before, std::span<const DrawKey> now, int maxChanges,
                     std::vector<char>& keptBefore, std::vector<char>& keptNow);

// The rectangles as at most maxCount rectangles that do not overlap and cover them all, merged
// where that adds the least area. Empty rectangles are left out.
std::vector<PixelRect> MergeRegions(const std::vector<PixelRect>& rects, int maxCount);

// The rectangles to redraw of screen for a frame of draws now after a frame of draws before: none
// when nothing changed, the whole screen when most of it did.
std::vector<PixelRect> DirtyRegions(std::span<const DrawKey> before, std::span<const DrawKey> now,
                                    const PixelRect& screen);
// The rectangles, clipped to screen, as DirtyRegions gives them: a few that do not overlap, or the
// whole screen when they cover most of it.
std::vector<PixelRect> RedrawRegions(const std::vector<PixelRect>& rects, const PixelRect& screen);

}  // namespace eng
