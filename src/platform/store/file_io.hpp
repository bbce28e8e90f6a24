#pragma once
// All file access of the stores goes through this interface, so that tests can inject short
// writes, a full disk, failing syncs and files that cannot be read or moved.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class FileIO {
 public:
  virtual ~FileIO() = default;
  // The whole file, or nullopt when it does not exist or cannot be read.
  virtual std::optional<std::string> ReadFile(const std::filesystem::path& p) = 0;
  // Writes the whole file (replacing it in place) and syncs it to the device. False with a reason on
  // failure, which may leave the file cut short: write to a file of no value and Rename it over.
  virtual bool WriteFileSynced(const std::filesystem::path& p, const std::string& data, std::string& error) = 0;
  // Moves a file or folder to a new name in one step, replacing a file of that name: at every moment
  // the new name holds either its old or its new content. Durable once the folder is synced.
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string& error) = 0;
  // Removes a file; a file that is not there is no error.
  virtual bool Remove(const std::filesystem::path& p, std::string& error) = 0;
  // Syncs the folder's entries to the device.
  virtual bool SyncDir(const std::filesystem::path& dir, std::string& error) = 0;
  virtual bool CreateDirs(const std::filesystem::path& dir, std::string& error) = 0;
  virtual bool Exists(const std::filesystem::path& p) = 0;
};

std::shared_ptr<FileIO> RealFileIO();

// FNV-1a 64 of the bytes: the stores' check against torn writes and damage.
std::uint64_t Fnv1a64(std::string_view s);

// Writes data to path by way of a file beside it (path + ".new") that is renamed over it, so that path
// holds its old or its new content at every moment; on failure the file beside it is removed again and
// error says why. The folder is not synced: callers that need the rename on the device sync it.
bool WriteByRename(FileIO& io, const std::filesystem::path& path, const std::string& data, std::string& error);

}  // namespace eng
