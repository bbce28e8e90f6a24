// Recorded battles: the replay file's text, and the last twenty kept in the data folder.
#include "battle/battle_record.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "battle/battle_archive.hpp"
#include "platform/store_temp_dir.hpp"

namespace {

BattleRecord Sample() {
  BattleRecord r;
  r.sequence = 9;
  r.quest = 3;
  r.screenWidth = 720;
  r.screenHeight = 1280;
  r.random = {0x0123456789abcdefULL, 1, 0xffffffffffffffffULL, 42};
  BoardPreset::Kinds k{};
  for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<PieceKind>(i % 6);
  r.firstFill = k;
  r.demoRoute = "23ULLD";
  r.practice = true;
  r.progress = {{"coin", -5}, {"playerLevel", 7}};
  r.settings = {{"musicVolume", 80}};
  // Frame lengths as a desktop measures them, and input with fractions, a held pointer and keys.
  r.AddFrame(1.0 / 60, {});
  r.AddFrame(1.0 / 60, {});
  r.AddFrame(0.0171234567891234, {true, true, false, {100.25f, 333.3333f}, {}});
  r.AddFrame(1.0 / 3, {false, true, false, {101.5f, 0.1f}, {eng::Key::Left, eng::Key::Back}});
  r.AddFrame(1.0 / 60, {false, false, true, {101.5f, 0.1f}, {}});
  RecordedMove m;
  m.frame = 3;
  std::string why;
  m.board = *BoardGrid::FromRows("RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", why);
  m.start = {2, 3};
  m.entered = {{{2, 4}, 4}, {{1, 4}, 5}};
  m.releaseFrame = 5;
  m.atackType = 2;
  r.moves = {m, m};
  return r;
}

TEST(BattleRecord, TheFileReadsBackAsTheSameBattle) {
  const BattleRecord r = Sample();
  EXPECT_EQ(r.frames, 5u);
  ASSERT_EQ(r.durations.size(), 4u) << "equal lengths in a row are one run";
  std::string why;
  const auto back = ReadRecord(WriteRecord(r), why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(WriteRecord(*back), WriteRecord(r));
  // Exactly the same numbers: a replay is only exact with exact frame lengths and positions.
  for (std::uint64_t f = 1; f <= 6; ++f) {
    EXPECT_EQ(back->DurationOf(f), r.DurationOf(f)) << f;
    const eng::InputState a = back->InputOf(f), b = r.InputOf(f);
    EXPECT_TRUE(a.pointer == b.pointer && a.pointerDown == b.pointerDown && a.pointerHeld == b.pointerHeld &&
                a.pointerUp == b.pointerUp && a.keysDown == b.keysDown)
        << f;
  }
  EXPECT_EQ(back->InputOf(4).keysDown, (std::vector<eng::Key>{eng::Key::Left, eng::Key::Back}));
  EXPECT_EQ(back->random, r.random);
  EXPECT_EQ(back->firstFill, r.firstFill);
  EXPECT_EQ(back->moves, r.moves);
  EXPECT_TRUE(back->practice);
  EXPECT_EQ(back->progress, r.progress);
}

TEST(BattleRecord, AMoveCountsTheGroupsOfItsCascadeOnItsOwnBoard) {
  std::string why;
  RecordedMove m;
  // One drag right along the bottom row lines up three reds.
  m.board = *BoardGrid::FromRows("GBYKMG/BYKMGB/YKMGBY/KMGBYK/RBRRYM", why);
  m.start = {1, 0};
  EXPECT_EQ(m.Combos(), 0) << "no move, no cascade";
  m.entered = {{{0, 0}, 10}};
  EXPECT_EQ(m.Combos(), 1);
  // A fast finger can skip cells: the held piece swaps with each cell it reaches all the same.
  m.start = {0, 0};
  m.entered = {{{2, 1}, 10}, {{1, 0}, 11}};
  EXPECT_EQ(m.Combos(), 1) << "G R R R along the bottom";
  // A cell off the board (a damaged file) makes no cascade.
  m.entered = {{{6, 0}, 10}};
  EXPECT_EQ(m.Combos(), 0);
}

TEST(BattleArchive, KeepsTheLastTwentyBattlesAndDropsTheOldest) {
  storetest::TempDir dir;
  auto io = eng::RealFileIO();
  BattleRecord r = Sample();
  std::string error;
  for (int i = 1; i <= 23; ++i) {
    r.quest = i % 100;
    const auto file = battle_archive::Keep(*io, dir.path(), r, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(r.sequence, static_cast<std::uint64_t>(i));
  }
  const auto kept = battle_archive::List(*io, dir.path());
  ASSERT_EQ(kept.size(), 20u);
  EXPECT_EQ(kept.front().sequence, 23u);
  EXPECT_EQ(kept.back().sequence, 4u);
  // Twenty files and no temporary one left behind; the newest reads back whole.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(battle_archive::Folder(dir.path()))) {
    ++files;
    EXPECT_EQ(e.path().extension(), ".replay") << e.path();
  }
  EXPECT_EQ(files, 20);
  std::ifstream f(kept.front().file);
  const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const auto newest = ReadRecord(text, error);
  ASSERT_TRUE(newest) << error;
  EXPECT_EQ(newest->quest, 23);

  // A damaged slot is taken first and the others stay.
  std::ofstream(battle_archive::SlotFile(dir.path(), 7)) << "garbage";
  ASSERT_TRUE(battle_archive::Keep(*io, dir.path(), r, error)) << error;
  const auto after = battle_archive::List(*io, dir.path());
  ASSERT_EQ(after.size(), 20u);
  EXPECT_EQ(after.front().file, battle_archive::SlotFile(dir.path(), 7));
  EXPECT_EQ(after.front().sequence, 24u);
}

TEST(BattleArchive, WithinABoundTheOldestGoUntilEverythingFitsAndATooLargeBattleIsNotKept) {
  storetest::TempDir dir;
  auto io = eng::RealFileIO();
  BattleRecord r = Sample();
  const std::size_t one = WriteRecord(r).size();
  std::string error;
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(battle_archive::Keep(*io, dir.path(), r, error)) << error;
  // Room for three and a half: the three oldest go before the sixth is written.
  ASSERT_TRUE(battle_archive::Keep(*io, dir.path(), r, error, 3 * one + one / 2)) << error;
  auto kept = battle_archive::List(*io, dir.path());
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept.front().sequence, 6u);
  EXPECT_EQ(kept.back().sequence, 4u);
  // A battle larger than the bound alone keeps nothing and changes nothing.
  EXPECT_FALSE(battle_archive::Keep(*io, dir.path(), r, error, one / 2));
  EXPECT_NE(error.find("more than the"), std::string::npos) << error;
  EXPECT_EQ(battle_archive::List(*io, dir.path()).size(), 3u);
}

}  // namespace
