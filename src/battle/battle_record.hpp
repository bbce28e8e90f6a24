#pragma once
// One battle as data, enough to play it again exactly: what the battle started from (the random
// source's state, the saved values and settings, the chosen quest, a fixed first fill, the screen),
// every frame's duration and the input as the host gave it, and the moves the player made.
//
// The moves are the battle's story (what the board was, where the piece was picked up, the cells it
// entered and when, attack or heal); the frames and the input are what plays it again.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/board_grid.hpp"
#include "battle/board_preset.hpp"
#include "platform/core/input.hpp"
#include "platform/core/random.hpp"

struct RecordedMove {
  struct Entry {
    GridPos cell;
    std::uint64_t frame = 0;
    friend bool operator==(const Entry&, const Entry&) = default;
  };
  std::uint64_t frame = 0;  // the piece was picked up (frames of the battle, from 1)
  BoardGrid board;          // before the move
  GridPos start;
  std::vector<Entry> entered;  // each cell the held piece entered, swapping with it
  std::uint64_t releaseFrame = 0;
  int atackType = 0;  // the exchange's choice as the battle held it at the release: 0 atack, 1 atack2, 2 heal

  // The groups of the whole cascade that the move starts on its board, without new pieces.
  int Combos() const;
  friend bool operator==(const RecordedMove&, const RecordedMove&) = default;
};

struct BattleRecord {
  static constexpr const char* kMagic = "puzzle-battle replay";
  static constexpr int kFormatVersion = 1;

  std::uint64_t sequence = 0;  // counts the battles kept; the highest is the newest
  std::string scene = "PlayScene";
  int screenWidth = 1080;
  int screenHeight = 1920;
  int quest = 0;
  eng::Random::State random{};
  std::optional<BoardPreset::Kinds> firstFill;
  std::string demoRoute;
  bool practice = false;  // a practice battle (the route hint shows whatever the setting)  // a route shown before the first move (a board opened from a link), as "23ULLD"
  std::vector<std::pair<std::string, int>> progress;
  std::vector<std::pair<std::string, int>> settings;
  std::uint64_t frames = 0;
  // Frame durations as runs: so many frames of so many seconds.
  std::vector<std::pair<std::uint64_t, double>> durations;
  // The input from a frame on, until the next change (frames without an entry repeat the last).
  std::vector<std::pair<std::uint64_t, eng::InputState>> inputs;
  std::vector<RecordedMove> moves;

  void AddFrame(double dt, const eng::InputState& in);
  double DurationOf(std::uint64_t frame) const;
  eng::InputState InputOf(std::uint64_t frame) const;
};

std::string WriteRecord(const BattleRecord& record);
// None with a one-line reason ("line 7: ...") for anything the writer would not have written.
std::optional<BattleRecord> ReadRecord(std::string_view text, std::string& error);
