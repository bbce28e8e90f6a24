#pragma once
// The saved progress store: named 32-bit integers that outlive the app.
//
// Writes are pending until Flush. The file format is strict text with a magic line, a format
// version, a generation number, the keys and a checksum; two slots alternate, and a flush writes
// the slot that does not hold the newest valid copy (through a temporary file of its own, synced
// and renamed over it, so that a failed write leaves the slot as it was) and only then counts as
// done. Loading takes the valid slot with the highest generation; an invalid slot (a file far
// larger than any save is one, and is not read) is moved aside (once per damage) and reported
// before it is reused; a slot of a newer format version is never overwritten.
// A failed flush is reported in the log and the writes stay pending; the first one that could not
// save by any means is also told to the game once (SetCannotSaveHandler), for the player.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/file_io.hpp"

namespace eng {

class Log;

class ProgressStore {
 public:
  // First line of every slot file, and the format version this build reads and writes.
  static constexpr const char* kMagic = "kaede-soft progress";
  static constexpr int kFormatVersion = 1;

  // A store kept in memory only (tests that do not care about files).
  explicit ProgressStore(Log& log);
  // A store in dir, through io (the real file system unless a test injects faults). One copy of the
  // game saves in a folder at a time: the first to open it holds a lock on lockDir (dir when empty)
  // for as long as it runs; a copy that finds it held reads the saved values and never writes,
  // says so once in the log and counts as one that cannot save (SetCannotSaveHandler).
  ProgressStore(Log& log, std::filesystem::path dir, std::shared_ptr<FileIO> io = RealFileIO(),
                std::filesystem::path lockDir = {});
  ~ProgressStore();
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  [[nodiscard]] int GetInt(const std::string& key, int def) const;
  // Keys are 1 to 64 of [A-Za-z0-9_.-]; any other key is a programming error (std::invalid_argument),
  // since the file could not hold it.
  void SetInt(const std::string& key, int value);
  [[nodiscard]] bool HasKey(const std::string& key) const;
  // Writes the pending changes to the device. Returns false (and logs why) when that failed; the
  // writes then stay pending for the next flush.
  bool Flush();
  [[nodiscard]] bool HasPending() const { return dirty_; }
  // Called once, at the first flush that could not save pending changes by any means (a full disk,
  // a folder that cannot be written, a file of a newer version): the player should learn it once,
  // in their own words, while the details go to the log. Set after such a flush, it is called at once.
  void SetCannotSaveHandler(std::function<void()> handler);
  // A flush has failed to save pending changes in this run.
  [[nodiscard]] bool cannotSave() const { return cannotSave_; }

  // Every key with its value as the store holds it, flushed or not.
  [[nodiscard]] const std::map<std::string, int>& Values() const { return values_; }
  [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }
  // A slot file of a newer format version was found: nothing is ever written.
  [[nodiscard]] bool readOnly() const { return readOnly_; }
  // Another copy of the game holds the folder: nothing is ever written.
  [[nodiscard]] bool heldByAnotherCopy() const { return heldElsewhere_; }
  // The generation of the newest copy on the device (0: none yet).
  [[nodiscard]] std::uint64_t generation() const { return generation_; }

  static std::filesystem::path SlotPath(const std::filesystem::path& dir, int slot);
  static bool ValidKey(const std::string& key);
  // The text of a slot file holding values under generation.
  static std::string Encode(std::uint64_t generation, const std::map<std::string, int>& values);

 private:
  void TakeLock();
  void NoteFoldersToMake(const std::filesystem::path& dir);
  void RemoveLeftTemporaries();
  void LoadFromDisk(bool takeValues);
  // Moves a damaged slot aside so that it may be reused; false (logged) when that failed.
  bool KeepAside(int slot);
  // Writes the values as the slot's copy of this generation: temporary file, sync, rename, folder sync.
  bool WriteSlot(int slot, std::uint64_t generation, std::string& error);
  bool Fail(const std::string& what);

  Log& log_;
  std::filesystem::path dir_;
  std::shared_ptr<FileIO> io_;  // null: memory only
  std::filesystem::path lockDir_;
  std::shared_ptr<void> lock_;  // null: no lock (another copy holds it, or the system has none)
  bool lockTried_ = false;
  bool heldElsewhere_ = false;
  std::map<std::string, int> values_;
  bool dirty_ = false;
  std::uint64_t generation_ = 0;
  int newestSlot_ = -1;                   // slot holding the newest valid copy, -1: none
  bool slotBlocked_[2] = {false, false};  // damaged and not yet kept aside: must not be written
  std::string damage_[2];                 // why a blocked slot is damaged
  std::vector<std::filesystem::path> unsyncedDirs_;  // parents of folders this store made
  bool readOnly_ = false;  // a file of a newer version exists: never overwrite it
  std::string newerFile_;
  bool cannotSave_ = false;
  std::function<void()> onCannotSave_;
};

}  // namespace eng
