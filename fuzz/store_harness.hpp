#pragma once
// The progress and settings stores over files in memory with faults on demand (the store tests'
// file layer). An input is
//
//   8 control bytes: the write fault (0 none, 1 short write, 2 no space, 3 failing sync), how many
//     writes fail with it, how many folder syncs fail, flags (1 full disk, 2/4 slot 0/1 unreadable,
//     8/16 slot 0/1 cannot be moved, 32 no folder yet, 64/128 slot 0/1 present even when empty),
//     a kill after so many changes of the files (0: none), 1 when another copy of the game holds
//     the folder, two unused;
//   slot 0's file, '\x01', slot 1's file, '\x01', then the changes: one "key=value" a line, and an
//     empty line for a flush (a flush ends them too).
//
// What holds: a store opens whatever the files hold; after a flush that saved, a store opened anew
// reads exactly the values saved; after one that failed, or a kill at any moment, it reads either
// the values before the flush or the new ones; a flush that was not killed leaves no file but the
// slots and the damaged copies kept aside; a folder that another copy holds is never changed; and
// after a kill the next run saves again.
#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "platform/core/log.hpp"
#include "platform/faulty_io.hpp"
#include "platform/store/progress_store.hpp"

namespace fuzz {

using Values = std::map<std::string, int>;

inline std::string Shown(const Values& v) {
  std::string s;
  for (const auto& [key, value] : v) s += key + "=" + std::to_string(value) + "\n";
  return s;
}

class StoreRun {
 public:
  // adopt: gives the store to the game (which then holds it); reader: what the game reads from a
  // store just opened (it may write and flush, as the game does). One run an input: the store keeps
  // the run's log.
  StoreRun(std::filesystem::path dir,
           std::function<eng::ProgressStore&(std::unique_ptr<eng::ProgressStore>)> adopt,
           std::function<void(eng::ProgressStore&)> reader)
      : dir_(std::move(dir)), adopt_(std::move(adopt)), reader_(std::move(reader)) {}

  void Run(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return;
    const std::uint8_t* c = data;
    const std::vector<std::string> parts = Split(Text(data + 8, size - 8), '\x01');
    const std::uint8_t flags = c[3];

    auto files = std::make_shared<storetest::MemoryFileIO>();
    if (!(flags & 32)) files->CreateDirs(dir_, ignored_);
    for (int slot = 0; slot < 2; ++slot) {
      const std::string& text = parts.size() > static_cast<std::size_t>(slot) ? parts[slot] : std::string();
      if (!text.empty() || (flags & (64 << slot))) {
        files->CreateDirs(dir_, ignored_);
        files->files[eng::ProgressStore::SlotPath(dir_, slot)] = text;
      }
    }
    auto io = std::make_shared<storetest::FaultyIO>(files);
    io->writeFault = static_cast<storetest::FaultyIO::WriteFault>(c[0] % 4);
    io->writeFailures = c[1] % 4;
    io->dirSyncFailures = c[2] % 3;
    io->diskFull = flags & 1;
    for (int slot = 0; slot < 2; ++slot) {
      if (flags & (2 << slot)) io->unreadable.insert(eng::ProgressStore::SlotPath(dir_, slot));
      if (flags & (8 << slot)) io->stuck.insert(eng::ProgressStore::SlotPath(dir_, slot));
    }
    io->killAfter = c[4] == 0 ? -1 : c[4] - 1;
    io->lockedElsewhere = c[5] & 1;

    const Values initial = Reopened(*files, *io);
    const auto initialFiles = files->files;
    eng::ProgressStore& store = adopt_(std::make_unique<eng::ProgressStore>(log_, dir_, io));
    // Opening changes files only to move damaged ones aside, which a kill may cut short.
    if (io->killed()) return CheckAfterKill(*files, *io, initial, initial);
    reader_(store);
    Values before = Reopened(*files, *io);
    const std::string changes = parts.size() > 2 ? parts[2] : std::string();
    for (std::size_t at = 0; at <= changes.size();) {
      std::size_t end = changes.find('\n', at);
      if (end == std::string::npos) end = changes.size();
      const std::string_view line = std::string_view(changes).substr(at, end - at);
      at = end + 1;
      if (!line.empty() && at <= changes.size()) {
        Set(store, line);
        continue;
      }
      if (!line.empty()) Set(store, line);
      const bool dirty = store.HasPending();
      const auto filesBefore = files->files;
      const bool saved = store.Flush();
      const Values after = Reopened(*files, *io);
      if (io->killed()) return CheckAfterKill(*files, *io, before, store.Values());
      if (saved) {
        Check(after == (dirty ? store.Values() : before), "a store opened after a save reads what was saved",
              Shown(dirty ? store.Values() : before), Shown(after));
      } else {
        Check(after == before || after == store.Values(),
              "a failed save leaves the old values or the new ones", Shown(before), Shown(after));
        Check(store.HasPending(), "a failed save stays pending");
      }
      for (const auto& [path, text] : files->files) {
        const std::string name = path.filename().string();
        const bool slot =
            path == eng::ProgressStore::SlotPath(dir_, 0) || path == eng::ProgressStore::SlotPath(dir_, 1);
        const bool aside = name.find(".bad-") != std::string::npos;
        Check(slot || aside || filesBefore.count(path),
              "a save leaves no file but the slots and damaged copies", "", path.string());
      }
      if (io->lockedElsewhere)
        Check(files->files == initialFiles, "a folder another copy holds is never changed", "",
              Shown(store.Values()));
      before = after;
    }
  }

