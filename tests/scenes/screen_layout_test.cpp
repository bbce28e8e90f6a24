// Every screen on the phone shapes the game is laid out for (9:16, 19.5:9, 20:9, and a phone with a
// notch and a home bar): the background reaches every edge, every control, text and piece lies on
// the screen, clear of the banner and of the device's strips, no two controls overlap, and the
// battle keeps its board where its rules put it (from the screen's width, one and a half cells above
// the bottom edge) with its choice buttons in sight and pressable.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/snapshot.hpp"
#include "battle/board.hpp"
#include "battle/game_manager.hpp"
#include "battle/hp_bar_manager.hpp"
#include "battle/piece.hpp"
#include "platform/core/object_ref.hpp"
#include "platform/services/notices.hpp"
#include "platform/services/simulated_ad_network.hpp"
#include "platform/services/simulated_services.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/keep_clear.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/game_fixture.hpp"
#include "scenes/screen_rects.hpp"

namespace {

struct Shape {
  const char* what;
  int height;
  eng::SafeInsets insets;
};

const Shape kShapes[] = {
    {"1080x1920", 1920, {}},
    {"1080x2340", 2340, {}},
    {"1080x2400", 2400, {}},
    {"1080x2337 with a notch and a home bar", 2337, {131, 95}},
};

using screen_rects::BannerOf;
using screen_rects::Intersect;
using screen_rects::Meets;
using screen_rects::SeenRect;

bool Within(const eng::Rect& inner, const eng::Rect& outer) {
  constexpr float kSlack = 0.5f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

bool Related(const eng::SceneObject* a, const eng::SceneObject* b) {
  for (const eng::SceneObject* p = a; p; p = p->parent())
    if (p == b) return true;
  for (const eng::SceneObject* p = b; p; p = p->parent())
    if (p == a) return true;
  return false;
}

// Every pair of texts and controls whose boxes meet (a caption and its own button aside).
std::set<std::string> Overlaps(eng::Scene& scene) {
  std::vector<std::pair<eng::SceneObject*, eng::Rect>> shown;
  for (eng::SceneObject* o : scene.AllObjects()) {
    if (!o->activeInHierarchy()) continue;
    auto* b = o->GetComponent<eng::Button>();
    auto* t = o->GetComponent<eng::TextLabel>();
    if (!(b && b->enabled() && b->interactable) && !(t && t->enabled() && !t->text.empty())) continue;
    const eng::Rect r = SeenRect(*o);
    if (r.w > 0 && r.h > 0) shown.emplace_back(o, r);
  }
  std::set<std::string> out;
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      if (!Related(shown[i].first, shown[j].first) && Meets(shown[i].second, shown[j].second))
        out.insert(shown[i].first->Path() + " and " + shown[j].first->Path());
  return out;
}

class ScreenLayout : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    eng::EngineOptions opt;
    opt.screenHeight = GetParam().height;
    opt.safeInsets = GetParam().insets;
    host = gametest::MakeGame(data.path(), opt);
    QuestManager::characterNumber(host->engine()) = 1;
    eng::AdSettings ads;
    ads.autoClose = true;
    sv = eng::InstallSimulatedServices(host->engine(), ads);
  }
  void TearDown() override { host.reset(); }
  float H() const { return static_cast<float>(GetParam().height); }
  // The part of the screen that a player sees and reaches: inside the device's strips.
  eng::Rect Safe() const {
    const eng::SafeInsets in = GetParam().insets;
    return {0, in.bottom, 1080, H() - in.top - in.bottom};
  }

