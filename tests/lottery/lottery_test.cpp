// The lottery: the entry screen's coins and draws, paying with the ad on the way, the fixed order
// of the 25 results, one more draw on request, and the reveal's sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "flow/fake_ads.hpp"
#include "lottery/character_controller.hpp"
#include "lottery/gacha0_controller.hpp"
#include "lottery/gacha2_controller.hpp"
#include "lottery/se_controller.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/media/audio_source.hpp"
#include "platform/media/video_player.hpp"
#include "platform/store/asset_library.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/sprite_display.hpp"
#include "platform/ui/text_label.hpp"
#include "quest/content_fixture.hpp"
#include "scenes/gacha2_scene.hpp"
#include "scenes/gacha_scene.hpp"

namespace {

// Named stand-ins for the lottery's pictures and voices: what is shown and heard reads by name.
void RegisterLotteryArt(eng::AssetLibrary& lib) {
  // Characters count from 1 and phrases from 0, so "voice21" is the second phrase of character 2.
  // The tests below compare these names, so the numbering has to match FillContent.
  for (int c = 1; c <= 5; ++c) {
    // The number is captured by value, so the name stays right even if the library runs this
    // function after the loop has ended.
    lib.RegisterSprite("pic" + std::to_string(c), [c] {
      eng::Sprite s;
      s.name = "pic" + std::to_string(c);
      return s;
    });
    for (int e = 0; e < 5; ++e) {
      const std::string n = "voice" + std::to_string(c) + std::to_string(e);
      // 441 samples at 44100 Hz make 10 ms of silence: a real clip, but one that matters only for
      // its name.
      lib.RegisterClip(n, [n] { return eng::AudioClip{n, 44100, std::vector<float>(441, 0.f)}; });
    }
  }
  for (const char* n : {"se_reveal_1", "se_reveal_2", "se_reveal_3", "se_star", "se_drumroll"})
    lib.RegisterClip(n, [n] { return eng::AudioClip{n, 44100, std::vector<float>(441, 0.f)}; });
}

// Fills both components of the result screen from the registered art, so RegisterLotteryArt has to
// come first. All but the names is appended, so a second call on the same components would double
// the lists. The two pointer tables put character c at index c - 1.
void FillContent(eng::AssetLibrary& lib, CharacterController& cc, gacha2Controller& g) {
  std::vector<eng::ClipRef>* sounds[] = {&cc.SE1s, &cc.SE2s, &cc.SE3s, &cc.SE4s, &cc.SE5s};
  std::vector<std::string>* phrases[] = {&cc.string1s, &cc.string2s, &cc.string3s, &cc.string4s, &cc.string5s};
  for (int c = 1; c <= 5; ++c) {
    cc.sprites.push_back(lib.GetSprite("pic" + std::to_string(c)));
    g.names[static_cast<std::size_t>(c - 1)] = "なまえ" + std::to_string(c);
    for (int e = 0; e < 5; ++e) {
      sounds[c - 1]->push_back(lib.GetClip("voice" + std::to_string(c) + std::to_string(e)));
      phrases[c - 1]->push_back("せりふ" + std::to_string(c) + "-" + std::to_string(e));
    }
  }
}

// Shared set-up of the lottery screens. The members' order matters: content must exist before the
// host that takes its options, and both directories outlive the host because members are destroyed
// in reverse order.
struct Lottery : ::testing::Test {
  contenttest::ContentDir content;
  storetest::TempDir data;
  eng::TestHost host{content.Options()};
  std::vector<std::string> calls;
  // The engine owns both fakes once WithAds has run; these pointers only look in, and must not be
  // used after the services are replaced.
  adtest::FakeMediatedAds* mediated = nullptr;
  adtest::FakeVideoAds* video = nullptr;

