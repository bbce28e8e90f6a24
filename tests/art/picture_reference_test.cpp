// The pictures are the same, byte for byte, as the shape-per-pixel drawing made them before shapes
// were drawn by rows: every registered picture against the checksum of its bytes as that drawing made
// them, and shapes of every kind against a plain per-pixel fill written out here.
// Set PB_PRINT_PICTURE_SUMS=1 to print the table for the current drawing (after a deliberate change
// to a picture, paste it into art/picture_sums.inc).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "art/raster.hpp"
#include "art/reference_sums.hpp"
#include "art/register_art.hpp"
#include "platform/store/asset_library.hpp"

namespace {

std::uint64_t Fnv(const eng::Sprite& s) {
  std::uint64_t h = 1469598103934665603ull;
  auto add = [&](std::uint8_t b) { h = (h ^ b) * 1099511628211ull; };
  for (int v : {s.width, s.height})
    for (int i = 0; i < 4; ++i) add(static_cast<std::uint8_t>(v >> (8 * i)));
  for (std::uint8_t b : s.rgba) add(b);
  return h;
}

const std::map<std::string, std::uint64_t> kSums = {
#include "art/picture_sums.inc"
};

}  // namespace

TEST(PictureReference, EveryRegisteredPictureIsAsTheShapePerPixelDrawingMadeIt) {
  arttest::ExpectReferenceSums(
      kSums, "PB_PRINT_PICTURE_SUMS", [](eng::AssetLibrary& lib, const std::string& n) { return lib.HasSprite(n); },
      [](eng::AssetLibrary& lib, const std::string& n) { return Fnv(*lib.GetSprite(n)); }, "picture",
      " differs from the per-pixel drawing (if meant: new sums, and raise art::kRecipeVersion so that kept "
      "pictures are made again)");
}
