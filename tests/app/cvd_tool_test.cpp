// pb_cvd, the colour-vision views of a screenshot: one picture per kind of dichromacy, each pixel
// as the simulation gives it; usage faults exit with 2, unreadable input with 1.
#include <gtest/gtest.h>

#ifdef PB_CVD_BINARY
#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <string>

#include "platform/draw/colour_vision.hpp"
#include "platform/hosts/sdl/sdl_renderer.hpp"
#include "platform/store_temp_dir.hpp"

namespace {

// Runs the tool through the shell with its output discarded. An end by a signal gives -1, which
// matches none of the statuses the tests expect (0, 1 and 2).
int RunCvd(const std::string& args) {
  const int rc = std::system((std::string(PB_CVD_BINARY) + " " + args + " > /dev/null 2>&1").c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The pixel at x of the first row, as RGB 0..255.
std::array<int, 3> PixelAt(const std::string& path, int x) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return {-1, -1, -1};
  // RGBA32 fixes the byte order in memory as R, G, B, A, whatever format the PNG loads in and
  // whatever the machine's endianness, so x * 4 finds the pixel.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  const auto* px = static_cast<const std::uint8_t*>(s->pixels) + x * 4;
  // Copied out before the surface is freed, since px points into it.
  std::array<int, 3> out = {px[0], px[1], px[2]};
  SDL_FreeSurface(s);
  return out;
}

TEST(CvdTool, WritesTheThreeViewsOfAScreenshotPixelForPixel) {
  storetest::TempDir dir;
  // Four columns: the battle's red and green pieces, a blue and a grey.
  const std::array<std::array<int, 3>, 4> colours = {
      {{225, 111, 108}, {171, 225, 136}, {40, 90, 230}, {128, 128, 128}}};
  // One column for each colour, a single pixel wide, so PixelAt(view, i) reads colour i straight
  // from the first row.
  auto r = eng::SdlRenderer::CreateOffscreen(4, 2);
  ASSERT_TRUE(r);
  r->Begin({0, 0, 0, 1});
  for (int i = 0; i < 4; ++i)
    r->FillRect({static_cast<float>(i), 0, 1, 2}, eng::Color::Rgb8(static_cast<std::uint8_t>(colours[i][0]),
                                                                   static_cast<std::uint8_t>(colours[i][1]),
                                                                   static_cast<std::uint8_t>(colours[i][2])));
  r->End();
  const std::string in = (dir.path() / "shot.png").string();
  ASSERT_TRUE(r->SavePng(in)) << r->lastError();
  const std::string out = (dir.path() / "views").string();
  ASSERT_EQ(RunCvd(in + " " + out), 0);
  for (const eng::ColourVision v : eng::kColourVisions) {
    // A view is named after its input: shot.png becomes "shot-", the kind's name and ".png" in the
    // output folder.
    const std::string view = out + "/shot-" + std::string(eng::ColourVisionName(v)) + ".png";
    SCOPED_TRACE(view);
    for (int i = 0; i < 4; ++i) {
      const auto want =
          eng::SimulateColour(v, {colours[i][0] / 255.0f, colours[i][1] / 255.0f, colours[i][2] / 255.0f});
      const auto got = PixelAt(view, i);
      // The simulation gives fractions while the file holds whole steps of 0..255, so an exact
      // match cannot be asked for; 1.5 leaves room for rounding.
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c] * 255.0f, 1.5f) << "column " << i;
    }
  }
}

TEST(CvdTool, UsageFaultsAndUnreadableInputFail) {
  storetest::TempDir dir;
  // No argument or a single one is a usage fault; the last call below is well formed, but its
  // picture does not exist in the new temporary folder.
  EXPECT_EQ(RunCvd(""), 2);
  EXPECT_EQ(RunCvd("only-one-argument.png"), 2);
  EXPECT_EQ(RunCvd("--help"), 0);
  EXPECT_EQ(RunCvd((dir.path() / "missing.png").string() + " " + dir.path().string()), 1);
}

}  // namespace
#endif
