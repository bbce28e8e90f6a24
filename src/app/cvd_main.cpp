// pb_cvd: a screenshot as players with each kind of dichromacy see it.
//   pb_cvd IN.png OUTDIR   writes OUTDIR/<name>-deuteranopia.png, -protanopia.png, -tritanopia.png
// (see platform/draw/colour_vision.hpp for the simulation used).
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw/colour_vision.hpp"

namespace {

// Uses libpng's simplified interface in two steps: the first call reads the header, and setting
// the format before the second makes libpng convert the pixels to four 8-bit channels, whatever
// the file holds. On failure err has libpng's message, and w and h keep the caller's values.
bool ReadPng(const std::string& path, std::vector<std::uint8_t>& rgba, int& w, int& h, std::string& err) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    err = image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  rgba.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    err = image.message;
    png_image_free(&image);
    return false;
  }
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
  return true;
}

// A row stride of 0 tells libpng that rows are packed without gaps, so rgba must hold w * h * 4
// bytes.
bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h,
              std::string& err) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
    err = image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::printf(
        "usage: pb_cvd IN.png OUTDIR\n"
        "Writes IN as seen with deuteranopia, protanopia and tritanopia to\n"
        "OUTDIR/<name>-deuteranopia.png, -protanopia.png and -tritanopia.png.\n");
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: pb_cvd IN.png OUTDIR\n");
    return 2;
  }
  const std::filesystem::path in = argv[1], outDir = argv[2];
  std::vector<std::uint8_t> picture;
  int w = 0, h = 0;
  std::string err;
  if (!ReadPng(in.string(), picture, w, h, err)) {
    std::fprintf(stderr, "pb_cvd: cannot read '%s': %s\n", in.c_str(), err.c_str());
    return 1;
  }
  std::error_code ec;
  // A failure here is not reported by itself; ec only keeps the call from throwing. If the folder
  // is unusable, the first WritePng fails and reports it.
  std::filesystem::create_directories(outDir, ec);
  for (const eng::ColourVision v : eng::kColourVisions) {
    // The simulation changes the pixels in place, so each kind starts from a fresh copy; otherwise
    // the second picture would be computed from the first.
    std::vector<std::uint8_t> seen = picture;
    eng::SimulateColourVision(v, seen);
    // Only the file name without its extension is kept: shots/title.png gives
    // title-deuteranopia.png in OUTDIR.
    const std::filesystem::path out =
        outDir / (in.stem().string() + "-" + std::string(eng::ColourVisionName(v)) + ".png");
    if (!WritePng(out.string(), seen, w, h, err)) {
      std::fprintf(stderr, "pb_cvd: cannot write '%s': %s\n", out.c_str(), err.c_str());
      return 1;
    }
    std::printf("%s\n", out.c_str());
  }
  return 0;
}
