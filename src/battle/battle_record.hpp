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
  // 2: the build, the screen's insets and the frames whose input the overlays kept from the battle.
  static constexpr int kFormatVersion = 2;
  static constexpr int kOldestFormatVersion = 1;
  // The longest battle a record holds (19 hours at 60 frames a second): the recorder stops there and
  // such a battle is not kept, so a replay never runs longer.
  static constexpr std::uint64_t kMaxFrames = std::uint64_t{1} << 22;
  // The highest sequence number; the archive numbers its battles anew before it would pass it.
  static constexpr std::uint64_t kMaxSequence = 999'999'999'999'999;

  int formatVersion = kFormatVersion;  // as written (1: no build, insets or covered frames)
  std::uint64_t sequence = 0;          // counts the battles kept; the highest is the newest
  std::string build;                   // the version of the build that recorded it
  std::string scene = "PlayScene";
  int screenWidth = 1080;
  int screenHeight = 1920;
  float insetTop = 0;  // the strips of the screen that the device keeps (a notch, a home bar)
  float insetBottom = 0;
  int quest = 0;
  eng::Random::State random{};
  std::optional<BoardPreset::Kinds> firstFill;
  std::string demoRoute;  // a route shown before the first move (a board opened from a link), as "23ULLD"
  bool practice = false;  // a practice battle (the route hint shows whatever the setting)
  // Ascending by key, as the stores hold them.
  std::vector<std::pair<std::string, int>> progress;
  std::vector<std::pair<std::string, int>> settings;
  std::uint64_t frames = 0;
  // Frame durations as runs: so many frames of so many seconds.
  std::vector<std::pair<std::uint64_t, double>> durations;
  // The input from a frame on, until the next change (frames without an entry repeat the last).
  std::vector<std::pair<std::uint64_t, eng::InputState>> inputs;
  // From a frame on, until the next change: whether something over the battle (an ad, the banner
  // holding a press) kept the input from it. None of the battle's own state decides that, so a
  // replay takes it from here.
  std::vector<std::pair<std::uint64_t, bool>> covered;
  std::vector<RecordedMove> moves;

  // False (and nothing added) once the record holds kMaxFrames.
  bool AddFrame(double dt, const eng::InputState& in, bool inputCovered = false);
  double DurationOf(std::uint64_t frame) const;
  eng::InputState InputOf(std::uint64_t frame) const;
  bool CoveredOf(std::uint64_t frame) const;
};

// The text of the record in its formatVersion.
std::string WriteRecord(const BattleRecord& record);
// Reads exactly what WriteRecord writes, in any format version from kOldestFormatVersion: anything
// else is none with a one-line reason ("line 7: ...").
std::optional<BattleRecord> ReadRecord(std::string_view text, std::string& error);
// The sequence number of a replay's text from its first two lines alone (none: not a replay, or a
// number that ReadRecord would refuse).
std::optional<std::uint64_t> SequenceOfText(std::string_view text);
