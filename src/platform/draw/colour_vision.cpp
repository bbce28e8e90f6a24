/*
 * Converts sRGB colours to linear light, mixes the channels with the matrix of the chosen kind,
 * clamps and encodes back to sRGB. The single-colour path computes the transfer curves directly,
 * while the picture path reads them from tables built on each call, so the two can differ slightly
 * by rounding.
 */
#include "platform/draw/colour_vision.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado et al. 2009, severity 1.0. Each row sums to one, so greys stay grey.
constexpr Matrix kProtanopia = {{{0.152286f, 1.052583f, -0.204868f},
                                 {0.114503f, 0.786281f, 0.099216f},
                                 {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeuteranopia = {{{0.367322f, 0.860646f, -0.227968f},
                                   {0.280085f, 0.672501f, 0.047413f},
                                   {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia = {{{1.255528f, -0.076749f, -0.178779f},
                                 {-0.078411f, 0.930809f, 0.147602f},
                                 {0.004733f, 0.691367f, 0.303900f}}};

const Matrix& MatrixOf(ColourVision v) {
  switch (v) {
    case ColourVision::Protanopia:
      return kProtanopia;
    case ColourVision::Tritanopia:
      return kTritanopia;
    case ColourVision::Deuteranopia:
      // Shares the return below, which also catches a value outside the enumeration.
      break;
  }
  return kDeuteranopia;
}

// The sRGB curve is a straight line near black and a power above it: 0.5 decodes to about 0.214.
float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) {
  // Negative weights and weights above one push mixes out of range: pure blue under protanopia
  // gives red -0.205, which becomes 0.
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

}  // namespace

std::string_view ColourVisionName(ColourVision v) {
  switch (v) {
    case ColourVision::Protanopia:
      return "protanopia";
    case ColourVision::Tritanopia:
      return "tritanopia";
    case ColourVision::Deuteranopia:
      break;
  }
  return "deuteranopia";
}

std::array<float, 3> SimulateColour(ColourVision v, std::array<float, 3> srgb) {
  const Matrix& m = MatrixOf(v);
  const std::array<float, 3> lin = {ToLinear(srgb[0]), ToLinear(srgb[1]), ToLinear(srgb[2])};
  std::array<float, 3> out{};
  for (std::size_t i = 0; i < 3; ++i) out[i] = ToSrgb(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
  return out;
}

void SimulateColourVision(ColourVision v, std::vector<std::uint8_t>& rgba) {
  // Tables for the two transfer curves: a screenshot has millions of pixels.
  constexpr int kSteps = 4096;
  std::array<float, 256> linear{};
  for (int i = 0; i < 256; ++i)
    linear[static_cast<std::size_t>(i)] = ToLinear(static_cast<float>(i) / 255.0f);
  // The extra entry lets a channel of exactly 1.0 use index 4096.
  std::vector<std::uint8_t> srgb(kSteps + 1);
  for (int i = 0; i <= kSteps; ++i)
    srgb[static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(std::lround(ToSrgb(static_cast<float>(i) / kSteps) * 255.0f));
  const Matrix& m = MatrixOf(v);
  // An incomplete pixel at the end is left untouched.
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    // Copied out first, because the loop below overwrites the same bytes and later rows still need
    // the original red and green.
    const float r = linear[rgba[i]], g = linear[rgba[i + 1]], b = linear[rgba[i + 2]];
    for (std::size_t k = 0; k < 3; ++k) {
      // Keeps the table index within 0 to 4096; pure red under tritanopia gives 1.2555, which
      // would be index 5143.
      const float c = std::clamp(m[k][0] * r + m[k][1] * g + m[k][2] * b, 0.0f, 1.0f);
      rgba[i + k] = srgb[static_cast<std::size_t>(std::lround(c * kSteps))];
    }
  }
}

}  // namespace eng