  // The store is put on the temporary directory so that Saved can open the same files
  // independently of the host.
  void SetUp() override {
    host.engine().SetProgressStore(std::make_unique<eng::ProgressStore>(host.engine().log(), data.path()));
    RegisterLotteryArt(host.engine().assets());
    host.engine().scenes().Register("GachaScene", {scenes::BuildGachaScene, {}});
    host.engine().scenes().Register("TitleScene", {[](eng::Scene&) {}, {}});
    // The result screen with our stand-in content, filled as the builder would fill the real one.
    host.engine().scenes().Register("gacha2Scene", {[](eng::Scene& s) {
                                                      scenes::BuildGacha2Scene(s);
                                                      auto* m = s.FindIncludingInactive("GachaManager");
                                                      FillContent(s.engine().assets(),
                                                                  *m->GetComponent<CharacterController>(),
                                                                  *m->GetComponent<gacha2Controller>());
                                                    },
                                                    {}});
  }
  // The plain pointers are taken before the moves, which leave m and v empty. Both fakes write to
  // the one calls list, so the order between them can be seen.
  void WithAds() {
    auto m = std::make_unique<adtest::FakeMediatedAds>(&calls);
    auto v = std::make_unique<adtest::FakeVideoAds>(&calls);
    mediated = m.get();
    video = v.get();
    host.engine().SetMediatedAds(std::move(m));
    host.engine().SetVideoAds(std::move(v));
  }
  eng::ProgressStore& store() { return host.engine().progress(); }
  // Opens a second store on the same directory, so it reports what has been written out and not
  // what the host's store holds in memory. A key that was never written reads as -1. The separate
  // log keeps its messages out of the host's.
  int Saved(const char* key) {
    eng::Log log;
    return eng::ProgressStore(log, data.path()).GetInt(key, -1);
  }
  std::string Text(const char* o) { return host.Find(o)->GetComponent<eng::TextLabel>()->text; }
  eng::Button* ButtonOf(const char* o) { return host.Find(o)->GetComponent<eng::Button>(); }
  std::string Shown() {
    const auto& s = host.Find("GachaImage")->GetComponent<eng::SpriteDisplay>()->sprite;
    return s ? s->name : "";
  }
};

TEST_F(Lottery, EntryScreenShowsCoinsAndDrawsLeftAndLocksTheButton) {
  struct Case {
    std::optional<int> gachaNum, coin;  // empty: not saved
    const char* money;
    const char* left;
    bool usable;
    int coinAfter;
  };
  // Draws left are 26 minus the counter: 2 gives 24, 26 gives 0 and 30 gives -4. The button locks
  // at exactly 0 draws left or with fewer than 1919 coins, which is why -4 leaves it usable. For
  // INT_MIN the difference would be 2147483674, past the range of int, so INT_MAX is shown.
  const Case cases[] = {
      {{}, {}, "所持金 1919", "残りのガチャ 25", true, 1919},  // a fresh game
      {2, 0, "所持金 0", "残りのガチャ 24", false, 0},         // after the paid draw
      {26, 5000, "所持金 5000", "残りのガチャ 0", false, 5000},
      {30, 5000, "所持金 5000", "残りのガチャ -4", true, 5000},  // only the coins can lock it now
      {1, 7, "所持金 1919", "残りのガチャ 25", true, 1919},      // reset while no draw is made
      {2, 1918, "所持金 1918", "残りのガチャ 24", false, 1918},
      // Counters below the first draw, and a balance below nothing, as saved.
      {0, 5000, "所持金 5000", "残りのガチャ 26", true, 5000},  // no reset: only a counter of 1 resets
      {-4, -1, "所持金 -1", "残りのガチャ 30", false, -1},
      {2, INT_MIN, "所持金 -2147483648", "残りのガチャ 24", false, INT_MIN},
      // Only what would overflow is corrected: the draws left of the lowest counter.
      {INT_MIN, 5000, "所持金 5000", "残りのガチャ 2147483647", true, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gachaNum.value_or(-99) << "/" << c.coin.value_or(-99));
    // A new store without the directory for each case, so that nothing carries over and an empty
    // optional really is a key that was not saved.
    host.engine().SetProgressStore(std::make_unique<eng::ProgressStore>(host.engine().log()));
    if (c.gachaNum) store().SetInt("gachaNum", *c.gachaNum);
    if (c.coin) store().SetInt("coin", *c.coin);
    host.Load("GachaScene");
    host.Step();
    EXPECT_EQ(Text("MoneyText"), c.money);
    EXPECT_EQ(Text("GachaText"), c.left);
    EXPECT_EQ(ButtonOf("GachaButton")->interactable, c.usable);
    EXPECT_EQ(store().GetInt("coin", -1), c.coinAfter);
  }
}

TEST_F(Lottery, PayingFlushesTheCoinsAndLeavesAtTheEndOfTheFrameThenOffersTheAd) {
  struct Case {
    bool services, mediatedReady, videoReady;
    std::vector<std::string> shows;
  };
  // The mediated ad goes first, the video ad is the fallback, and with neither ready, or no
  // services at all, the player still gets to the draw.
  const Case cases[] = {
      {true, true, true, {"M.ShowInterstitialAd"}},
      {true, false, true, {"V.Show()"}},  // the default placement, no result callback
      {true, false, false, {}},
      {false, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.services << c.mediatedReady << c.videoReady);
    calls.clear();
    // Removes the fakes of the case before, so that the case without services really has none.
    host.engine().SetMediatedAds(nullptr);
    host.engine().SetVideoAds(nullptr);
    if (c.services) {
      WithAds();
      mediated->interstitialReady = c.mediatedReady;
      video->defaultReady = c.videoReady;
    }
    // A counter of 1 makes the entry screen reset the coins to 1919. Without it the second case
    // would start with the 0 coins left by the first and could not pay.
    store().SetInt("gachaNum", 1);
    store().Flush();
    host.Load("GachaScene");
    host.Step();
    ASSERT_TRUE(host.Click("GachaButton"));
    host.Step(2);  // press, then the release that pays
    // Read from the directory, this shows that the payment, 1919 - 1919 = 0, was written out
    // before the result screen has run a frame.
    EXPECT_EQ(Saved("coin"), 0);
    EXPECT_EQ(host.SceneName(), "gacha2Scene");  // the paying frame ended in the change
    std::vector<std::string> shows;
    // The fakes record other calls as well; only those that show an ad count here.
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(shows),
                 [](const std::string& s) { return s.find("Show") != std::string::npos; });
    EXPECT_EQ(shows, c.shows);
    host.Step();
    EXPECT_EQ(Saved("gachaNum"), 2);  // the result screen made the draw
  }
}

