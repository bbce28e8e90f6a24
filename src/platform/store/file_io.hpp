#pragma once
// All file access of the stores goes through this interface, so that tests can inject short
// writes, a full disk, failing syncs and files that cannot be read or moved.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

  // The file when it holds at most maxBytes, without reading more than that of a larger one.
  struct Limited {
    std::optional<std::string> data;  // nullopt: missing, unreadable or too large
    bool tooLarge = false;
  };
  virtual Limited ReadFileUpTo(const std::filesystem::path& p, std::size_t maxBytes);
  // Like WriteFileSynced, but only when p does not exist yet (exists is then set), so that two
  // writers never share a file.
  virtual bool CreateFileSynced(const std::filesystem::path& p, const std::string& data, bool& exists,
                                std::string& error);
  // The same with the file's bytes given in pieces, one after another: a layer that can write them so
  // spares joining them (the default joins them and calls CreateFileSynced).
  virtual bool CreateFileSyncedFrom(const std::filesystem::path& p, std::span<const std::string_view> parts,
                                    bool& exists, std::string& error);
  // The names in a folder (empty when it cannot be listed).
  virtual std::vector<std::string> ListFolder(const std::filesystem::path& dir);
  // An advisory lock on a folder between processes, held while the handle lives; the system drops
  // it with the process, however that ends. Within a process every caller shares one handle.
  // Null when another process holds it (busy set) or where locks are not available (busy clear).
  virtual std::shared_ptr<void> LockFolder(const std::filesystem::path& dir, bool& busy, std::string& error);
};

std::shared_ptr<FileIO> RealFileIO();

// FNV-1a 64 of the bytes: the stores' check against torn writes and damage.
std::uint64_t Fnv1a64(std::string_view s);

// Writes data to path by way of a temporary file beside it, of this write's own (path + ".new-<process
// id>-<number>", made afresh, so that no other copy of the game or store writes it), renamed over it:
// path holds its old or its new content at every moment. On failure the temporary file is removed
// again and error says why. The folder is not synced: callers that need the rename on the device
// sync it.
bool WriteByRename(FileIO& io, const std::filesystem::path& path, const std::string& data, std::string& error);
// The same with the bytes in pieces (see CreateFileSyncedFrom).
bool WriteByRename(FileIO& io, const std::filesystem::path& path, std::span<const std::string_view> parts,
                   std::string& error);

}  // namespace eng
