// Every text fits its panel at every value the game can show: the 193 player titles on the quest,
// battle, result and lottery screens, the five enemies' names, traits and moves, and the numbers at
// the ends of their ranges. What is checked, with the desktop's own font: the rectangle that the
// text's drawing covers (its lines, line spacing and outline; SdlRenderer::TextBounds) lies inside
// its panel's rectangle (the nearest parent with a picture or colour, else the screen), and overlaps
// no other text of that panel. The texts are the game's own, composed as the screens compose them.
// The widest case of each screen is loaded as a run shows it and left as a screenshot in the
// build's test-output/ folder (text-fit-<scene>.png).
#include "scenes/text_fit.hpp"

namespace {
using eng::SceneObject;
}

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/store/resource_store.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/text_label.hpp"
#include "progress/character_data.hpp"
#include "progress/my_data.hpp"
#include "progress/progress_keys.hpp"
#include "quest/quest_manager.hpp"
#include "scenes/game_fixture.hpp"

namespace {

// The fitting itself, on a label of its own: the size and whether it wraps, for texts that fit,
// are too wide for one line, or may wrap.
TEST(TextFit, ShrinksToTheBoxOrWrapsWhenThatKeepsTheTextLarger) {
  struct Case {
    const char* what;
    std::string text;
    eng::Vec2 box;
    float outline;
    bool wrap;
    float size;  // expected
    bool wraps;  // expected
  };
  const std::string twenty = "あいうえおかきくけこさしすせそたちつてと";
  const std::vector<Case> cases = {
      {"fits as it is", "あいう", {400, 120}, 0, false, 40, false},
      {"one line, a little too wide: shrinks",
       "あいうえおかきくけこ",
       {400, 120},
       0,
       false,
       400 / 10.8f,
       false},
      {"the outline counts", "あいうえおかきくけこ", {400, 120}, 5, false, 390 / 10.8f, false},
      {"a short box: the line's height", "あ", {400, 30}, 0, false, 30, false},
      // One line would take 18.5 px, under the smallest size: two lines of ten at 37 px fit.
      {"far too wide: wraps", twenty, {400, 120}, 0, false, 37, true},
      {"far too wide, no room for two lines: shrinks", twenty, {400, 40}, 0, false, 400 / 21.6f, false},
      {"a wrapping label", twenty, {400, 120}, 0, true, 37, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::TestHost host;
    eng::TextLabel* label = nullptr;
    host.BuildScene("Fit", [&](eng::Scene& s) {
      SceneObject* o = s.CreateObject("Label");
      o->AddComponent<eng::LayoutBox>(c.box);
      auto* fit = o->AddComponent<TextFit>();
      fit->maxSize = 40;
      fit->minSize = 30;
      eng::TextStyle style;
      style.outline = c.outline;
      style.wrap = c.wrap;
      label = o->AddComponent<eng::TextLabel>(c.text, style);
    });
    host.Step();
    EXPECT_NEAR(label->style.size, c.size, 0.01f);
    EXPECT_EQ(label->style.wrap, c.wraps);
  }
}

}  // namespace

#if PB_HAVE_SDL
#include "platform/hosts/sdl/sdl_renderer.hpp"

namespace {

using eng::Rect;

constexpr float kTolerance = 0.5f;  // drawn pixels are whole; panels may sit on half pixels

bool Inside(const Rect& in, const Rect& out) {
  return in.x >= out.x - kTolerance && in.y >= out.y - kTolerance &&
         in.x + in.w <= out.x + out.w + kTolerance && in.y + in.h <= out.y + out.h + kTolerance;
}
bool Meet(const Rect& a, const Rect& b) {
  return a.x + kTolerance < b.x + b.w && b.x + kTolerance < a.x + a.w && a.y + kTolerance < b.y + b.h &&
         b.y + kTolerance < a.y + a.h;
}
std::string Str(const Rect& r) {
  return "[" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h)) + "]";
}

class TextFitScreens : public ::testing::Test {
 protected:
  void Open(const std::string& scene, int quest, const std::map<std::string, int>& progress) {
    host = gametest::MakeGame(data.path());
    for (const auto& [key, value] : progress) host->engine().progress().SetInt(key, value);
    QuestManager::characterNumber(host->engine()) = quest;
    ASSERT_TRUE(host->Load(scene)) << scene;
    host->Step(3);
  }
  const MyData& Titles() { return host->engine().resources().Require<MyData>("MyData"); }

