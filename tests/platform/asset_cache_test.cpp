// Pictures and sounds kept between runs: what is read back is what was kept, an entry of another build,
// another name or with any byte changed or cut is not used and is rewritten, the folder stays under its
// bound, and a library with a cache gives the same pictures as one without, its makers run once over two
// runs; writes held back until asked for give the same files then, and none before.
#include "platform/store/asset_cache.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/store/asset_library.hpp"

namespace {

eng::Sprite CachedTestPicture(int w, int h, std::uint8_t seed) {
  eng::Sprite s;
  s.name = "pic";
  s.width = w;
  s.height = h;
  s.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < s.rgba.size(); ++i) s.rgba[i] = static_cast<std::uint8_t>(i * 7 + seed);
  return s;
}

class AssetCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("pb_asset_cache_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  eng::AssetCache Cache(const std::string& key = "1.0 art 1", std::uint64_t max = 1 << 20) {
    return eng::AssetCache(dir_, key, eng::RealFileIO(), max);
  }
  std::filesystem::path dir_;
};

}  // namespace

TEST_F(AssetCacheTest, KeptPictureReadsBackWholeUnderItsKeyAndNameOnly) {
  const eng::Sprite s = CachedTestPicture(5, 3, 1);
  ASSERT_TRUE(Cache().Store("enemy_1", s));
  auto back = Cache().LoadSprite("enemy_1");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "pic");
  EXPECT_EQ(back->width, 5);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->rgba, s.rgba);
  EXPECT_FALSE(Cache("1.0 art 2").LoadSprite("enemy_1")) << "another recipe";
  EXPECT_FALSE(Cache("1.1 art 1").LoadSprite("enemy_1")) << "another build";
  EXPECT_FALSE(Cache().LoadSprite("enemy_2"));
  // Another name's file holding this entry (a hash collision, a copied file) is not taken for it.
  std::filesystem::copy_file(Cache().FileFor("enemy_1", true), Cache().FileFor("enemy_2", true));
  EXPECT_FALSE(Cache().LoadSprite("enemy_2"));
}

TEST_F(AssetCacheTest, KeptSoundReadsBackSampleForSampleAndAStreamIsNotKept) {
  eng::AudioClip c;
  c.name = "se_swap";
  c.sampleRate = 22050;
  c.samples = {0.0f, -1.0f, 1.0f, 1e-30f, -0.333333f, 0.5f};
  ASSERT_TRUE(Cache().Store("se_swap", c));
  auto back = Cache().LoadClip("se_swap");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "se_swap");
  EXPECT_EQ(back->sampleRate, 22050);
  EXPECT_EQ(back->samples, c.samples);
  EXPECT_FALSE(Cache().LoadSprite("se_swap")) << "a sound is no picture";
  // A sound without samples has no bytes to point at: it is kept and read back all the same.
  eng::AudioClip silent;
  silent.name = "se_none";
  silent.sampleRate = 22050;
  ASSERT_TRUE(Cache().Store("se_none", silent));
  auto none = Cache().LoadClip("se_none");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->samples.empty());
  struct Silence : eng::ClipStream {
    std::size_t frames() const override { return 10; }
    std::unique_ptr<eng::ClipReader> Open() const override { return nullptr; }
  };
  eng::AudioClip streamed;
  streamed.stream = std::make_shared<Silence>();
  EXPECT_FALSE(Cache().Store("bgm_1", streamed));
  EXPECT_FALSE(Cache().LoadClip("bgm_1"));
}

// An entry is written in pieces (its head, the asset's bytes where they lie, its checksum): the file is
// the encoded entry, whatever length of head puts the asset's bytes off an eight-byte step.
TEST_F(AssetCacheTest, KeptFileIsTheEncodedEntryWhereverItsPiecesMeet) {
  eng::AudioClip clip;
  clip.name = "se";
  clip.samples = {0.25f, -0.5f, 0.75f, 1e-20f, -1.0f};
  const eng::Sprite picture = CachedTestPicture(3, 2, 9);
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const std::string key : {"k", "k2", "k23", "k234", "k2345", "k23456", "k234567", "k2345678"}) {
    eng::AssetCache cache = Cache(key);
    ASSERT_TRUE(cache.Store("n", picture));
    ASSERT_TRUE(cache.Store("n", clip));
    const std::string files[] = {read(cache.FileFor("n", true)), read(cache.FileFor("n", false))};
    EXPECT_EQ(files[0], eng::EncodeCachedSprite(key, "n", picture)) << key;
    EXPECT_EQ(files[1], eng::EncodeCachedClip(key, "n", clip)) << key;
    for (const std::string& f : files) {
      ASSERT_GT(f.size(), 8u);
      std::uint64_t stored = 0;
      for (int i = 0; i < 8; ++i)
        stored |= static_cast<std::uint64_t>(static_cast<unsigned char>(f[f.size() - 8 + i])) << (8 * i);
      EXPECT_EQ(stored, eng::CachedEntryChecksum(std::string_view(f).substr(0, f.size() - 8))) << key;
    }
    ASSERT_TRUE(cache.LoadClip("n"));
    EXPECT_EQ(cache.LoadClip("n")->samples, clip.samples);
    EXPECT_TRUE(cache.LoadSprite("n"));
  }
}

