#pragma once
// The board's piece picture (white, tinted per kind by the Image colour) and its glow ring.
#include "platform/draw/sprite.hpp"

namespace art {

inline constexpr int kPieceSize = 180;
inline constexpr int kPieceGlowSize = 256;

eng::Sprite MakePiece();
eng::Sprite MakePieceGlow();

}  // namespace art