  // What is wrong with the screen as it stands: things off the safe screen or under the banner,
  // controls over one another, a background that does not reach an edge.
  std::vector<std::string> Faults() {
    std::vector<std::string> out;
    const eng::Rect banner = BannerOf(app::Snapshot(host->engine()));
    std::vector<std::pair<eng::SceneObject*, eng::Rect>> controls;
    bool fullBackground = false;
    float highest = 0;
    for (eng::SceneObject* o : host->scene()->AllObjects()) {
      if (!o->activeInHierarchy()) continue;
      auto* b = o->GetComponent<eng::Button>();
      auto* t = o->GetComponent<eng::TextLabel>();
      const bool control = b && b->enabled() && b->interactable;
      const bool text = t && t->enabled() && !t->text.empty();
      const bool piece = o->GetComponent<Piece>() != nullptr;
      if (o->name() == "Background" && Within({0, 0, 1080, H()}, eng::LayoutBox::ScreenRectOf(*o)))
        fullBackground = true;
      if (!control && !text && !piece) continue;
      const eng::Rect r = SeenRect(*o);
      if (r.w <= 0 || r.h <= 0) continue;  // scrolled out of its list's view
      if (!Within(r, Safe())) out.push_back("off the screen: " + o->Path());
      if (Meets(r, banner)) out.push_back("under the banner: " + o->Path());
      if (control) controls.emplace_back(o, r);
      highest = std::max(highest, r.y + r.h);
    }
    if (!fullBackground) out.push_back("no background over the whole screen");
    // The screens hang their titles and top panels from the top, however tall the screen (the
    // loading screen and the lottery's result centre their picture instead).
    const std::string scene = host->SceneName();
    if (scene != "LoadScene" && scene != "gacha2Scene" && Safe().y + Safe().h - highest > 200)
      out.push_back("the top is left empty: the highest thing ends at " + std::to_string(highest));
    for (std::size_t i = 0; i < controls.size(); ++i)
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        if (Meets(controls[i].second, controls[j].second))
          out.push_back("over one another: " + controls[i].first->Path() + " and " +
                        controls[j].first->Path());
    return out;
  }

  storetest::TempDir data;
  std::unique_ptr<eng::TestHost> host;
  eng::SimulatedServices sv;
};

TEST_P(ScreenLayout, EveryScreenFitsOnTheScreenClearOfTheBannerWithNoControlOverAnother) {
  // The same game on the 1080 x 1920 screen, step for step: a taller screen brings no text or
  // control over another that the 9:16 layout keeps apart.
  storetest::TempDir refData;
  auto ref = gametest::MakeGame(refData.path());
  QuestManager::characterNumber(ref->engine()) = 1;
  eng::AdSettings ads;
  ads.autoClose = true;
  auto refServices = eng::InstallSimulatedServices(ref->engine(), ads);
  for (eng::TestHost* h : {host.get(), ref.get()}) {
    ASSERT_TRUE(h->Load("TitleScene"));
    h->Step(2);
  }
  ASSERT_TRUE(sv.network->IsBannerShown() && refServices.network->IsBannerShown());
  for (const std::string& name : host->engine().scenes().Names()) {
    if (name == game::kFirstScene) continue;  // before the title: no banner yet
    SCOPED_TRACE(name);
    ASSERT_TRUE(host->Load(name));
    ASSERT_TRUE(ref->Load(name));
    int done = 0;
    for (int frames : {2, 60, 300}) {
      host->Step(frames - done);
      ref->Step(frames - done);
      done = frames;
      const auto faults = Faults();
      EXPECT_TRUE(faults.empty()) << "after " << frames << " frames on " << host->SceneName() << ": "
                                  << ::testing::PrintToString(faults);
      const std::set<std::string> apartOn916 = Overlaps(*ref->scene());
      for (const std::string& pair : Overlaps(*host->scene()))
        EXPECT_TRUE(apartOn916.count(pair)) << "over one another after " << frames << " frames: " << pair;
    }
  }
}

