#pragma once
// The last battles played, kept as replay files in the data folder's "replays" folder: a ring of
// twenty slots (battle-01.replay to battle-20.replay). A new battle takes an empty slot, else the
// one holding the oldest; each file is written whole beside its slot and renamed over it, so that a
// slot holds either its old battle or its new one at every moment.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_record.hpp"
#include "platform/store/file_io.hpp"

namespace battle_archive {

inline constexpr int kKept = 20;

std::filesystem::path Folder(const std::filesystem::path& dataFolder);
std::filesystem::path SlotFile(const std::filesystem::path& dataFolder, int slot);

// Gives the record the next sequence number and keeps it in place of the oldest. With maxBytes (0:
// no bound) the oldest others are dropped too, once the new one is in place, until all the kept
// files fit in it; a battle too large for it alone is not kept. The file's path, or none with the
// reason; a write that fails leaves no temporary file and every battle kept before. With a path,
// error tells of an older battle that should have gone and could not.
std::optional<std::filesystem::path> Keep(eng::FileIO& io, const std::filesystem::path& dataFolder,
                                          BattleRecord& record, std::string& error, std::size_t maxBytes = 0);

struct Kept {
  std::uint64_t sequence;
  std::filesystem::path file;
};
// The battles kept, newest first (files that do not read as a replay are left out).
std::vector<Kept> List(eng::FileIO& io, const std::filesystem::path& dataFolder);

}  // namespace battle_archive
