// The records panel's lock, the count that feeds it, and the status panel.
#include <gtest/gtest.h>

#include <vector>

#include "platform/hosts/test/test_host.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/content_fixture.hpp"
#include "quest/level_number_sync.hpp"
#include "quest/lock_manager.hpp"
#include "quest/status_manager.hpp"

namespace {

// The host takes its options from the content folder, so content must stay declared before host:
// it is then built first and removed last.
struct Panels : ::testing::Test {
  contenttest::ContentDir content;
  eng::TestHost host{content.Options()};
  std::vector<eng::SceneObject*> slots;

  // A lock over five buttons (entry `hole` left empty when given), optionally behind the count sync.
  void OpenLock(bool sync = false, int hole = -1) {
    host.BuildScene("S", [&](eng::Scene& s) {
      eng::SceneObject* panel = s.CreateObject("Panel");
      if (sync) panel->AddComponent<LevelNumberSync>();
      auto* lock = panel->AddComponent<LockManager>();
      // OpenLock may run several times in one test, and the old pointers belong to the scene
      // before. A hole leaves only the lock's entry empty; its button is still created and
      // recorded, so Shown always reports five.
      slots.clear();
      for (int i = 0; i < 5; ++i) {
        slots.push_back(s.CreateObject("Quest" + std::to_string(i + 1), panel));
        if (i != hole) lock->questButtons[static_cast<std::size_t>(i)] = slots.back();
      }
    });
    host.Step();
  }
  std::vector<bool> Shown() {
    std::vector<bool> v;
    for (auto* o : slots) v.push_back(o->activeSelf());
    return v;
  }
};

TEST_F(Panels, LockHidesTheButtonsFromTheSavedCountOn) {
  struct Case {
    int saved;  // -99: nothing saved
    std::vector<bool> shown;
  };
  const Case cases[] = {
      {-99, {true, false, false, false, false}},
      {3, {true, true, true, false, false}},
      {5, {true, true, true, true, true}},
      {8, {true, true, true, true, true}},
      {0, {false, false, false, false, false}},
      {-2, {false, false, false, false, false}},  // below zero: everything, never before the list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    // The host is shared by all cases, so a new store is needed to forget the count saved by the
    // previous one.
    host.engine().SetProgressStore(std::make_unique<eng::ProgressStore>(host.engine().log()));
    if (c.saved != -99) host.engine().progress().SetInt("levelNumber", c.saved);
    OpenLock();
    EXPECT_EQ(Shown(), c.shown);
    // The lock keeps the count as saved, so 8 stays 8 and -2 stays -2; only the hiding has to stay
    // within the five entries. Without a saved count it is 1.
    EXPECT_EQ(host.FindComponent<LockManager>()->yourLevel, c.saved == -99 ? 1 : c.saved);
  }
}

TEST_F(Panels, LockSkipsAnEmptyEntry) {
  OpenLock(false, 3);
  // The lock has no reference to the fourth button, so that one stays visible. The fifth is hidden
  // all the same: the gap must not end the loop.
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, true, false}));
}

TEST_F(Panels, CountFollowsTheOpenQuestsSoTheRecordsShowEveryQuestReached) {
  OpenLock(true);
  EXPECT_FALSE(host.engine().progress().HasKey("levelNumber"));  // a fresh game writes nothing
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false}));

  // The single step in OpenLock has to be enough for both parts: the sync copies this level into
  // levelNumber, and the lock already goes by the new count.
  host.engine().progress().SetInt("playerLevel", 3);
  OpenLock(true);
  EXPECT_EQ(host.engine().progress().GetInt("levelNumber", 1), 3);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(Panels, StatusShowsTheSavedLevel) {
  // The store is kept between rounds, so 0 has to come first, while nothing is saved. Level 10
  // expects 100 + 10 * 9 = 190 and twice 10 + 9 = 19.
  for (int level : {0, 1, 10}) {  // 0: nothing saved
    SCOPED_TRACE(level);
    if (level) host.engine().progress().SetInt("expLevel", level);
    host.BuildScene("S", [](eng::Scene& s) {
      auto* st = s.CreateObject("Status")->AddComponent<StatusManager>();
      st->playerName = s.CreateObject("Name")->AddComponent<eng::TextLabel>();
      st->playerStatus = s.CreateObject("Numbers")->AddComponent<eng::TextLabel>();
    });
    host.Step();
    const int shown = level ? level : 1;
    EXPECT_EQ(host.Find("Name")->GetComponent<eng::TextLabel>()->text, contenttest::NameLine(shown));
    EXPECT_EQ(host.Find("Numbers")->GetComponent<eng::TextLabel>()->text, contenttest::StatusLines(shown));
    EXPECT_EQ(StatusManager::expLevel(host.engine()), shown);
  }
  // Pins the helper to plain text, because the checks above only compare the panel with that
  // helper.
  EXPECT_EQ(contenttest::StatusLines(1), "100\n10\n10");
}

}  // namespace
