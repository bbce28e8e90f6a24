/*
 * Draws the five enemies and the hero out of simple shapes at fixed pixel positions, one canvas
 * per character, and returns sprites. Every figure is layered from back to front: shadow, then
 * limbs or wings, then body, then face, so the joints of the rear parts vanish under the front
 * ones. Enemies share a 512 square whose middle is x = 256, and a left half given as points can be
 * mirrored for the right; the hero uses a 320 square with its middle at 160. Moving a body
 * therefore means checking that it still hides the roots of what lies behind it.
 */
#include "art/characters.hpp"

#include <string>

#include "art/asset_names.hpp"
#include "art/raster.hpp"
#include "art/toon.hpp"

namespace art {
namespace {

using namespace toon;

// Held as a float for the mirroring: a point at x = 186 lands at 512 - 186 = 326.
constexpr float kEnemyW = kEnemySize;

// Mirrors points across the enemy picture's centre line.
std::vector<V> EnemyMirror(std::vector<V> pts) { return toon::Mirror(std::move(pts), kEnemyW); }

// 1: a jelly drop.
void DrawSlime(Canvas& cv) {
  GroundShadow(cv, {256, 468}, 175, 20);
  const Col base = Hex(0x4fd6c4);
  // The wide base and the upper ball are blended first, with a broad 80, and the pointed tip is
  // then blended on with 56, so the drop reads as one mass with no creases.
  const auto body = Union(Union(Ellipse{{256, 350}, 196, 122}, Circle{{256, 236}, 96}, 80),
                          Polygon{{{262, 88}, {200, 205}, {312, 205}}, 12}, 56);
  Part(cv, body, base, 7, 0.28f);
  cv.Fill(Ellipse{{256, 392}, 128, 62}, Alpha(Lighter(base, 0.45f), 0.45f), 24);
  Gloss(cv, {186, 212}, 42, 20, -0.8f, 0.75f);
  cv.Fill(Circle{{146, 292}, 11}, Col{1, 1, 1, 0.7f});
  cv.Fill(Circle{{236, 150}, 9}, Col{1, 1, 1, 0.6f});
  Eye(cv, {192, 330}, 46, Hex(0x2f74e0), {0.3f, 0});
  // Paired features are placed by hand at equal distances from 256, here 64 each way, and the
  // sideways part of the last argument changes sign with the side. Move both or the face goes
  // lopsided.
  Eye(cv, {320, 330}, 46, Hex(0x2f74e0), {-0.3f, 0});
  Blush(cv, {136, 392}, 30, 15);
  Blush(cv, {376, 392}, 30, 15);
  OpenMouth(cv, {256, 384}, 64, 34);
}

// 2: a walking mushroom.
void DrawMushroom(Canvas& cv) {
  GroundShadow(cv, {256, 474}, 150, 18);
  const Col stem = Hex(0xffe2bd);
  // Feet and arms come before the stem, which then covers their inner ends.
  Part(cv, Ellipse{{200, 450}, 50, 28}, Hex(0xb5734a), 6);
  Part(cv, Ellipse{{312, 450}, 50, 28}, Hex(0xb5734a), 6);
  Part(cv, Ellipse{{134, 372}, 30, 46, 0.6f}, stem, 6);
  Part(cv, Ellipse{{378, 372}, 30, 46, -0.6f}, stem, 6);
  const RoundRect body{{256, 362}, 116, 100, 80};
  Part(cv, body, stem, 7);
  // The shade under the cap is wider than the stem, 86 to 426 against 140 to 372, so it is
  // intersected with the stem to keep it off the empty background.
  cv.Fill(Inter(body, Ellipse{{256, 282}, 170, 44}), Col{0.45f, 0.2f, 0.1f, 0.3f}, 12);
  // The box ends at y = 270 and cuts the ellipse, which would reach 364, down to a dome. Growing
  // it by 16 brings the rim to about 286, below the stem's top at 262, so no gap opens between the
  // two.
  const auto cap = Grow(Inter(Ellipse{{256, 222}, 200, 142}, RoundRect{{256, 160}, 230, 110, 0}), 16);
  const Col red = Hex(0xf2585a);
  Part(cv, cap, red, 7, 0.25f);
  const Col spot = Hex(0xfff4e2);
  const Circle spots[] = {
      {{170, 150}, 36}, {{300, 112}, 27}, {{384, 196}, 32}, {{118, 240}, 22}, {{262, 208}, 22}};
  // Intersecting with the cap keeps a spot from sticking out if it is moved near the rim.
  for (const Circle& s : spots) cv.Fill(Inter(s, cap), spot);
  Gloss(cv, {168, 104}, 52, 18, -0.35f, 0.55f);
  Eye(cv, {208, 366}, 36, Hex(0x6b3fa0), {0.2f, 0});
  Eye(cv, {304, 366}, 36, Hex(0x6b3fa0), {-0.2f, 0});
  Blush(cv, {160, 410}, 24, 12);
  Blush(cv, {352, 410}, 24, 12);
  Smile(cv, {256, 412}, 44, 10, 7);
}

// 3: a little bat with cat ears.
void DrawBat(Canvas& cv) {
  GroundShadow(cv, {256, 486}, 110, 14);
  const Col wing = Hex(0x5b4aa6);
  // Only the left wing is listed. Its inner points, such as (186, 230) about 87 from the body's
  // centre, lie within the body's radius of 148 and are covered later.
  const std::vector<V> wingPts = {{186, 230}, {86, 132}, {34, 154},  {20, 296},
                                  {58, 276},  {88, 316}, {126, 290}, {168, 326}};
  Part(cv, Polygon{wingPts, 8}, wing, 6);
  Part(cv, Polygon{EnemyMirror(wingPts), 8}, wing, 6);
  // The three wing bones fan out from one point, (176, 236), which the body also hides. They must
  // follow the wings and precede the body.
  for (const auto& pts : {std::vector<V>{{176, 236}, {62, 162}}, std::vector<V>{{176, 236}, {56, 282}},
                          std::vector<V>{{176, 236}, {112, 296}}}) {
    cv.Fill(Stroke{pts, 6}, Alpha(Darker(wing, 0.45f), 0.8f));
    cv.Fill(Stroke{EnemyMirror(pts), 6}, Alpha(Darker(wing, 0.45f), 0.8f));
  }
  const Col fur = Hex(0x9d82e6);
  // The base corners of the ears, and of the pink insides below, fall inside the body circle, so
  // only the tips show. Shrinking the body would uncover them.
  const std::vector<V> ear = {{164, 200}, {146, 56}, {246, 150}};
  Part(cv, Polygon{ear, 12}, fur, 6);
  Part(cv, Polygon{EnemyMirror(ear), 12}, fur, 6);
  cv.Fill(Polygon{{{170, 170}, {160, 96}, {216, 150}}, 6}, Hex(0xff9fc0));
  cv.Fill(Polygon{EnemyMirror({{170, 170}, {160, 96}, {216, 150}}), 6}, Hex(0xff9fc0));
  Part(cv, Ellipse{{214, 428}, 26, 20}, fur, 5);
  Part(cv, Ellipse{{298, 428}, 26, 20}, fur, 5);
  // Drawn after wings, ears and feet because it hides where they join.
  const Circle body{{256, 282}, 148};
  Part(cv, body, fur, 7);
  cv.Fill(Ellipse{{256, 350}, 92, 66}, Alpha(Hex(0xe2d6ff), 0.9f), 6);
  Gloss(cv, {180, 184}, 40, 18, -0.7f, 0.6f);
  Eye(cv, {198, 262}, 48, Hex(0xf2a900), {0.25f, 0.1f});
  Eye(cv, {314, 262}, 48, Hex(0xf2a900), {-0.25f, 0.1f});
  Blush(cv, {146, 326}, 26, 13);
  Blush(cv, {366, 326}, 26, 13);
  // Cat mouth with two little fangs.
  cv.Fill(Polygon{{{232, 334}, {246, 334}, {240, 356}}, 2}, Col{1, 1, 1, 1});
  cv.Fill(Polygon{{{266, 334}, {280, 334}, {272, 356}}, 2}, Col{1, 1, 1, 1});
  // The two curves meet at (256, 328) and form one wavy mouth. They come after the fangs, so the
  // ink line runs over the fangs' upper part.
  cv.Fill(Stroke{Curve(V{222, 326}, V{238, 346}, V{256, 328}), 6}, kInk);
  cv.Fill(Stroke{Curve(V{256, 328}, V{274, 346}, V{290, 326}), 6}, kInk);
}

// 4: a stone golem with moss and crystals.
void DrawGolem(Canvas& cv) {
  GroundShadow(cv, {256, 474}, 196, 22);
  const Col stone = Hex(0xb4a690);
  Part(cv, RoundRect{{186, 440}, 50, 36, 22}, Darker(stone, 0.12f), 6);
  Part(cv, RoundRect{{326, 440}, 50, 36, 22}, Darker(stone, 0.12f), 6);
  Part(cv, Ellipse{{120, 300}, 44, 70, 0.5f}, stone, 6);
  Part(cv, Ellipse{{392, 300}, 44, 70, -0.5f}, stone, 6);
  // The fists follow the arms so they lie over the lower ends, and the body then overlaps their
  // inner sides.
  Part(cv, Circle{{92, 372}, 58}, Darker(stone, 0.08f), 6);
  Part(cv, Circle{{420, 372}, 58}, Darker(stone, 0.08f), 6);
  const RoundRect body{{256, 300}, 150, 148, 74};
  Part(cv, body, stone, 7, 0.28f);
  const Col crack = Alpha(Darker(stone, 0.45f), 0.8f);
  cv.Fill(Stroke{{{140, 360}, {160, 380}, {150, 404}}, 5}, crack);
  cv.Fill(Stroke{{{360, 200}, {372, 226}, {392, 232}}, 5}, crack);
  cv.Fill(Stroke{{{330, 400}, {350, 392}, {356, 414}}, 5}, crack);
  const Col moss = Hex(0x79c95f);
  // The left pair and the right pair of lumps are each blended first, then joined, so the moss is
  // one shape with a single outline instead of four.
  const auto mossShape = Union(Union(Ellipse{{256, 168}, 126, 30}, Circle{{196, 160}, 36}, 18),
                               Union(Circle{{286, 150}, 40}, Circle{{340, 168}, 28}, 14), 18);
  Part(cv, mossShape, moss, 6);
  cv.Fill(Circle{{270, 136}, 9}, Alpha(Lighter(moss, 0.6f), 0.8f));
  const Col gem = Hex(0x63dcff);
  // The two head crystals follow the moss because their bases, at y 146 to 152, stand in it.
  Part(cv, Polygon{{{200, 150}, {214, 78}, {236, 148}}, 4}, gem, 5);
  Part(cv, Polygon{{{226, 152}, {250, 58}, {276, 146}}, 4}, gem, 5);
  Part(cv, Polygon{{{392, 236}, {428, 190}, {428, 250}}, 4}, gem, 5);
  cv.Fill(Stroke{{{244, 84}, {252, 128}}, 5}, Col{1, 1, 1, 0.7f});
  Eye(cv, {204, 290}, 40, Hex(0x19b6c9), {0.2f, 0.1f});
  Eye(cv, {308, 290}, 40, Hex(0x19b6c9), {-0.2f, 0.1f});
  // Each brow runs from y = 228 at the outside to 246 near the middle, and this inward slope gives
  // the stern look. The two are mirrored by hand: 160 + 352 and 236 + 276 both make 512.
  cv.Fill(Stroke{{{160, 228}, {236, 246}}, 12}, Darker(stone, 0.55f));
  cv.Fill(Stroke{{{352, 228}, {276, 246}}, 12}, Darker(stone, 0.55f));
  Blush(cv, {158, 342}, 24, 12, 0.4f);
  Blush(cv, {354, 342}, 24, 12, 0.4f);
  Smile(cv, {256, 350}, 40, 8, 7);
}

// 5: a baby dragon, the strongest of the five.
void DrawDragon(Canvas& cv) {
  GroundShadow(cv, {256, 480}, 172, 20);
  const Col scale = Hex(0xff9440);
  const Col wing = Hex(0xd9507a);
  // The wing roots end up under two different shapes: (190, 290) under the head and (170, 344)
  // under the body.
  const std::vector<V> wingPts = {{190, 290}, {60, 150}, {24, 214}, {52, 230},
                                  {30, 296},  {88, 290}, {92, 346}, {170, 344}};
  Part(cv, Polygon{wingPts, 8}, wing, 6);
  Part(cv, Polygon{EnemyMirror(wingPts), 8}, wing, 6);
  // The tail starts at (330, 440), inside the body ellipse, so it seems to grow from behind.
  const Stroke tail{Curve(V{330, 440}, V{440, 440}, V{452, 340}), 42};
  Part(cv, tail, scale, 6, 0);
  // The tip is painted after the tail and contains its end point (452, 340), which hides the blunt
  // end of the stroke.
  Part(cv, Polygon{{{444, 346}, {420, 320}, {470, 262}, {478, 334}}, 6}, wing, 5);
  Part(cv, Ellipse{{194, 462}, 44, 24}, scale, 6);
  Part(cv, Ellipse{{318, 462}, 44, 24}, scale, 6);
  const Ellipse body{{256, 384}, 120, 92};
  Part(cv, body, scale, 7);
  cv.Fill(Ellipse{{256, 404}, 76, 62}, Hex(0xffe7b3));
  // The belly lines reach 42 to each side of the middle. The pale ellipse is about 63 wide to each
  // side at y = 370, the narrowest of the three rows, so they stay within it.
  for (float y : {370.0f, 396.0f, 422.0f})
    cv.Fill(Stroke{{{214, y}, {298, y}}, 4}, Alpha(Hex(0xe8b473), 0.8f));
  Part(cv, Ellipse{{156, 370}, 26, 36, 0.6f}, scale, 6);
  Part(cv, Ellipse{{356, 370}, 26, 36, -0.6f}, scale, 6);
  const Col horn = Hex(0xfff0c8);
  // Both base corners are about 122 from the head's centre, within its radius of 134, so the head
  // must be drawn later.
  const std::vector<V> hornPts = {{176, 134}, {130, 36}, {222, 110}};
  Part(cv, Polygon{hornPts, 8}, horn, 6);
  Part(cv, Polygon{EnemyMirror(hornPts), 8}, horn, 6);
  // The smaller spike comes second and stands in front of the larger one; the head then covers the
  // feet of both.
  for (const auto& sp :
       {std::vector<V>{{226, 98}, {256, 52}, {286, 98}}, std::vector<V>{{236, 108}, {256, 78}, {276, 108}}})
    Part(cv, Polygon{sp, 4}, wing, 5);
  const Circle head{{256, 226}, 134};
  Part(cv, head, scale, 7);
  Part(cv, Ellipse{{256, 292}, 74, 44}, Lighter(scale, 0.4f), 0, 0);
  cv.Fill(Ellipse{{232, 284}, 7, 5}, Alpha(Darker(scale, 0.6f), 0.9f));
  cv.Fill(Ellipse{{280, 284}, 7, 5}, Alpha(Darker(scale, 0.6f), 0.9f));
  Gloss(cv, {182, 144}, 40, 18, -0.7f, 0.6f);
  Eye(cv, {190, 214}, 48, Hex(0xd1283f), {0.25f, 0});
  Eye(cv, {322, 214}, 48, Hex(0xd1283f), {-0.25f, 0});
  Blush(cv, {136, 282}, 26, 13);
  Blush(cv, {376, 282}, 26, 13);
  cv.Fill(Stroke{Curve(V{222, 310}, V{256, 336}, V{290, 310}), 7}, kInk);
  // One fang on the right only, painted over the mouth line, unlike the bat's, which lie under it.
  cv.Fill(Polygon{{{270, 316}, {284, 312}, {278, 332}}, 2}, Col{1, 1, 1, 1});
}

}  // namespace

// The default case draws the slime for 1 and for any number without a case, but the sprite's name
// is still built from the n that was passed.
eng::Sprite MakeEnemy(int n) {
  Canvas cv(kEnemySize, kEnemySize);
  switch (n) {
    case 2:
      DrawMushroom(cv);
      break;
    case 3:
      DrawBat(cv);
      break;
    case 4:
      DrawGolem(cv);
      break;
    case 5:
      DrawDragon(cv);
      break;
    default:
      DrawSlime(cv);
      break;
  }
  return cv.ToSprite(asset_names::Enemy(n));
}

// The enemies' mirror helper works on a width of 512 and doesn't fit here, so pairs are written
// out around x = 160, such as the eyes at 124 and 196.
eng::Sprite MakePlayer() {
  Canvas cv(kPlayerSize, kPlayerSize);
  const float w = kPlayerSize;
  GroundShadow(cv, {160, 300}, 92, 12);
  // Cape behind everything.
  const Col cape = Hex(0xe8455d);
  Part(cv, Polygon{{{110, 180}, {210, 180}, {236, 292}, {84, 292}}, 10}, cape, 5);
  const Col boots = Hex(0x7a4a32);
  Part(cv, RoundRect{{134, 284}, 18, 16, 8}, boots, 5);
  Part(cv, RoundRect{{186, 284}, 18, 16, 8}, boots, 5);
  const Col tunic = Hex(0x3f7fe6);
  Part(cv, RoundRect{{160, 240}, 52, 46, 24}, tunic, 5);
  cv.Fill(RoundRect{{160, 252}, 52, 6, 3}, Hex(0x8a5a3a));
  // The buckle shares the belt's centre but is 2 taller each way, so it must come after the belt.
  cv.Fill(RoundRect{{160, 252}, 8, 8, 2}, Hex(0xffd54a));
  const Col skin = Hex(0xffd8b8);
  Part(cv, Ellipse{{102, 238}, 16, 24, 0.4f}, tunic, 5);
  Part(cv, Circle{{96, 258}, 13}, skin, 4);
  // Sword held up at the right.
  const Col steel = Hex(0xdde6f2);
  const Polygon blade{{{268, 206}, {268, 70}, {278, 50}, {288, 70}, {288, 206}}, 2};
  // A dark copy grown by 4 goes down first and the blade covers its middle, which leaves an even
  // outline.
  cv.Fill(Grow(blade, 4), Darker(steel, 0.7f));
  // The gradient runs only across the blade's own width, 268 to 288; move the blade and these two
  // ends must move with it.
  cv.Fill(blade, Linear{{268, 0}, {288, 0}, Col{1, 1, 1, 1}, Hex(0xa8b8d0)});
  Part(cv, RoundRect{{278, 212}, 30, 7, 4}, Hex(0xffc83a), 4, 0.1f);
  Part(cv, RoundRect{{278, 234}, 7, 15, 3}, Hex(0x8a5a3a), 4, 0);
  Part(cv, Ellipse{{242, 238}, 16, 24, -0.6f}, tunic, 5);
  // The hand is painted after the guard and grip, and covers most of the grip, so the hero seems
  // to hold the sword rather than stand behind it.
  Part(cv, Circle{{274, 232}, 14}, skin, 4);
  // Head and hair.
  const Col hair = Hex(0xf49a3c);
  // This circle is 12 larger than the head and sits 10 higher, so the hair shows 22 above the head
  // but only 2 below the chin.
  const auto backHair = Circle{{160, 124}, 100};
  Part(cv, backHair, hair, 5, 0.1f);
  const Circle head{{160, 134}, 88};
  Part(cv, head, skin, 5, 0.12f);
  // The points go round in one direction: up the left side, over the top to (258, 118), then back
  // across the forehead in a zigzag between y = 76 and 106. Keep that order, or the outline
  // crosses itself.
  const std::vector<V> fringe = {{62, 120}, {60, 60},   {104, 22},  {160, 8},   {218, 22},
                                 {260, 62}, {258, 118}, {236, 90},  {220, 106}, {196, 80},
                                 {170, 98}, {146, 76},  {118, 100}, {96, 82}};
  Part(cv, Polygon{fringe, 6}, hair, 5, 0.1f);
  for (const auto& sp :
       {std::vector<V>{{100, 44}, {78, 14}, {140, 28}}, std::vector<V>{{150, 24}, {172, 8}, {192, 26}},
        std::vector<V>{{204, 32}, {246, 18}, {236, 62}}})
    Part(cv, Polygon{sp, 6}, hair, 5, 0.1f);
  Gloss(cv, {126, 40}, 30, 10, -0.3f, 0.5f);
  // Headband with tails flying to the left.
  const Col band = Hex(0xe8455d);
  // The two tails come before the band so that its left end covers the place where they are tied.
  Part(cv, Polygon{{{66, 86}, {24, 70}, {30, 104}}, 4}, band, 4);
  Part(cv, Polygon{{{68, 96}, {26, 112}, {44, 134}}, 4}, band, 4);
  Part(cv, Stroke{Curve(V{66, 92}, V{160, 62}, V{254, 92}), 18}, band, 4, 0);
  Eye(cv, {124, 150}, 30, Hex(0x2f6fd6), {0.2f, 0});
  Eye(cv, {196, 150}, 30, Hex(0x2f6fd6), {-0.2f, 0});
  Blush(cv, {92, 186}, 17, 9);
  Blush(cv, {228, 186}, 17, 9);
  OpenMouth(cv, {160, 188}, 34, 18);
  (void)w;
  return cv.ToSprite(asset_names::kPlayer);
}

}  // namespace art
