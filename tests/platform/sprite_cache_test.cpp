// Pictures kept between runs: what is read back is what was kept, an entry of another build, another
// name or with any byte changed or cut is not used and is rewritten, the folder stays under its bound,
// and a library with a cache gives the same pictures as one without, its makers run once over two runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/asset_library.hpp"
#include "platform/store/sprite_cache.hpp"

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

class SpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("pb_sprite_cache_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  eng::SpriteCache Cache(const std::string& key = "1.0 art 1", std::uint64_t max = 1 << 20) {
    return eng::SpriteCache(dir_, key, eng::RealFileIO(), max);
  }
  std::filesystem::path dir_;
};

}  // namespace

TEST_F(SpriteCacheTest, KeptPictureReadsBackWholeUnderItsKeyAndNameOnly) {
  const eng::Sprite s = CachedTestPicture(5, 3, 1);
  ASSERT_TRUE(Cache().Store("enemy_1", s));
  auto back = Cache().Load("enemy_1");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "pic");
  EXPECT_EQ(back->width, 5);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->rgba, s.rgba);
  EXPECT_FALSE(Cache("1.0 art 2").Load("enemy_1")) << "another recipe";
  EXPECT_FALSE(Cache("1.1 art 1").Load("enemy_1")) << "another build";
  EXPECT_FALSE(Cache().Load("enemy_2"));
  // Another name's file holding this entry (a hash collision, a copied file) is not taken for it.
  std::filesystem::copy_file(Cache().FileFor("enemy_1"), Cache().FileFor("enemy_2"));
  EXPECT_FALSE(Cache().Load("enemy_2"));
}

TEST_F(SpriteCacheTest, AnyChangedOrMissingByteIsDamage) {
  const std::string entry = eng::EncodeCachedSprite("k", "n", CachedTestPicture(4, 4, 3));
  ASSERT_TRUE(eng::DecodeCachedSprite(entry, "k", "n"));
  for (std::size_t i = 0; i < entry.size(); i += 5) {
    std::string bad = entry;
    bad[i] = static_cast<char>(bad[i] ^ 0x10);
    EXPECT_FALSE(eng::DecodeCachedSprite(bad, "k", "n")) << "byte " << i << " changed";
  }
  for (std::size_t n : {std::size_t{0}, std::size_t{7}, std::size_t{20}, entry.size() - 1})
    EXPECT_FALSE(eng::DecodeCachedSprite(entry.substr(0, n), "k", "n")) << "cut to " << n;
  EXPECT_FALSE(eng::DecodeCachedSprite(entry + "x", "k", "n"));
}

TEST_F(SpriteCacheTest, FolderIsKeptUnderItsBoundOldestFirst) {
  const eng::Sprite s = CachedTestPicture(32, 32, 5);  // 4 KiB of pixels an entry
  auto cache = Cache("k", 10 * 1024);
  for (const char* name : {"a", "b", "c", "d"}) {
    ASSERT_TRUE(cache.Store(name, s));
    // Entries written in one tick of the file clock would tie.
    std::filesystem::last_write_time(cache.FileFor(name), std::filesystem::file_time_type::clock::now());
  }
  std::uintmax_t total = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) total += e.file_size();
  EXPECT_LE(total, 10u * 1024);
  EXPECT_TRUE(cache.Load("d"));
  EXPECT_FALSE(cache.Load("a"));
}

TEST_F(SpriteCacheTest, LibraryMakesEachPictureOnceOverTwoRunsAndRewritesADamagedOne) {
  int made = 0;
  auto run = [&] {
    eng::AssetLibrary lib;
    lib.RegisterSprite("p", [&] {
      ++made;
      return CachedTestPicture(6, 2, 9);
    });
    lib.UseSpriteCache(std::make_shared<eng::SpriteCache>(dir_, "k", eng::RealFileIO()));
    return lib.GetSprite("p");
  };
  const eng::SpriteRef first = run();
  const eng::SpriteRef second = run();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(second->rgba, first->rgba);
  EXPECT_EQ(second->name, first->name);
  EXPECT_NE(second->id, first->id);
  const auto file = eng::SpriteCache(dir_, "k", eng::RealFileIO()).FileFor("p");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "PBSPRITE torn";
  EXPECT_EQ(run()->rgba, first->rgba);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(run()->rgba, first->rgba);
  EXPECT_EQ(made, 2) << "the damaged entry was rewritten";
}
