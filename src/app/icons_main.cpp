// Build tool: writes the game's icon as PNG at the sizes a desktop and a phone's home screen ask for.
//   pb_icons OUTDIR SIZE...   writes OUTDIR/icon-SIZE.png for each size
// It needs only the art code and zlib, so that the browser build can compile it natively in seconds.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "art/app_icon.hpp"

namespace {

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
}

void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// The Paeth predictor of the PNG format: of left, up and up-left, the one nearest left + up - upLeft.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// A PNG of the sprite, RGB where every pixel is opaque and RGBA otherwise; each row filtered with the
// PNG filter whose bytes come out smallest (as signed numbers), which is what deflate packs best.
bool EncodePng(const eng::Sprite& s, std::vector<unsigned char>& png) {
  bool opaque = true;
  for (std::size_t i = 3; i < s.rgba.size(); i += 4) opaque = opaque && s.rgba[i] == 255;
  const int bpp = opaque ? 3 : 4;
  const std::size_t row = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(bpp);
  std::vector<unsigned char> pixels;
  pixels.reserve(row * static_cast<std::size_t>(s.height));
  for (std::size_t i = 0; i < s.rgba.size(); i += 4)
    pixels.insert(pixels.end(), s.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                  s.rgba.begin() + static_cast<std::ptrdiff_t>(i) + bpp);
  std::vector<unsigned char> raw;
  raw.reserve((row + 1) * static_cast<std::size_t>(s.height));
  std::vector<unsigned char> best(row), trial(row);
  for (int y = 0; y < s.height; ++y) {
    const unsigned char* cur = pixels.data() + row * static_cast<std::size_t>(y);
    const unsigned char* up = y > 0 ? cur - row : nullptr;
    long bestCost = -1;
    int bestFilter = 0;
    for (int filter = 0; filter <= 4; ++filter) {
      long cost = 0;
      for (std::size_t x = 0; x < row; ++x) {
        const int a = x >= static_cast<std::size_t>(bpp) ? cur[x - bpp] : 0, b = up ? up[x] : 0,
                  c = up && x >= static_cast<std::size_t>(bpp) ? up[x - bpp] : 0;
        const int predicted = filter == 0   ? 0
                              : filter == 1 ? a
                              : filter == 2 ? b
                              : filter == 3 ? (a + b) / 2
                                            : Paeth(a, b, c);
        trial[x] = static_cast<unsigned char>(cur[x] - predicted);
        cost += std::abs(static_cast<signed char>(trial[x]));
      }
      if (bestCost < 0 || cost < bestCost) {
        bestCost = cost;
        bestFilter = filter;
        best.swap(trial);
      }
    }
    raw.push_back(static_cast<unsigned char>(bestFilter));
    raw.insert(raw.end(), best.begin(), best.end());
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    return false;
  packed.resize(packedSize);

  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  png.assign(kSignature, kSignature + 8);
  std::vector<unsigned char> header;
  Put32(header, static_cast<std::uint32_t>(s.width));
  Put32(header, static_cast<std::uint32_t>(s.height));
  // 8 bits, RGB or RGBA, deflate, adaptive filters, no interlace
  header.insert(header.end(), {8, static_cast<unsigned char>(opaque ? 2 : 6), 0, 0, 0});
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: " << argv[0] << " OUTDIR SIZE...\n";
    return 2;
  }
  const std::string dir = argv[1];
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::cerr << argv[0] << ": bad size '" << argv[i] << "'\n";
      return 2;
    }
    std::vector<unsigned char> png;
    const std::string path = dir + "/icon-" + std::to_string(size) + ".png";
    std::ofstream f(path, std::ios::binary);
    if (!EncodePng(art::MakeAppIcon(size), png) ||
        !f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size())) ||
        !f.flush()) {
      std::cerr << argv[0] << ": cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
