// The command line and the headless runner, as tools and bug reports use them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/command_line.hpp"
#include "app/headless_runner.hpp"
#include "app/input_script.hpp"
#include "app/services_setup.hpp"
#include "headless_run.hpp"
#include "platform/store_temp_dir.hpp"
#include "battle/board_preset.hpp"
#include "quest/quest_manager.hpp"

namespace {

// Five rows of six pieces, top row first, the form --board takes. No row or column holds three
// equal letters in line, so nothing matches by itself and the board stays as given: the snapshot
// test below finds the same five rows at frame 300.
constexpr const char* kQuietBoard = "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY";

using storetest::TempDir;

// Standard output is expected to be one JSON document per line, in the order the snapshots were
// taken, so index i in snapshots is the i-th snapshot of the run. Standard error is kept whole,
// for failure messages and for the tests that read it.
struct SnapshotRun {
  int status = 0;
  std::vector<nlohmann::json> snapshots;
  std::string err;
};

// Runs the headless runner in this process. The hooks default to empty; tests that need ads, links
// or sharing pass WithServices().
SnapshotRun RunSnapshots(std::vector<std::string> args, const app::HostHooks& hooks = {}) {
  std::ostringstream out;
  SnapshotRun r;
  r.status = apptest::RunHeadless(std::move(args), hooks, out, r.err);
  std::istringstream lines(out.str());
  // The parser throws on a line that is not JSON, a blank one included, so any stray output fails
  // the calling test instead of being skipped.
  for (std::string l; std::getline(lines, l);) r.snapshots.push_back(nlohmann::json::parse(l));
  return r;
}

// Finds the first object of that name. The result points into snap, so snap must outlive it: pass
// a snapshot held in a variable, not a temporary. Null means no such object, and callers check it
// before reading.
const nlohmann::json* Object(const nlohmann::json& snap, const std::string& name) {
  for (const auto& o : snap["objects"])
    if (o["name"] == name) return &o;
  // Reading a missing key of a const JSON value is undefined behaviour in this library, so the
  // loop above relies on "objects" being present and on each object carrying a "name".
  return nullptr;
}

TEST(CommandLine, AcceptsTheRunnersFormAndRejectsBadUsageWithAReason) {
  auto ok = app::ParseCommandLine({"--headless", "--scene", "PlayScene", "--seed", "9", "--frames", "10",
                                   "--frame-seconds", "0.02", "--screen", "720x1280", "--snapshot-at", "3",
                                   "--snapshot-at", "7", "--screenshot-at", "5:/tmp/a.png", "--board", kQuietBoard,
                                   "--quest", "2", "--progress", "playerLevel=3,coin=5", "--ads", "skip"});
  // The options mean something only when the error is empty, so the test stops here otherwise.
  ASSERT_EQ(ok.error, "");
  const app::RunOptions& o = ok.options;
  EXPECT_TRUE(o.headless && o.seedGiven);
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(*o.frames, 10u);
  EXPECT_DOUBLE_EQ(o.frameSeconds, 0.02);
  EXPECT_EQ(o.screenWidth, 720);
  // A repeated option adds to its list in the order given, where a single-valued one such as
  // --seed sets a field.
  EXPECT_EQ(o.snapshotAt, (std::vector<std::uint64_t>{3, 7}));
  ASSERT_EQ(o.screenshotAt.size(), 1u);
  // The argument is split at the colon: "5:/tmp/a.png" is frame 5 and the file /tmp/a.png. Without
  // a colon it is refused, as the list below shows.
  EXPECT_EQ(o.screenshotAt[0].file, "/tmp/a.png");
  EXPECT_EQ(*o.quest, 2);
  // Pairs keep the order of the command line; values arrive already converted to int.
  EXPECT_EQ(o.progress, (std::vector<std::pair<std::string, int>>{{"playerLevel", 3}, {"coin", 5}}));
  EXPECT_EQ(o.ads, "skip");

  // Missing values, values of the wrong form and values out of range. Frames count from 1, so
  // --snapshot-at 0 is refused; quests run from 1 to 5, so 0 and 6 are the nearest numbers
  // outside.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},           {"--frames", "x"},      {"--snapshot-at", "0"},     {"--screenshot-at", "5"},
      {"--screen", "100"},    {"--progress", "coin"}, {"--progress", "coin=a"},   {"--ads", "sometimes"},
      {"--frame-seconds", "-1"}, {"--nonsense"},      {"--quest", "-1"}, {"--quest", "100"},
      {"--quest", "0"},          {"--quest", "6"},
  };
  // EXPECT rather than ASSERT, so one form wrongly accepted does not hide the others. The message
  // gives only the option's name, since args[0] is the option itself.
  for (const auto& args : bad) EXPECT_NE(app::ParseCommandLine(args).error, "") << args[0];
}

