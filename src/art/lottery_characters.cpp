/*
 * Paints five animal portraits from shape formulas and returns each as a finished 640 by 640
 * sprite. MakeGachaCharacter picks one drawing function, which paints straight onto the canvas, so
 * whatever is painted later covers what came before. Each drawing function therefore begins with
 * the backdrop, then adds the shoulders, and puts the face on after the head. Ears and scarf go in
 * before the head so that it hides their inner ends; moving such a call changes what overlaps.
 * Coordinates are pixels, with y growing downward.
 */
#include "art/lottery_characters.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/asset_names.hpp"
#include "art/raster.hpp"
#include "art/toon.hpp"

namespace art {
namespace {

using namespace toon;

constexpr float kGachaW = kGachaSize;
const V kHead{320, 318};

// Mirrors points across the lottery picture's centre line.
std::vector<V> GachaMirror(std::vector<V> pts) { return toon::Mirror(std::move(pts), kGachaW); }

// A round backdrop in the character's colour with rays and sparkles, so a reveal has a stage.
void Backdrop(Canvas& cv, Col theme, std::uint32_t seed) {
  const V c{320, 320};
  const Circle disc{c, 306};
  // Glow and rays in one pass: this disc is most of the picture.
  const Col centre = Lighter(theme, 0.75f);
  const float period = 6.2831853f / 12;
  cv.Fill(disc, [&](V p) {
    const V d = p - c;
    const float r = Len(d);
    // The angle is counted in sectors of a twelfth of a turn, and only its fraction is kept, so
    // one formula draws all twelve rays.
    float f = (FastAtan2(d.y, d.x) + 3.14159265f) / period;
    f -= std::floor(f);
    // A ray fills the first 45% of its sector. Multiplying by period * r turns the fraction into
    // pixels along the arc, so an edge blends over about a pixel at any radius. At r = 200, f =
    // 0.1 lies 10.5 pixels inside the ray and gives 1, while f = 0.7 is negative and gives 0.
    const float ray = std::clamp(std::min(f, 0.45f - f) * period * r + 0.5f, 0.0f, 1.0f);
    return Mix(Mix(centre, theme, std::min(r / 306, 1.0f)), Col{1, 1, 1, 1}, 0.16f * ray);
  });
  const float pi = 3.14159265f;
  cv.Fill(Ring(disc, 10), Col{1, 1, 1, 0.85f});
  // Grown by 7, this ring sits at radius 313, which still fits the canvas's half width of 320.
  cv.Fill(Ring(Grow(disc, 7), 4), Darker(theme, 0.4f));
  Rng rng(seed);
  for (int i = 0; i < 9; ++i) {
    // The angle is drawn before the radius, since declarators run left to right. Putting both
    // draws into one call's arguments would leave their order to the compiler and could move the
    // sparkles.
    const float a = rng.Range(0, 2 * pi), r = rng.Range(230, 280);
    Sparkle(cv, c + V{std::cos(a) * r, std::sin(a) * r}, rng.Range(10, 22), Col{1, 1, 1, 0.9f});
  }
}

// Shoulders below the head, cut by the backdrop's circle.
template <class P>
void Shoulders(Canvas& cv, Col base, const P& extra) {
  // The ellipse's top is at y = 490 and its lower half falls off the canvas. The circle's radius
  // of 300 is a little under the backdrop's 306, so the body ends at y = 620, inside the rim.
  const auto body = Inter(Ellipse{{320, 640}, 190, 150}, Circle{{320, 320}, 300});
  Part(cv, body, base, 7);
  extra();
}

void DrawCat(Canvas& cv) {
  Backdrop(cv, Hex(0xffc94d), 11);
  const Col fur = Hex(0xfff4e4), orange = Hex(0xf5a03f), dark = Hex(0x4d3d3d);
  Shoulders(cv, fur, [&] {
    cv.Fill(RoundRect{{320, 508}, 120, 14, 12}, Hex(0xe8455d));
    Part(cv, Circle{{320, 530}, 24}, Hex(0xffcf3a), 5);
    cv.Fill(Stroke{{{298, 534}, {342, 534}}, 5}, Darker(Hex(0xffcf3a), 0.5f));
  });
  // Both lower corners, {150, 250} and {282, 150}, lie inside the head's ellipse, so the head
  // painted later hides where the ear joins.
  const std::vector<V> ear = {{150, 250}, {148, 76}, {282, 150}};
  Part(cv, Polygon{ear, 14}, orange, 7);
  Part(cv, Polygon{GachaMirror(ear), 14}, dark, 7);
  cv.Fill(Polygon{{{168, 220}, {170, 118}, {250, 160}}, 8}, Hex(0xffa4b8));
  cv.Fill(Polygon{GachaMirror({{168, 220}, {170, 118}, {250, 160}}), 8}, Hex(0xffa4b8));
  const Ellipse head{kHead, 200, 176};
  Part(cv, head, fur, 7, 0.12f);
  // The patches are cut by the head's own shape. This circle reaches left to x = 80 while the head
  // starts at x = 120, so without the cut it would colour the backdrop.
  cv.Fill(Inter(Circle{{190, 200}, 110}, head), orange);
  cv.Fill(Inter(Circle{{470, 190}, 80}, head), dark);
  cv.Fill(Inter(Ellipse{{320, 160}, 40, 70}, head), Alpha(orange, 0.9f));
  Gloss(cv, {220, 190}, 40, 16, -0.5f, 0.45f);
  Eye(cv, {242, 318}, 54, Hex(0x3fb24a), {0.2f, 0});
  Eye(cv, {398, 318}, 54, Hex(0x3fb24a), {-0.2f, 0});
  Blush(cv, {180, 386}, 32, 16);
  Blush(cv, {460, 386}, 32, 16);
  cv.Fill(Polygon{{{306, 374}, {334, 374}, {320, 390}}, 4}, Hex(0xff7f9a));
  cv.Fill(Stroke{Curve(V{288, 400}, V{304, 420}, V{320, 398}), 6}, kInk);
  cv.Fill(Stroke{Curve(V{320, 398}, V{336, 420}, V{352, 400}), 6}, kInk);
  // Doubling dy at the outer end makes the whiskers fan out: they start 22 pixels apart and end 44
  // apart.
  for (float dy : {-10.0f, 12.0f}) {
    cv.Fill(Stroke{{{150, 380 + dy}, {74, 370 + dy * 2}}, 5}, Alpha(kInk, 0.8f));
    cv.Fill(Stroke{{{490, 380 + dy}, {566, 370 + dy * 2}}, 5}, Alpha(kInk, 0.8f));
  }
}

void DrawBunny(Canvas& cv) {
  Backdrop(cv, Hex(0xff9cc2), 22);
  const Col fur = Hex(0xfffafc), pink = Hex(0xffa9c6);
  Shoulders(cv, fur, [&] { cv.Fill(Ellipse{{320, 560}, 90, 60}, Alpha(pink, 0.4f), 20); });
  Part(cv, Ellipse{{248, 136}, 50, 118, -0.22f}, fur, 7);
  Part(cv, Ellipse{{398, 136}, 50, 118, 0.22f}, fur, 7);
  cv.Fill(Ellipse{{250, 142}, 26, 88, -0.22f}, pink);
  cv.Fill(Ellipse{{396, 142}, 26, 88, 0.22f}, pink);
  const Ellipse head{kHead + V{0, 16}, 194, 164};
  Part(cv, head, fur, 7, 0.1f);
  // Ribbon.
  const Col ribbon = Hex(0xe8456f);
  Part(cv, Polygon{{{400, 190}, {470, 150}, {480, 236}}, 10}, ribbon, 6);
  Part(cv, Polygon{{{400, 190}, {350, 140}, {336, 222}}, 10}, ribbon, 6);
  // The knot comes last because both loops meet at {400, 190}, and it covers their shared corner.
  Part(cv, Circle{{402, 190}, 22}, ribbon, 6);
  Eye(cv, {246, 330}, 52, Hex(0xe0457b), {0.2f, 0});
  Eye(cv, {394, 330}, 52, Hex(0xe0457b), {-0.2f, 0});
  Blush(cv, {186, 396}, 34, 17);
  Blush(cv, {454, 396}, 34, 17);
  cv.Fill(Ellipse{{320, 390}, 14, 10}, Hex(0xff7f9a));
  cv.Fill(Stroke{Curve(V{292, 414}, V{306, 432}, V{320, 412}), 6}, kInk);
  cv.Fill(Stroke{Curve(V{320, 412}, V{334, 432}, V{348, 414}), 6}, kInk);
  Part(cv, RoundRect{{320, 440}, 16, 14, 5}, Col{1, 1, 1, 1}, 4, 0);
}

void DrawPenguin(Canvas& cv) {
  Backdrop(cv, Hex(0x7fcaff), 33);
  const Col navy = Hex(0x34508a), white = Hex(0xffffff);
  Shoulders(cv, navy, [&] {
    cv.Fill(Inter(Ellipse{{320, 640}, 120, 140}, Circle{{320, 320}, 300}), white);
    const Col scarf = Hex(0xf0493c);
    // The scarf begins at y = 466 but the head reaches down to 498, so the head tucks in its upper
    // edge and the tops of the stripes.
    Part(cv, RoundRect{{320, 494}, 150, 28, 26}, scarf, 6);
    Part(cv, RoundRect{{420, 560}, 30, 60, 14, -0.15f}, scarf, 6);
    for (float x : {230.0f, 290.0f, 350.0f, 410.0f})
      cv.Fill(Stroke{{{x, 474}, {x + 14, 514}}, 8}, Alpha(Lighter(scarf, 0.5f), 0.7f));
  });
  const Ellipse head{kHead, 206, 180};
  Part(cv, head, navy, 7, 0.2f);
  // Two overlapping ellipses form the white mask, with a blend of 30 to soften the notches between
  // them. It starts at y = 220, where the gradient below starts too.
  const auto face = Union(Ellipse{{250, 338}, 104, 118}, Ellipse{{390, 338}, 104, 118}, 30);
  cv.Fill(Inter(face, head), Linear{{0, 220}, {0, 460}, white, Hex(0xdde8f5)});
  Gloss(cv, {210, 180}, 50, 18, -0.5f, 0.5f);
  Eye(cv, {254, 322}, 48, Hex(0x2f8fe0), {0.2f, 0});
  Eye(cv, {386, 322}, 48, Hex(0x2f8fe0), {-0.2f, 0});
  Blush(cv, {196, 394}, 30, 15);
  Blush(cv, {444, 394}, 30, 15);
  const Col beak = Hex(0xffa629);
  Part(cv, Ellipse{{320, 400}, 40, 20}, beak, 6, 0.1f);
  Part(cv, Ellipse{{320, 424}, 28, 12}, Darker(beak, 0.15f), 5, 0);
  // A little tuft of hair.
  Part(cv, Stroke{Curve(V{320, 150}, V{300, 110}, V{330, 92}), 16}, navy, 6, 0);
}

void DrawFrog(Canvas& cv) {
  Backdrop(cv, Hex(0x6fdcc4), 44);
  const Col green = Hex(0x86d957), belly = Hex(0xf4ffd8);
  Shoulders(cv, green, [&] {
    cv.Fill(Inter(Ellipse{{320, 640}, 130, 130}, Circle{{320, 320}, 300}), belly);
  });
  // The eye domes are blended into the wide ellipse by 40, giving one shape with a single outline.
  // Three separate parts would show outlines where they cross.
  const auto head =
      Union(Union(Ellipse{{320, 360}, 220, 150}, Circle{{218, 222}, 78}, 40), Circle{{422, 222}, 78}, 40);
  Part(cv, head, green, 7, 0.18f);
  // A leaf hat.
  const Col leaf = Hex(0x3fae5a);
  Part(cv, Ellipse{{330, 150}, 70, 32, -0.3f}, leaf, 6);
  cv.Fill(Stroke{{{278, 166}, {384, 134}}, 5}, Darker(leaf, 0.4f));
  cv.Fill(Stroke{Curve(V{300, 166}, V{300, 190}, V{318, 200}), 7}, Darker(leaf, 0.3f));
  Eye(cv, {218, 230}, 56, Hex(0xe39b1a), {0.2f, 0.2f});
  Eye(cv, {422, 230}, 56, Hex(0xe39b1a), {-0.2f, 0.2f});
  Gloss(cv, {170, 310}, 30, 12, -0.4f, 0.45f);
  Blush(cv, {170, 400}, 38, 18, 0.55f);
  Blush(cv, {470, 400}, 38, 18, 0.55f);
  cv.Fill(Stroke{Curve(V{196, 384}, V{320, 470}, V{444, 384}), 9}, kInk);
  // The circle trims the ellipse's top from y = 408 to 426, so the tongue hangs from the mouth
  // line, whose lowest point is 0.25 * 384 + 0.5 * 470 + 0.25 * 384 = 427.
  cv.Fill(Inter(Ellipse{{320, 434}, 36, 26}, Circle{{320, 460}, 34}), Hex(0xff8a9a));
  cv.Fill(Circle{{296, 330}, 6}, Alpha(Darker(green, 0.6f), 0.8f));
  cv.Fill(Circle{{344, 330}, 6}, Alpha(Darker(green, 0.6f), 0.8f));
}

void DrawPanda(Canvas& cv) {
  Backdrop(cv, Hex(0xb9a2ff), 55);
  const Col white = Hex(0xffffff), black = Hex(0x3d3848);
  Shoulders(cv, black, [&] {
    Part(cv, Ellipse{{210, 560}, 60, 44, 0.4f}, black, 0);
    // Bamboo held in the arms.
    const Col bamboo = Hex(0x7cc95a);
    Part(cv, RoundRect{{470, 520}, 20, 110, 10, 0.35f}, bamboo, 6, 0.1f);
    Part(cv, Ellipse{{516, 400}, 36, 14, -0.7f}, Hex(0x5bb34a), 5);
    // Painted after the bamboo to cover its lower end. The ellipse would reach y = 636, so it is
    // cut by the same circle as the body.
    Part(cv, Inter(Ellipse{{430, 600}, 50, 36}, Circle{{320, 320}, 300}), white, 6);
  });
  Part(cv, Circle{{168, 166}, 64}, black, 7);
  Part(cv, Circle{{472, 166}, 64}, black, 7);
  const Ellipse head{kHead + V{0, 10}, 206, 176};
  Part(cv, head, white, 7, 0.1f);
  // The dark patches go over the white head and under the eyes, so they must stay between those
  // calls.
  Part(cv, Ellipse{{236, 324}, 60, 76, 0.5f}, black, 0, 0);
  Part(cv, Ellipse{{404, 324}, 60, 76, -0.5f}, black, 0, 0);
  Gloss(cv, {220, 200}, 46, 16, -0.5f, 0.5f);
  Eye(cv, {240, 318}, 42, Hex(0x8a5cd6), {0.25f, 0});
  Eye(cv, {400, 318}, 42, Hex(0x8a5cd6), {-0.25f, 0});
  Blush(cv, {176, 410}, 32, 15);
  Blush(cv, {464, 410}, 32, 15);
  Part(cv, Ellipse{{320, 398}, 24, 16}, black, 0, 0);
  OpenMouth(cv, {320, 426}, 46, 26);
}

}  // namespace

// The default case serves 1 as well as numbers out of range. The sprite's name still uses n as
// given, so 9 yields the cat's picture under the name for 9.
eng::Sprite MakeGachaCharacter(int n) {
  Canvas cv(kGachaSize, kGachaSize);
  switch (n) {
    case 2:
      DrawBunny(cv);
      break;
    case 3:
      DrawPenguin(cv);
      break;
    case 4:
      DrawFrog(cv);
      break;
    case 5:
      DrawPanda(cv);
      break;
    default:
      DrawCat(cv);
      break;
  }
  return cv.ToSprite(asset_names::Gacha(n));
}

}  // namespace art