// A press in a screen's first frame is taken before anything of the scene has started, and its
// release a frame later: every button must already stand where the first drawn frame shows it, or
// a quick tap meets the button with its press and misses it with its release.
TEST_P(ScreenLayout, EveryButtonStandsFromTheScreensBuildWhereItsFirstFramesShowIt) {
  ASSERT_TRUE(host->Load("TitleScene"));  // the banner comes up there
  host->Step(2);
  for (const std::string& name : host->engine().scenes().Names()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(host->Load(name));
    std::vector<std::pair<eng::Ref<eng::SceneObject>, eng::Rect>> built;
    for (eng::SceneObject* o : host->scene()->AllObjects())
      if (o->activeInHierarchy() && o->GetComponent<eng::Button>())
        built.emplace_back(eng::Ref<eng::SceneObject>(o), eng::LayoutBox::ScreenRectOf(*o));
    for (int frame = 1; frame <= 2; ++frame) {
      host->Step();
      if (host->SceneName() != name) break;  // a screen that passes on at once
      for (const auto& [ref, rect] : built) {
        eng::SceneObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        const eng::Rect now = eng::LayoutBox::ScreenRectOf(*o);
        EXPECT_TRUE(now.x == rect.x && now.y == rect.y && now.w == rect.w && now.h == rect.h)
            << o->Path() << " after frame " << frame << ": built at " << rect.x << "," << rect.y << " " << rect.w
            << "x" << rect.h << ", now at " << now.x << "," << now.y << " " << now.w << "x" << now.h;
      }
    }
  }
}

TEST_P(ScreenLayout, TheBattleKeepsItsBoardFromTheBottomEdgeAndItsButtonsInReach) {
  ASSERT_TRUE(host->Load("TitleScene"));  // the banner comes up there
  host->Step(2);
  ASSERT_TRUE(host->Load("PlayScene"));
  auto* gm = host->FindComponent<GameManager>();
  auto* hp = host->FindComponent<HpBarManager>();
  auto* board = host->FindComponent<Board>();
  ASSERT_TRUE(gm && hp && board);
  ASSERT_TRUE(host->StepUntil([&] { return gm->currentState == GameState::Idle; }, 400));
  host->Step(20);

  // From the width alone: cells of 180, row 0 at 360, row 4 at 1080, whatever the height.
  EXPECT_EQ(board->pieceWidth, 180);
  EXPECT_EQ(gm->lawestY, 345);
  EXPECT_EQ(gm->highestY, 1095);
  for (eng::SceneObject* o : host->scene()->AllObjects())
    if (auto* p = o->GetComponent<Piece>(); p && o->activeInHierarchy()) {
      const float y = o->position().y;
      EXPECT_GE(y, 360.0f) << o->Path();
      EXPECT_LE(y, 1080.0f) << o->Path();
    }

  // The enemy's bar hangs from the top, clear of the notch; the stage lies between it and the board.
  const eng::Rect enemyInfo = eng::LayoutBox::ScreenRectOf(*host->Find("EnemyInfo")->FindChild("Fill"));
  EXPECT_NEAR(enemyInfo.y + enemyInfo.h, Safe().y + Safe().h - 12, 1.0f);
  const eng::Rect banner = BannerOf(app::Snapshot(host->engine()));
  for (const char* name : {"AtackButton", "HealButton"}) {
    SCOPED_TRACE(name);
    const eng::Rect r = eng::LayoutBox::ScreenRectOf(*host->Find(name));
    EXPECT_FALSE(Meets(r, banner));
    EXPECT_FALSE(Meets(r, enemyInfo));
    EXPECT_GT(r.y, 1080.0f + 90);  // above the board's top row
    EXPECT_TRUE(Within(r, Safe()));
  }
  // The board's bottom edge (270) is clear of the banner, wherever the banner stands.
  EXPECT_LE(banner.y + banner.h, 270.0f);

  // Pressed as a player presses them: the choice changes, and no piece is picked up.
  ASSERT_TRUE(host->Click("HealButton"));
  host->Step(2);
  EXPECT_EQ(hp->myAtackType, HpBarManager::AtackType::heal);
  ASSERT_TRUE(host->Click("AtackButton"));
  host->Step(2);
  EXPECT_EQ(hp->myAtackType, HpBarManager::AtackType::atack);
  EXPECT_EQ(gm->currentState, GameState::Idle);
  EXPECT_EQ(sv.network->banner().taps(), 0);
}