TEST_F(Lottery, InterstitialClosedIsLoggedWhileTheEntryScreenIsUp) {
  WithAds();
  host.Load("GachaScene");
  EXPECT_EQ(mediated->Count(2), 1);
  mediated->Raise(2);
  ASSERT_FALSE(host.engine().log().lines().empty());
  const eng::LogLine& last = host.engine().log().lines().back();
  EXPECT_EQ(last.text, "Interstitial ad has been closed.");
  EXPECT_EQ(last.level, eng::LogLevel::Info);
  // The change of scene happens in the following Step. The handler has to be gone by then, or a
  // later event would reach a controller that no longer exists.
  host.engine().scenes().LoadScene("TitleScene");
  host.Step();
  EXPECT_EQ(mediated->Count(2), 0);
}

TEST_F(Lottery, EachStartOfTheResultScreenIsTheNextDrawInAFixedOrder) {
  struct Case {
    int draw;
    const char* picture;
    const char* name;
    const char* phrase;
    const char* voice;  // "" : nothing to play
  };
  // The remainder of the draw by 5 picks the character, with 0 standing for character 5, and each
  // block of five draws moves on to the next phrase. Draw 6 is character 1 with phrase 1, draw 25
  // is character 5 with phrase 4. Draw 26 would need phrase 5, which does not exist, so text and
  // voice stay empty.
  const Case cases[] = {
      {1, "pic1", "なまえ1", "せりふ1-0", "voice10"},
      {2, "pic2", "なまえ2", "せりふ2-0", "voice20"},
      {5, "pic5", "なまえ5", "せりふ5-0", "voice50"},
      {6, "pic1", "なまえ1", "せりふ1-1", "voice11"},
      {10, "pic5", "なまえ5", "せりふ5-1", "voice51"},
      {25, "pic5", "なまえ5", "せりふ5-4", "voice54"},
      {26, "pic1", "なまえ1", "", ""},
      {0, "pic5", "なまえ5", "", ""},  // character 5 with no phrase (its index would be −1)
      {-3, "", "", "", ""},            // a negative draw leaves the fresh screen as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    store().SetInt("gachaNum", c.draw);
    host.Load("gacha2Scene");
    host.Step();
    EXPECT_EQ(Shown(), c.picture);
    EXPECT_EQ(Text("NameText"), c.name);
    EXPECT_EQ(Text("PhraseText"), c.phrase);
    EXPECT_EQ(Saved("gachaNum"), c.draw + 1);
    // Clears what was recorded so far, so that only the voice from the direct gachaSE call below
    // is compared.
    host.probe().TakeSoundsPlayed();
    host.FindComponent<gacha2Controller>()->gachaSE();
    const auto heard = host.probe().TakeSoundsPlayed();
    // An empty voice name expects an empty list, not a list holding one empty name.
    EXPECT_EQ(heard, c.voice[0] ? std::vector<std::string>{c.voice} : std::vector<std::string>{});
  }
}

TEST_F(Lottery, TheHighestCounterIsStoredWithoutWrapping) {
  // One more than INT_MAX does not fit an int, so the draw is lowered by one and the stored
  // counter stays at its top. Another start would repeat the same draw. 2147483646 is 5 ×
  // 429496729 + 1, hence character 1, far past the last phrase.
  store().SetInt("gachaNum", INT_MAX);
  host.Load("gacha2Scene");
  host.Step();
  EXPECT_EQ(Saved("gachaNum"), INT_MAX);  // drawn as INT_MAX − 1: draw 2147483646 is character 1
  EXPECT_EQ(Text("NameText"), "なまえ1");
  EXPECT_EQ(Text("PhraseText"), "");
}

