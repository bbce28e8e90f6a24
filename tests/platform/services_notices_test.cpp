// The system's notices: one at a time, a couple of seconds each, above the banner's strip, never
// in the way of a press, and a long text broken between its phrases, and only where Japanese
// text may break.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/hosts/test/test_host.hpp"
#include "platform/services/notices.hpp"
#include "platform/services/simulated_ad_network.hpp"
#include "platform/services/simulated_services.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout_box.hpp"
#include "recording_renderer.hpp"
#include "scenes/register_game.hpp"
#include "scenes/screen_rects.hpp"

namespace {

using eng::Rect;
using eng::TestHost;
using eng::Vec2;

using screen_rects::Meets;

// A save folder that cannot exist (a file stands where it would be): nothing can ever be saved.
TEST(Notices, APlayerWhoseProgressCannotBeSavedIsToldOnceInTheirOwnWords) {
  const auto file = std::filesystem::temp_directory_path() / ("pb_notice_" + std::to_string(::getpid()));
  std::ofstream(file) << "not a folder";
  TestHost host;
  eng::Engine& e = host.engine();
  game::RegisterGame(e);  // the game gives the words
  e.SetProgressStore(std::make_unique<eng::ProgressStore>(e.log(), file / "save"));
  e.progress().SetInt("coin", 5);
  EXPECT_FALSE(e.progress().Flush());
  EXPECT_EQ(e.notices().current(), "データを保存できませんでした");
  host.StepSeconds(3);
  EXPECT_FALSE(e.notices().Visible());
  e.progress().SetInt("coin", 6);
  EXPECT_FALSE(e.progress().Flush());
  host.Step();
  EXPECT_FALSE(e.notices().Visible()) << "told once, not at every save";
  std::filesystem::remove(file);
}

// A store can fail before the game has given its words (a folder held by another copy fails as it
// is opened): the player is told as soon as the words come, and once.
TEST(Notices, AStoreThatFailedBeforeTheGameGaveItsWordsIsToldWhenTheyCome) {
  const auto file = std::filesystem::temp_directory_path() / ("pb_notice_early_" + std::to_string(::getpid()));
  std::ofstream(file) << "not a folder";
  TestHost host;
  eng::Engine& e = host.engine();
  e.SetProgressStore(std::make_unique<eng::ProgressStore>(e.log(), file / "save"));
  e.progress().SetInt("coin", 5);
  EXPECT_FALSE(e.progress().Flush());
  EXPECT_FALSE(e.notices().Visible());
  game::GiveEngineWords(e);
  EXPECT_EQ(e.notices().current(), "データを保存できませんでした");
  host.StepSeconds(3);
  game::GiveEngineWords(e);
  EXPECT_FALSE(e.notices().Visible()) << "told once";
  std::filesystem::remove(file);
}

TEST(Notices, ShowOneAtATimeForTheirTimeWithoutRepeats) {
  TestHost host;
  eng::Notices& n = host.engine().notices();
  EXPECT_FALSE(n.Visible());
  n.Show("一つ目");
  n.Show("二つ目");
  n.Show("二つ目");  // already waiting: not twice
  n.Show("");
  EXPECT_EQ(n.current(), "一つ目");
  EXPECT_EQ(n.waiting(), 1u);
  host.StepSeconds(1.5);
  n.Show("一つ目");  // on screen again: it stays up for its whole time from now
  host.StepSeconds(1.5);
  EXPECT_EQ(n.current(), "一つ目");
  host.StepSeconds(0.6);
  EXPECT_EQ(n.current(), "二つ目");
  host.StepSeconds(eng::Notices::kSeconds + 0.05);
  EXPECT_FALSE(n.Visible());
  EXPECT_FALSE(n.Shown());
}

TEST(Notices, StandAboveTheBannerAndLetPressesThrough) {
  TestHost host;
  int clicks = 0;
  host.BuildScene("S", [&](eng::Scene& s) {
    eng::SceneObject* o = s.CreateObject("Under", nullptr, {540, 460});
    o->AddComponent<eng::LayoutBox>(Vec2{1080, 300});
    o->AddComponent<eng::Button>()->AddListener([&] { ++clicks; });
  });
  auto sv = eng::InstallSimulatedServices(host.engine(), {});
  eng::Notices& n = host.engine().notices();
  n.Show("スクショを保存しました");
  const Rect alone = n.PillRect();
  EXPECT_GT(alone.y, 0.0f);

  sv.network->ShowBanner(eng::BannerPosition::Bottom);
  ASSERT_TRUE(sv.network->IsBannerShown());
  const Rect banner = sv.network->banner().BannerRect();
  const Rect pill = n.PillRect();
  EXPECT_FALSE(Meets(pill, banner));
  EXPECT_GE(pill.y, banner.y + banner.h + 100);
  EXPECT_GE(pill.x, 0.0f);
  EXPECT_LE(pill.x + pill.w, 1080.0f);
  ASSERT_TRUE(n.Shown());
  EXPECT_EQ(n.Shown()->kind, "toast");
  EXPECT_EQ(n.Shown()->text, "スクショを保存しました");

  // Drawn last, above the banner, clear of the button; a press on the button reaches it.
  EXPECT_FALSE(Meets(pill, host.Find("Under")->GetComponent<eng::Button>()->TouchRect()));
  eng::drawtest::RecordingRenderer rec;
  host.SetRenderer(&rec);
  const Vec2 at{540, 460};
  host.Press(at);
  host.Release(at);
  host.Step(2);
  EXPECT_EQ(clicks, 1);
  ASSERT_FALSE(rec.calls.empty());
  EXPECT_EQ(rec.calls.back().kind, eng::drawtest::DrawKind::Text);
  EXPECT_EQ(rec.calls.back().text, "スクショを保存しました");
  EXPECT_FALSE(rec.calls.back().style.wrap);  // broken by the notice itself, nowhere else
}

TEST(Notices, ShortTextsKeepToOneLineAndLongOnesBreakOnlyWhereJapaneseMay) {
  struct Case {
    int width;
    std::string text;
    bool oneLine;
    bool pauses;  // lines end at the text's pauses (、 。)
  };
  const Case cases[] = {
      {1080, "スクショを保存しました", true, true},
      {1080, "クリップボードにコピーしました", true, true},
      {360, "クリップボードにコピーしました", true, true},  // the notice scales with the screen
      {1080, "進み具合を保存できません。端末の空き容量を確かめてから、もう一度遊んでください。", false, true},
      {540, "「保存」できません。空き容量を、確かめてください。", false, true},
      // One phrase longer than a line: broken where Japanese line breaking allows.
      {1080, "ほぞんできませんでしたっほぞんできませんでしたっほぞんできませんでしたっ。", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.width));
    eng::Notices n(c.width, c.width * 16 / 9, [] { return 150.0f; });
    n.Show(c.text);
    const std::vector<std::string> lines = n.Lines();
    EXPECT_EQ(lines.size() == 1, c.oneLine);
    std::string joined;
    for (const auto& l : lines) joined += l;
    EXPECT_EQ(joined, c.text);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      for (const char* noStart : {"、", "。", "ー", "」", "っ", "ッ"})
        EXPECT_NE(lines[i].rfind(noStart, 0), 0u) << "line " << i << " starts with " << noStart;
      for (const char* noEnd : {"「", "（"})
        EXPECT_FALSE(lines[i - 1].size() >= 3 && lines[i - 1].compare(lines[i - 1].size() - 3, 3, noEnd) == 0)
            << "line " << i - 1 << " ends with " << noEnd;
    }
    // These texts have their pauses where the lines may end.
    for (std::size_t i = 0; c.pauses && i + 1 < lines.size(); ++i) {
      const std::string end = lines[i].substr(lines[i].size() - 3);
      EXPECT_TRUE(end == "、" || end == "。") << lines[i];
    }
    const Rect pill = n.PillRect();
    EXPECT_GE(pill.x, 0.0f);
    EXPECT_LE(pill.x + pill.w, static_cast<float>(c.width));
    EXPECT_GE(pill.y, 150.0f);
  }
}

}  // namespace
