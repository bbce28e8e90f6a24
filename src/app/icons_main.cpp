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

// An RGBA8 PNG of the sprite: one filter byte (none) before each row, the rows deflated.
bool EncodePng(const eng::Sprite& s, std::vector<unsigned char>& png) {
  std::vector<unsigned char> raw;
  const std::size_t row = static_cast<std::size_t>(s.width) * 4;
  raw.reserve((row + 1) * s.height);
  for (int y = 0; y < s.height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), s.rgba.begin() + static_cast<std::ptrdiff_t>(row * y),
               s.rgba.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)));
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
  packed.resize(packedSize);

  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  png.assign(kSignature, kSignature + 8);
  std::vector<unsigned char> header;
  Put32(header, static_cast<std::uint32_t>(s.width));
  Put32(header, static_cast<std::uint32_t>(s.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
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
