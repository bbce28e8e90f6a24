// Replays: a battle played through the headless runner is kept in the data folder, and --replay
// plays it again to the same snapshots at every frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/headless_runner.hpp"
#include "app/services_setup.hpp"
#include "app/snapshot.hpp"
#include "battle/battle_archive.hpp"
#include "battle/battle_recorder.hpp"
#include "battle/board_preset.hpp"
#include "battle/route_demo.hpp"
#include "headless_run.hpp"
#include "platform/store_temp_dir.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/game_fixture.hpp"

namespace {

using storetest::TempDir;

// Keeps a hash of each line written: a whole battle's snapshots at every frame run to a hundred MB.
class LineHashes : public std::streambuf {
 public:
  // One hash for each finished line, in order, so with a snapshot at every frame index i belongs
  // to frame i + 1. Text after the last newline is not counted.
  std::vector<std::uint64_t> lines;

 protected:
  // The buffer sets up no put area, so single characters written to the stream arrive here one by
  // one.
  int overflow(int c) override {
    if (c == '\n') {
      lines.push_back(h_);
      // Starting afresh makes a hash depend on its own line only; a mismatch then points at the
      // frame that differs and does not spread to the later ones.
      h_ = kBasis;
    } else if (c != EOF) {
      // A step of 64-bit FNV-1a: xor the byte in, then multiply, with the overflow wrapping as
      // unsigned arithmetic does. The cast keeps a negative char, as in UTF-8 text, within 0..255.
      h_ = (h_ ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return c;
  }
  // Bulk writes take the same path as single characters, so the hashes do not depend on how the
  // output was cut into writes.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) overflow(s[i]);
    return n;
  }

 private:
  static constexpr std::uint64_t kBasis = 14695981039346656037ULL;
  std::uint64_t h_ = kBasis;
};

struct ReplayRun {
  int status = 0;
  std::string out, err;
};

int RunInto(std::vector<std::string> args, std::ostream& out, std::string& err) {
  return apptest::RunHeadless(std::move(args), apptest::WithServices(), out, err);
}

// Keeps the whole output as text, which suits runs with few snapshots; runs with one at every
// frame go through RunInto and LineHashes. Ordinary runs use it too, not only those with --replay.
ReplayRun Replay(std::vector<std::string> args) {
  std::ostringstream out;
  ReplayRun r;
  r.status = RunInto(std::move(args), out, r.err);
  r.out = out.str();
  return r;
}

// Frames count from 1 and the last is included: EveryFrame(2) gives --snapshot-at 1 --snapshot-at
// 2.
std::vector<std::string> EveryFrame(std::uint64_t frames) {
  std::vector<std::string> a;
  for (std::uint64_t f = 1; f <= frames; ++f) {
    a.push_back("--snapshot-at");
    a.push_back(std::to_string(f));
  }
  return a;
}

// Five drags of twelve cells, one every ten seconds: a battle that the quest 5 enemy wins.
std::string BotScript() {
  // Each cell is one step from the cell before it, so the drag enters them one at a time without a
  // jump.
  const int path[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1},
                         {1, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 1}};
  std::ostringstream s;
  // Turns start at frames 300, 900 and so on up to 6900; the last release falls at 6947, inside
  // the 7500 frames the test allows.
  for (int turn = 0, f = 300; turn < 12; ++turn, f += 600) {
    auto at = [&](int i) {
      // Odd turns walk the path backwards, so each drag begins at the cell where the one before it
      // ended.
      const auto& c = path[turn % 2 == 0 ? i : 11 - i];
      // The middle of a cell in canvas units, at 180 a cell: (4, 1) becomes 810 540.
      return std::to_string(90 + 180 * c[0]) + " " + std::to_string(360 + 180 * c[1]);
    };
    s << f << " press " << at(0) << "\n";
    // A cell every four frames: the turn at 300 moves at 304, 308 and on to 344, then releases at
    // 347.
    for (int i = 1; i < 12; ++i) s << f + 4 * i << " move " << at(i) << "\n";
    s << f + 47 << " release " << at(11) << "\n";
  }
  return s.str();
}

TEST(Replay, AWholeBattlePlaysAgainToTheSameSnapshotsAtEveryFrame) {
  TempDir dir;
  const auto script = dir.path() / "bot.txt";
  std::ofstream(script) << BotScript();
  const std::vector<std::string> setup = {"--scene",    "PlayScene",
                                          "--quest",    "5",
                                          "--seed",     "5",
                                          "--data-dir", (dir.path() / "data").string(),
                                          "--input",    script.string(),
                                          "--frames",   "7500"};
  // The battle alone first, to learn how long it lasts and what was kept.
  ReplayRun plain = Replay(setup);
  ASSERT_EQ(plain.status, 0) << plain.err;
  auto kept = battle_archive::List(*eng::RealFileIO(), dir.path() / "data");
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream f(kept[0].file);
  std::stringstream text;
  text << f.rdbuf();
  std::string why;
  const auto record = ReadRecord(text.str(), why);
  ASSERT_TRUE(record) << why;
  EXPECT_EQ(WriteRecord(*record), text.str()) << "read and written again, the same text";
  ASSERT_GT(record->frames, 1000u);
  ASSERT_LT(record->frames, 7500u) << "the battle ends within the run";

  // What the record says of the moves: the script's drags at their frames, each on the board it found.
  ASSERT_GE(record->moves.size(), 3u);
  const RecordedMove& first = record->moves[0];
  EXPECT_EQ(first.frame, 300u);
  EXPECT_EQ(first.start, (GridPos{0, 0}));
  ASSERT_EQ(first.entered.size(), 11u);
  EXPECT_EQ(first.entered[0], (RecordedMove::Entry{{1, 0}, 304}));
  EXPECT_EQ(first.entered[10], (RecordedMove::Entry{{4, 1}, 344}));
  EXPECT_EQ(first.releaseFrame, 347u);
  EXPECT_TRUE(first.board.Full());
  EXPECT_EQ(record->moves[1].start, (GridPos{4, 1}));

  // The same battle with a snapshot at every frame, and its replay.
  std::filesystem::remove_all(dir.path() / "data");
  std::vector<std::string> original = setup;
  for (const auto& a : EveryFrame(record->frames)) original.push_back(a);
  LineHashes a, b;
  std::ostream aOut(&a), bOut(&b);
  std::string err;
  ASSERT_EQ(RunInto(original, aOut, err), 0) << err;
  kept = battle_archive::List(*eng::RealFileIO(), dir.path() / "data");
  ASSERT_EQ(kept.size(), 1u);
  std::vector<std::string> replay = {"--replay", kept[0].file.string()};
  for (const auto& s : EveryFrame(record->frames)) replay.push_back(s);
  ASSERT_EQ(RunInto(replay, bOut, err), 0) << err;
  ASSERT_EQ(a.lines.size(), record->frames);
  ASSERT_EQ(b.lines.size(), record->frames);
  for (std::size_t i = 0; i < a.lines.size(); ++i) ASSERT_EQ(a.lines[i], b.lines[i]) << "frame " << i + 1;

  // A replay that goes otherwise than its file (here a board changed by hand) says where.
  std::string changed = text.str();
  const auto move = changed.find("\nmove ", changed.find("\nmove ") + 1);  // the second move
  ASSERT_NE(move, std::string::npos);
  const auto board = changed.find(' ', move + 6) + 1;
  changed[board] = changed[board] == 'R' ? 'B' : 'R';
  const auto tampered = dir.path() / "tampered.replay";
  std::ofstream(tampered) << changed;
  const ReplayRun otherwise = Replay({"--replay", tampered.string()});
  EXPECT_EQ(otherwise.status, 1);
  EXPECT_NE(otherwise.err.find("went otherwise from move 2 on"), std::string::npos) << otherwise.err;

  // The replay ends as the battle did, and keeps nothing of its own.
  ReplayRun last =
      Replay({"--replay", kept[0].file.string(), "--snapshot-at", std::to_string(record->frames)});
  ASSERT_EQ(last.status, 0) << last.err;
  EXPECT_EQ(nlohmann::json::parse(last.out)["scene"], "GameOverScene");
  EXPECT_EQ(battle_archive::List(*eng::RealFileIO(), dir.path() / "data").size(), 1u);
}

// A battle played with the board cursor and the focus ring only: the file keeps the keys and the
// pad's buttons, and the replay turns them into the same moves, frame for frame.
TEST(Replay, ABattlePlayedWithKeysAndAPadPlaysAgainToTheSameSnapshots) {
  TempDir dir;
  const auto script = dir.path() / "keys.txt";
  std::ostringstream s;
  // Heal chosen by Tab and Enter (past the pause button); then each turn a drag of four cells by
  // keys or the pad. Before the second, the pad alone chooses the attack: up off the top row (where
  // the first move left the cursor) to かいふく, up to こうげき, A, and down twice back to the board.
  s << "250 key tab\n251 key tab\n252 key tab\n253 key enter\n";
  const char* keyMoves[] = {"space", "d", "w", "a", "w", "space"};
  const char* padMoves[] = {"pad-a", "pad-left", "pad-down", "pad-down", "pad-right", "pad-a"};
  const char* padChoice[] = {"pad-up", "pad-up", "pad-a", "pad-down", "pad-down"};
  for (int turn = 0, f = 300; turn < 4; ++turn, f += 600) {
    if (turn == 1)
      for (int i = 0; i < 5; ++i) s << f - 30 + 3 * i << " key " << padChoice[i] << "\n";
    for (int i = 0; i < 6; ++i) s << f + 3 * i << " key " << (turn % 2 ? padMoves[i] : keyMoves[i]) << "\n";
  }
  std::ofstream(script) << s.str();
  const std::string data = (dir.path() / "data").string();
  const int frames = 2600;
  std::vector<std::string> args = {"--scene", "PlayScene", "--quest", "1", "--seed", "3", "--settings", "tutorialDone=1",
                                   "--data-dir", data, "--input", script.string(), "--frames", std::to_string(frames)};
  for (const auto& a : EveryFrame(frames)) args.push_back(a);
  LineHashes a, b;
  std::ostream aOut(&a), bOut(&b);
  std::string err;
  ASSERT_EQ(RunInto(args, aOut, err), 0) << err;
  const auto kept = battle_archive::List(*eng::RealFileIO(), data);
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream f(kept[0].file);
  std::stringstream text;
  text << f.rdbuf();
  EXPECT_NE(text.str().find(" tab\n"), std::string::npos);
  EXPECT_NE(text.str().find(" pad-left\n"), std::string::npos);
  std::string why;
  const auto record = ReadRecord(text.str(), why);
  ASSERT_TRUE(record) << why;
  ASSERT_GE(record->moves.size(), 3u);
  EXPECT_EQ(record->moves[0].frame, 300u);
  EXPECT_EQ(record->moves[0].start, (GridPos{2, 2}));
  EXPECT_EQ(record->moves[0].entered.size(), 4u);
  EXPECT_EQ(record->moves[0].atackType, 2) << "the heal chosen with the keys";
  EXPECT_EQ(record->moves[1].frame, 900u) << "the pad came back to the board and took there";
  EXPECT_EQ(record->moves[1].start, (GridPos{2, 4}));
  EXPECT_EQ(record->moves[1].atackType, 0) << "the attack chosen with the pad";
  std::vector<std::string> replay = {"--replay", kept[0].file.string()};
  for (const auto& r : EveryFrame(record->frames)) replay.push_back(r);
  ASSERT_EQ(RunInto(replay, bOut, err), 0) << err;
  ASSERT_EQ(b.lines.size(), record->frames);
  for (std::size_t i = 0; i < b.lines.size(); ++i) ASSERT_EQ(a.lines[i], b.lines[i]) << "frame " << i + 1;
}

// A pause is input like any other: its panel, the frames it held and the click that went on come
// out the same in the replay.
TEST(Replay, APausedBattlePlaysAgainAsItWent) {
  TempDir dir;
  const auto script = dir.path() / "pause.txt";
  std::ofstream(script) << "250 key escape\n"
                           "330 click ResumeButton\n"
                           "400 press 90 360\n410 move 270 360\n420 move 450 360\n"
                           "430 key back\n"  // paused in the middle of the drag
                           "440 release 450 360\n"
                           "500 key back\n";
  const std::vector<std::string> snaps = {"--snapshot-at", "300",           "--snapshot-at",
                                          "470",           "--snapshot-at", "900"};
  std::vector<std::string> run = {"--scene",    "PlayScene",
                                  "--quest",    "1",
                                  "--seed",     "3",
                                  "--data-dir", (dir.path() / "data").string(),
                                  "--input",    script.string(),
                                  "--frames",   "900"};
  run.insert(run.end(), snaps.begin(), snaps.end());
  const ReplayRun original = Replay(run);
  ASSERT_EQ(original.status, 0) << original.err;
  const auto kept = battle_archive::List(*eng::RealFileIO(), dir.path() / "data");
  ASSERT_EQ(kept.size(), 1u);
  std::vector<std::string> again = {"--replay", kept[0].file.string()};
  again.insert(again.end(), snaps.begin(), snaps.end());
  const ReplayRun replayed = Replay(again);
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.out, original.out);

