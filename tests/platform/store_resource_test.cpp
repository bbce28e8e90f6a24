// Content files: loaded by kind and name, every fault named by file and field, and no name can
// reach outside the content folder.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/asset_library.hpp"
#include "platform/store/resource_store.hpp"
#include "store_temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using storetest::TempDir;
using storetest::WriteText;

// The store finds a kind's files through kFolder and builds the object through FromJson, so these
// two static members are what Load<Card> needs. The references are plain pointers into the
// library's assets and stay null when a card names none.
struct Card {
  static constexpr const char* kFolder = "cards";
  int hp = 0;
  std::string name;
  std::vector<std::string> tags;
  int level = 0;
  std::string motto;
  eng::SpriteRef picture;
  eng::ClipRef sound;
  const eng::ParticlePreset* effect = nullptr;

  // Everything is read through the reader rather than the raw JSON, which is why the first
  // parameter has no name. The reader knows the file and field, so a fault in any of these calls
  // surfaces as a ContentError carrying both.
  static Card FromJson(const nlohmann::json&, const eng::AssetReader& in) {
    Card c;
    c.hp = in.Int("hp");
    c.name = in.Text("name");
    c.tags = in.TextList("tags");
    // The fallback stands in for an absent field only. A value of the wrong kind still throws, as
    // "level": "2" and "motto": null do in the fault table.
    c.level = in.Int("level", 1);
    c.motto = in.Text("motto", "none");
    // Absent and "" both give null here, while a name that is not registered for this kind of
    // asset is an error.
    c.picture = in.SpriteOrNone("picture");
    c.sound = in.ClipOrNone("sound");
    c.effect = in.ParticleOrNone("effect");
    return c;
  }
};

class ResourceStoreTest : public ::testing::Test {
 protected:
  // The store is handed the library and a path under tmp, so both must be constructed first.
  // Member order, not the order written here, decides that.
  ResourceStoreTest() : store(tmp.path() / "content", lib) {
    fs::create_directories(tmp.path() / "content" / "cards");
    // The maker runs on first use, not at registration, so spritesMade counts how often the
    // library really builds the picture.
    lib.RegisterSprite("face", [this] {
      ++spritesMade;
      eng::Sprite s;
      s.width = s.height = 1;
      s.rgba = {1, 2, 3, 4};
      return s;
    });
    lib.RegisterClip("hit", [] { return eng::AudioClip{}; });
    eng::ParticlePreset spark;
    spark.burst = 7;
    lib.RegisterParticle("spark", spark);
  }
  // Tests compare this path, as text, with the file a ContentError reports, so it has to be put
  // together the way the store does it.
  fs::path CardFile(const std::string& name) const { return tmp.path() / "content" / "cards" / (name + ".json"); }
  void PutCard(const std::string& name, const std::string& json) { WriteText(CardFile(name), json); }

  // Keep this order: tmp and lib come before the store that depends on them, and are destroyed
  // after it.
  TempDir tmp;
  eng::AssetLibrary lib;
  eng::ResourceStore store;
  int spritesMade = 0;
};

// Leaves out level and motto so that their fallbacks show, and carries a field FromJson never
// reads, which must not stop the card from loading.
const char* kGoodCard = R"({"hp": 200, "name": "ミカ", "tags": ["a", "b"], "picture": "face", "sound": "hit",
                            "effect": "spark", "unknown extra": true})";

TEST_F(ResourceStoreTest, LoadsFieldsAndAssetReferencesOnce) {
  PutCard("12", kGoodCard);
  const Card* c = store.Load<Card>("12");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->hp, 200);
  EXPECT_EQ(c->name, "ミカ");
  EXPECT_EQ(c->tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(c->level, 1);
  EXPECT_EQ(c->motto, "none");
  ASSERT_NE(c->picture, nullptr);
  EXPECT_EQ(c->picture->name, "face");
  // Comparing pointers shows that the card shares the library's sprite and holds no second one.
  EXPECT_EQ(c->picture, lib.GetSprite("face"));
  ASSERT_NE(c->sound, nullptr);
  ASSERT_NE(c->effect, nullptr);
  EXPECT_EQ(c->effect->burst, 7);

  EXPECT_EQ(store.Load<Card>("12"), c);  // kept, not read again
  // Still one after two loads and a direct GetSprite.
  EXPECT_EQ(spritesMade, 1);
  EXPECT_EQ(&store.Require<Card>("12"), c);
}

TEST_F(ResourceStoreTest, EmptyReferencesAndOptionalFields) {
  // Required means present, not filled: an empty name and an empty list are accepted. Picture and
  // sound are empty while effect is absent, so both roads to null are covered.
  PutCard("1", R"({"hp": -3, "name": "", "tags": [], "level": 4, "motto": "go", "picture": "", "sound": ""})");
  const Card* c = store.Load<Card>("1");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->hp, -3);
  EXPECT_EQ(c->level, 4);
  EXPECT_EQ(c->motto, "go");
  EXPECT_EQ(c->picture, nullptr);
  EXPECT_EQ(c->sound, nullptr);
  EXPECT_EQ(c->effect, nullptr);
}

