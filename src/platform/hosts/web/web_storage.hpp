#pragma once
// The saved progress store's files in the browser's local storage: one entry per file, keyed by
// the file's path. A write counts as done only when the browser took it (a full quota or storage
// turned off is a failure with the browser's reason); the storage has no folders to make or sync.
#include <memory>
#include <string>

#include "platform/store/file_io.hpp"

namespace eng {

// Where the page keeps its saved progress (the keys' common prefix).
inline constexpr const char* kWebDataDir = "kaede-soft/puzzle-battle";

class WebStorageFileIO final : public FileIO {
 public:
  std::optional<std::string> ReadFile(const std::filesystem::path& p) override;
  bool WriteFileSynced(const std::filesystem::path& p, const std::string& data, std::string& error) override;
  bool SyncDir(const std::filesystem::path& dir, std::string& error) override;
  bool CreateDirs(const std::filesystem::path& dir, std::string& error) override;
  bool Exists(const std::filesystem::path& p) override;
  // One entry is written at a time, each in one step: the new name, then the old one removed.
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) override;
  bool Remove(const std::filesystem::path& p, std::string& error) override;
};

// The folder of the pictures and sounds made by code (eng::AssetCache) in the page's memory, kept
// between visits in the page's IndexedDB, apart from the saves: the page reads what it kept into the
// folder before the game starts (entries of another key are removed, unread), and each file renamed
// into place or removed there is written or removed in the IndexedDB after the frame, in the
// background. Null where the page has no IndexedDB or it did not open: every asset is then made, as
// without a cache.
inline constexpr const char* kWebCacheDir = "/cache";
std::shared_ptr<FileIO> OpenWebAssetCache(const std::string& key);

}  // namespace eng