TEST_F(AssetCacheTest, AnyChangedOrMissingByteIsDamage) {
  eng::AudioClip clip;
  clip.samples = {0.25f, -0.5f, 0.75f};
  const std::string picture = eng::EncodeCachedSprite("k", "n", CachedTestPicture(4, 4, 3));
  const std::string sound = eng::EncodeCachedClip("k", "n", clip);
  ASSERT_TRUE(eng::DecodeCachedSprite(picture, "k", "n"));
  ASSERT_TRUE(eng::DecodeCachedClip(sound, "k", "n"));
  for (const std::string* entry : {&picture, &sound}) {
    auto decodes = [&](const std::string& bytes) {
      return entry == &picture ? eng::DecodeCachedSprite(bytes, "k", "n").has_value()
                               : eng::DecodeCachedClip(bytes, "k", "n").has_value();
    };
    for (std::size_t i = 0; i < entry->size(); i += 3) {
      std::string bad = *entry;
      bad[i] = static_cast<char>(bad[i] ^ 0x10);
      EXPECT_FALSE(decodes(bad)) << "byte " << i << " changed";
    }
    for (std::size_t n : {std::size_t{0}, std::size_t{7}, std::size_t{20}, entry->size() - 1})
      EXPECT_FALSE(decodes(entry->substr(0, n))) << "cut to " << n;
    EXPECT_FALSE(decodes(*entry + "x"));
  }
}

TEST_F(AssetCacheTest, FolderIsKeptUnderItsBoundOldestFirst) {
  const eng::Sprite s = CachedTestPicture(32, 32, 5);  // 4 KiB of pixels an entry
  auto cache = Cache("k", 10 * 1024);
  int age = 10;
  for (const char* name : {"a", "b", "c", "d"}) {
    ASSERT_TRUE(cache.Store(name, s));
    // Entries written in one tick of the file clock would tie: each is dated a second after the last.
    std::filesystem::last_write_time(
        cache.FileFor(name, true),
        std::filesystem::file_time_type::clock::now() - std::chrono::seconds(age--));
  }
  std::uintmax_t total = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) total += e.file_size();
  EXPECT_LE(total, 10u * 1024);
  EXPECT_TRUE(cache.LoadSprite("d"));
  EXPECT_FALSE(cache.LoadSprite("a"));
}

TEST_F(AssetCacheTest, LibraryMakesEachPictureOnceOverTwoRunsAndReleasesAndRewritesADamagedOne) {
  int made = 0;
  auto run = [&] {
    eng::AssetLibrary lib;
    lib.RegisterSprite("p", [&] {
      ++made;
      return CachedTestPicture(6, 2, 9);
    });
    lib.UseCache(std::make_shared<eng::AssetCache>(dir_, "k", eng::RealFileIO()));
    const eng::SpriteRef got = lib.GetSprite("p");
    // A screen's pictures are let go of when it goes; the next one reads them back.
    lib.Release({"p"});
    EXPECT_EQ(lib.GetSprite("p")->rgba, got->rgba);
    return got;
  };
  const eng::SpriteRef first = run();
  const eng::SpriteRef second = run();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(second->rgba, first->rgba);
  EXPECT_EQ(second->name, first->name);
  EXPECT_NE(second->id, first->id);
  const auto file = eng::AssetCache(dir_, "k", eng::RealFileIO()).FileFor("p", true);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "PBSPRITE torn";
  EXPECT_EQ(run()->rgba, first->rgba);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(run()->rgba, first->rgba);
  EXPECT_EQ(made, 2) << "the damaged entry was rewritten";
}

TEST_F(AssetCacheTest, HeldWritesWaitForTheWriteAndGiveTheSameFiles) {
  auto run = [&](bool hold) {
    std::filesystem::remove_all(dir_);
    eng::AssetLibrary lib;
    lib.RegisterSprite("p", [] { return CachedTestPicture(6, 2, 9); });
    lib.RegisterClip("c", [] {
      eng::AudioClip c;
      c.samples = {0.25f, -0.5f, 1.0f};
      return c;
    });
    lib.UseCache(std::make_shared<eng::AssetCache>(dir_, "k", eng::RealFileIO()));
    if (hold) lib.HoldCacheWrites();
    lib.GetSprite("p");
    lib.GetClip("c");
    const eng::AssetCache view(dir_, "k", eng::RealFileIO());
    const auto sprite = view.FileFor("p", true), clip = view.FileFor("c", false);
    EXPECT_EQ(std::filesystem::exists(sprite), !hold);
    EXPECT_EQ(std::filesystem::exists(clip), !hold);
    if (hold) {
      lib.WriteHeldToCache();
      EXPECT_FALSE(lib.holdsCacheWrites());
    }
    auto bytes = [](const std::filesystem::path& f) {
      std::ifstream in(f, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    return bytes(sprite) + "|" + bytes(clip);
  };
  const std::string direct = run(false);
  EXPECT_GT(direct.size(), 1u);
  EXPECT_EQ(run(true), direct);
}