TEST_F(ResourceStoreTest, MissingFileIsNoAssetUnlessRequired) {
  EXPECT_EQ(store.Load<Card>("99"), nullptr);
  // A plain try block is used because the error's file and message are checked, not just its type.
  try {
    store.Require<Card>("99");
    FAIL() << "no error";
  } catch (const eng::ContentError& e) {
    EXPECT_EQ(e.file(), CardFile("99").string());
    EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
  }
  PutCard("99", kGoodCard);  // a missing answer is not kept
  EXPECT_NE(store.Load<Card>("99"), nullptr);
}

TEST_F(ResourceStoreTest, FaultsNameTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* field;  // "" for the file as a whole
    const char* says;
  };
  // Each row holds a single fault, so the expected field does not depend on the order FromJson
  // reads in. The two large hp values lie one step outside the 32-bit range, list positions count
  // from 0, and "hit" and "face" are registered, but as the other kind of asset.
  const Case cases[] = {
      {R"({"hp": 3, )", "", "malformed JSON"},
      {"", "", "malformed JSON"},
      {R"([1, 2])", "", "expected an object"},
      {R"({"name": "x", "tags": []})", "hp", "missing"},
      {R"({"hp": "3", "name": "x", "tags": []})", "hp", "expected an integer, found a text"},
      {R"({"hp": 3.5, "name": "x", "tags": []})", "hp", "expected an integer"},
      {R"({"hp": 2147483648, "name": "x", "tags": []})", "hp", "out of range"},
      {R"({"hp": -2147483649, "name": "x", "tags": []})", "hp", "out of range"},
      {R"({"hp": 1, "name": 5, "tags": []})", "name", "expected a text"},
      {R"({"hp": 1, "name": "x", "tags": "a"})", "tags", "expected a list"},
      {R"({"hp": 1, "name": "x", "tags": ["a", 3]})", "tags[1]", "expected a text"},
      {R"({"hp": 1, "name": "x", "tags": [], "level": "2"})", "level", "expected an integer"},
      {R"({"hp": 1, "name": "x", "tags": [], "motto": null})", "motto", "expected a text"},
      {R"({"hp": 1, "name": "x", "tags": [], "picture": "nobody"})", "picture", "no sprite named 'nobody'"},
      {R"({"hp": 1, "name": "x", "tags": [], "picture": "hit"})", "picture", "no sprite named 'hit'"},
      {R"({"hp": 1, "name": "x", "tags": [], "sound": 5})", "sound", "expected an asset name"},
      {R"({"hp": 1, "name": "x", "tags": [], "sound": "face"})", "sound", "no sound named 'face'"},
      {R"({"hp": 1, "name": "x", "tags": [], "effect": "fire"})", "effect", "no particle effect named 'fire'"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A fresh name per row (bad0, bad1, ...) keeps a row from meeting a file or result left by an
    // earlier one.
    const std::string name = "bad" + std::to_string(n++);
    SCOPED_TRACE(c.json);
    PutCard(name, c.json);
    try {
      store.Load<Card>(name);
      // Unlike FAIL, this does not return from the test, so the remaining rows still run.
      ADD_FAILURE() << "no error";
    } catch (const eng::ContentError& e) {
      const std::string file = CardFile(name).string();
      EXPECT_EQ(e.file(), file);
      EXPECT_EQ(e.field(), c.field);
      const std::string what = e.what();
      const std::string prefix = file + ": " + (*c.field ? "field '" + std::string(c.field) + "': " : "");
      EXPECT_EQ(what.substr(0, prefix.size()), prefix) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

TEST_F(ResourceStoreTest, NamesCannotLeaveTheContentFolder) {
  // A valid file just outside the folder: no name may reach it.
  WriteText(tmp.path() / "content" / "secret.json", kGoodCard);
  // Seen from the cards folder, "../secret" would reach the copy in content and "../../secret"
  // this one. Both hold a good card, so a name that got through would load and fail the test.
  WriteText(tmp.path() / "secret.json", kGoodCard);
  // The explicit length 3 keeps the null byte inside the name; without it the string would end
  // after "a".
  for (const std::string& name : std::vector<std::string>{"../secret", "../../secret", "a/b", "/etc/passwd", "..", ".", "", "x.y", "x y",
                                 "ok\n", std::string("a\0b", 3), "名前"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(store.Load<Card>(name), eng::ContentError);
    // Load also throws when a file is merely missing, as it would be for "x.y", so the path lookup
    // is checked by itself too.
    EXPECT_THROW(store.FileFor("cards", name), eng::ContentError);
  }
  // The counterpart: letters of both cases, digits, underscore and hyphen are accepted.
  PutCard("Ok_name-1", kGoodCard);
  EXPECT_NE(store.Load<Card>("Ok_name-1"), nullptr);
}

TEST(ResourceAssetLibraryTest, AssetsAreMadeOnceOnFirstUseOrWhenPrepared) {
  eng::AssetLibrary lib;
  int made = 0;
  lib.RegisterSprite("dot", [&] {
    ++made;
    return eng::Sprite{};
  });
  lib.RegisterSprite("flake", [] { return eng::Sprite{}; });
  lib.RegisterClip("beep", [] {
    eng::AudioClip c;
    c.samples.assign(10, 0.5f);
    return c;
  });
  eng::ParticlePreset snow;
  snow.sprite = "flake";
  lib.RegisterParticle("snow", snow);

  EXPECT_FALSE(lib.IsPrepared("dot"));
  EXPECT_TRUE(lib.Prepare("dot"));
  EXPECT_TRUE(lib.IsPrepared("dot"));
  EXPECT_EQ(lib.GetSprite("dot"), lib.GetSprite("dot"));
  EXPECT_EQ(made, 1);
  // The maker sets no name; the library gives the sprite the one it was registered under.
  EXPECT_EQ(lib.GetSprite("dot")->name, "dot");

  EXPECT_FALSE(lib.IsPrepared("snow"));  // its picture is not made yet
  // Preparing an effect also prepares the sprite it refers to.
  EXPECT_TRUE(lib.Prepare("snow"));
  EXPECT_TRUE(lib.IsPrepared("snow"));
  EXPECT_TRUE(lib.IsPrepared("flake"));

  EXPECT_TRUE(lib.Prepare("beep"));
  EXPECT_EQ(lib.GetClip("beep")->samples.size(), 10u);

  // An unknown name is a plain false from Prepare and IsPrepared but an exception from the
  // getters, which also refuse a name belonging to another kind.
  EXPECT_FALSE(lib.Prepare("nothing"));
  EXPECT_FALSE(lib.IsPrepared("nothing"));
  EXPECT_THROW(lib.GetSprite("nothing"), std::out_of_range);
  EXPECT_THROW(lib.GetClip("dot"), std::out_of_range);
  EXPECT_THROW((void)lib.GetParticle("dot"), std::out_of_range);
}

// Work ahead on the library's workers: every asset is made once however its first use races with the
// workers, only what the game asked for counts as prepared (so a background load's steps never depend
// on the workers' speed), and a maker's fault is reported where the asset is used.
TEST(ResourceAssetLibraryTest, WorkAheadMakesEachAssetOnceAndCountsOnlyWhatWasAskedFor) {
  eng::AssetLibrary lib;
  std::vector<std::string> names;
  // All keys are inserted before any work is queued. A key first added inside a maker would change
  // the map while other threads use it.
  std::map<std::string, std::atomic<int>> made;
  for (int i = 0; i < 12; ++i) names.push_back("pic" + std::to_string(i));
  for (const auto& n : names) {
    made[n] = 0;
    lib.RegisterSprite(n, [&made, n] {
      ++made[n];
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      eng::Sprite s;
      // The width is the name's length, 4 for "pic0" and 5 for "pic11", which ties a sprite to its
      // own maker.
      s.width = static_cast<int>(n.size());
      return s;
    });
  }
  lib.RegisterClip("tune", [] {
    eng::AudioClip c;
    c.samples.assign(5, 0.25f);
    return c;
  });
  lib.RegisterSprite("broken", []() -> eng::Sprite { throw std::runtime_error("the brush broke"); });
  eng::ParticlePreset snow;
  snow.sprite = "pic11";
  lib.RegisterParticle("snow", snow);

  std::vector<std::string> ahead = names;
  // Clips, effects, a failing maker and an unknown name may all be queued; none of them makes
  // PrepareAhead throw.
  ahead.insert(ahead.end(), {"tune", "broken", "snow", "no such thing"});
  lib.PrepareAhead(ahead);
  lib.PrepareAhead(ahead);  // asking twice queues nothing twice
  // The game asks for some while the workers are at them (waits) or before they got there (made here).
  for (const std::string n : {"pic0", "pic7", "pic3"}) EXPECT_EQ(lib.GetSprite(n)->width, 4) << n;
  EXPECT_THROW(
      {
        try {
          lib.GetSprite("broken");
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "the brush broke");
          throw;
        }
      },
      std::runtime_error);
  // Without this wait some pictures might not be made yet, and their count would still be 0.
  lib.WaitForWorkAhead();
  for (const auto& n : names) EXPECT_EQ(made[n], 1) << n;
  // Made ahead but not asked for: not prepared yet, and asking takes the one made.
  EXPECT_TRUE(lib.IsPrepared("pic0"));
  EXPECT_FALSE(lib.IsPrepared("pic5"));
  // Its picture pic11 has been made by now, but nobody has asked for it.
  EXPECT_FALSE(lib.IsPrepared("snow"));
  EXPECT_FALSE(lib.IsPrepared("tune"));
  EXPECT_TRUE(lib.Prepare("snow"));
  EXPECT_TRUE(lib.IsPrepared("snow"));
  EXPECT_EQ(lib.GetClip("tune")->samples.size(), 5u);
  for (const auto& n : names) EXPECT_EQ(lib.GetSprite(n)->width, static_cast<int>(n.size()));
  for (const auto& n : names) EXPECT_EQ(made[n], 1) << n;
}

// Without threads the host makes the work ahead between frames: in the order it was queued, one
// asset at a time while its clock is before the slice's end, with the same rules as the workers'
// (made once, counted as prepared only once asked for, a maker's fault reported at the use).
TEST(ResourceAssetLibraryTest, SlicesMakeQueuedAssetsInOrderUntilTheirDeadline) {
  eng::AssetLibrary lib;
  lib.MakeAheadInSlices();
  // Only the makers move this clock, so the slice limits below come out exactly, whatever the
  // machine's speed. Makers run on the test's own thread here, so plain variables will do.
  double clock = 0;
  std::vector<std::string> made;
  for (const std::string n : {"a", "b", "c", "d"})
    lib.RegisterSprite(n, [&made, &clock, n] {
      made.push_back(n);
      clock += 3;  // each picture takes 3 ms
      return eng::Sprite{};
    });
  lib.RegisterSprite("broken", [&clock]() -> eng::Sprite {
    clock += 1;
    throw std::runtime_error("the brush broke");
  });
  const auto now = [&clock] { return clock; };
  // The order differs from that of registration, and "c" comes twice but is made once, at its
  // first place.
  lib.PrepareAhead({"c", "broken", "a", "b", "d", "c"});
  EXPECT_TRUE(made.empty()) << "queued, not made";
  EXPECT_TRUE(lib.HasWorkAhead());

  // The clock is checked before an asset is begun, not during it, so a slice can overrun: this one
  // ends at 7 rather than 5. The fault in "broken" does not escape from the slice.
  EXPECT_TRUE(lib.MakeAheadUntil(now, 5));  // c (0-3), broken (3-4), a (4-7); b is not begun at 7
  EXPECT_EQ(made, (std::vector<std::string>{"c", "a"}));
  EXPECT_EQ(clock, 7);
  // The end itself is excluded: at 7 with an end of 7 nothing starts.
  EXPECT_TRUE(lib.MakeAheadUntil(now, 7)) << "work is left";
  EXPECT_EQ(made.size(), 2u) << "past its end a slice begins nothing";

  EXPECT_FALSE(lib.IsPrepared("a"));
  (void)lib.GetSprite("a");
  (void)lib.GetSprite("b");  // asked for before its slice: made here, and not again
  EXPECT_TRUE(lib.IsPrepared("a"));
  // GetSprite("b") moved the clock to 10, so only "d" is left to make, from 10 to 13, and the
  // queue is then empty.
  EXPECT_FALSE(lib.MakeAheadUntil(now, 100));
  EXPECT_EQ(made, (std::vector<std::string>{"c", "a", "b", "d"}));
  EXPECT_FALSE(lib.HasWorkAhead());
  EXPECT_THROW((void)lib.GetSprite("broken"), std::runtime_error);
}

TEST(ResourceAssetLibraryTest, LibraryWithWorkAheadCanBeMovedAndDestroyed) {
  // Declared ahead of the libraries because their workers count into it and may still be running
  // while a library is destroyed.
  std::atomic<int> made{0};
  auto slow = [&made] {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    ++made;
    return eng::Sprite{};
  };
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back("slow" + std::to_string(i));
  {
    eng::AssetLibrary lib;
    for (const auto& n : names) lib.RegisterSprite(n, slow);
    lib.PrepareAhead(names);
  }  // queued work is dropped, running work is finished
  EXPECT_LT(made.load(), 40);
  eng::AssetLibrary from;
  for (const auto& n : names) from.RegisterSprite(n, slow);
  from.PrepareAhead(names);
  eng::AssetLibrary to(std::move(from));
  // Read after the move, which must leave no work running on: from here only the request for
  // slow39 may add to the count, by one, or by none if it was already made.
  const int before = made.load();
  for (const auto& n : names) EXPECT_TRUE(to.HasSprite(n));
  EXPECT_TRUE(to.Prepare("slow39"));
  EXPECT_LE(made.load(), before + 1);
}

}  // namespace
