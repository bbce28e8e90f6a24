#pragma once
// The saved progress store: named 32-bit integers that outlive the app.
//
// Writes are pending until Flush. The file format is strict text with a magic line, a format
// version, a generation number, the keys and a checksum; two slots alternate, and a flush writes
// the slot that does not hold the newest valid copy, syncs it (and the folder the first time), and
// only then counts as done. Loading takes the valid slot with the highest generation; an invalid
// slot is copied aside and reported before it is reused; a slot of a newer format version is never
// overwritten. A failed flush is reported in the log and the writes stay pending.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/store/file_io.hpp"

namespace eng {

class Log;

class ProgressStore {
 public:
  // A store kept in memory only (tests that do not care about files).
  explicit ProgressStore(Log& log);
  // A store in dir, through io (the real file system unless a test injects faults).
  ProgressStore(Log& log, std::filesystem::path dir, std::shared_ptr<FileIO> io = RealFileIO());
  ~ProgressStore();

  int GetInt(const std::string& key, int def) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;
  // Writes the pending changes to the device. Returns false (and logs why) when that failed; the
  // writes then stay pending for the next flush.
  bool Flush();
  bool HasPending() const { return dirty_; }

  // Every key with its value as the store holds it, flushed or not.
  const std::map<std::string, int>& Values() const { return values_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  void LoadFromDisk();

  Log& log_;
  std::filesystem::path dir_;
  std::shared_ptr<FileIO> io_;
  std::map<std::string, int> values_;
  bool dirty_ = false;
  // Slot bookkeeping (see the .cpp).
  std::uint64_t generation_ = 0;
  int newestSlot_ = -1;
  bool slotBlocked_[2] = {false, false};
  bool dirSynced_ = false;
  bool readOnly_ = false;  // a file of a newer version exists: never overwrite it
};

}  // namespace eng
