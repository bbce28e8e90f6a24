#include "platform/store/progress_store.hpp"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"

// A slot file, every line ending in '\n' (a missing final one alone is accepted: the whole checksum
// line still vouches for everything before it):
//   kaede-soft progress
//   version 1
//   generation 42
//   coin=1919              (one line per key, keys sorted)
//   checksum 0123456789abcdef   (FNV-1a 64 of every byte before this line)
// Anything else is damaged, except a value that is no 32-bit integer under a good checksum: that key
// alone is left out. The checksum catches torn writes and hand edits alike; the version line is read
// before the checksum so that a file of a newer format is recognised as such whatever it holds.

namespace eng {

namespace {

constexpr std::string_view kChecksumPrefix = "checksum ";
constexpr std::size_t kMaxKeyLength = 64;
constexpr std::size_t kHexDigits = 16;
// Names tried for copies kept aside, progress.0.bad-1 and on.
constexpr int kMaxKeptAside = 1000;
// A slot of a few dozen keys is a few kilobytes; one far beyond that is damage, and is not read
// whole (a file of any size could otherwise take the memory of the game).
constexpr std::size_t kMaxSlotBytes = 1 << 20;

std::string Hex16(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// Only the form Encode writes is accepted: no sign on positives, no leading zeros, no spaces.
template <class T>
bool ParseCanonical(std::string_view s, T& out) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::to_string(out) == s;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

struct Parsed {
  enum class Kind { Valid, Damaged, Newer } kind = Kind::Damaged;
  std::string reason;  // Damaged: why
  int version = 0;
  std::uint64_t generation = 0;
  std::map<std::string, int> values;
  std::map<std::string, std::string> leftOut;  // Valid: keys whose value could not be read, with why
};

// A value from a file for a log line: short, and nothing that a terminal would act on.
std::string Shown(std::string_view v) {
  std::string out = "'";
  for (char c : v.substr(0, 24)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  return out + (v.size() > 24 ? "...'" : "'");
}

Parsed Damaged(std::string why) {
  Parsed p;
  p.reason = std::move(why);
  return p;
}

Parsed Parse(std::string_view data) {
  if (data.empty()) return Damaged("empty file");
  // Lines without their '\n'; the last element is what follows the last '\n' (empty when complete).
  std::vector<std::string_view> lines;
  for (std::size_t at = 0;;) {
    const std::size_t nl = data.find('\n', at);
    if (nl == std::string_view::npos) {
      lines.push_back(data.substr(at));
      break;
    }
    lines.push_back(data.substr(at, nl - at));
    at = nl + 1;
  }
  const bool complete = lines.back().empty();
  if (!complete) {
    // Only a whole checksum line may lack its line break; anything else was cut short.
    const std::string_view last = lines.back();
    if (lines.size() >= 5 && StartsWith(last, kChecksumPrefix) &&
        last.size() == kChecksumPrefix.size() + kHexDigits) {
      lines.push_back({});
    }
  }
  if (lines.size() == 1) {
    return Damaged(std::string_view(ProgressStore::kMagic).substr(0, data.size()) == data ? "truncated"
                                                                                          : "not a progress file");
  }
  if (lines[0] != ProgressStore::kMagic) return Damaged("not a progress file (unknown first line)");

  const std::string_view versionLine = lines[1];
  if (!StartsWith(versionLine, "version ")) return Damaged(lines.size() == 2 ? "truncated" : "no format version line");
  int version = 0;
  if (!ParseCanonical(versionLine.substr(8), version)) {
    return Damaged(lines.size() == 2 ? "truncated" : "bad format version line");
  }
  if (version > ProgressStore::kFormatVersion) {
    Parsed p;
    p.kind = Parsed::Kind::Newer;
    p.version = version;
    return p;
  }
  if (version < 1) return Damaged("unknown format version " + std::to_string(version));

  if (!lines.back().empty()) return Damaged("truncated (the last line is incomplete)");
  // lines: magic, version, generation, entries..., checksum, "" (after the final '\n').
  if (lines.size() < 5) return Damaged("truncated (no checksum line)");
  const std::string_view sumLine = lines[lines.size() - 2];
  if (!StartsWith(sumLine, kChecksumPrefix)) return Damaged("truncated (no checksum line)");
  const std::string_view sumText = sumLine.substr(kChecksumPrefix.size());
  std::uint64_t stored = 0;
  const auto [end, ec] = std::from_chars(sumText.data(), sumText.data() + sumText.size(), stored, 16);
  if (sumText.size() != kHexDigits || ec != std::errc() || end != sumText.data() + sumText.size() ||
      Hex16(stored) != sumText) {
    return Damaged("bad checksum line");
  }
  const std::size_t covered = data.size() - sumLine.size() - (complete ? 1 : 0);
  if (Fnv1a64(data.substr(0, covered)) != stored) return Damaged("checksum mismatch (changed or damaged)");

  Parsed p;
  p.kind = Parsed::Kind::Valid;
  p.version = version;
  if (!StartsWith(lines[2], "generation ") || !ParseCanonical(lines[2].substr(11), p.generation)) {
    return Damaged("bad generation line");
  }
  for (std::size_t i = 3; i + 2 < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t eq = line.find('=');
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    if (eq == std::string_view::npos) return Damaged(where + "not key=value");
    const std::string key(line.substr(0, eq));
    int value = 0;
    if (!ProgressStore::ValidKey(key)) return Damaged(where + "bad key");
    if (p.values.count(key) || p.leftOut.count(key)) {
      return Damaged(where + "key '" + key + "' repeated");
    }
    if (!ParseCanonical(line.substr(eq + 1), value)) {
      p.leftOut[key] = where + "'" + key + "' holds " + Shown(line.substr(eq + 1)) + ", no 32-bit integer";
      continue;
    }
    p.values.emplace(key, value);
  }
  return p;
}

}  // namespace

ProgressStore::ProgressStore(Log& log) : log_(log) {}

ProgressStore::ProgressStore(Log& log, std::filesystem::path dir, std::shared_ptr<FileIO> io,
                             std::filesystem::path lockDir)
    : log_(log),
      dir_(std::move(dir)),
      io_(std::move(io)),
      lockDir_(lockDir.empty() ? dir_ : std::move(lockDir)) {
  if (!io_) throw std::invalid_argument("ProgressStore: no FileIO given");
  if (io_->Exists(lockDir_)) TakeLock();
  LoadFromDisk(true);
}

// The lock decides who saves before anything is read: a copy that finds the folder in another's
// hands reads what is there and never changes a file, not even a damaged one. A folder that does
// not exist yet is locked by the first flush, which makes it.
void ProgressStore::TakeLock() {
  lockTried_ = true;
  bool busy = false;
  std::string err;
  lock_ = io_->LockFolder(lockDir_, busy, err);
  if (!busy) return;
  heldElsewhere_ = true;
  log_.Error("progress store: " + dir_.string() + " is in use by another copy of the game (" + err +
             "); this copy plays on without saving");
  if (!cannotSave_) {
    cannotSave_ = true;
    if (onCannotSave_) onCannotSave_();
  }
}

// Folders made now need their own entries synced as well, or a power cut could lose the save with them.
void ProgressStore::NoteFoldersToMake(const std::filesystem::path& dir) {
  for (auto p = dir; !p.empty() && !io_->Exists(p); p = p.parent_path()) {
    const auto parent = p.parent_path().empty() ? std::filesystem::path(".") : p.parent_path();
    if (std::find(unsyncedDirs_.begin(), unsyncedDirs_.end(), parent) == unsyncedDirs_.end()) {
      unsyncedDirs_.push_back(parent);
    }
    if (parent == p) break;
  }
}

// Only while this copy holds the lock is a temporary file of another process known to be no one's:
// that process ended in the middle of a save. (Those of this process may be another store's
// write in progress; one of an ended process that had the same number is left, which is harmless.)
void ProgressStore::RemoveLeftTemporaries() {
  if (!lock_) return;
  const std::string ours = ".new-" + std::to_string(::getpid()) + "-";
  for (const std::string& name : io_->ListFolder(dir_)) {
    for (int slot = 0; slot < 2; ++slot) {
      const std::string prefix = SlotPath({}, slot).string() + ".new";
      if (name.compare(0, prefix.size(), prefix) != 0) continue;
      if (name.compare(prefix.size() - 4, ours.size(), ours) == 0) continue;
      std::string err;
      if (!io_->Remove(dir_ / name, err)) log_.Error("progress store: " + err);
    }
  }
}

ProgressStore::~ProgressStore() = default;

std::filesystem::path ProgressStore::SlotPath(const std::filesystem::path& dir, int slot) {
  return dir / ("progress." + std::to_string(slot));
}

bool ProgressStore::ValidKey(const std::string& key) {
  if (key.empty() || key.size() > kMaxKeyLength) return false;
  for (char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string ProgressStore::Encode(std::uint64_t generation, const std::map<std::string, int>& values) {
  // Appended piece by piece: g++ 12 warns falsely about a chain of + on strings here.
  std::string out(kMagic);
  out += "\nversion ";
  out += std::to_string(kFormatVersion);
  out += "\ngeneration ";
  out += std::to_string(generation);
  out += "\n";
  for (const auto& [key, value] : values) out += key + "=" + std::to_string(value) + "\n";
  out += std::string(kChecksumPrefix) + Hex16(Fnv1a64(out)) + "\n";
  return out;
}

// takeValues false: only which slot holds what, for a store that has values of its own already.
void ProgressStore::LoadFromDisk(bool takeValues) {
  RemoveLeftTemporaries();
  int best = -1;
  Parsed bestParsed;
  for (int slot = 0; slot < 2; ++slot) {
    const std::filesystem::path path = SlotPath(dir_, slot);
    if (!io_->Exists(path)) continue;
    const FileIO::Limited data = io_->ReadFileUpTo(path, kMaxSlotBytes);
    Parsed p = data.data       ? Parse(*data.data)
               : data.tooLarge ? Damaged("larger than " + std::to_string(kMaxSlotBytes) + " bytes, not read")
                               : Damaged("cannot be read");
    switch (p.kind) {
      case Parsed::Kind::Valid:
        if (best < 0 || p.generation > bestParsed.generation) {
          best = slot;
          bestParsed = std::move(p);
        }
        break;
      case Parsed::Kind::Newer:
        readOnly_ = true;
        newerFile_ = path.string();
        log_.Error("progress store: " + path.string() + " was written by a newer version of the game (format " +
                   std::to_string(p.version) + ", this one reads " + std::to_string(kFormatVersion) +
                   "); progress will not be saved, so that it is never overwritten");
        break;
      case Parsed::Kind::Damaged:
        slotBlocked_[slot] = true;
        damage_[slot] = p.reason;
        if (heldElsewhere_) {
          log_.Error("progress store: " + path.string() + " is damaged (" + p.reason + ")");
        } else {
          KeepAside(slot);
        }
        break;
    }
  }
  if (best >= 0) {
    newestSlot_ = best;
    generation_ = bestParsed.generation;
    if (!takeValues) return;
    for (const auto& [key, why] : bestParsed.leftOut) {
      log_.Error("progress store: " + SlotPath(dir_, best).string() + " " + why + "; that key is left out");
    }
    values_ = std::move(bestParsed.values);
  }
}

// Moved, not copied: a move needs no room on the device and works for whatever stands there (a
// folder, a file no one may read), and it leaves no half-written copy behind. The same damage
// found again (put back by hand or by a sync tool) is not kept twice.
bool ProgressStore::KeepAside(int slot) {
  const std::filesystem::path path = SlotPath(dir_, slot);
  const std::string what = "progress store: " + path.string() + " is damaged (" + damage_[slot] + "); ";
  const std::optional<std::string> data = io_->ReadFileUpTo(path, kMaxSlotBytes).data;
  std::string err;
  for (int n = 1; n <= kMaxKeptAside; ++n) {
    std::filesystem::path aside = path;
    aside += ".bad-" + std::to_string(n);
    if (io_->Exists(aside)) {
      if (!data || io_->ReadFileUpTo(aside, kMaxSlotBytes).data != data) continue;
      if (!io_->Remove(path, err)) break;
      slotBlocked_[slot] = false;
      log_.Error(what + "the same as the copy kept as " + aside.string() + ", so it was removed");
      return true;
    }
    // No folder sync of its own: the next save's sync makes the move last, and until then a
    // power cut at worst brings the damage back to be found again.
    if (!io_->Rename(path, aside, err)) break;
    slotBlocked_[slot] = false;
    log_.Error(what + "kept it aside as " + aside.string());
    return true;
  }
  if (err.empty()) err = "too many copies kept already";
  log_.Error(what + "it could not be kept aside (" + err + "), so it is left as it is");
  return false;
}

bool ProgressStore::Fail(const std::string& what) {
  log_.Error("progress store: " + what);
  if (!cannotSave_) {
    cannotSave_ = true;
    if (onCannotSave_) onCannotSave_();
  }
  return false;
}

void ProgressStore::SetCannotSaveHandler(std::function<void()> handler) {
  onCannotSave_ = std::move(handler);
  if (cannotSave_ && onCannotSave_) onCannotSave_();
}

int ProgressStore::GetInt(const std::string& key, int def) const {
  const auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

void ProgressStore::SetInt(const std::string& key, int value) {
  if (!ValidKey(key)) throw std::invalid_argument("ProgressStore: key '" + key + "' cannot be saved");
  const auto [it, added] = values_.emplace(key, value);
  if (!added && it->second == value) return;
  it->second = value;
  dirty_ = true;
}

bool ProgressStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

bool ProgressStore::Flush() {
  if (!io_) {
    dirty_ = false;
    return true;
  }
  if (!dirty_) return true;
  if (heldElsewhere_) return false;  // said once, when the store opened
  if (readOnly_) return Fail("not saved: " + newerFile_ + " was written by a newer version of the game");

  std::string err;
  NoteFoldersToMake(dir_);
  if (!io_->CreateDirs(dir_, err)) return Fail("could not create " + dir_.string() + " (" + err + "); not saved");
  if (!lockTried_) {
    if (!io_->CreateDirs(lockDir_, err))
      return Fail("could not create " + lockDir_.string() + " (" + err + "); not saved");
    TakeLock();
    if (heldElsewhere_) return false;
    // Another copy may have saved here since this one started: the next save goes after its newest.
    LoadFromDisk(false);
  }

  // Never the slot holding the newest valid copy; a damaged slot only once it is kept aside.
  int target = -1;
  for (int slot : {newestSlot_ == 0 ? 1 : 0, newestSlot_ == 0 ? 0 : 1}) {
    if (slot == newestSlot_) continue;
    if (slotBlocked_[slot] && !KeepAside(slot)) continue;
    target = slot;
    break;
  }
  constexpr std::uint64_t kLast = std::numeric_limits<std::uint64_t>::max();
  if (target < 0) {
    if (newestSlot_ < 0) return Fail("no slot file in " + dir_.string() + " can be written; not saved");
    // The other slot is stuck, damaged: the newest copy is replaced in one step, which a crash
    // cannot tear either, rather than never saving again.
    const std::uint64_t next = generation_ == kLast ? 1 : generation_ + 1;
    if (!WriteSlot(newestSlot_, next, err)) return Fail(err + "; the changes stay pending");
    generation_ = next;
    dirty_ = false;
    return true;
  }
  if (newestSlot_ >= 0 && generation_ == kLast) {
    // The counter is at its end: both slots start again from the bottom, the newest copy last, so
    // that until it is replaced it still wins over the new one and a crash loses only this flush.
    if (!WriteSlot(target, 1, err) || !WriteSlot(newestSlot_, 2, err))
      return Fail(err + "; the changes stay pending");
    generation_ = 2;
    dirty_ = false;
    return true;
  }
  if (!WriteSlot(target, generation_ + 1, err)) return Fail(err + "; the changes stay pending");
  generation_ += 1;
  newestSlot_ = target;
  dirty_ = false;
  return true;
}

bool ProgressStore::WriteSlot(int slot, std::uint64_t generation, std::string& error) {
  const std::filesystem::path path = SlotPath(dir_, slot);
  std::string err;
  if (!WriteByRename(*io_, path, Encode(generation, values_), err)) {
    error = "could not save " + path.string() + " (" + err + ")";
    return false;
  }
  // The rename is a change of the folder: only once that is on the device is the save done.
  if (!io_->SyncDir(dir_, err)) {
    error = "could not sync " + dir_.string() + " (" + err + ")";
    return false;
  }
  while (!unsyncedDirs_.empty()) {
    if (!io_->SyncDir(unsyncedDirs_.back(), err)) {
      error = "could not sync " + unsyncedDirs_.back().string() + " (" + err + ")";
      return false;
    }
    unsyncedDirs_.pop_back();
  }
  return true;
}

}  // namespace eng
