#pragma once
// Pictures and sounds made by code, kept in files between runs so that a start finds them made: one
// file per asset in the cache folder, written by way of a file beside it that is renamed over it, each under
// the key of the code that made it (the build's version and the art's recipe) and a checksum. An entry
// of another key, damaged or cut short is not used: the asset is made again and its file rewritten.
// The folder is kept under a size bound by removing the oldest entries.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.hpp"
#include "platform/draw/sprite.hpp"
#include "platform/store/file_io.hpp"

namespace eng {

class AssetCache {
 public:
  static constexpr std::uint64_t kDefaultMaxBytes = 48ull << 20;
  // key names the code that makes the pictures: entries of any other key are made again.
  AssetCache(std::filesystem::path dir, std::string key, std::shared_ptr<FileIO> io,
             std::uint64_t maxBytes = kDefaultMaxBytes);

  // The asset kept for this name, or nullopt (none, another key's, damaged, of the other kind).
  std::optional<Sprite> LoadSprite(const std::string& name);
  std::optional<AudioClip> LoadClip(const std::string& name);
  // Keeps the asset; false when it could not be written (the game goes on without it). A sound
  // made as it plays (a stream) is not kept.
  bool Store(const std::string& name, const Sprite& s);
  bool Store(const std::string& name, const AudioClip& c);

  // How many lookups found their asset kept, and how many did not (the asset was then made).
  struct Counts {
    int read = 0;
    int missed = 0;
  };
  [[nodiscard]] Counts counts() const { return {read_.load(), missed_.load()}; }

  // The file of a picture (sprite) or a sound of this name.
  [[nodiscard]] std::filesystem::path FileFor(const std::string& name, bool sprite) const;
  [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }

 private:
  bool Write(const std::filesystem::path& file, std::span<const std::string_view> parts);
  template <class T>
  std::optional<T> Counted(std::optional<T> found);
  void TrimLocked(const std::filesystem::path& keep);
  std::filesystem::path dir_;
  std::string key_;
  std::shared_ptr<FileIO> io_;
  std::uint64_t maxBytes_;
  std::mutex mu_;
  std::uint64_t bytes_ = 0;  // what the folder's entries take, as last counted plus what was written since
  bool dirMade_ = false;
  std::atomic<int> read_{0}, missed_{0};
};

// An entry's bytes, and the asset in them when they are whole and of this key and name (the readers
// of outside input: a cache file may hold anything).
std::string EncodeCachedSprite(std::string_view key, std::string_view name, const Sprite& s);
std::optional<Sprite> DecodeCachedSprite(std::string_view data, std::string_view key, std::string_view name);
std::string EncodeCachedClip(std::string_view key, std::string_view name, const AudioClip& c);
std::optional<AudioClip> DecodeCachedClip(std::string_view data, std::string_view key, std::string_view name);
// The checksum an entry ends with, of every byte before it.
std::uint64_t CachedEntryChecksum(std::string_view body);

}  // namespace eng