TEST(InputScript, ReadsEventsAndNamesTheLineOfAMalformedOne) {
  std::vector<app::InputEvent> ev;
  std::string error;
  // Seven lines give five events: the comment line and the blank one yield none, and "# across" is
  // cut from the end of the move. A click takes the rest of its line as the name, so "Quest
  // Button" keeps its space.
  ASSERT_TRUE(app::ParseInputScript("# a drag\n10 press 90 360\n\n11 move 270 360 # across\n12 release 270 360\n"
                                    "13 key left\n14 click Quest Button\n",
                                    ev, error))
      << error;
  ASSERT_EQ(ev.size(), 5u);
  EXPECT_EQ(ev[0].kind, app::InputEvent::Kind::Press);
  EXPECT_EQ(ev[1].pos, (eng::Vec2{270, 360}));
  EXPECT_EQ(ev[3].key, eng::Key::Left);
  EXPECT_EQ(ev[4].objectName, "Quest Button");
  // Every key by its name, a pad's buttons too; a name otherwise spelled is none.
  std::vector<app::InputEvent> keys;
  std::string script;
  // Puts each key on frame 1, one line per key in enum order. Several events may share a frame and
  // keep their order in the file, so keys[k] has to be the key numbered k.
  for (int k = 0; k < eng::kKeyCount; ++k) script += "1 key " + std::string(eng::KeyName(static_cast<eng::Key>(k))) + "\n";
  ASSERT_TRUE(app::ParseInputScript(script, keys, error)) << error;
  ASSERT_EQ(keys.size(), static_cast<std::size_t>(eng::kKeyCount));
  // Fixed positions in the enum. Inserting or reordering keys shifts these indices, and the
  // expectations must then move with them.
  EXPECT_EQ(keys[5].key, eng::Key::Enter);
  EXPECT_EQ(keys[10].key, eng::Key::BackTab);
  EXPECT_EQ(keys[14].key, eng::Key::D);
  EXPECT_EQ(keys[21].key, eng::Key::PadStart);
  EXPECT_EQ(std::string(eng::KeyName(eng::Key::PadA)), "pad-a");
  // Names are matched exactly: "Enter" fails for its capital and "pad_a" for its underscore, where
  // "enter" and "pad-a" are right. The others have a bad frame, a missing coordinate, an unknown
  // verb, an extra word or no object name; frame 0 lies before the first frame.
  for (const char* badScript : {"x press 1 2", "5 press 1", "5 jump 1 2", "5 key spacebar", "5 key Enter",
                                "5 key pad_a", "5 key tab tab", "0 key left", "5 click"}) {
    std::vector<app::InputEvent> none;
    std::string e;
    EXPECT_FALSE(app::ParseInputScript(std::string("1 key left\n") + badScript + "\n", none, e)) << badScript;
    EXPECT_NE(e.find("line 2"), std::string::npos) << e;
  }
}

TEST(HeadlessRunner, SnapshotsTellSceneBoardTextsAndProgressAfterTheirFrames) {
  const SnapshotRun r = RunSnapshots({"--scene", "PlayScene", "--quest", "1", "--board", kQuietBoard, "--progress",
                          "playerLevel=3", "--snapshot-at", "1", "--snapshot-at", "300"});
  // The log goes into the failure message, and the size is asserted before indexing, because
  // reading past the end of the vector would crash the whole test program.
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.snapshots.size(), 2u);
  const auto& first = r.snapshots[0];
  EXPECT_EQ(first["frame"], 1);
  // A snapshot is taken after its frame has advanced the clock: with the default step, frame 1
  // reads 1/60 second, not 0.
  EXPECT_NEAR(first["time"].get<double>(), 1.0 / 60, 1e-9);
  EXPECT_EQ(first["scene"], "PlayScene");
  // A dot is an empty cell. On the first frame the pieces have not arrived yet, even though
  // --board was given.
  EXPECT_EQ(first["board"], nlohmann::json({"......", "......", "......", "......", "......"}));
  EXPECT_EQ(first["progress"]["playerLevel"], 3);
  const auto& later = r.snapshots[1];
  // Frame 300 is 5 seconds in at 60 frames a second, past the opening, so the given rows are all
  // in place.
  EXPECT_EQ(later["board"], nlohmann::json({"RRGBYK", "BGYKMR", "GYKMRB", "YKMRBG", "KMRBGY"}));
  const nlohmann::json* slider = Object(later, "EnemyHPSlider");
  ASSERT_NE(slider, nullptr);
  // The slider's maximum and the "HP 120" label below must agree, as both tell the enemy's full
  // health before any attack.
  EXPECT_EQ((*slider)["slider"]["max"], 120);
  bool hpLabel = false;
  // Not every object has a text, so contains() has to come before the read; the && keeps the
  // lookup from running on objects without one.
  for (const auto& o : later["objects"]) hpLabel = hpLabel || (o.contains("text") && o["text"] == "HP 120");
  EXPECT_TRUE(hpLabel);
}