  // The panel behind a text: its nearest parent that draws a picture or a colour.
  Rect PanelOf(SceneObject* o) const {
    for (SceneObject* p = o->parent(); p; p = p->parent())
      if (p->GetComponent<eng::Image>() && p->GetComponent<eng::LayoutBox>())
        return eng::LayoutBox::ScreenRectOf(*p);
    return {0, 0, static_cast<float>(host->engine().screenWidth()),
            static_cast<float>(host->engine().screenHeight())};
  }
  SceneObject* PanelObject(SceneObject* o) const {
    for (SceneObject* p = o->parent(); p; p = p->parent())
      if (p->GetComponent<eng::Image>() && p->GetComponent<eng::LayoutBox>()) return p;
    return nullptr;
  }
  // Where the label's text is drawn, fitted first as it is before drawing.
  Rect Drawn(SceneObject* o) {
    auto* label = o->GetComponent<eng::TextLabel>();
    if (auto* fit = o->GetComponent<TextFit>()) fit->Fit();
    return renderer->TextBounds(label->text, eng::LayoutBox::ScreenRectOf(*o), label->style);
  }
  // The label shows text: it fits its panel and meets no other text there.
  void Check(const std::string& name, const std::string& text) {
    SceneObject* o = host->scene()->FindIncludingInactive(name);
    ASSERT_NE(o, nullptr) << name;
    o->GetComponent<eng::TextLabel>()->text = text;
    CheckObject(o);
  }
  void CheckObject(SceneObject* o) {
    const Rect r = Drawn(o), panel = PanelOf(o);
    const std::string& text = o->GetComponent<eng::TextLabel>()->text;
    EXPECT_TRUE(Inside(r, panel)) << o->name() << " \"" << text << "\" " << Str(r) << " outside its panel "
                                  << Str(panel);
    SceneObject* mine = PanelObject(o);
    for (SceneObject* other : host->scene()->AllObjects()) {
      if (other == o || !other->activeInHierarchy() || PanelObject(other) != mine) continue;
      auto* label = other->GetComponent<eng::TextLabel>();
      if (!label || label->text.empty() || label->style.color.a <= 0) continue;
      const Rect b = Drawn(other);
      EXPECT_FALSE(Meet(r, b)) << o->name() << " \"" << text << "\" " << Str(r) << " meets " << other->name()
                               << " \"" << label->text << "\" " << Str(b);
    }
  }
  // Every text shown on the screen as it stands.
  void CheckAll() {
    for (SceneObject* o : host->scene()->AllObjects()) {
      auto* label = o->GetComponent<eng::TextLabel>();
      if (o->activeInHierarchy() && label && !label->text.empty() && label->style.color.a > 0) CheckObject(o);
    }
  }
  void Screenshot(const std::string& scene) {
    std::filesystem::create_directories(PB_TEST_OUTPUT_DIR);
    auto r = eng::SdlRenderer::CreateOffscreen(host->engine().screenWidth(), host->engine().screenHeight());
    host->engine().Draw(*r, false);
    const std::string path = std::string(PB_TEST_OUTPUT_DIR) + "/text-fit-" + scene + ".png";
    EXPECT_TRUE(r->SavePng(path)) << r->lastError();
  }
  // "Lv." + level + "：" + name, at every level that has a name of its own, and at the highest.
  struct Title {
    int level;
    std::string text;
  };
  std::vector<Title> AllTitles() {
    std::vector<Title> out;
    for (int l = 1; l <= Titles().levelCount(); ++l)
      out.push_back({l, "Lv." + std::to_string(l) + "：" + Titles().GetMyData(l).name});
    const int top = progress_keys::kExpLevelMax;
    out.push_back({top, "Lv." + std::to_string(top) + "：" + Titles().GetMyData(top).name});
    return out;
  }
  static int Widest(const std::vector<Title>& titles) {
    std::size_t best = 0;
    for (std::size_t i = 0; i < titles.size(); ++i)
      if (TextFit::WidthInEms(titles[i].text) > TextFit::WidthInEms(titles[best].text)) best = i;
    return titles[best].level;
  }
  // Every player panel: its title at every level, the largest numbers in its status.
  void CheckPlayerPanel() {
    const PlayerGrowth top = Titles().GetMyData(progress_keys::kExpLevelMax);
    for (const Title& t : AllTitles()) Check("PlayerName", t.text);
    Check("PlayerStatus",
          std::to_string(top.hp) + "\n" + std::to_string(top.atack) + "\n" + std::to_string(top.heal));
  }

  storetest::TempDir data;
  std::unique_ptr<eng::TestHost> host;
  std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::CreateOffscreen(1080, 1920);
};

const std::map<std::string, int> kAllOpen = {{"playerLevel", 5}};

TEST_F(TextFitScreens, QuestScreenEveryTitleAndEveryEnemysButton) {
  Open("QuestScene", 0, kAllOpen);
  CheckAll();  // the five buttons: names, numbers, traits, favourites and moves
  CheckPlayerPanel();
  const int widest = Widest(AllTitles());
  Open("QuestScene", 0, {{"playerLevel", 5}, {"expLevel", widest}});
  CheckAll();
  Screenshot("QuestScene");
}

