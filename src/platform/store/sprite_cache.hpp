#pragma once
// Pictures made by code, kept in files between runs so that a start finds them made: one file per
// picture in the cache folder, written by way of a file beside it that is renamed over it, each under
// the key of the code that made it (the build's version and the art's recipe) and a checksum. An entry
// of another key, damaged or cut short is not used: the picture is made again and its file rewritten.
// The folder is kept under a size bound by removing the oldest entries.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/draw/sprite.hpp"
#include "platform/store/file_io.hpp"

namespace eng {

class SpriteCache {
 public:
  static constexpr std::uint64_t kDefaultMaxBytes = 48ull << 20;
  // key names the code that makes the pictures: entries of any other key are made again.
  SpriteCache(std::filesystem::path dir, std::string key, std::shared_ptr<FileIO> io,
              std::uint64_t maxBytes = kDefaultMaxBytes);

  // The picture kept for this name, or nullopt (none, another key's, damaged).
  std::optional<Sprite> Load(const std::string& name);
  // Keeps the picture; false when it could not be written (the game goes on without it).
  bool Store(const std::string& name, const Sprite& s);

  [[nodiscard]] std::filesystem::path FileFor(const std::string& name) const;
  [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }

 private:
  void TrimLocked();
  std::filesystem::path dir_;
  std::string key_;
  std::shared_ptr<FileIO> io_;
  std::uint64_t maxBytes_;
  std::mutex mu_;
  std::uint64_t bytes_ = 0;  // what the folder's entries take, as last counted plus what was written since
  bool dirMade_ = false;
};

// An entry's bytes, and the picture in them when they are whole and of this key and name (the reader
// of outside input: a cache file may hold anything).
std::string EncodeCachedSprite(std::string_view key, std::string_view name, const Sprite& s);
std::optional<Sprite> DecodeCachedSprite(std::string_view data, std::string_view key, std::string_view name);

}  // namespace eng
