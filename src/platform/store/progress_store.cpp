#include "platform/store/progress_store.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"

// A slot file, every line ending in '\n':
//   kaede-soft progress
//   version 1
//   generation 42
//   coin=1919              (one line per key, keys sorted)
//   checksum 0123456789abcdef   (FNV-1a 64 of every byte before this line)
// Anything else is damaged. The checksum catches torn writes and hand edits alike; the version line
// is read before the checksum so that a file of a newer format is recognised as such whatever it holds.

namespace eng {

namespace {

constexpr std::string_view kChecksumPrefix = "checksum ";
constexpr std::size_t kMaxKeyLength = 64;

std::uint64_t Fnv1a64(std::string_view s) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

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
};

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

  if (!complete) return Damaged("truncated (the last line is incomplete)");
  // lines: magic, version, generation, entries..., checksum, "" (after the final '\n').
  if (lines.size() < 5) return Damaged("truncated (no checksum line)");
  const std::string_view sumLine = lines[lines.size() - 2];
  if (!StartsWith(sumLine, kChecksumPrefix)) return Damaged("truncated (no checksum line)");
  const std::string_view sumText = sumLine.substr(kChecksumPrefix.size());
  std::uint64_t stored = 0;
  const auto [end, ec] = std::from_chars(sumText.data(), sumText.data() + sumText.size(), stored, 16);
  if (sumText.size() != 16 || ec != std::errc() || end != sumText.data() + sumText.size() || Hex16(stored) != sumText) {
    return Damaged("bad checksum line");
  }
  const std::size_t covered = data.size() - sumLine.size() - 1;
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
    if (!ParseCanonical(line.substr(eq + 1), value)) return Damaged(where + "bad value for '" + key + "'");
    if (!p.values.emplace(key, value).second) return Damaged(where + "key '" + key + "' repeated");
  }
  return p;
}

}  // namespace

ProgressStore::ProgressStore(Log& log) : log_(log) {}

ProgressStore::ProgressStore(Log& log, std::filesystem::path dir, std::shared_ptr<FileIO> io)
    : log_(log), dir_(std::move(dir)), io_(std::move(io)) {
  if (!io_) throw std::invalid_argument("ProgressStore: no FileIO given");
  LoadFromDisk();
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
  std::string out = std::string(kMagic) + "\nversion " + std::to_string(kFormatVersion) + "\ngeneration " +
                    std::to_string(generation) + "\n";
  for (const auto& [key, value] : values) out += key + "=" + std::to_string(value) + "\n";
  out += std::string(kChecksumPrefix) + Hex16(Fnv1a64(out)) + "\n";
  return out;
}

void ProgressStore::LoadFromDisk() {
  int best = -1;
  Parsed bestParsed;
  for (int slot = 0; slot < 2; ++slot) {
    const std::filesystem::path path = SlotPath(dir_, slot);
    if (!io_->Exists(path)) continue;
    const std::optional<std::string> data = io_->ReadFile(path);
    Parsed p = data ? Parse(*data) : Damaged("cannot be read");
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
        KeepAside(slot);
        break;
    }
  }
  if (best >= 0) {
    newestSlot_ = best;
    generation_ = bestParsed.generation;
    values_ = std::move(bestParsed.values);
  }
}

bool ProgressStore::KeepAside(int slot) {
  const std::filesystem::path path = SlotPath(dir_, slot);
  std::filesystem::path aside;
  for (int n = 1; n <= 100000; ++n) {
    aside = path;
    aside += ".bad-" + std::to_string(n);
    if (!io_->Exists(aside)) break;
    aside.clear();
  }
  std::string err = "too many kept copies";
  if (aside.empty() || !io_->CopyFile(path, aside, err)) {
    log_.Error("progress store: " + path.string() + " is damaged (" + damage_[slot] +
               "); it could not be kept aside (" + err + "), so it is left as it is");
    return false;
  }
  slotBlocked_[slot] = false;
  log_.Error("progress store: " + path.string() + " is damaged (" + damage_[slot] + "); kept a copy as " +
             aside.string());
  return true;
}

bool ProgressStore::Fail(const std::string& what) {
  log_.Error("progress store: " + what);
  return false;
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
  if (readOnly_) return Fail("not saved: " + newerFile_ + " was written by a newer version of the game");
  if (!dirty_) return true;

  // Folders made now need their own entries synced as well, or a power cut could lose the save with them.
  std::string err;
  for (auto p = dir_; !p.empty() && !io_->Exists(p); p = p.parent_path()) {
    const auto parent = p.parent_path().empty() ? std::filesystem::path(".") : p.parent_path();
    if (std::find(unsyncedDirs_.begin(), unsyncedDirs_.end(), parent) == unsyncedDirs_.end()) {
      unsyncedDirs_.push_back(parent);
    }
    if (parent == p) break;
  }
  if (!io_->CreateDirs(dir_, err)) return Fail("could not create " + dir_.string() + " (" + err + "); not saved");

  // Never the slot holding the newest valid copy; a damaged slot only once it is kept aside.
  int target = -1;
  for (int slot : {newestSlot_ == 0 ? 1 : 0, newestSlot_ == 0 ? 0 : 1}) {
    if (slot == newestSlot_) continue;
    if (slotBlocked_[slot] && !KeepAside(slot)) continue;
    target = slot;
    break;
  }
  if (target < 0) return Fail("no slot file in " + dir_.string() + " can be written safely; not saved");

  const std::filesystem::path path = SlotPath(dir_, target);
  if (!io_->Exists(path)) dirSynced_ = false;  // a new entry: the folder must be synced after it
  if (!io_->WriteFileSynced(path, Encode(generation_ + 1, values_), err)) {
    return Fail("could not save " + path.string() + " (" + err + "); the changes stay pending");
  }
  if (!dirSynced_ && !io_->SyncDir(dir_, err)) {
    return Fail("could not sync " + dir_.string() + " (" + err + "); the changes stay pending");
  }
  while (!unsyncedDirs_.empty()) {
    if (!io_->SyncDir(unsyncedDirs_.back(), err)) {
      return Fail("could not sync " + unsyncedDirs_.back().string() + " (" + err + "); the changes stay pending");
    }
    unsyncedDirs_.pop_back();
  }
  dirSynced_ = true;
  generation_ += 1;
  newestSlot_ = target;
  dirty_ = false;
  return true;
}

}  // namespace eng
