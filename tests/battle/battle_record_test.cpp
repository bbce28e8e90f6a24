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
  r.build = "0.1.0";
  r.quest = 3;
  r.screenWidth = 720;
  r.screenHeight = 2280;
  r.insetTop = 66.5f;
  r.insetBottom = 34;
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
  r.AddFrame(1.0 / 3, {false, true, false, {101.5f, 0.1f}, {eng::Key::Left, eng::Key::Back}}, true);
  r.AddFrame(1.0 / 60, {false, false, true, {101.5f, 0.1f}, {}}, true);
  // The keys of play without a pointer and a pad's buttons.
  r.AddFrame(1.0 / 60, {false, false, false, {}, {eng::Key::Tab, eng::Key::BackTab, eng::Key::W, eng::Key::PadA,
                                                  eng::Key::PadStart}});
  for (int i = 0; i < 3; ++i) r.AddFrame(1.0 / 60, {});
  RecordedMove m;
  m.frame = 3;
  std::string why;
  m.board = *BoardGrid::FromRows("RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", why);
  m.start = {2, 3};
  m.entered = {{{2, 4}, 4}, {{1, 4}, 5}};
  m.releaseFrame = 5;
  m.atackType = 2;
  RecordedMove later = m;
  later.frame = 7;
  later.entered = {{{2, 2}, 8}, {{2, 3}, 9}};
  later.releaseFrame = 9;
  r.moves = {m, later};
  return r;
}

