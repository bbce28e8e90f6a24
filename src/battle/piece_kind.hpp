#pragma once
// The six kinds of piece, on their own so that plain board code needs nothing of the engine.

enum class PieceKind { Red = 0, Blue = 1, Green = 2, Yellow = 3, Black = 4, Magenta = 5 };

// Random kinds are drawn over every member.
inline constexpr int kPieceKindCount = 6;