 private:
  // "key=value": a change the game could make (keys the store can hold, 32-bit values).
  static void Set(eng::ProgressStore& store, std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return;
    const std::string key(line.substr(0, eq));
    const std::string_view text = line.substr(eq + 1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !eng::ProgressStore::ValidKey(key)) return;
    store.SetInt(key, value);
  }

  // The values a store opened now would read: the same files with the same unreadable and unmovable
  // ones, on a copy (opening moves damaged slots aside), without the faults of writing.
  Values Reopened(const storetest::MemoryFileIO& files, const storetest::FaultyIO& io) {
    auto copy = std::make_shared<storetest::MemoryFileIO>(files);
    auto same = std::make_shared<storetest::FaultyIO>(copy);
    same->unreadable = io.unreadable;
    same->stuck = io.stuck;
    eng::Log quiet;
    return eng::ProgressStore(quiet, dir_, same).Values();
  }

  // A kill at any moment: what was saved before or the new values, and the next run saves.
  void CheckAfterKill(storetest::MemoryFileIO& files, const storetest::FaultyIO& io, const Values& before,
                      const Values& now) {
    const Values after = Reopened(files, io);
    Check(after == before || after == now, "a kill leaves the old values or the new ones", Shown(before),
          Shown(after));
    auto next = std::make_shared<storetest::FaultyIO>(std::make_shared<storetest::MemoryFileIO>(files));
    next->stuck = io.stuck;
    next->unreadable = io.unreadable;
    eng::Log quiet;
    eng::ProgressStore store(quiet, dir_, next);
    store.SetInt("afterKill", store.GetInt("afterKill", 0) + 1);
    if (!store.Flush()) {
      // Only what stops every save may stop it: a slot of a newer version, or one that can be
      // neither read nor moved.
      Check(store.readOnly() || !io.stuck.empty() || !io.unreadable.empty(),
            "the next run after a kill saves", "", quiet.lines().empty() ? "" : quiet.lines().back().text);
    }
  }

  std::filesystem::path dir_;
  std::function<eng::ProgressStore&(std::unique_ptr<eng::ProgressStore>)> adopt_;
  std::function<void(eng::ProgressStore&)> reader_;
  eng::Log log_;
  std::string ignored_;
};

}  // namespace fuzz
