#pragma once
// All file access of the stores goes through this interface, so that tests can inject short
// writes, a full disk and failing syncs.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace eng {

class FileIO {
 public:
  virtual ~FileIO() = default;
  // The whole file, or nullopt when it does not exist or cannot be read.
  virtual std::optional<std::string> ReadFile(const std::filesystem::path& p) = 0;
  // Writes the whole file (replacing it) and syncs it to the device. False with a reason on failure.
  virtual bool WriteFileSynced(const std::filesystem::path& p, const std::string& data, std::string& error) = 0;
  // Syncs the folder's entries to the device.
  virtual bool SyncDir(const std::filesystem::path& dir, std::string& error) = 0;
  virtual bool CreateDirs(const std::filesystem::path& dir, std::string& error) = 0;
  virtual bool Exists(const std::filesystem::path& p) = 0;
  // Copies a file (used to keep a damaged file aside).
  virtual bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) = 0;
};

std::shared_ptr<FileIO> RealFileIO();

}  // namespace eng
