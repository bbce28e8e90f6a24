#pragma once
// The stores' file layer with faults on demand, over the real file system (the store tests) or over
// files kept in memory (the fuzz targets, which open thousands of stores a second).
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/store/file_io.hpp"

namespace storetest {

// Files and folders in memory. Every write and rename lands at once and in whole, as on a device
// that never loses power; FaultyIO brings the faults.
class MemoryFileIO : public eng::FileIO {
 public:
  std::map<std::filesystem::path, std::string> files;
  std::set<std::filesystem::path> dirs;

  std::optional<std::string> ReadFile(const std::filesystem::path& p) override {
    const auto it = files.find(p);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool WriteFileSynced(const std::filesystem::path& p, const std::string& data, std::string& error) override {
    if (!dirs.count(p.parent_path())) return Fails("open", p, "No such file or directory", error);
    if (dirs.count(p)) return Fails("open", p, "Is a directory", error);
    files[p] = data;
    return true;
  }
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) override {
    const auto it = files.find(from);
    if (it == files.end()) return Fails("rename", from, "No such file or directory", error);
    if (!dirs.count(to.parent_path())) return Fails("rename", to, "No such file or directory", error);
    if (dirs.count(to)) return Fails("rename", to, "Is a directory", error);
    std::string data = std::move(it->second);
    files.erase(it);
    files[to] = std::move(data);
    return true;
  }
  bool Remove(const std::filesystem::path& p, std::string&) override {
    files.erase(p);
    return true;
  }
  bool SyncDir(const std::filesystem::path& dir, std::string& error) override {
    return dirs.count(dir) ? true : Fails("open folder", dir, "No such file or directory", error);
  }
  bool CreateDirs(const std::filesystem::path& dir, std::string& error) override {
    for (auto p = dir; !p.empty(); p = p.parent_path()) {
      if (files.count(p)) return Fails("mkdir", p, "File exists", error);
      dirs.insert(p);
      if (p == p.parent_path()) break;
    }
    return true;
  }
  bool Exists(const std::filesystem::path& p) override { return files.count(p) || dirs.count(p); }
  std::vector<std::string> ListFolder(const std::filesystem::path& dir) override {
    std::vector<std::string> names;
    for (const auto& [path, data] : files)
      if (path.parent_path() == dir) names.push_back(path.filename().string());
    for (const auto& path : dirs)
      if (path.parent_path() == dir && path != dir) names.push_back(path.filename().string());
    return names;
  }

 private:
  static bool Fails(const char* what, const std::filesystem::path& p, const char* why, std::string& error) {
    error = std::string(what) + " " + p.string() + ": " + why;
    return false;
  }
};

// Another file layer (the real file system unless told) with faults on demand.
class FaultyIO : public eng::FileIO {
 public:
  enum class WriteFault { None, ShortWrite, NoSpace, FsyncFails };
  WriteFault writeFault = WriteFault::None;
  int writeFailures = 0;  // how many of the next writes fail with writeFault
  int dirSyncFailures = 0;
  // Every write fails as on a full device: the file is made (or cut to nothing), then no space.
  bool diskFull = false;
  std::set<std::filesystem::path>
      unreadable;                         // read as a file of mode 000 would be by a player (moves with it)
  std::set<std::filesystem::path> stuck;  // cannot be moved (an immutable file)
  // The process is killed after this many more writes, renames and removals: from then on nothing
  // reaches the files (negative: never).
  int killAfter = -1;
  // Another copy of the game holds the lock of every folder.
  bool lockedElsewhere = false;
  std::vector<std::filesystem::path> written;  // every file write attempted, in order
  std::vector<std::filesystem::path> renamed;  // the new name of every rename done, in order
  int dirSyncs = 0;

  explicit FaultyIO(std::shared_ptr<eng::FileIO> inner = eng::RealFileIO()) : real_(std::move(inner)) {}

  [[nodiscard]] bool killed() const { return killAfter == 0; }

  std::optional<std::string> ReadFile(const std::filesystem::path& p) override {
    if (unreadable.count(p)) return std::nullopt;
    return real_->ReadFile(p);
  }
  Limited ReadFileUpTo(const std::filesystem::path& p, std::size_t maxBytes) override {
    if (unreadable.count(p)) return {};
    return real_->ReadFileUpTo(p, maxBytes);
  }
  std::vector<std::string> ListFolder(const std::filesystem::path& dir) override {
    return real_->ListFolder(dir);
  }
  std::shared_ptr<void> LockFolder(const std::filesystem::path& dir, bool& busy,
                                   std::string& error) override {
    if (lockedElsewhere) {
      busy = true;
      error = "held by process 1";
      return nullptr;
    }
    return real_->LockFolder(dir, busy, error);
  }
  bool WriteFileSynced(const std::filesystem::path& p, const std::string& data, std::string& error) override {
    if (Killed(error)) return false;
    written.push_back(p);
    std::string ignored;
    if (diskFull) {
      real_->WriteFileSynced(p, "", ignored);
      error = "write " + p.string() + ": No space left on device";
      return false;
    }
    if (writeFailures > 0 && writeFault != WriteFault::None) {
      --writeFailures;
      switch (writeFault) {
        case WriteFault::ShortWrite:  // part of the data landed, then the device filled up
          real_->WriteFileSynced(p, data.substr(0, data.size() / 2), ignored);
          error = "write " + p.string() + ": No space left on device";
          return false;
        case WriteFault::NoSpace:  // truncated, nothing written
          real_->WriteFileSynced(p, "", ignored);
          error = "write " + p.string() + ": No space left on device";
          return false;
        case WriteFault::FsyncFails:  // everything written, but the device would not confirm it
          real_->WriteFileSynced(p, data, ignored);
          error = "fsync " + p.string() + ": Input/output error";
          return false;
        case WriteFault::None:
          break;
      }
    }
    return real_->WriteFileSynced(p, data, error);
  }
  bool SyncDir(const std::filesystem::path& dir, std::string& error) override {
    if (killed()) return Killed(error);
    ++dirSyncs;
    if (dirSyncFailures > 0) {
      --dirSyncFailures;
      error = "fsync folder " + dir.string() + ": Input/output error";
      return false;
    }
    return real_->SyncDir(dir, error);
  }
  bool CreateDirs(const std::filesystem::path& dir, std::string& error) override {
    if (Killed(error)) return false;
    return real_->CreateDirs(dir, error);
  }
  bool Exists(const std::filesystem::path& p) override { return real_->Exists(p); }
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) override {
    if (Killed(error)) return false;
    if (stuck.count(from)) {
      error = "rename " + from.string() + ": Operation not permitted";
      return false;
    }
    if (!real_->Rename(from, to, error)) return false;
    renamed.push_back(to);
    // What cannot be read is the file, wherever it goes; a file moved over one can be.
    if (unreadable.erase(from))
      unreadable.insert(to);
    else
      unreadable.erase(to);
    return true;
  }
  bool Remove(const std::filesystem::path& p, std::string& error) override {
    if (Killed(error)) return false;
    return real_->Remove(p, error);
  }

 private:
  // Counts a change down to the kill; true (with the error) once killed.
  bool Killed(std::string& error) {
    if (killAfter == 0) {
      error = "killed";
      return true;
    }
    if (killAfter > 0) --killAfter;
    return false;
  }

  std::shared_ptr<eng::FileIO> real_;
};

}  // namespace storetest
