/*
 * Turns board text into piece kinds and back, and hands out a stored first fill once. Parsing
 * splits the text into rows, checks their number and lengths, then converts letter by letter into
 * a local array. The caller's array is written only after the last letter has passed, so a failure
 * leaves it as it was and sets just the error.
 */
#include "battle/board_preset.hpp"

#include <vector>

// The copy is made before the reset, so a second call gives none until a new preset is set.
std::optional<BoardPreset::Kinds> BoardPreset::Take() {
  auto out = firstFill;
  firstFill.reset();
  return out;
}

// On an unknown letter k keeps whatever it held, so callers must test the result first.
bool KindOf(char c, PieceKind& k) {
  switch (c) {
    case 'R':
      k = PieceKind::Red;
      return true;
    case 'B':
      k = PieceKind::Blue;
      return true;
    case 'G':
      k = PieceKind::Green;
      return true;
    case 'Y':
      k = PieceKind::Yellow;
      return true;
    case 'K':
      k = PieceKind::Black;
      return true;
    case 'M':
      k = PieceKind::Magenta;
      return true;
    default:
      return false;
  }
}

char PieceLetter(PieceKind kind) {
  switch (kind) {
    case PieceKind::Red:
      return 'R';
    case PieceKind::Blue:
      return 'B';
    case PieceKind::Green:
      return 'G';
    case PieceKind::Yellow:
      return 'Y';
    case PieceKind::Black:
      return 'K';
    case PieceKind::Magenta:
      return 'M';
  }
  return '?';
}

bool ParseBoardRows(std::string_view rows, BoardPreset::Kinds& out, std::string& error) {
  std::vector<std::string_view> parts;
  // Empty parts are kept: a trailing '/' adds an empty sixth row, and empty text counts as one
  // row, so both fail the count below.
  for (std::size_t start = 0;;) {
    const std::size_t slash = rows.find('/', start);
    parts.push_back(
        rows.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (parts.size() != BoardPreset::kRows) {
    error = "expected " + std::to_string(BoardPreset::kRows) + " rows separated by '/', found " +
            std::to_string(parts.size());
    return false;
  }
  BoardPreset::Kinds kinds{};
  for (std::size_t r = 0; r < parts.size(); ++r) {
    const std::string_view row = parts[r];
    const std::string which = "row " + std::to_string(r + 1) + " (\"" + std::string(row) + "\")";
    if (row.size() != BoardPreset::kColumns) {
      error = which + " has " + std::to_string(row.size()) + " letters, expected " +
              std::to_string(BoardPreset::kColumns);
      return false;
    }
    for (std::size_t c = 0; c < row.size(); ++c) {
      PieceKind k;
      if (!KindOf(row[c], k)) {
        error = which + ": unknown piece letter '" + std::string(1, row[c]) + "' (use R B G Y K M)";
        return false;
      }
      // Reading order, matching IndexOf: the third letter of the second row goes to 1 * 6 + 2 = 8,
      // which is cell (2, 3).
      kinds[r * BoardPreset::kColumns + c] = k;
    }
  }
  out = kinds;
  return true;
}
