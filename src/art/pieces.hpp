#pragma once
// The board's piece picture (white, tinted per kind by the Image colour) and its glow ring, and the
// same piece with its kind's symbol, so that the kinds differ by more than colour.

#include "platform/draw/sprite.hpp"

namespace art {

inline constexpr int kPieceSize = 180;
inline constexpr int kPieceGlowSize = 256;
inline constexpr int kPieceSymbolCount = 6;

eng::Sprite MakePiece();
eng::Sprite MakePieceGlow();

// Symbol k (0..5, in the order of the piece kinds): flame, drop, leaf, star, moon, heart, named
// asset_names::PieceSymbol(k).
eng::Sprite MakePieceWithSymbol(int k);

}  // namespace art