// A practice battle in the runner shows the route hint, listed apart from the battle's objects, in
// the same frame on every run.
TEST(HeadlessRunner, APracticeBattleShowsTheRouteHintTheSameOnEveryRun) {
  // The hint is one swap that completes lines in two rows. The bottom rows are BRRGGG and, below
  // it, RBBYYY: exchanging the R in the bottom-left corner with the B above it gives RRRGGG and
  // BBBYYY.
  const std::vector<std::string> args = {"--scene",    "PlayScene", "--quest", "1", "--board",
                                         "RRRGGG/BBBYYY/KKKMMM/BRRGGG/RBBYYY", "--practice",
                                         "--snapshot-at", "280", "--snapshot-at", "300"};
  const SnapshotRun r = RunSnapshots(args);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.snapshots.size(), 2u);
  const auto& hint = r.snapshots[1]["hint"];
  EXPECT_EQ(hint["shown"], true);
  // Cells are {column, row} with rows counted from the bottom, unlike the board's strings, which
  // start at the top. The route goes from the bottom-left corner, {0, 0}, one cell up to {0, 1}.
  EXPECT_EQ(hint["cells"], nlohmann::json({{0, 0}, {0, 1}}));
  EXPECT_EQ(Object(r.snapshots[1], "RouteHint"), nullptr);
  // A complete second run, compared value by value over both snapshots. Anything that varies
  // between runs, such as wall-clock time or an unseeded random number, would show up here if it
  // reached a snapshot.
  EXPECT_EQ(RunSnapshots(args).snapshots, r.snapshots);
  // Without --practice (and the setting off) there is none.
  EXPECT_FALSE(RunSnapshots({"--scene", "PlayScene", "--quest", "1", "--snapshot-at", "300"}).snapshots[0].contains("hint"));
}

using apptest::WithServices;

// Copies the overlays of one kind in the order they are listed. An empty result means none was up,
// which tests use to check that something has closed.
std::vector<nlohmann::json> OverlaysOf(const nlohmann::json& snap, const std::string& kind) {
  std::vector<nlohmann::json> out;
  for (const auto& o : snap["overlays"])
    if (o["kind"] == kind) out.push_back(o);
  return out;
}

// A script leaves the window as a recorded battle does (the key "pause"), and the battle waits on
// its pause panel.
TEST(HeadlessRunner, AScriptsPauseKeyPausesTheBattle) {
  TempDir dir;
  const auto script = dir.path() / "leave.txt";
  // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
  // and closed before the run opens it. The other tests write their scripts the same way.
  std::ofstream(script) << "300 key pause\n";
  // Snapshots on frames 299 and 301 stand on either side of the key at 300, so the panel can be
  // put down to the key alone.
  const SnapshotRun r = RunSnapshots({"--scene", "PlayScene", "--quest", "1", "--board", kQuietBoard, "--input",
                                      script.string(), "--snapshot-at", "299", "--snapshot-at", "301"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.snapshots.size(), 2u);
  EXPECT_TRUE(OverlaysOf(r.snapshots[0], "pause").empty());
  EXPECT_EQ(OverlaysOf(r.snapshots[1], "pause").size(), 1u);
}

TEST(HeadlessRunner, SnapshotsTellWhatCoversTheSceneAndWhatWasOpenedOrShared) {
  TempDir dir;
  const auto script = dir.path() / "menu.txt";
  // A link, a text share, and the share sheet's copy target (the last of its four).
  std::ofstream(script) << "5 click TwitterButton\n20 click ShareButton\n60 press 945 330\n61 release 945 330\n";
  // Each snapshot follows one step of the script: frame 10 the link, frame 50 the share, frame 70
  // the tap on the sheet. The services come from the hooks.
  SnapshotRun r = RunSnapshots({"--scene", "MenuScene", "--input", script.string(), "--snapshot-at", "10", "--snapshot-at",
                          "50", "--snapshot-at", "70", "--frames", "70"},
                         WithServices());
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.snapshots.size(), 3u);
  const auto& atLink = r.snapshots[0];
  // Compares the entire list, so the banner must be the only overlay. A rect is x, y, width,
  // height from the bottom-left: the full 1080 width and 150 high along the bottom edge.
  EXPECT_EQ(atLink["overlays"], nlohmann::json::parse(
                                    R"([{"kind":"banner","rect":[0,0,1080,150],"network":"SimNetwork"}])"));
  ASSERT_EQ(atLink["links"].size(), 1u);
  EXPECT_EQ(atLink["links"][0].get<std::string>().rfind("https://", 0), 0u);
  EXPECT_EQ(atLink["shares"], nlohmann::json::array());

  const auto& atShare = r.snapshots[1];
  EXPECT_EQ(atShare["links"], nlohmann::json::array());  // only what came since the last snapshot
  ASSERT_EQ(atShare["shares"].size(), 1u);
  EXPECT_EQ(atShare["shares"][0]["kind"], "text");
  const std::string shared = atShare["shares"][0]["text"];
  EXPECT_FALSE(shared.empty());
  const auto sheets = OverlaysOf(atShare, "share");
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0]["text"], shared);
  // The sheet stands on the bottom edge; its height is not checked.
  EXPECT_EQ(sheets[0]["rect"][1], 0);

  const auto& atCopy = r.snapshots[2];
  // Choosing a target closes the sheet, and the toast takes its place as the feedback.
  EXPECT_TRUE(OverlaysOf(atCopy, "share").empty());
  const auto toasts = OverlaysOf(atCopy, "toast");
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]["text"], "クリップボードにコピーしました");
  EXPECT_GE(toasts[0]["rect"][1].get<double>(), 150.0);  // above the banner, origin bottom-left

  // A full-screen ad: the retry after a lost battle pays with a rewarded ad of the mediated service.
  std::ofstream(script) << "5 click RetryButton\n";
  // The same script file was just rewritten, which is fine because the first run has already
  // returned. r is replaced as well, so the references into its old snapshots must not be used
  // from here on.
  r = RunSnapshots({"--scene", "GameOverScene", "--quest", "1", "--input", script.string(), "--snapshot-at", "30"},
               WithServices());
  ASSERT_EQ(r.status, 0) << r.err;
  const auto ads = OverlaysOf(r.snapshots[0], "rewarded");
  ASSERT_EQ(ads.size(), 1u);
  // The whole default screen of 1080 by 1920, unlike the banner's strip.
  EXPECT_EQ(ads[0]["rect"], nlohmann::json::parse("[0,0,1080,1920]"));
  EXPECT_EQ(ads[0]["network"], "SimNetwork");
  EXPECT_EQ(ads[0]["placement"], "Default");
}