TEST_F(TextFitScreens, LotteryScreenEveryTitleAndTheLargestPurse) {
  Open("GachaScene", 0, {});
  CheckPlayerPanel();
  // The purse as saved, a negative one too.
  for (const int coin : {INT_MAX, INT_MIN}) Check("MoneyText", "所持金 " + std::to_string(coin));
  // Draws left: all, none, and what the highest and the lowest counters the screen reads leave.
  for (const int left : {25, 0, 26 - INT_MAX, INT_MAX})
    Check("GachaText", "残りのガチャ " + std::to_string(left));
  // The widest title and the widest purse as the screen shows them (after a first draw the coins
  // are kept).
  Open("GachaScene", 0, {{"expLevel", Widest(AllTitles())}, {"coin", INT_MIN}, {"gachaNum", 2}});
  CheckAll();
  Screenshot("GachaScene");
}

TEST_F(TextFitScreens, ResultScreenEveryTitleAndTheLargestExperience) {
  Open("ClearScene", 5, kAllOpen);
  CheckPlayerPanel();
  Check("ExpTitle", "けいけんち +" + std::to_string(2 * 110 * 5));  // the doubled gain of the last quest
  const int maxExp = 100 * progress_keys::kExpLevelMax;
  Check("ExpText", std::to_string(maxExp) + " / " + std::to_string(maxExp));
  Open("ClearScene", 5, {{"playerLevel", 5}, {"expLevel", Widest(AllTitles()) - 1}});
  CheckAll();
  Screenshot("ClearScene");
}

TEST_F(TextFitScreens, BattleEveryTitleEveryEnemyAndTheirMessages) {
  // Amounts: the strongest attack or heal times a combo count far past what a board gives.
  constexpr int kCombos = 99;
  std::string widestName, widestMessage;
  for (int quest = 1; quest <= 5; ++quest) {
    SCOPED_TRACE("quest " + std::to_string(quest));
    Open("PlayScene", quest, kAllOpen);
    const CharacterData& enemy = host->engine().resources().Require<CharacterData>(std::to_string(quest));
    const auto info = enemy.GetQuestButtonInfo();
    CheckAll();
    Check("EnemyHPText", "HP " + std::to_string(info.hp));
    const PlayerGrowth top = Titles().GetMyData(progress_keys::kExpLevelMax);
    Check("MyHPText", "HP " + std::to_string(top.hp));
    std::vector<std::string> messages = {
        "野生の" + info.name + "が現れた！",
        info.name + "は" + info.skill + "を使った！ ",
        info.name + "は" + std::to_string(info.atack * kCombos) + "のこうげき！",
        info.name + "は" + std::to_string(info.heal * kCombos) + "のかいふく！",
        "やりますねぇ！敵が消える消える...",
        "HPが0になった。目の前がすっげぇ白くなってる...",
        std::to_string(kCombos) + "コンボ" + std::string(kCombos, '!')};
    for (int level = 1; level <= Titles().levelCount(); ++level) {
      const PlayerGrowth me = Titles().GetMyData(level);
      if (quest == 1) Check("MyName", me.name);
      for (const std::string& m : {"行け！" + me.name + "！", me.name + "は" + me.skill + "を使った！ ",
                                   me.name + "は" + std::to_string(me.atack * kCombos) + "のこうげき！",
                                   me.name + "は" + std::to_string(me.heal * kCombos) + "のかいふく！"})
        messages.push_back(m);
      if (TextFit::WidthInEms(me.name) > TextFit::WidthInEms(widestName)) widestName = me.name;
    }
    for (const std::string& m : messages) {
      Check("ActionText", m);
      // The screenshot shows the widest of the messages with names (the combo line only shrinks).
      if (m.find("コンボ") == std::string::npos &&
          TextFit::WidthInEms(m) > TextFit::WidthInEms(widestMessage))
        widestMessage = m;
    }
  }
  // The widest name and message on the battle as a run shows it.
  int level = 1;
  while (Titles().GetMyData(level).name != widestName) ++level;
  Open("PlayScene", 5, {{"playerLevel", 5}, {"expLevel", level}});
  host->StepSeconds(5);
  host->scene()->FindIncludingInactive("ActionText")->GetComponent<eng::TextLabel>()->text = widestMessage;
  CheckAll();
  Screenshot("PlayScene");
}

TEST_F(TextFitScreens, GameOverEveryEnemysName) {
  for (int quest = 1; quest <= 5; ++quest) {
    SCOPED_TRACE("quest " + std::to_string(quest));
    Open("GameOverScene", quest, kAllOpen);
    CheckAll();
  }
}

}  // namespace
#endif