TEST(BattleRecord, TheFileReadsBackAsTheSameBattle) {
  const BattleRecord r = Sample();
  EXPECT_EQ(r.frames, 9u);
  ASSERT_EQ(r.durations.size(), 4u) << "equal lengths in a row are one run";
  std::string why;
  const auto back = ReadRecord(WriteRecord(r), why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(WriteRecord(*back), WriteRecord(r));
  EXPECT_EQ(back->build, "0.1.0");
  EXPECT_EQ(back->insetTop, 66.5f);
  EXPECT_EQ(back->insetBottom, 34.0f);
  for (std::uint64_t f = 1; f <= 9; ++f) EXPECT_EQ(back->CoveredOf(f), f == 4 || f == 5) << f;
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

TEST(BattleRecord, ARecordTakesNoFrameBeyondTheLongestBattleAReplayHolds) {
  BattleRecord r;
  r.AddFrame(1.0 / 60, {});
  r.frames = BattleRecord::kMaxFrames - 1;
  r.durations.back().first = r.frames;
  EXPECT_TRUE(r.AddFrame(1.0 / 60, {}));
  EXPECT_FALSE(r.AddFrame(1.0 / 60, {true, true, false, {1, 2}, {}}));
  EXPECT_EQ(r.frames, BattleRecord::kMaxFrames);
  EXPECT_TRUE(r.inputs.empty());
  std::string why;
  EXPECT_TRUE(ReadRecord(WriteRecord(r), why)) << why;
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

namespace {

// The sample's text with `from` (which must be there) replaced.
std::string ReplayTextEdited(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ReplayText, TheReaderTakesExactlyWhatTheWriterWritesAndRefusesTheRestInOneLine) {
  const std::string good = WriteRecord(Sample());
  std::string why;
  ASSERT_TRUE(ReadRecord(good, why)) << why << "\n" << good;
  const std::string v1 =
      "puzzle-battle replay 1\nsequence 3\nscene PlayScene\nscreen 1080 1920\nquest 1\n"
      "random 0000000000000001 0000000000000002 0000000000000003 0000000000000004\nfirst-fill -\ndemo -\n"
      "practice 0\nprogress coin=5\nsettings\nframes 2\ndt 2 0.016666666666666666\ninput 2 dh 90 360 "
      "-\nend\n";
  const struct {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      // Keys the stores would refuse (the runner used to abort on them).
      {"key", ReplayTextEdited(good, "coin=-5", "co/in=-5"),
       "line 12: progress has the key 'co/in', which cannot be saved"},
      {"empty key", ReplayTextEdited(good, "musicVolume=80", "=80"), "settings has the key ''"},
      {"key twice", ReplayTextEdited(good, "playerLevel=7", "coin=7"),
       "progress has its keys out of order or twice"},
      {"keys out of order", ReplayTextEdited(good, "coin=-5 playerLevel=7", "playerLevel=7 coin=-5"),
       "out of order"},
      // Control bytes anywhere, read one way and written back another.
      {"carriage return", ReplayTextEdited(good, "scene PlayScene\n", "scene PlayScene\r\n"),
       "line 4: a byte that is no printable character (0x0d)"},
      {"tab", ReplayTextEdited(good, "scene PlayScene", "scene Play\tScene"), "(0x09)"},
      {"nul", ReplayTextEdited(good, "demo 23ULLD", std::string("demo 23U\0LD", 11)), "(0x00)"},
      {"high byte", ReplayTextEdited(good, "scene PlayScene", "scene Play\xc3\xa9"), "(0xc3)"},
      // Frame counts.
      {"dt sum wraps", ReplayTextEdited(good, "dt 2 ", "dt 18446744073709551615 "),
       "more than the 4194304 frames"},
      {"dt sum differs", ReplayTextEdited(good, "frames 9", "frames 10"), "cover 9 frames, not the 10"},
      {"frames too many", ReplayTextEdited(good, "frames 9", "frames 4194305"),
       "frames takes a number from 1 to 4194304"},
      {"frames wraps", ReplayTextEdited(good, "frames 9", "frames 18446744073709551616"),
       "frames takes a number"},
      {"dt run split",
       ReplayTextEdited(good, "dt 2 0.016666666666666666\n",
                        "dt 1 0.016666666666666666\ndt 1 0.016666666666666666\n"),
       "dt repeats"},
      // The sequence the next battle counts on from.
      {"sequence top", ReplayTextEdited(good, "sequence 9", "sequence 18446744073709551615"),
       "line 2: sequence takes a number from 0 to 999999999999999"},
      // Numbers and entries written otherwise than the writer writes them.
      {"leading zero", ReplayTextEdited(good, "frames 9", "frames 09"),
       "line 14: not as the game writes it (it would read 'frames 9')"},
      {"upper hex", ReplayTextEdited(good, "0123456789abcdef", "0123456789ABCDEF"),
       "line 8: not as the game writes it"},
      {"plus", ReplayTextEdited(good, "quest 3", "quest +3"), "quest takes"},
      {"float", ReplayTextEdited(good, " 100.25 ", " 100.250 "), "not as the game writes it"},
      {"missing line", ReplayTextEdited(good, "practice 1\n", ""),
       "line 11: not as the game writes it (it would read 'practice 0')"},
      {"line twice", ReplayTextEdited(good, "quest 3\n", "quest 3\nquest 3\n"),
       "line 8: not as the game writes it"},
      {"no newline at the end", good.substr(0, good.size() - 1), "not as the game writes it"},
      {"blank after end", good + "\n", "nothing may follow 'end'"},
      {"not finite", ReplayTextEdited(good, " 100.25 ", " nan "), "input takes X Y"},
      {"input repeated", ReplayTextEdited(good, "input 5 u 101.5 0.1 -", "input 5 h 101.5 0.1 left,back"),
       "input repeats"},
      {"unknown key", ReplayTextEdited(good, "tab,shift-tab,", "tab,shift+tab,"), "unknown key 'shift+tab'"},
      {"key list ends in a comma", ReplayTextEdited(good, ",pad-start\n", ",pad-start,\n"), "unknown key ''"},
      {"key list starts with a comma", ReplayTextEdited(good, " tab,", " ,tab,"), "unknown key ''"},
      {"key upper case", ReplayTextEdited(good, ",pad-a,", ",PAD-A,"), "unknown key 'PAD-A'"},
      {"covered repeated", ReplayTextEdited(good, "covered 6 0", "covered 6 1"), "covered repeats"},
      {"insets off the screen", ReplayTextEdited(good, "insets 66.5 34", "insets 2000 300"),
       "within the screen"},
      {"demo off the board", ReplayTextEdited(good, "demo 23ULLD", "demo 23UUUU"),
       "demo takes a route on the board"},
      {"move after the end", ReplayTextEdited(good, "9 2,2@8 2,3@9", "10 2,2@8 2,3@10"),
       "a move comes after the last frame"},
      {"moves overlap", ReplayTextEdited(good, "move 7 ", "move 5 "), "a move starts after the release"},
      {"entries out of order", ReplayTextEdited(good, "2,2@8 2,3@9", "2,2@9 2,3@8"),
       "the cells entered come one a frame"},
      {"no cell entered", ReplayTextEdited(good, " 2,2@8 2,3@9", ""), "move takes"},
      // Versions: what format 1 did not have is no entry of it; a newer format is named.
      {"v1 covered", ReplayTextEdited(v1, "end\n", "covered 1 1\nend\n"), "line 15: unknown entry 'covered'"},
      {"newer", ReplayTextEdited(good, "replay 2", "replay 3"),
       "a replay of format 3, which this build does not read (it reads 1 to 2)"},
      {"version zero padded", ReplayTextEdited(good, "replay 2", "replay 02"),
       "not a replay of this game's format"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadRecord(c.text, error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": " << error;
  }

  // A file of format 1 reads as before and writes back as the same text, with nothing covered.
  const auto old = ReadRecord(v1, why);
  ASSERT_TRUE(old) << why;
  EXPECT_EQ(old->formatVersion, 1);
  EXPECT_EQ(old->build, "");
  EXPECT_FALSE(old->CoveredOf(2));
  EXPECT_EQ(WriteRecord(*old), v1);
  EXPECT_EQ(SequenceOfText(v1), 3u);
}

}  // namespace

namespace {

// The real files, but a write that fills the device half-way or a rename that is refused.
class ReplayDiskIO : public eng::FileIO {
 public:
  enum class Fault { None, DiskFull, RenameRefused };
  Fault fault = Fault::None;

  std::optional<std::string> ReadFile(const std::filesystem::path& p) override { return real_->ReadFile(p); }
  bool WriteFileSynced(const std::filesystem::path& p, const std::string& data, std::string& error) override {
    if (fault != Fault::DiskFull) return real_->WriteFileSynced(p, data, error);
    std::string ignored;
    real_->WriteFileSynced(p, data.substr(0, data.size() / 2), ignored);
    error = "write " + p.string() + ": No space left on device";
    return false;
  }
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) override {
    if (fault != Fault::RenameRefused) return real_->Rename(from, to, error);
    error = "rename " + from.string() + ": Operation not permitted";
    return false;
  }
  bool Remove(const std::filesystem::path& p, std::string& error) override { return real_->Remove(p, error); }
  bool SyncDir(const std::filesystem::path& d, std::string& error) override {
    return real_->SyncDir(d, error);
  }
  bool CreateDirs(const std::filesystem::path& d, std::string& error) override {
    return real_->CreateDirs(d, error);
  }
  bool Exists(const std::filesystem::path& p) override { return real_->Exists(p); }

 private:
  std::shared_ptr<eng::FileIO> real_ = eng::RealFileIO();
};

std::vector<std::uint64_t> SequencesKept(eng::FileIO& io, const std::filesystem::path& dir) {
  std::vector<std::uint64_t> out;
  for (const auto& k : battle_archive::List(io, dir)) out.push_back(k.sequence);
  return out;
}

TEST(BattleArchive, AWriteThatFailsLeavesNoTemporaryFileAndLosesNoBattleKeptBefore) {
  for (const auto fault : {ReplayDiskIO::Fault::DiskFull, ReplayDiskIO::Fault::RenameRefused}) {
    storetest::TempDir dir;
    ReplayDiskIO io;
    BattleRecord r = Sample();
    const std::size_t one = WriteRecord(r).size();
    std::string error;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(battle_archive::Keep(io, dir.path(), r, error)) << error;
    // Within a bound that leaves room for three and a half, the three oldest would have to go.
    io.fault = fault;
    EXPECT_FALSE(battle_archive::Keep(io, dir.path(), r, error, 3 * one + one / 2));
    EXPECT_FALSE(error.empty());
    for (const auto& e : std::filesystem::directory_iterator(battle_archive::Folder(dir.path())))
      EXPECT_EQ(e.path().extension(), ".replay") << e.path();
    EXPECT_EQ(SequencesKept(io, dir.path()), (std::vector<std::uint64_t>{5, 4, 3, 2, 1}));
    // Once the device takes it, the new battle is kept and only then do the oldest go.
    io.fault = ReplayDiskIO::Fault::None;
    ASSERT_TRUE(battle_archive::Keep(io, dir.path(), r, error, 3 * one + one / 2)) << error;
    EXPECT_EQ(SequencesKept(io, dir.path()), (std::vector<std::uint64_t>{6, 5, 4}));
  }
}

TEST(BattleArchive, TheNewestBattleStaysTheNewestWhateverNumberAFileCarries) {
  storetest::TempDir dir;
  auto io = eng::RealFileIO();
  BattleRecord r = Sample();
  std::string error;
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(battle_archive::Keep(*io, dir.path(), r, error)) << error;
  // A battle at the highest number: the kept ones are numbered anew, in their order, before the next.
  r.sequence = BattleRecord::kMaxSequence;
  std::ofstream(battle_archive::SlotFile(dir.path(), 3)) << WriteRecord(r);
  const auto file = battle_archive::Keep(*io, dir.path(), r, error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(SequencesKept(*io, dir.path()), (std::vector<std::uint64_t>{4, 3, 2, 1}));
  EXPECT_EQ(battle_archive::List(*io, dir.path()).front().file, *file);
  for (const auto& k : battle_archive::List(*io, dir.path())) {
    std::ifstream f(k.file);
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(ReadRecord(text, error)) << k.file << ": " << error;
  }
  // A number past any the reader takes (the next would wrap to 0) is no battle: its slot is free.
  std::ofstream(battle_archive::SlotFile(dir.path(), 2))
      << ReplayTextEdited(WriteRecord(Sample()), "sequence 9", "sequence 18446744073709551615");
  const auto next = battle_archive::Keep(*io, dir.path(), r, error);
  ASSERT_TRUE(next) << error;
  EXPECT_EQ(*next, battle_archive::SlotFile(dir.path(), 2));
  EXPECT_EQ(SequencesKept(*io, dir.path()), (std::vector<std::uint64_t>{5, 4, 3, 1}));
}

}  // namespace