// Every control can be hit by a thumb: its touch area is at least 126 x 126 of the 1080-wide
// screen, and no two controls share a point of theirs. The battle's pause panel too.
TEST_P(ScreenLayout, EveryControlHasAThumbsTouchAreaOfItsOwn) {
  ASSERT_TRUE(host->Load("TitleScene"));
  host->Step(2);
  auto check = [&](const std::string& when) {
    SCOPED_TRACE(when);
    std::vector<std::pair<eng::SceneObject*, eng::Rect>> areas;
    for (eng::SceneObject* o : host->scene()->AllObjects()) {
      auto* b = o->GetComponent<eng::Button>();
      if (!o->activeInHierarchy() || !b || !b->enabled() || !b->interactable) continue;
      const eng::Rect seen = SeenRect(*o);
      if (seen.w <= 0 || seen.h <= 0) continue;  // scrolled out of its list's view
      const eng::Rect t = b->TouchRect();
      EXPECT_GE(t.w, eng::Button::kMinTouch - 0.5f) << o->Path();
      EXPECT_GE(t.h, eng::Button::kMinTouch - 0.5f) << o->Path();
      areas.emplace_back(o, t);
    }
    for (std::size_t i = 0; i < areas.size(); ++i)
      for (std::size_t j = i + 1; j < areas.size(); ++j)
        EXPECT_FALSE(Meets(Intersect(areas[i].second, areas[j].second), areas[i].second) &&
                     Intersect(areas[i].second, areas[j].second).w > 0.5f &&
                     Intersect(areas[i].second, areas[j].second).h > 0.5f)
            << areas[i].first->Path() << " and " << areas[j].first->Path();
  };
  for (const std::string& name : host->engine().scenes().Names()) {
    if (name == game::kFirstScene) continue;
    ASSERT_TRUE(host->Load(name));
    host->Step(2);
    check(name + " at its start");
    if (name == "MenuScene") {  // snapshots give a touch area where it differs from the drawn size
      const nlohmann::json snap = app::Snapshot(host->engine());
      for (const auto& o : snap["objects"]) {
        if (o["name"] == "TwitterButton") {
          EXPECT_EQ(o["touch"], nlohmann::json::parse("[126,126]"));
        }
        if (o["name"] == "PracticeButton") {
          EXPECT_FALSE(o.contains("touch"));
        }
      }
    }
    host->Step(298);
    check(name + " after five seconds");
    if (name == "PlayScene" || name == "PracticeScene") {
      host->KeyDown(eng::Key::Escape);
      host->Step();
      ASSERT_TRUE(host->Find("ResumeButton"));
      check(name + " paused");
    }
  }
}

// A notice never covers a control, the battle's board or its message box: on the result screen
// スクショを保存しました stands clear of the buttons, a board link's notice clear of the board.
TEST_P(ScreenLayout, ANoticeCoversNoControlTheBoardOrTheMessages) {
  ASSERT_TRUE(host->Load("TitleScene"));
  host->Step(2);
  for (const std::string& name : host->engine().scenes().Names()) {
    if (name == game::kFirstScene || name == "LoadScene") continue;
    SCOPED_TRACE(name);
    ASSERT_TRUE(host->Load(name));
    host->Step(120);
    for (const char* text : {"スクショを保存しました",
                             "リンクを開けませんでした: 盤面は30文字で書いてください（いまは29文字）"}) {
      eng::Notices& n = host->engine().notices();
      n.Show(text);
      const eng::Rect pill = n.PillRect();
      EXPECT_TRUE(Within(pill, Safe())) << text;
      for (eng::SceneObject* o : host->scene()->AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        const auto* b = o->GetComponent<eng::Button>();
        eng::Rect keep{};
        if (b && b->enabled())
          keep = b->TouchRect();
        else if (o->GetComponent<eng::KeepClear>())
          keep = eng::LayoutBox::ScreenRectOf(*o);
        else
          continue;
        EXPECT_FALSE(Meets(pill, keep)) << text << " over " << o->Path();
      }
      host->Step(200);  // the notice goes
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayout, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                           std::string n;
                           for (const char* c = i.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
                           return n;
                         });

}  // namespace