TEST_F(Lottery, ADrawNumberWithANegativeRemainderChangesNothingShown) {
  // Draw 7 first puts a real result in place, character 2 with phrase 1, so that an unwanted
  // change would show.
  store().SetInt("gachaNum", 7);
  host.Load("gacha2Scene");
  host.Step();
  auto* draw = host.FindComponent<gacha2Controller>();
  const std::string name = draw->nameString, phrase = draw->phraseString;
  // C++ division rounds toward zero, so these leave -1, -3 and -4. Multiples of 5 are not in the
  // list because they leave 0, which is character 5.
  for (int n : {-1, -3, -24}) {  // a negative remainder
    draw->_gachaNum = n;
    draw->gachaDecided();
    EXPECT_EQ(draw->nameString, name) << n;
    EXPECT_EQ(draw->phraseString, phrase) << n;
  }
}

TEST_F(Lottery, OneMoreDrawOnlyWhenThePlayerAsksAndItCostsNothing) {
  store().SetInt("gachaNum", 2);
  store().SetInt("coin", 0);
  host.Load("gacha2Scene");
  // The counter goes from 2 to 3 with the first draw and must stay there: a screen that drew again
  // by itself would have moved it on.
  host.Step(600);  // ten seconds on the screen: the result stays
  EXPECT_EQ(Saved("gachaNum"), 3);
  EXPECT_EQ(Text("NameText"), "なまえ2");

  ASSERT_TRUE(host.Click("AgainButton"));
  host.Step(2);
  EXPECT_FALSE(ButtonOf("ToTitleButton")->interactable);  // nothing else while the capsule turns
  EXPECT_TRUE(host.FindComponent<eng::VideoPlayer>() != nullptr);
  // Waits for the next draw to be saved instead of counting frames, so the length of the capsule's
  // turn may change within the 200 frames.
  ASSERT_TRUE(host.StepUntil([&] { return Saved("gachaNum") == 4; }, 200));
  EXPECT_EQ(Text("NameText"), "なまえ3");
  EXPECT_EQ(Saved("coin"), 0);

  // Called directly, this goes to the next draw without the button or the capsule: the counter
  // stands at 4, so character 4 follows.
  host.FindComponent<gacha2Controller>()->sceneLoop();
  host.Step(2);  // the change, then the new screen's first frame
  EXPECT_EQ(Text("NameText"), "なまえ4");
}

TEST_F(Lottery, RevealPlaysItsSoundsInOrderThenTheVoice) {
  // Draw 7 leaves remainder 2 and is in the second block of five, so the voice at the end is
  // "voice21".
  store().SetInt("gachaNum", 7);
  host.Load("gacha2Scene");
  host.Step(150);
  const auto heard = host.probe().TakeSoundsPlayed();
  EXPECT_EQ(heard, (std::vector<std::string>{"se_reveal_1", "se_reveal_2", "se_reveal_3", "se_star", "voice21"}));
  std::vector<std::string> counted;
  // Other parts of the scene may log too, so only lines that begin with "sound" are kept. The star
  // sound and the voice are not counted there.
  for (const auto& l : host.engine().log().lines())
    if (l.text.rfind("sound", 0) == 0) counted.push_back(l.text);
  EXPECT_EQ(counted, (std::vector<std::string>{"sound1", "sound2", "sound3"}));
}

TEST(SEControllerTest, PlaysEachClipOnceInOrderAndCountsInTheLog) {
  eng::TestHost host;
  RegisterLotteryArt(host.engine().assets());
  SEController* se = nullptr;
  host.BuildScene("S", [&](eng::Scene& s) {
    auto* o = s.CreateObject("SE");
    o->AddComponent<eng::AudioSource>();
    se = o->AddComponent<SEController>();
    auto& lib = s.engine().assets();
    se->clips = {lib.GetClip("voice10"), lib.GetClip("voice11"), lib.GetClip("voice12")};
    se->starClip = lib.GetClip("se_star");
  });
  host.Step();
  // One call more than there are clips: the fourth plays nothing, logs nothing and leaves num at
  // 3.
  for (int i = 0; i < 4; ++i) se->PlaySE();
  se->PlayStarSE();
  EXPECT_EQ(host.probe().TakeSoundsPlayed(), (std::vector<std::string>{"voice10", "voice11", "voice12", "se_star"}));
  std::vector<std::string> lines;
  for (const auto& l : host.engine().log().lines()) lines.push_back(l.text);
  // Here the whole log is compared, so any extra line, such as one for the star sound, would fail
  // the test.
  EXPECT_EQ(lines, (std::vector<std::string>{"sound1", "sound2", "sound3"}));
  EXPECT_EQ(se->num, 3);
}

}  // namespace