TEST(HeadlessRunner, AScriptedDragSwapsPiecesAndEveryEventLandsOnItsFrame) {
  TempDir dir;
  const auto script = dir.path() / "drag.txt";
  // After the 3.5-second opening the board is ready; drag the top-left piece two cells right.
  std::ofstream(script) << "230 press 90 1080\n232 move 270 1080\n234 move 450 1080\n236 release 450 1080\n";
  // Six columns share 1080 pixels, 180 each, so x = 90, 270 and 450 are the centres of columns 0,
  // 1 and 2. By frame 235 both moves have happened but not the release at 236, so the board is
  // read while the piece is still held. From RRGBYK the first swap exchanges two Rs and changes
  // nothing visible; the second gives RGRBYK.
  const SnapshotRun r = RunSnapshots({"--scene", "PlayScene", "--quest", "1", "--board", kQuietBoard, "--input", script.string(),
                          "--snapshot-at", "235", "--frames", "240"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.snapshots.size(), 1u);
  EXPECT_EQ(r.snapshots[0]["board"][0], "RGRBYK");  // R moved to column 2, G back to column 1
  const auto& sounds = r.snapshots[0]["sounds"];
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "se_swap"), 1);  // every second swap sounds
}

// What a player hears from the interface is listed apart from the game's own sounds, each in the
// snapshot that follows it.
TEST(HeadlessRunner, SnapshotsListTheInterfacesSoundsApartFromTheGames) {
  // One run with its expected interface sounds. The outer size of uiSounds is also the number of
  // snapshots that runArgs must ask for.
  struct Case {
    const char* scene;
    const char* script;
    std::vector<std::string> runArgs;
    std::vector<std::vector<std::string>> uiSounds;  // per snapshot
  };
  // On the title the snapshot of the click's own frame, 5, is still silent: the click takes effect
  // later, and frame 12 has both the button and the screen change. In the battle, frame 231
  // follows the press and frame 238 the release, so the pick does not appear again in the second
  // list.
  const Case cases[] = {
      {"TitleScene",
       "5 click QuestButton\n",
       {"--snapshot-at", "5", "--snapshot-at", "12"},
       {{}, {"se_button", "se_screen"}}},
      {"PlayScene",
       "230 press 90 1080\n232 move 270 1080\n236 release 270 1080\n",
       {"--quest", "1", "--board", kQuietBoard, "--snapshot-at", "231", "--snapshot-at", "238"},
       {{"se_pick"}, {"se_drop"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // A new folder per case, removed at the end of each pass.
    TempDir dir;
    const auto script = dir.path() / "input.txt";
    std::ofstream(script) << c.script;
    std::vector<std::string> args{"--scene", c.scene, "--input", script.string()};
    args.insert(args.end(), c.runArgs.begin(), c.runArgs.end());
    const SnapshotRun r = RunSnapshots(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // Checked first, because the loop below indexes the snapshots by the expected list.
    ASSERT_EQ(r.snapshots.size(), c.uiSounds.size());
    for (std::size_t i = 0; i < c.uiSounds.size(); ++i) {
      EXPECT_EQ(r.snapshots[i]["uiSounds"].get<std::vector<std::string>>(), c.uiSounds[i])
          << "snapshot " << i;
      // All four names are looked for in each snapshot, not just those expected there, so a sound
      // sent to both lists is caught.
      for (const auto& ui : {"se_button", "se_screen", "se_pick", "se_drop"}) {
        const auto& sounds = r.snapshots[i]["sounds"];
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), ui), 0) << ui << " among the game's sounds";
      }
    }
  }
}

TEST(HeadlessRunner, ProgressGoesToTheDataFolderAndAClickFollowsAButton) {
  TempDir dir;
  const auto script = dir.path() / "click.txt";
  std::ofstream(script) << "5 click QuestButton\n";
  // The click is on frame 5 and the snapshot on frame 20, which leaves time for the scene change.
  const SnapshotRun r = RunSnapshots({"--scene", "TitleScene", "--data-dir", dir.path().string(), "--progress",
                          "playerLevel=2", "--input", script.string(), "--snapshot-at", "20"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.snapshots[0]["scene"], "QuestScene");
  // A second run with the same folder finds the saved value.
  const SnapshotRun again = RunSnapshots({"--scene", "TitleScene", "--data-dir", dir.path().string(), "--snapshot-at", "1"});
  // This run is given no --progress, so the 2 can only have come from the folder.
  EXPECT_EQ(again.snapshots[0]["progress"]["playerLevel"], 2);
}

// Without a pointer: Enter on the title presses its first button (the quests), Enter there the
// first quest, whose battle opens; the snapshot names the focused button.
TEST(HeadlessRunner, EnterTwiceFromTheTitleOpensTheFirstQuestsBattle) {
  TempDir dir;
  const auto script = dir.path() / "keys.txt";
  // The first Enter is on the title. On the quest screen Tab, Tab, Shift+Tab add up to a single
  // Tab, which also shows that going backwards works, and the Enter at 63 presses the button left
  // in focus.
  std::ofstream(script) << "30 key enter\n60 key tab\n61 key tab\n62 key shift-tab\n63 key enter\n";
  const SnapshotRun r = RunSnapshots({"--scene", "TitleScene", "--input", script.string(), "--snapshot-at", "29",
                                      "--snapshot-at", "62", "--snapshot-at", "400"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.snapshots.size(), 3u);
  EXPECT_EQ(r.snapshots[0]["scene"], "TitleScene");
  // The key is present with a null value; it does not go missing while nothing has the focus.
  EXPECT_EQ(r.snapshots[0]["focus"], nullptr) << "no ring until a key";
  EXPECT_EQ(r.snapshots[1]["scene"], "QuestScene");
  EXPECT_EQ(r.snapshots[1]["focus"], "QuestButton");
  const auto& battle = r.snapshots[2];
  ASSERT_EQ(battle["scene"], "PlayScene");
  // Used only to explain a failure. The check itself searches the texts of all objects and does
  // not depend on this lookup.
  const nlohmann::json* enemy = Object(battle, "EnemyName");
  bool firstEnemy = false;
  for (const auto& o : battle["objects"]) firstEnemy = firstEnemy || (o.contains("text") && o["text"] == "プルン");
  EXPECT_TRUE(firstEnemy) << (enemy ? enemy->dump() : "no enemy name");
  // No key was pressed in the battle, so the cursor is hidden, at its starting cell: column 2, row
  // 2. The next test counts its moves from there.
  EXPECT_EQ(battle["cursor"], nlohmann::json({{"shown", false}, {"cell", {2, 2}}, {"holding", false}}));
}

// A script drives the board cursor with keys and a pad's buttons as a drag with the pointer would.
TEST(HeadlessRunner, ThePadsButtonsInAScriptMoveTheBoardCursorAndItsPiece) {
  TempDir dir;
  const auto script = dir.path() / "pad.txt";
  // The top-left piece two cells right, as AScriptedDragSwapsPiecesAndEveryEventLandsOnItsFrame drags it.
  std::ofstream(script) << "226 key a\n227 key a\n228 key w\n229 key w\n230 key pad-a\n232 key pad-right\n"
                           "234 key d\n236 key space\n";
  // From {2, 2} two presses of a reach column 0 and two of w reach row 4, the top, as rows count
  // from the bottom. pad-a picks the piece up, pad-right and d each move it one column, and space
  // puts it down. Mixing keyboard and pad shows that both drive the same cursor.
  const SnapshotRun r = RunSnapshots({"--scene", "PlayScene", "--quest", "1", "--board", kQuietBoard, "--input",
                                      script.string(), "--snapshot-at", "231", "--snapshot-at", "235", "--frames",
                                      "240"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.snapshots.size(), 2u);
  EXPECT_EQ(r.snapshots[0]["cursor"], nlohmann::json({{"shown", true}, {"cell", {0, 4}}, {"holding", true}}));
  // Row 4 of the cursor is string 0 of the board. The result and the single swap sound are those
  // of the pointer's drag.
  EXPECT_EQ(r.snapshots[1]["board"][0], "RGRBYK");
  const auto& sounds = r.snapshots[1]["sounds"];
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "se_swap"), 1);
}

// --settings sets the player's settings for the run, kept across runs only with a data folder.
TEST(HeadlessRunner, SettingsHoldForTheRunAndAreKeptOnlyWithADataFolder) {
  // Reads an object's text from the first snapshot. When the run gave no snapshot or the object is
  // absent it returns "(none)", so the comparison fails with readable text instead of following a
  // null pointer.
  auto toggle = [](const SnapshotRun& r, const char* name) {
    const nlohmann::json* o = r.snapshots.empty() ? nullptr : Object(r.snapshots[0], name);
    return o ? (*o)["text"].get<std::string>() : std::string("(none)");
  };
  TempDir dir;
  const std::string folder = dir.path().string();
  SnapshotRun r = RunSnapshots({"--scene", "SettingsScene", "--settings", "tapMove=1,musicVolume=3", "--data-dir",
                                folder, "--snapshot-at", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(toggle(r, "TapMoveToggle"), "オン");
  EXPECT_EQ(toggle(r, "MusicValue"), "3");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings"));
  // The next run with that folder finds them; one without a folder has the game's defaults.
  r = RunSnapshots({"--scene", "SettingsScene", "--data-dir", folder, "--snapshot-at", "2"});
  EXPECT_EQ(toggle(r, "TapMoveToggle"), "オン");
  // This run has no folder, so tapMove is off again although it was saved as on above, while the
  // setting passed on the command line still holds.
  r = RunSnapshots({"--scene", "SettingsScene", "--settings", "reduceMotion=1", "--snapshot-at", "2"});
  EXPECT_EQ(toggle(r, "TapMoveToggle"), "オフ");
  EXPECT_EQ(toggle(r, "ReduceMotionToggle"), "オン");
}

TEST(HeadlessRunner, BadSettingsAndContentFaultsEndWithAClearMessage) {
  // Faults in the content, not in the form of the options: the scene name is well formed but
  // unknown, the board has two rows of three, and the script file does not exist. The message has
  // to name the culprit.
  SnapshotRun r = RunSnapshots({"--scene", "NoSuchScene"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("NoSuchScene"), std::string::npos);
  r = RunSnapshots({"--board", "RRR/GGG"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--board"), std::string::npos);
  r = RunSnapshots({"--input", "/nonexistent/script.txt"});
  EXPECT_EQ(r.status, 2);
}

// What a bad command line or script ends with: the one error line (parse or run) and the status.
struct Outcome {
  int status = 0;
  std::string err;
};

// Follows the path of the real program without starting a process: parse, stop on an error,
// otherwise run. Callers see one status and one text, whichever stage refused the arguments.
Outcome RunCommandLine(const std::vector<std::string>& args) {
  const app::ParseResult parsed = app::ParseCommandLine(args);
  Outcome o;
  if (!parsed.error.empty()) {
    o.status = 2;  // what main() returns for it
    // The parser's error has no line end, so one is added; the count of line breaks below then
    // holds for both stages.
    o.err = parsed.error + "\n";
    return o;
  }
  // What the run prints is dropped. Only the status and the error text matter to the callers.
  std::ostringstream out, err;
  o.status = app::RunHeadless(parsed.options, {}, out, err);
  o.err = err.str();
  return o;
}

// Nothing fails silently: every mistake in the options or the script stops the run before or
// when it matters, with one line that says what is wrong.
TEST(HeadlessRunner, EveryUsageErrorIsOneLineAndStatusTwo) {
  TempDir dir;
  const std::string folder = dir.path().string();
  // Some cases sit right on a limit. 2147483648 is one more than a 32-bit int holds.
  // 18446744073709551615 is the largest 64-bit frame number, and a click there is refused like any
  // click on the last frame, as no frame follows it. On a screen 200 high, y = 401 is more than
  // twice the height.
  const struct {
    std::vector<std::string> args;
    const char* script;  // written to a file and given as --input, or null
    const char* mentions;
  } cases[] = {
      // Saved values: only the game's own keys, as 32-bit numbers.
      {{"--headless", "--progress", "a/b=1"}, nullptr, "'a/b' is not a saved key"},
      {{"--headless", "--progress", "foo=5", "--data-dir", folder}, nullptr, "'foo' is not a saved key"},
      {{"--headless", "--progress", "coin=2147483648"}, nullptr, "coin takes a whole number"},
      {{"--headless", "--progress", "gachaNum=1,,coin=2"}, nullptr, "bad item ''"},
      {{"--headless", "--progress", ""}, nullptr, "--progress takes"},
      // Settings: only the player's own keys, each with a value it takes.
      {{"--headless", "--settings", "speed=2"}, nullptr, "'speed' is not a setting"},
      {{"--headless", "--settings", "coin=5", "--data-dir", folder}, nullptr, "'coin' is not a setting"},
      {{"--headless", "--settings", "battleSpeed=120"}, nullptr, "battleSpeed takes 100, 150 or 200"},
      {{"--headless", "--settings", "hint=2"}, nullptr, "hint takes 0 or 1"},
      {{"--headless", "--settings", "musicVolume=-1"}, nullptr, "musicVolume takes 0 to 10"},
      {{"--headless", "--settings", "tapMove"}, nullptr, "bad item 'tapMove'"},
      {{"--headless", "--settings", ""}, nullptr, "--settings takes"},
      {{"--headless", "--replay", "x.replay", "--settings", "hint=1"}, nullptr, "--settings comes from the replay file"},
      // Asked for but never reached, or empty.
      {{"--headless", "--frames", "5", "--snapshot-at", "6"},
       nullptr,
       "--snapshot-at 6 is beyond the last frame"},
      {{"--headless", "--frames", "5", "--screenshot-at", "9:/tmp/x.png"},
       nullptr,
       "--screenshot-at 9 is beyond"},
      {{"--headless", "--input", folder}, nullptr, "is a folder"},
      {{"--headless", "--frames", "10"},
       "50 key left\n",
       "input line 1: frame 50 is after the last frame (10)"},
      {{"--headless", "--frames", "10"}, "10 click QuestButton\n", "a click at the last frame (10)"},
      {{"--headless"}, "18446744073709551615 click QuestButton\n", "a click at the last frame (18446744073709551615)"},
      {{"--headless", "--board", ""}, nullptr, "--board takes five rows"},
      // Only the quests there are: another has no enemy to fight.
      {{"--headless", "--scene", "PlayScene", "--quest", "9"},
       nullptr,
       "--quest takes a quest number from 1 to 5"},
      {{"--headless", "--scene", "ClearScene", "--quest", "0"},
       nullptr,
       "--quest takes a quest number from 1 to 5"},
      // Clicks on nothing: known only while running (the run lasts until its last event).
      {{"--headless", "--scene", "TitleScene"},
       "5 click NoSuchButton\n",
       "no active button named 'NoSuchButton'"},
      {{"--headless", "--scene", "MenuScene"}, "5 click AdsToggle\n", "no active button named 'AdsToggle'"},
      {{"--headless"}, "1 key left\r\n5 click\r\n", "input line 2: expected 'click <object name>'"},
      // Coordinates that no pointer reports.
      {{"--headless"}, "5 press nan 100\n", "finite"},
      {{"--headless"}, "5 move 100 -inf\n", "finite"},
      {{"--headless"}, "5 release 1e30 100\n", "far outside the screen (1080x1920)"},
      {{"--headless", "--screen", "100x200"}, "5 press 50 401\n", "far outside the screen (100x200)"},
      // Options of the other host.
      {{"--frames", "5"}, nullptr, "--frames is an option of the headless runner: give --headless"},
      {{"--scene", "TitleScene", "--snapshot-at", "3"},
       nullptr,
       "--snapshot-at is an option of the headless"},
      {{"--headless", "--window", "540x960"}, nullptr, "--window is an option of the game's window"},
      // The battle fights the chosen quest's enemy.
      {{"--headless", "--scene", "PlayScene"}, nullptr, "--scene PlayScene needs --quest N (1-5)"},
      {{"--scene", "LoadScene"}, nullptr, "--scene LoadScene needs --quest N (1-5)"},
      {{"--headless", "--scene", "NoScene", "--progress", "coin=5", "--data-dir", folder},
       nullptr,
       "--scene: no scene named 'NoScene'"},
      // What they quote stays on the line: a line break or a terminal's escape is written out.
      {{"--headless", "--bogus\n--frames"}, nullptr, "unknown option '--bogus\\x0a--frames'"},
      {{"--headless", "--scene", "Title\nScene"}, nullptr, "no scene named 'Title\\x0aScene'"},
      {{"--headless", "--board", "RRGBYK/BG\x1b[2J/GYKMRB/YKMRBG/KMRBGY"}, nullptr, "BG\\x1b[2J"},
      {{"--headless"}, "5 kick\x1b[2J 1 2\n", "unknown event 'kick\\x1b[2J'"},
      {{"--headless", "--scene", "TitleScene"}, "5 click Quest\vButton\n", "no active button named 'Quest\\x0bButton'"},
  };
  // Counts the scripts written, giving each its own file name; cases without a script leave it
  // alone.
  int n = 0;
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    if (c.script) {
      const auto file = dir.path() / ("script" + std::to_string(++n) + ".txt");
      // Binary mode keeps the bytes as written, so the case with "\r\n" line ends reaches the
      // parser unchanged.
      std::ofstream(file, std::ios::binary) << c.script;
      args.push_back("--input");
      args.push_back(file.string());
    }
    const Outcome o = RunCommandLine(args);
    // Built from the case's own arguments and script text rather than the temporary file's path,
    // so a failure can be matched to its entry in the table.
    std::string what;
    for (const auto& a : c.args) what += a + " ";
    if (c.script) what += "with script '" + std::string(c.script) + "'";
    EXPECT_EQ(o.status, 2) << what << ": " << o.err;
    EXPECT_NE(o.err.find(c.mentions), std::string::npos) << what << ": " << o.err;
    // Exactly one line break: this also catches a quoted argument that would split the message in
    // two.
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << what << ": " << o.err;
  }
  // Nothing of a refused run reached the save.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "progress.0"));
  // Several refused cases name this folder. The one with the unknown scene has a valid coin=5, so
  // it would leave a save here if progress were written before the scene name was checked.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "progress.1"));

  // The same forms done right run.
  std::ofstream(dir.path() / "ok.txt", std::ios::binary) << "5 click QuestButton\r\n9 press -50 2000\n";
  // The accepted side of the limits above: both ends of the 32-bit range, "\r\n" line ends, a
  // snapshot on the last frame itself, and a press at -50, 2000, slightly outside the 1080x1920
  // screen, as a pointer dragged over the edge can report.
  const Outcome ok = RunCommandLine(
      {"--headless", "--scene", "TitleScene", "--progress", "coin=-2147483648,gachaNum=2147483647", "--input",
       (dir.path() / "ok.txt").string(), "--frames", "10", "--snapshot-at", "10"});
  EXPECT_EQ(ok.status, 0) << ok.err;
}

#ifdef PB_GAME_BINARY
TEST(HeadlessRunner, ScreenshotsAreWrittenAsPngOfTheWholeScreen) {
  TempDir dir;
  const auto png = dir.path() / "title.png";
  // Starts the built program in a shell with its output discarded; the file and the exit status
  // are all that is examined.
  const std::string cmd = std::string(PB_GAME_BINARY) + " --headless --scene TitleScene --frames 5 --screenshot-at 5:" +
                          png.string() + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream f(png, std::ios::binary);
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, then
  // width at offset 16 and height at 20. A shorter file leaves zeros in the rest, which fail the
  // checks below.
  std::string head(24, '\0');
  f.read(head.data(), 24);
  // The signature's first byte is not a letter, so the readable "PNG" starts at index 1.
  ASSERT_EQ(head.substr(1, 3), "PNG");
  // PNG stores numbers with the high byte first. 1080 is the bytes 0, 0, 4, 56, as 4 * 256 + 56 =
  // 1080. The casts matter for 1920, which is 7 * 256 + 128: where char is signed, the byte 128
  // would read as -128.
  auto be32 = [&](int at) {
    return (static_cast<unsigned char>(head[at]) << 24) | (static_cast<unsigned char>(head[at + 1]) << 16) |
           (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
  };
  EXPECT_EQ(be32(16), 1080);
  EXPECT_EQ(be32(20), 1920);
}

// The real program: status 2 and a single line on standard error, nothing on standard output.
TEST(HeadlessRunner, TheProgramEndsBadUsageWithOneLineAndStatusTwo) {
  TempDir dir;
  const auto script = dir.path() / "click.txt";
  std::ofstream(script) << "5 click NoSuchButton\n";
  // One refusal from each stage: saved keys, a click found to miss only while running, and a
  // headless option given without --headless.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"--headless --progress a/b=1 --data-dir " + dir.path().string(), "'a/b' is not a saved key"},
      {"--headless --scene TitleScene --input " + script.string(), "no active button named 'NoSuchButton'"},
      {"--frames 3", "give --headless"},
  };
  for (const auto& [args, mentions] : cases) {
    // The same two files serve each case; the shell's > empties them before the program starts.
    const auto out = dir.path() / "out.txt", err = dir.path() / "err.txt";
    const std::string cmd =
        std::string(PB_GAME_BINARY) + " " + args + " > " + out.string() + " 2> " + err.string();
    const int rc = std::system(cmd.c_str());
    // system() returns a wait status, not the exit code. The code may be taken out only after a
    // normal exit, so a crash stops the test here instead of being read as some number.
    ASSERT_TRUE(WIFEXITED(rc)) << args;
    EXPECT_EQ(WEXITSTATUS(rc), 2) << args;
    std::ifstream e(err);
    std::vector<std::string> lines;
    for (std::string l; std::getline(e, l);) lines.push_back(l);
    // Asserted before lines[0] is read, since a silent program would leave the vector empty.
    ASSERT_EQ(lines.size(), 1u) << args;
    EXPECT_NE(lines[0].find(mentions), std::string::npos) << args << ": " << lines[0];
    EXPECT_EQ(std::filesystem::file_size(out), 0u) << args;
  }
  // Looks for any name beginning with "progress", so a save under whatever suffix counts. The
  // click script and the two output files lie in the same folder and pass.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().filename().string().rfind("progress", 0), 0u) << entry.path();
}
#endif

}  // namespace