  std::istringstream lines(original.out);
  std::vector<nlohmann::json> shots;
  for (std::string l; std::getline(lines, l);) shots.push_back(nlohmann::json::parse(l));
  ASSERT_EQ(shots.size(), 3u);
  auto paused = [](const nlohmann::json& j) {
    for (const auto& o : j["overlays"])
      if (o["kind"] == "pause") return true;
    return false;
  };
  EXPECT_TRUE(paused(shots[0]));
  EXPECT_TRUE(paused(shots[1]));
  EXPECT_FALSE(paused(shots[2]));
}

// A file as the game writes it, with `from` replaced by `to`.
std::string ReplayFileWith(const std::string& from = "", const std::string& to = "") {
  std::string text =
      "puzzle-battle replay 2\nsequence 1\nbuild 0.1.0\nscene PlayScene\nscreen 1080 1920\ninsets 0 0\n"
      "quest 1\nrandom 0000000000000001 0000000000000002 0000000000000003 0000000000000004\nfirst-fill -\n"
      "demo -\npractice 0\nprogress coin=5\nsettings\nframes 2\ndt 2 0.0166\nend\n";
  if (!from.empty()) text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(Replay, AMalformedReplayFileIsOneLineOnStandardErrorAndExitStatusTwo) {
  TempDir dir;
  const std::string good = ReplayFileWith();
  const struct {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      {"empty", "", "empty"},
      {"other", "kaede-soft progress 1\n", "not a replay"},
      {"cut", good.substr(0, good.size() - 4), "ends early"},
      {"frames", ReplayFileWith("frames 2", "frames 3"), "cover 2 frames"},
      {"input", ReplayFileWith("end", "input 1 dx 3 4 -\nend"), "line 16: input flags"},
      {"key", ReplayFileWith("end", "input 1 d 3 4 tabs\nend"), "line 16: unknown key"},
      {"late", ReplayFileWith("end", "input 3 d 3 4 -\nend"), "after the last frame"},
      {"move", ReplayFileWith("end", "move 1 RRR 0,0 0 2 1,0@2\nend"), "line 16: move takes"},
      {"cell", ReplayFileWith("end", "move 1 RRGBYKBGYKMRGYKMRBYKMRBGKMRBGY 0,0 0 2 6,0@2\nend"),
       "line 16: a cell entered"},
      {"word", ReplayFileWith("end", "speed 3\nend"), "line 16: unknown entry 'speed'"},
      {"scene", ReplayFileWith("scene PlayScene", "scene NoSuchScene"), "no scene named"},
      {"demo", ReplayFileWith("demo -", "demo 23UUUU"), "line 10: demo takes a route"},
      // Keys the saved progress or the settings cannot hold (the run used to abort on them).
      {"progress key", ReplayFileWith("coin=5", "coin!=5"), "line 12: progress has the key 'coin!'"},
      {"settings key", ReplayFileWith("settings", "settings a/b=1"), "line 13: settings has the key 'a/b'"},
      // As many frames as the dt lines say, but more than a battle records: it would run for days.
      {"endless", ReplayFileWith("frames 2\ndt 2", "frames 100000000000\ndt 100000000000"),
       "line 14: frames takes"},
  };
  for (const auto& c : cases) {
    const auto file = dir.path() / (std::string(c.name) + ".replay");
    std::ofstream(file) << c.text;
    ReplayRun r = Replay({"--replay", file.string()});
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
  }
  ReplayRun missing = Replay({"--replay", (dir.path() / "none.replay").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
  ReplayRun good_ = Replay({"--replay",
                            [&] {
                              const auto file = dir.path() / "good.replay";
                              std::ofstream(file) << good;
                              return file.string();
                            }(),
                            "--snapshot-at", "3"});
  EXPECT_EQ(good_.status, 2);
  EXPECT_NE(good_.err.find("beyond the replay's last frame (2)"), std::string::npos) << good_.err;

  // What the file gives cannot be given beside it.
  for (const char* opt : {"--input", "--seed", "--board", "--scene", "--data-dir"}) {
    const auto parsed = app::ParseCommandLine({"--headless", "--replay", "x.replay", opt, "1"});
    EXPECT_NE(parsed.error.find(std::string(opt) + " comes from the replay file"), std::string::npos) << opt;
  }
  EXPECT_NE(app::ParseCommandLine({"--replay", "x.replay"}).error.find("give --headless"), std::string::npos);
}

// What the battle shows in a snapshot (the overlays of the run around it aside).
nlohmann::json BattleShown(const std::string& snapshotLine) {
  const auto s = nlohmann::json::parse(snapshotLine);
  return {{"scene", s["scene"]}, {"board", s["board"]}, {"objects", s["objects"]}};
}

TEST(Replay, ABattleFoughtUnderTheMenusBannerPlaysAgainAsItWent) {
  // The banner that the result screen asked for stays up over the battle after it: a press on it
  // (where the battle would take a piece of the bottom row) belongs to the banner, and the drag it
  // starts moves nothing.
  TempDir dir;
  const auto script = dir.path() / "banner.txt";
  std::ofstream(script)
      << "60 click ToQuestButton\n150 click QuestButton\n"
         "560 press 90 120\n564 move 90 300\n568 move 90 480\n572 move 270 480\n576 release 270 480\n"
         "700 press 450 450\n704 move 630 450\n708 release 630 450\n";
  const std::string data = (dir.path() / "data").string();
  const ReplayRun original =
      Replay({"--scene", "GameOverScene", "--quest", "1", "--ads", "ready", "--data-dir", data, "--input",
              script.string(), "--frames", "900", "--snapshot-at", "900"});
  ASSERT_EQ(original.status, 0) << original.err;
  ASSERT_NE(nlohmann::json::parse(original.out)["overlays"].dump().find("banner"), std::string::npos);
  const auto kept = battle_archive::List(*eng::RealFileIO(), data);
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream f(kept[0].file);
  const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::string why;
  const auto record = ReadRecord(text, why);
  ASSERT_TRUE(record) << why;
  ASSERT_EQ(record->moves.size(), 1u) << "the drag on the banner is no move";
  const std::uint64_t start = 900 - record->frames;  // the run's frame before the battle's first
  EXPECT_EQ(record->moves[0].frame, 700 - start);
  EXPECT_TRUE(record->CoveredOf(560 - start) && record->CoveredOf(576 - start));
  EXPECT_FALSE(record->CoveredOf(577 - start) || record->CoveredOf(700 - start));
  EXPECT_EQ(record->build, PB_VERSION);

  const ReplayRun replay =
      Replay({"--replay", kept[0].file.string(), "--snapshot-at", std::to_string(record->frames)});
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(BattleShown(replay.out), BattleShown(original.out));
}

TEST(Replay, ABattleOnAScreenWithInsetsPlaysAgainOnTheSameLayout) {
  // A phone's notch and home bar move the stage's buttons: the replay lays the battle out alike.
  TempDir dir;
  eng::EngineOptions opt;
  opt.screenHeight = 2400;
  opt.safeInsets = {120, 60};
  auto host = gametest::MakeGame(dir.path(), opt);
  QuestManager::characterNumber(host->engine()) = 1;
  ASSERT_TRUE(host->Load("PlayScene"));
  host->Step(360);
  const std::string shown = app::Snapshot(host->engine()).dump();
  const BattleRecorder* recorder = nullptr;
  for (eng::SceneObject* o : host->scene()->AllObjects())
    if (auto* r = o->GetComponent<BattleRecorder>()) recorder = r;
  ASSERT_TRUE(recorder);
  EXPECT_EQ(recorder->record().insetTop, 120.0f);
  const auto file = dir.path() / "insets.replay";
  std::ofstream(file) << WriteRecord(recorder->record());
  const ReplayRun replay = Replay({"--replay", file.string(), "--snapshot-at", "360"});
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(BattleShown(replay.out), BattleShown(shown));
}

TEST(Replay, ABattleThatGoesOtherwiseBlamesTheBuildOnlyWhenTheFileNamesAnother) {
  // The board of the second move changed by hand, as files of three builds: this one, another, and
  // one of the first format, which did not say.
  TempDir dir;
  const auto script = dir.path() / "moves.txt";
  std::ofstream(script) << "300 press 90 360\n304 move 270 360\n308 release 270 360\n";
  const std::string data = (dir.path() / "data").string();
  ASSERT_EQ(Replay({"--scene", "PlayScene", "--quest", "1", "--data-dir", data, "--input", script.string(),
                    "--frames", "400"})
                .status,
            0);
  const auto kept = battle_archive::List(*eng::RealFileIO(), data);
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream f(kept[0].file);
  const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::string why;
  auto record = ReadRecord(text, why);
  ASSERT_TRUE(record) << why;
  ASSERT_EQ(record->moves.size(), 1u);
  auto& cell = record->moves[0].board;
  cell.Set({5, 4}, cell.At({5, 4}) == PieceKind::Red ? PieceKind::Blue : PieceKind::Red);
  const struct {
    std::string build;
    int format;
    const char* says;
  } cases[] = {
      {PB_VERSION, 2,
       "recorded by this build, " PB_VERSION ", yet something that decided the battle is not in it"},
      {"0.0.9", 2, "recorded by build 0.0.9, which plays differently from this one, " PB_VERSION},
      {"", 1, "the file does not say which build recorded it"},
  };
  for (const auto& c : cases) {
    record->build = c.build;
    record->formatVersion = c.format;
    const auto file = dir.path() / ("otherwise-" + std::to_string(c.format) + c.build + ".replay");
    std::ofstream(file) << WriteRecord(*record);
    const ReplayRun r = Replay({"--replay", file.string()});
    EXPECT_EQ(r.status, 1) << c.build;
    EXPECT_NE(r.err.find("went otherwise from move 1 on"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// Five rows of six pieces, top row first, the same board as kLinkRows. Cells are written as column
// and then height from the bottom: (2,3) is the Y in "BGYKMR", the second row.
constexpr const char* kLinkBoard = "RRGBYKBGYKMRGYKMRBYKMRBGKMRBGY";
const std::vector<std::string> kLinkRows = {"RRGBYK", "BGYKMR", "GYKMRB", "YKMRBG", "KMRBGY"};

// One JSON value for each line; a line that does not parse throws and so fails the test.
std::vector<nlohmann::json> Snapshots(const std::string& out) {
  std::vector<nlohmann::json> s;
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);) s.push_back(nlohmann::json::parse(l));
  return s;
}

TEST(BoardLinkRun, ALinkOpensTheBattleOnItsBoardAndPlaysTheRouteOnceBeforeThePlayersTurn) {
  const std::string url = std::string("https://example.com/play/?board=") + kLinkBoard + "&route=23ULLD";
  for (const std::vector<std::string>& how :
       {std::vector<std::string>{"--link", url},
        std::vector<std::string>{"--board", "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", "--route", "23ULLD"}}) {
    std::vector<std::string> args = how;
    for (int f = 230; f <= 460; f += 2) {
      args.push_back("--snapshot-at");
      args.push_back(std::to_string(f));
    }
    const ReplayRun r = Replay(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto snaps = Snapshots(r.out);
    ASSERT_FALSE(snaps.empty());
    // The link's board, the route's boards one after another (the held piece going up, left, left,
    // down), and the link's board again for the player.
    std::vector<std::vector<std::string>> boards;
    bool noticed = false;
    for (const auto& s : snaps) {
      EXPECT_EQ(s["scene"], "PlayScene");
      const auto b = s["board"].get<std::vector<std::string>>();
      if (boards.empty() || boards.back() != b) boards.push_back(b);
      for (const auto& o : s["overlays"])
        noticed = noticed || (o.contains("text") && o["text"] == RouteDemo::kNotice);
    }
    ASSERT_EQ(boards.size(), 6u) << snaps.front()["board"];
    EXPECT_EQ(boards[0], kLinkRows);
    EXPECT_EQ(boards[1][0], "RRYBYK") << "up: the yellow of (2,3) into the top row";
    EXPECT_EQ(boards[4][0].substr(0, 3), "BRR") << "down: it ends at (0,3)";
    EXPECT_EQ(boards[4][1].substr(0, 1), "Y");
    EXPECT_EQ(boards[5], kLinkRows);
    EXPECT_TRUE(noticed);
    // A practice battle: once the route has played, the hint shows whatever the setting.
    EXPECT_TRUE(snaps.back().contains("hint") && snaps.back()["hint"]["shown"] == true)
        << snaps.back()["hint"];
  }
}

TEST(BoardLinkRun, AMalformedLinkOpensNothingAndSaysWhyOnScreenAndOnStandardError) {
  // From (2,3) the first U reaches the top row and the second leaves the board, hence the message
  // about move 2.
  const ReplayRun r =
      Replay({"--link", std::string("board=") + kLinkBoard + "&route=23UU", "--snapshot-at", "3"});
  // A bad link does not fail the run: the game opens on another scene, and the same text appears
  // as a toast.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "error: link: ルートが2手目で盤面の外に出ます\n");
  const auto snaps = Snapshots(r.out);
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_NE(snaps[0]["scene"], "PlayScene");
  bool shown = false;
  for (const auto& o : snaps[0]["overlays"])
    shown = shown || (o["kind"] == "toast" && o["text"] == "ルートが2手目で盤面の外に出ます");
  EXPECT_TRUE(shown) << snaps[0]["overlays"];
}

TEST(BoardLinkRun, ABattleFromALinkLeftHalfWayIsKeptAndPlaysAgainWithItsRoute) {
  TempDir dir;
  const std::string data = (dir.path() / "data").string();
  std::string err;
  LineHashes a, b;
  std::ostream aOut(&a), bOut(&b);
  std::vector<std::string> args = {
      "--link", std::string("board=") + kLinkBoard + "&route=23ULLD", "--data-dir", data, "--frames", "600"};
  // The run stops at frame 600 with the battle unfinished, which is the case tested here; the kept
  // file must cover all 600 frames and the route played before the player's turn.
  for (const auto& s : EveryFrame(600)) args.push_back(s);
  ASSERT_EQ(RunInto(args, aOut, err), 0) << err;
  const auto kept = battle_archive::List(*eng::RealFileIO(), data);
  ASSERT_EQ(kept.size(), 1u) << "the battle is kept when the run ends in the middle of it";
  std::vector<std::string> replay = {"--replay", kept[0].file.string()};
  for (const auto& s : EveryFrame(600)) replay.push_back(s);
  ASSERT_EQ(RunInto(replay, bOut, err), 0) << err;
  // Without the count, two outputs that were both empty would compare as equal.
  ASSERT_EQ(a.lines.size(), 600u);
  EXPECT_EQ(a.lines, b.lines);
}

}  // namespace
