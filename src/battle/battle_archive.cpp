/*
 * Stores battles in numbered slot files and orders them by the sequence number in each file's
 * header, not by slot. Keep scans the slots, picks one, numbers the record, makes room under the
 * byte limit, then writes a temporary file and renames it over the slot. List scans the same way.
 * Nothing is remembered between calls: the files themselves are the index.
 */
#include "battle/battle_archive.hpp"

#include <algorithm>
#include <cstdio>

namespace battle_archive {
namespace {

// The sequence number of a kept file: its second line. Reading the whole battle is not needed to
// know which is the oldest.
// With the file's size.
std::optional<std::pair<std::uint64_t, std::size_t>> SequenceOf(eng::FileIO& io,
                                                                const std::filesystem::path& file) {
  const auto text = io.ReadFile(file);
  if (!text) return std::nullopt;
  const std::string head =
      std::string(BattleRecord::kMagic) + " " + std::to_string(BattleRecord::kFormatVersion) + "\nsequence ";
  // The format version is part of the match, so a file of another version counts as unreadable and
  // its slot as free.
  if (text->compare(0, head.size(), head) != 0) return std::nullopt;
  std::uint64_t n = 0;
  std::size_t i = head.size();
  if (i >= text->size() || (*text)[i] < '0' || (*text)[i] > '9') return std::nullopt;
  for (; i < text->size() && (*text)[i] >= '0' && (*text)[i] <= '9'; ++i)
    n = n * 10 + static_cast<std::uint64_t>((*text)[i] - '0');
  return std::make_pair(n, text->size());
}

}  // namespace

std::filesystem::path Folder(const std::filesystem::path& dataFolder) { return dataFolder / "replays"; }

std::filesystem::path SlotFile(const std::filesystem::path& dataFolder, int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "battle-%02d.replay", slot);
  return Folder(dataFolder) / name;
}

std::optional<std::filesystem::path> Keep(eng::FileIO& io, const std::filesystem::path& dataFolder,
                                          BattleRecord& record, std::string& error, std::size_t maxBytes) {
  const std::filesystem::path dir = Folder(dataFolder);
  if (!io.CreateDirs(dir, error)) return std::nullopt;
  struct Slot {
    int slot;
    std::uint64_t sequence;
    std::size_t bytes;
  };
  std::vector<Slot> kept;
  // Slots count from 1, so 0 means that no free one was found.
  int free = 0;
  std::uint64_t newest = 0;
  for (int s = 1; s <= kKept; ++s) {
    const auto seq = SequenceOf(io, SlotFile(dataFolder, s));
    if (!seq) {
      if (free == 0) free = s;  // empty or unreadable: free to take
      continue;
    }
    newest = std::max(newest, seq->first);
    kept.push_back({s, seq->first, seq->second});
  }
  std::sort(kept.begin(), kept.end(), [](const Slot& a, const Slot& b) { return a.sequence < b.sequence; });
  // The slot of the oldest when none is free; its old battle goes.
  int slot = free;
  // With no free slot all twenty were read, so kept is not empty. The oldest leaves the list
  // because the rename replaces it, and its bytes must not count towards the total.
  if (slot == 0) {
    slot = kept.front().slot;
    kept.erase(kept.begin());
  }
  // Set before the text is made, since the number is written into it. An empty folder gives 1.
  record.sequence = newest + 1;
  const std::string text = WriteRecord(record);
  if (maxBytes > 0) {
    if (text.size() > maxBytes) {
      error = "the battle takes " + std::to_string(text.size()) + " bytes, more than the " +
              std::to_string(maxBytes) + " the replays may take";
      return std::nullopt;
    }
    std::size_t total = text.size();
    for (const Slot& k : kept) total += k.bytes;
    // Oldest first, stopping as soon as the rest fits: with a limit of 100, a new battle of 40 and
    // kept ones of 30, 30 and 20, the total of 120 drops to 90 after one removal.
    for (std::size_t i = 0; i < kept.size() && total > maxBytes; ++i) {
      if (!io.Remove(SlotFile(dataFolder, kept[i].slot), error)) return std::nullopt;
      total -= kept[i].bytes;
    }
  }
  const std::filesystem::path file = SlotFile(dataFolder, slot);
  std::filesystem::path temp = file;
  temp += ".tmp";
  // The data is synced before the rename, so the slot's name does not come to point at unwritten
  // contents; syncing the folder afterwards makes the rename itself last.
  if (!io.WriteFileSynced(temp, text, error)) return std::nullopt;
  if (!io.Rename(temp, file, error)) return std::nullopt;
  if (!io.SyncDir(dir, error)) return std::nullopt;
  return file;
}

std::vector<Kept> List(eng::FileIO& io, const std::filesystem::path& dataFolder) {
  std::vector<Kept> out;
  for (int s = 1; s <= kKept; ++s) {
    const std::filesystem::path file = SlotFile(dataFolder, s);
    if (const auto seq = SequenceOf(io, file)) out.push_back({seq->first, file});
  }
  std::sort(out.begin(), out.end(), [](const Kept& a, const Kept& b) { return a.sequence > b.sequence; });
  return out;
}

}  // namespace battle_archive
