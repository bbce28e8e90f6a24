#include "battle/battle_archive.hpp"

#include <algorithm>
#include <cstdio>

namespace battle_archive {
namespace {

struct KeptSlot {
  int slot;
  std::uint64_t sequence;
  std::size_t bytes;
};

// The sequence number of a kept file (its second line: reading the whole battle is not needed to
// know which is the oldest), with the file's size.
std::optional<KeptSlot> KeptInSlot(eng::FileIO& io, const std::filesystem::path& dataFolder, int slot) {
  const auto text = io.ReadFile(SlotFile(dataFolder, slot));
  if (!text) return std::nullopt;
  const auto sequence = SequenceOfText(*text);
  if (!sequence) return std::nullopt;
  return KeptSlot{slot, *sequence, text->size()};
}

std::filesystem::path TempFileOf(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  return temp;
}

// Writes text as the slot's file: whole beside it, then renamed over it. A write that fails takes
// its partial temporary file with it, so that a full device is not kept full by it.
bool WriteKeptFile(eng::FileIO& io, const std::filesystem::path& file, const std::string& text,
                   std::string& error) {
  const std::filesystem::path temp = TempFileOf(file);
  if (io.WriteFileSynced(temp, text, error) && io.Rename(temp, file, error)) return true;
  std::string removeError;
  if (!io.Remove(temp, removeError)) error += "; and the temporary file stays: " + removeError;
  return false;
}

// Numbers the kept battles 1, 2, ... in their order, when the newest has reached the highest number
// (only a file written by hand gets there).
bool RenumberKept(eng::FileIO& io, const std::filesystem::path& dataFolder, std::vector<KeptSlot>& kept,
                  std::string& error) {
  std::uint64_t next = 1;
  for (KeptSlot& k : kept) {
    const std::filesystem::path file = SlotFile(dataFolder, k.slot);
    const auto text = io.ReadFile(file);
    std::string why;
    auto record = text ? ReadRecord(*text, why) : std::nullopt;
    if (!record) {  // a damaged battle goes first
      k.sequence = 0;
      continue;
    }
    record->sequence = next;
    if (!WriteKeptFile(io, file, WriteRecord(*record), error)) return false;
    k.sequence = next++;
  }
  std::sort(kept.begin(), kept.end(),
            [](const KeptSlot& a, const KeptSlot& b) { return a.sequence < b.sequence; });
  return true;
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
  std::vector<KeptSlot> kept;
  int free = 0;
  for (int s = 1; s <= kKept; ++s) {
    if (const auto k = KeptInSlot(io, dataFolder, s))
      kept.push_back(*k);
    else if (free == 0)
      free = s;  // empty or unreadable: free to take
  }
  std::sort(kept.begin(), kept.end(),
            [](const KeptSlot& a, const KeptSlot& b) { return a.sequence < b.sequence; });
  if (!kept.empty() && kept.back().sequence >= BattleRecord::kMaxSequence &&
      !RenumberKept(io, dataFolder, kept, error))
    return std::nullopt;
  const std::uint64_t newest = kept.empty() ? 0 : kept.back().sequence;
  // The slot of the oldest when none is free; its old battle goes when the new one takes its place.
  int slot = free;
  if (slot == 0) {
    slot = kept.front().slot;
    kept.erase(kept.begin());
  }
  record.sequence = newest + 1;
  const std::string text = WriteRecord(record);
  // Within a bound, the oldest others go too until everything fits; only once the new one is in
  // place, so that a failed write loses none of them.
  std::size_t drop = 0;
  if (maxBytes > 0) {
    if (text.size() > maxBytes) {
      error = "the battle takes " + std::to_string(text.size()) + " bytes, more than the " +
              std::to_string(maxBytes) + " the replays may take";
      return std::nullopt;
    }
    std::size_t total = text.size();
    for (const KeptSlot& k : kept) total += k.bytes;
    for (; drop < kept.size() && total > maxBytes; ++drop) total -= kept[drop].bytes;
  }
  const std::filesystem::path file = SlotFile(dataFolder, slot);
  if (!WriteKeptFile(io, file, text, error)) return std::nullopt;
  if (!io.SyncDir(dir, error)) return std::nullopt;
  for (std::size_t i = 0; i < drop; ++i) {
    std::string why;
    if (!io.Remove(SlotFile(dataFolder, kept[i].slot), why))
      error = "the battle is kept, but an older one over the replays' bound could not go: " + why;
  }
  return file;
}

std::vector<Kept> List(eng::FileIO& io, const std::filesystem::path& dataFolder) {
  std::vector<Kept> out;
  for (int s = 1; s <= kKept; ++s)
    if (const auto k = KeptInSlot(io, dataFolder, s)) out.push_back({k->sequence, SlotFile(dataFolder, s)});
  std::sort(out.begin(), out.end(), [](const Kept& a, const Kept& b) { return a.sequence > b.sequence; });
  return out;
}

}  // namespace battle_archive
