#pragma once
// How a picture looks to players with one of the three kinds of dichromacy, to check that what the
// game tells by colour is told by more than colour. The simulation is that of Machado, Oliveira and
// Fernandes, "A Physiologically-based Model for Simulation of Color Vision Deficiency" (IEEE TVCG,
// 2009), at full severity: one 3x3 matrix per kind, applied to linear RGB.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

enum class ColourVision { Deuteranopia, Protanopia, Tritanopia };

inline constexpr std::array<ColourVision, 3> kColourVisions = {
    ColourVision::Deuteranopia, ColourVision::Protanopia, ColourVision::Tritanopia};

// "deuteranopia", "protanopia", "tritanopia".
std::string_view ColourVisionName(ColourVision v);

// One sRGB colour (components 0..1) as seen with v.
std::array<float, 3> SimulateColour(ColourVision v, std::array<float, 3> srgb);

// Straight-alpha RGBA8 pixels (any order of rows), converted in place; alpha is kept.
void SimulateColourVision(ColourVision v, std::vector<std::uint8_t>& rgba);

}  // namespace eng
