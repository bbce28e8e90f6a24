// The saved progress store: what survives, what is kept safe when files are damaged or the device
// fails, and what a kill at any moment leaves behind.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/store/data_dir.hpp"
#include "platform/store/progress_store.hpp"
#include "faulty_io.hpp"
#include "store_temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using eng::ProgressStore;
using storetest::FaultyIO;
using storetest::ReadText;
using storetest::TempDir;
using storetest::WriteText;

// All the parts must stand in one and the same error line, in any order; parts spread over two
// lines do not count, nor do lines of another level. That ties a file's path to the reason given
// for it.
bool HasErrorWith(const eng::Log& log, const std::vector<std::string>& parts) {
  for (const auto& line : log.lines()) {
    if (line.level != eng::LogLevel::Error) continue;
    bool all = true;
    for (const auto& p : parts) all = all && line.text.find(p) != std::string::npos;
    if (all) return true;
  }
  return false;
}

// A fresh folder and one log for each test. The log gathers the lines of every store opened with
// it, so tests that judge the lines of a single store give that store a log of its own.
class ProgressStoreTest : public ::testing::Test {
 protected:
  fs::path Slot(int i) const { return ProgressStore::SlotPath(tmp.path(), i); }
  // The order of a directory listing is not fixed, so callers may count the copies, or take the
  // first when there is only one, but not rely on which comes first.
  std::vector<fs::path> BadCopies() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(tmp.path()))
      if (e.path().filename().string().find(".bad-") != std::string::npos) out.push_back(e.path());
    return out;
  }
  // A slot file as a store of this version writes it.
  void PutSlot(int i, std::uint64_t gen, const std::map<std::string, int>& values) {
    WriteText(Slot(i), ProgressStore::Encode(gen, values));
  }

  TempDir tmp;
  eng::Log log;
};

TEST_F(ProgressStoreTest, ValuesSurviveOnlyOnceFlushed) {
  const fs::path dir = tmp.path() / "nested" / "data";  // made on the first flush
  {
    ProgressStore store(log, dir);
    // The default is only handed back, not stored, as HasKey shows right after. 1919 is used so
    // that a stored 0 can be told from a missing key later on.
    EXPECT_EQ(store.GetInt("coin", 1919), 1919);
    EXPECT_FALSE(store.HasKey("coin"));
    EXPECT_FALSE(store.HasPending());
    EXPECT_TRUE(store.Flush());  // nothing to write
    EXPECT_FALSE(fs::exists(dir));

    store.SetInt("coin", 0);
    store.SetInt("playerLevel", 12);
    store.SetInt("low", INT_MIN);
    store.SetInt("high", INT_MAX);
    store.SetInt("neg", -5);
    EXPECT_TRUE(store.HasPending());
    EXPECT_EQ(store.GetInt("coin", 1919), 0);  // a write is seen at once, before any flush

    eng::Log other;
    // A second store reads the folder as another run would, and finds nothing while the changes
    // are only in the first one's memory.
    EXPECT_TRUE(ProgressStore(other, dir).Values().empty()) << "not flushed yet";

    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasPending());
    store.SetInt("coin", 0);  // the same value again is no change
    EXPECT_FALSE(store.HasPending());
    store.SetInt("neg", -6);  // pending, never flushed: lost with the store
  }
  ProgressStore again(log, dir);
  // "neg" is -5, the flushed value: the -6 set after the last flush went with the store, which
  // does not save when it is destroyed.
  const std::map<std::string, int> expected{
      {"coin", 0}, {"playerLevel", 12}, {"low", INT_MIN}, {"high", INT_MAX}, {"neg", -5}};
  EXPECT_EQ(again.Values(), expected);
  EXPECT_FALSE(again.HasPending());
  // A folder that does not exist yet is a normal first run, not an error to log.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ProgressStoreTest, MemoryStoreKeepsValuesAndFlushesToNothing) {
  // Without a folder there is no file to write, yet Flush still succeeds and clears the pending
  // mark, so callers need not treat a memory store differently.
  ProgressStore store(log);
  store.SetInt("gachaNum", 2);
  EXPECT_TRUE(store.HasPending());
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.HasPending());
  EXPECT_EQ(store.GetInt("gachaNum", 1), 2);
  EXPECT_TRUE(store.dir().empty());
}

TEST_F(ProgressStoreTest, KeysTheFileCannotHoldAreRejected) {
  ProgressStore store(log, tmp.path());
  // "=" and line breaks are what the file uses to part keys, values and entries, so a key holding
  // one could not be read back. The longest key allowed is 64 bytes: 65 is refused here and 64 is
  // saved below.
  for (const std::string& key : std::vector<std::string>{"", "a=b", "two words", "line\nbreak", "\xe3\x81\x82", std::string(65, 'k')}) {
    EXPECT_THROW(store.SetInt(key, 1), std::invalid_argument) << key;
  }
  // A refused key is thrown out before anything changes, so it leaves nothing to flush.
  EXPECT_FALSE(store.HasPending());
  store.SetInt(std::string(64, 'k'), 1);
  store.SetInt("a.b-c_D9", 2);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(ProgressStore(log, tmp.path()).Values(), store.Values());
}

TEST_F(ProgressStoreTest, FlushesAlternateSlotsAndLeaveTheNewestCopyAlone) {
  auto io = std::make_shared<FaultyIO>();
  ProgressStore store(log, tmp.path(), io);
  std::string newest;
  for (int n = 1; n <= 4; ++n) {
    store.SetInt("n", n);
    ASSERT_TRUE(store.Flush());
    // Flushes 1, 2, 3 and 4 go to slots 0, 1, 0 and 1.
    const int wrote = (n - 1) % 2;
    ASSERT_EQ(io->renamed.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(io->renamed.back(), Slot(wrote));
    // The bytes go to a temporary file first, and the rename then puts it in the slot's place in
    // one step. A slot is therefore never seen half written.
    EXPECT_NE(io->written.back(), Slot(wrote)) << "written in place";
    if (n > 1) {
      // While one slot is being replaced, the other still holds the last complete save, which is
      // what a crash at that moment falls back on.
      EXPECT_EQ(ReadText(Slot(1 - wrote)), newest) << "the previous copy was touched";
    }
    newest = ReadText(Slot(wrote));
    EXPECT_EQ(store.generation(), static_cast<std::uint64_t>(n));
  }
  // Every flush renames a file into the folder: the folder is synced each time.
  EXPECT_EQ(io->dirSyncs, 4);
  EXPECT_EQ(ProgressStore(log, tmp.path()).GetInt("n", 0), 4);
  // The two slots, and the lock of whoever saves here: no temporary file is left.
  for (const auto& e : fs::directory_iterator(tmp.path()))
    EXPECT_TRUE(e.path() == Slot(0) || e.path() == Slot(1) || e.path() == tmp.path() / "lock") << e.path();
}

TEST_F(ProgressStoreTest, LoadTakesTheHighestValidGeneration) {
  struct Case {
    std::uint64_t gen0, gen1;
  };
  // The newest copy may be in either slot, and a generation may be larger than 32 bits can hold.
  for (const Case c : {Case{7, 8}, Case{9, 8}, Case{1, 1000000000000ull}}) {
    // The value names its own generation, cut to fit an int: 7 stays 7 and 1000000000000 becomes
    // 0. That is why the default used below is -1, which no slot holds.
    PutSlot(0, c.gen0, {{"gen", static_cast<int>(c.gen0 % 1000)}});
    PutSlot(1, c.gen1, {{"gen", static_cast<int>(c.gen1 % 1000)}});
    const int newer = c.gen0 > c.gen1 ? 0 : 1;
    const std::string newestText = ReadText(Slot(newer));
    ProgressStore store(log, tmp.path());
    EXPECT_EQ(store.GetInt("gen", -1), static_cast<int>(std::max(c.gen0, c.gen1) % 1000));
    store.SetInt("gen", 1);
    ASSERT_TRUE(store.Flush());
    // The save went to the older slot. For generations 9 and 8 that is slot 1, which now holds 10,
    // while slot 0 keeps 9 untouched.
    EXPECT_EQ(ReadText(Slot(newer)), newestText);
    EXPECT_EQ(ProgressStore(log, tmp.path()).generation(), std::max(c.gen0, c.gen1) + 1);
  }
  EXPECT_TRUE(log.lines().empty());
}

std::string Valid() { return ProgressStore::Encode(5, {{"coin", 1919}, {"expLevel", 3}}); }

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  // The text to replace must occur: otherwise find gives npos and replace throws
  // std::out_of_range. Only its first occurrence is changed.
  s.replace(s.find(from), from.size(), to);
  return s;
}

// A body under a correct checksum (FNV-1a 64), so that only the strict parser can catch what is wrong.
std::string WithChecksum(const std::string& body) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  // Read as unsigned: a plain char may be negative for bytes from 0x80 up, and its sign would then
  // spread over the upper bits of the hash.
  for (unsigned char c : body) {
    h ^= c;
    // The multiplication wraps modulo 2^64, as unsigned arithmetic does and the hash expects. The
    // byte is mixed in before it, which is what sets FNV-1a apart from FNV-1.
    h *= 0x100000001b3ull;
  }
  // Sixteen hexadecimal digits, with leading zeros, and the closing null.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return body + "checksum " + buf + "\n";
}

TEST_F(ProgressStoreTest, DamagedSlotIsReportedKeptAsideAndReadAsMissing) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;  // as the log names it
  };
  const std::string head = std::string(ProgressStore::kMagic) + "\nversion 1\ngeneration 5\n";
  // Were the store's format to change, this stops the test at once; otherwise the rows below could
  // be refused for a wrong checksum instead of the fault they are meant to show.
  ASSERT_EQ(WithChecksum(head + "coin=1919\nexpLevel=3\n"), Valid());  // the helper matches the store
  // Rows changed by Replace keep their old checksum. Rows made with WithChecksum have a right one,
  // so their reason has to come from reading the lines. Cutting two bytes from the end takes the
  // line break and the last digit of the checksum.
  const Case cases[] = {
      {"empty", "", "empty file"},
      {"cut in the middle", Valid().substr(0, Valid().size() / 2), "truncated"},
      {"checksum line cut", Valid().substr(0, Valid().size() - 2), "truncated"},
      {"hand edited", Replace(Valid(), "coin=1919", "coin=99999"), "checksum mismatch"},
      {"space added", Replace(Valid(), "expLevel=3", "expLevel= 3"), "checksum mismatch"},
      {"not a progress file", "{\"coin\": 1919}\n", "not a progress file"},
      {"binary junk", std::string("\0\x01\xff\n\n", 5), "not a progress file"},
      {"version zero", Replace(Valid(), "version 1", "version 0"), "unknown format version"},
      {"bad key", WithChecksum(head + "has space=1\n"), "bad key"},
      {"not key=value", WithChecksum(head + "coin 5\n"), "not key=value"},
      {"repeated key", WithChecksum(head + "a=1\na=2\n"), "repeated"},
      {"no generation", WithChecksum(std::string(ProgressStore::kMagic) + "\nversion 1\na=1\n"),
       "bad generation line"},
      // Far beyond any save: not read whole (a file of any size would otherwise take its size in memory).
      {"two megabytes", Valid() + std::string(2 << 20, '#'), "larger than 1048576 bytes, not read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder of its own for each row, so that the copy kept aside is always the first, ".bad-1".
    TempDir dir;
    eng::Log caseLog;
    const fs::path slot0 = ProgressStore::SlotPath(dir.path(), 0);
    WriteText(slot0, c.text);
    {
      ProgressStore store(caseLog, dir.path());
      EXPECT_TRUE(store.Values().empty());
      EXPECT_EQ(store.GetInt("coin", 1919), 1919);
      EXPECT_TRUE(HasErrorWith(caseLog, {slot0.string(), c.reason})) << caseLog.lines().size();
      const fs::path aside = slot0.string() + ".bad-1";
      ASSERT_TRUE(fs::exists(aside));
      // The copy holds the damaged bytes unchanged, so whatever could still be recovered from them
      // is there.
      EXPECT_EQ(ReadText(aside), c.text);
      store.SetInt("coin", 5);
      EXPECT_TRUE(store.Flush());
      // Saving again fills the slot anew and leaves the copy kept aside alone.
      EXPECT_EQ(ReadText(aside), c.text);
    }
    EXPECT_EQ(ProgressStore(caseLog, dir.path()).GetInt("coin", 0), 5);
  }
}

TEST_F(ProgressStoreTest, EveryTruncationOfAValidFileIsDamage) {
  const std::string full = Valid();
  // Only the final line break may be missing: the checksum line is whole and vouches for the rest.
  for (std::size_t len = 0; len + 1 < full.size(); ++len) {
    WriteText(Slot(0), full.substr(0, len));
    eng::Log l;
    ProgressStore store(l, tmp.path());
    EXPECT_TRUE(store.Values().empty()) << len;
    EXPECT_TRUE(HasErrorWith(l, {Slot(0).string(), "damaged"})) << len;
  }
  for (const std::string& text : {full, full.substr(0, full.size() - 1)}) {
    WriteText(Slot(0), text);
    eng::Log l;
    ProgressStore store(l, tmp.path());
    EXPECT_EQ(store.GetInt("expLevel", 0), 3);
    EXPECT_EQ(store.GetInt("coin", 0), 1919);
    EXPECT_TRUE(l.lines().empty()) << l.lines().front().text;
  }
}

TEST_F(ProgressStoreTest, DamagedNewestSlotNeverCostsTheValidOne) {
  // The damaged slot claims the higher generation; the valid older copy is what counts and is never
  // written over while the damaged one can be reused.
  PutSlot(1, 4, {{"coin", 40}});
  // The value is changed after encoding, so the checksum no longer fits, while the generation line
  // still reads 9.
  WriteText(Slot(0), Replace(ProgressStore::Encode(9, {{"coin", 90}}), "coin=90", "coin=99"));
  const std::string valid = ReadText(Slot(1));
  ProgressStore store(log, tmp.path());
  EXPECT_EQ(store.GetInt("coin", 0), 40);
  store.SetInt("coin", 41);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(ReadText(Slot(1)), valid);
  // Counting goes on from the valid copy, 4 to 5; the 9 of the damaged slot is not believed.
  EXPECT_EQ(store.generation(), 5u);
  EXPECT_EQ(ProgressStore(log, tmp.path()).GetInt("coin", 0), 41);
}

TEST_F(ProgressStoreTest, DamagedSlotIsKeptAsideOncePerDamageAndNeverAsAnEmptyCopy) {
  PutSlot(1, 4, {{"coin", 40}});
  const std::string damage = "garbage\n";
  WriteText(Slot(0), damage);
  // The first start moves the damaged file away. The later ones find no file in slot 0, and must
  // not make an empty copy out of that.
  for (int start = 0; start < 4; ++start) {
    eng::Log l;
    EXPECT_EQ(ProgressStore(l, tmp.path()).GetInt("coin", 0), 40);
  }
  ASSERT_EQ(BadCopies().size(), 1u);
  EXPECT_EQ(ReadText(BadCopies()[0]), damage);

  // Copies are compared by content: these bytes are already kept, so no second copy appears, and
  // the log line names the existing one.
  WriteText(Slot(0), damage);  // the same damage again: already kept
  { ProgressStore store(log, tmp.path()); }
  EXPECT_EQ(BadCopies().size(), 1u);
  EXPECT_TRUE(HasErrorWith(log, {Slot(0).string(), "damaged", BadCopies()[0].string()}));

  WriteText(Slot(0), "other garbage\n");  // a new damage: a copy of its own
  { ProgressStore store(log, tmp.path()); }
  EXPECT_EQ(BadCopies().size(), 2u);

  // Keeping aside needs no room on the device: a full disk still keeps the damage whole.
  const std::string third = "third garbage\n";
  WriteText(Slot(0), third);
  auto io = std::make_shared<FaultyIO>();
  // The fault makes writes fail for want of room, while moving a file only renames it.
  io->diskFull = true;
  ProgressStore store(log, tmp.path(), io);
  const auto copies = BadCopies();
  ASSERT_EQ(copies.size(), 3u);
  for (const auto& c : copies) EXPECT_FALSE(ReadText(c).empty()) << c;
  // The number goes on from the copies already there, so no earlier one is replaced.
  EXPECT_TRUE(fs::exists(Slot(0).string() + ".bad-3"));
  EXPECT_EQ(ReadText(Slot(0).string() + ".bad-3"), third);
}

TEST_F(ProgressStoreTest, OneValueOutOfRangeCostsOnlyItsKey) {
  const std::string head = std::string(ProgressStore::kMagic) + "\nversion 1\ngeneration 5\n";
  // One above INT_MAX, one below INT_MIN, then spellings the store never writes itself: a plus
  // sign, a leading zero, no digits, no number at all.
  for (const std::string bad : {"2147483648", "-2147483649", "+5", "05", "", "x"}) {
    SCOPED_TRACE(bad);
    TempDir dir;
    eng::Log l;
    // The checksum is right, so the file as a whole is trusted to be what was written; only the
    // one entry that does not fit an int is dropped.
    WriteText(ProgressStore::SlotPath(dir.path(), 0),
              WithChecksum(head + "coin=" + bad + "\nexpLevel=3\nnowExp=-20\n"));
    ProgressStore store(l, dir.path());
    const std::map<std::string, int> kept{{"expLevel", 3}, {"nowExp", -20}};
    EXPECT_EQ(store.Values(), kept);
    EXPECT_EQ(store.generation(), 5u);
    EXPECT_TRUE(HasErrorWith(l, {"coin", "left out"}));
    store.SetInt("expLevel", 4);
    // A flush writes the whole set of values, so the entries that were kept must be carried into
    // the new file too.
    ASSERT_TRUE(store.Flush());
    eng::Log after;
    EXPECT_EQ(ProgressStore(after, dir.path()).GetInt("nowExp", 0), -20);
  }
}

TEST_F(ProgressStoreTest, GenerationCounterAtItsEndNeverHidesLaterSaves) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  struct Case {
    std::uint64_t newest, other;  // other 0: no other slot
  };
  // One more than the largest 64-bit number wraps to 0, and a save marked 0 would lose to every
  // older copy. The cases start at the end or one short of it, with and without a second slot.
  for (const Case c : {Case{kMax, 0}, Case{kMax, 7}, Case{kMax - 1, 0}, Case{kMax - 1, kMax - 2}}) {
    SCOPED_TRACE(std::to_string(c.newest) + " " + std::to_string(c.other));
    TempDir dir;
    eng::Log l;
    WriteText(ProgressStore::SlotPath(dir.path(), 0), ProgressStore::Encode(c.newest, {{"n", 1}}));
    if (c.other != 0) {
      WriteText(ProgressStore::SlotPath(dir.path(), 1), ProgressStore::Encode(c.other, {{"n", 0}}));
    }
    for (int n = 2; n <= 6; ++n) {
      // A new store in every round, so each save has to be found again from the files alone, five
      // times in a row across the end of the counter.
      ProgressStore store(l, dir.path());
      ASSERT_EQ(store.GetInt("n", 0), n - 1) << "a save vanished";
      store.SetInt("n", n);
      ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(ProgressStore(l, dir.path()).GetInt("n", 0), 6);
    EXPECT_TRUE(l.lines().empty()) << l.lines().front().text;
  }
}

// A slot that cannot be read or kept aside must not cost the saves while the other slot is valid.
TEST_F(ProgressStoreTest, SlotThatCannotBeReadOrKeptAsideStillLetsTheGameSave) {
  struct Case {
    const char* name;
    // Exactly one of these is set in each case, and slot 0 is the one that suffers.
    bool folder, unreadable, fullDiskAtStart, stuck;
  };
  for (const Case c : {Case{"a folder in its place", true, false, false, false},
                       Case{"a file no one may read", false, true, false, false},
                       Case{"a full disk at the start", false, false, true, false},
                       Case{"a file that cannot be moved", false, false, false, true}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    eng::Log l;
    const fs::path s0 = ProgressStore::SlotPath(dir.path(), 0), s1 = ProgressStore::SlotPath(dir.path(), 1);
    // The only valid copy, in slot 1: whatever is wrong with slot 0, these 40 coins must be read.
    WriteText(s1, ProgressStore::Encode(4, {{"coin", 40}}));
    if (c.folder) {
      fs::create_directory(s0);
      // A file inside the folder shows at the end that the folder was moved aside whole, contents
      // included.
      WriteText(s0 / "inside", "kept");
    } else {
      WriteText(s0, "garbage\n");
    }
    auto io = std::make_shared<FaultyIO>();
    if (c.unreadable) io->unreadable.insert(s0);
    if (c.stuck) io->stuck.insert(s0);
    io->diskFull = c.fullDiskAtStart;
    {
      ProgressStore store(l, dir.path(), io);
      EXPECT_EQ(store.GetInt("coin", 0), 40);
      EXPECT_TRUE(HasErrorWith(l, {s0.string(), "damaged"}));
      io->diskFull = false;
      io->unreadable.clear();  // the file went aside; a new one in its place can be read
      // Three saves rather than one, so that the turn comes round to slot 0 as well. Where slot 0
      // is stuck, every one of them has to go to slot 1.
      for (int coin = 41; coin <= 43; ++coin) {
        store.SetInt("coin", coin);
        EXPECT_TRUE(store.Flush()) << coin;
      }
    }
    eng::Log after;
    EXPECT_EQ(ProgressStore(after, dir.path(), io).GetInt("coin", 0), 43);
    for (const auto& line : after.lines()) {
      // A stuck file is still in its place, so the next start reports it again. In the other cases
      // the trouble is over and the log must stay empty.
      EXPECT_TRUE(c.stuck && line.text.find(s0.string() + " is damaged") != std::string::npos) << line.text;
    }
    if (c.stuck) {
      EXPECT_EQ(ReadText(s0), "garbage\n") << "a damage that was not kept aside was written over";
    }
    if (c.folder) {
      EXPECT_EQ(ReadText(s0.string() + ".bad-1/inside"), "kept");
    }
  }
}

TEST_F(ProgressStoreTest, PlayerIsToldOnceAndOnlyWhenNothingCanBeSaved) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir, FaultyIO& io)> setUp;
    int told;  // times the handler runs over three flushes of changes and one without
  };
  const auto slot = [](const fs::path& dir, int i) { return ProgressStore::SlotPath(dir, i); };
  // One bad slot is not worth telling, as the other still takes the saves. The handler runs only
  // where no slot can be written: no room, both files immovable, or a newer version's file that
  // must be left alone.
  const Case cases[] = {
      {"a healthy disk", [](const fs::path&, FaultyIO&) {}, 0},
      {"one slot stuck, the other fine",
       [&](const fs::path& dir, FaultyIO& io) {
         WriteText(slot(dir, 1), ProgressStore::Encode(4, {{"coin", 40}}));
         WriteText(slot(dir, 0), "garbage\n");
         io.stuck.insert(slot(dir, 0));
       },
       0},
      {"a full disk", [](const fs::path&, FaultyIO& io) { io.diskFull = true; }, 1},
      {"both slots stuck",
       [&](const fs::path& dir, FaultyIO& io) {
         for (int i : {0, 1}) {
           WriteText(slot(dir, i), "garbage\n");
           io.stuck.insert(slot(dir, i));
         }
       },
       1},
      {"a file of a newer version",
       [&](const fs::path& dir, FaultyIO&) {
         WriteText(slot(dir, 0), std::string(ProgressStore::kMagic) + "\nversion 9\n");
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    eng::Log l;
    auto io = std::make_shared<FaultyIO>();
    c.setUp(dir.path(), *io);
    ProgressStore store(l, dir.path(), io);
    int told = 0;
    store.SetCannotSaveHandler([&] { ++told; });
    for (int coin = 1; coin <= 3; ++coin) {
      store.SetInt("coin", coin);
      // The result of the flush and the handler go together: told 0 means every flush worked, told
      // 1 means all three failed.
      EXPECT_EQ(store.Flush(), c.told == 0);
    }
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(store.cannotSave(), c.told > 0);
    // Only the full disk is cured by this; stuck files and a newer version's file go on refusing.
    io->diskFull = false;
    store.Flush();  // a later success does not tell again, nor does a flush with nothing to save
    store.Flush();
    EXPECT_EQ(told, c.told);
    if (c.told > 0) {
      int late = 0;  // a handler set after the failure still hears of it, once
      store.SetCannotSaveHandler([&] { ++late; });
      store.SetInt("coin", 9);
      store.Flush();
      // This holds for the full disk too, whose flush now works: the store remembers that it once
      // could not save, and passes it on to a handler that has not heard.
      EXPECT_EQ(late, 1);
    }
  }

  // Nothing pending: nothing lost, nothing told, even on a full disk; a store in memory never tells.
  TempDir dir;
  auto io = std::make_shared<FaultyIO>();
  io->diskFull = true;
  ProgressStore idle(log, dir.path(), io);
  ProgressStore memory(log);
  int told = 0;
  idle.SetCannotSaveHandler([&] { ++told; });
  memory.SetCannotSaveHandler([&] { ++told; });
  memory.SetInt("coin", 1);
  // On a full disk this would fail if it tried to write, so true shows that a flush with no
  // changes does not touch the device.
  EXPECT_TRUE(idle.Flush());
  EXPECT_TRUE(memory.Flush());
  EXPECT_EQ(told, 0);
}

TEST_F(ProgressStoreTest, FileOfANewerVersionIsNeverOverwritten) {
  // There is no checksum here, and yet the file counts as newer, not as damaged: the version is
  // looked at before the rest, whose layout an older store cannot know.
  const std::string newer = std::string(ProgressStore::kMagic) + "\nversion 2\nwhatever the new format holds\n";
  for (bool withOlderCopy : {false, true}) {
    SCOPED_TRACE(withOlderCopy);
    TempDir dir;
    eng::Log l;
    const fs::path s0 = ProgressStore::SlotPath(dir.path(), 0), s1 = ProgressStore::SlotPath(dir.path(), 1);
    WriteText(s0, newer);
    if (withOlderCopy) WriteText(s1, ProgressStore::Encode(3, {{"coin", 30}}));
    const std::string older = withOlderCopy ? ReadText(s1) : "";

    ProgressStore store(l, dir.path());
    // One newer file stops all saving, even with a valid older copy in the other slot.
    EXPECT_TRUE(store.readOnly());
    EXPECT_TRUE(HasErrorWith(l, {s0.string(), "newer version"}));
    EXPECT_EQ(store.GetInt("coin", 1919), withOlderCopy ? 30 : 1919);  // the older copy is still readable
    store.SetInt("coin", 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.HasPending());
    EXPECT_EQ(ReadText(s0), newer);
    // An absent second slot stays absent: the store does not save beside the newer file either.
    EXPECT_EQ(fs::exists(s1), withOlderCopy);
    if (withOlderCopy) {
      EXPECT_EQ(ReadText(s1), older);
    }
    EXPECT_TRUE(HasErrorWith(l, {"not saved", s0.string()}));
    // Moving the newer file aside would take it from the version that can read it, so no copy may
    // appear.
    for (const auto& e : fs::directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename().string().find(".bad-"), std::string::npos);
  }
}

TEST_F(ProgressStoreTest, FailedWriteOrSyncKeepsChangesPendingUntilARetryWorks) {
  struct Case {
    const char* name;
    FaultyIO::WriteFault write;
    int dirSyncFailures;
    const char* logged;
  };
  const Case cases[] = {
      {"short write", FaultyIO::WriteFault::ShortWrite, 0, "No space left on device"},
      {"full disk", FaultyIO::WriteFault::NoSpace, 0, "No space left on device"},
      {"file sync fails", FaultyIO::WriteFault::FsyncFails, 0, "fsync"},
      {"folder sync fails", FaultyIO::WriteFault::None, 1, "fsync folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    eng::Log l;
    {
      // Puts coin 1 into slot 0 with real files. The store under test therefore aims its first
      // save at slot 1, and slot 0 is the copy that must survive.
      ProgressStore first(l, dir.path());
      first.SetInt("coin", 1);
      ASSERT_TRUE(first.Flush());
    }
    const std::string good = ReadText(ProgressStore::SlotPath(dir.path(), 0));
    auto io = std::make_shared<FaultyIO>();
    ProgressStore store(l, dir.path(), io);
    store.SetInt("coin", 2);
    io->writeFault = c.write;
    // As many failures as the attempts made below, so that the flush after them is the first to
    // work. For the failing folder sync the count sits in dirSyncFailures instead, with one
    // attempt.
    io->writeFailures = c.write == FaultyIO::WriteFault::None ? 0 : 2;
    io->dirSyncFailures = c.dirSyncFailures;
    for (int attempt = 0; attempt < (c.write == FaultyIO::WriteFault::None ? 1 : 2); ++attempt) {
      EXPECT_FALSE(store.Flush());
      EXPECT_TRUE(store.HasPending());
      EXPECT_EQ(store.GetInt("coin", 0), 2);
    }
    // A failed write is logged with the path of the slot, a failed folder sync with that of the
    // folder.
    EXPECT_TRUE(HasErrorWith(l, {ProgressStore::SlotPath(dir.path(), 1).string(), c.logged, "pending"}) ||
                HasErrorWith(l, {dir.path().string(), c.logged, "pending"}));
    EXPECT_EQ(ReadText(ProgressStore::SlotPath(dir.path(), 0)), good) << "the last good copy was touched";
    // When the folder sync fails, the rename has already happened, so slot 1 may exist; after a
    // failed write it must not.
    if (c.write != FaultyIO::WriteFault::None) {
      EXPECT_FALSE(fs::exists(ProgressStore::SlotPath(dir.path(), 1)))
          << "the failed write left a slot behind";
    }
    {
      // A crash now loses at most the flush in progress, and leaves nothing damaged behind.
      eng::Log other;
      // After a failed folder sync the new file may already be seen, which gives 2; after a failed
      // write the old copy gives 1.
      const int seen = ProgressStore(other, dir.path()).GetInt("coin", 0);
      EXPECT_TRUE(seen == 1 || seen == 2) << seen;
      EXPECT_TRUE(other.lines().empty()) << other.lines().front().text;
    }
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasPending());
    eng::Log after;
    EXPECT_EQ(ProgressStore(after, dir.path()).GetInt("coin", 0), 2);
  }
}

// Names of the files a store leaves in its folder besides its two slots (copies kept aside excepted).
std::vector<std::string> StrayFiles(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name != "progress.0" && name != "progress.1" && name != "lock") out.push_back(name);
  }
  return out;
}

// Two stores of one copy of the game on one folder (the progress and a second view of it) save at
// the same moments: each write has a temporary file of its own, so neither moves the other's.
TEST_F(ProgressStoreTest, StoresSavingAtOnceNeverTakeEachOthersTemporaryFile) {
  constexpr int kFlushes = 300;
  std::atomic<int> failed{0};
  auto saveMany = [&](const std::string& key) {
    // Each thread has its own log and store, and failures are gathered in an atomic count, so the
    // threads share nothing but the folder.
    eng::Log own;
    ProgressStore store(own, tmp.path());
    for (int n = 1; n <= kFlushes; ++n) {
      store.SetInt(key, n);
      if (!store.Flush()) ++failed;
    }
    // A save that worked but logged trouble on the way counts as a failure as well.
    if (!own.lines().empty()) ++failed;
  };
  std::thread a(saveMany, "a"), b(saveMany, "b");
  a.join();
  b.join();
  EXPECT_EQ(failed.load(), 0) << "a save failed over the other store's file";
  const ProgressStore after(log, tmp.path());
  // Each store writes the values it knows itself, not a mixture of both, so the newest file need
  // only hold the last number of one of the two keys.
  EXPECT_TRUE(after.GetInt("a", 0) == kFlushes || after.GetInt("b", 0) == kFlushes);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  EXPECT_EQ(StrayFiles(tmp.path()), std::vector<std::string>{});
}

// A copy of the game that finds the folder held by another (a child process here) reads the saved
// values and plays on, but writes nothing, moves nothing aside and says so once; the lock ends with
// the process that held it, however it ended, and the next store saves.
TEST_F(ProgressStoreTest, AFolderHeldByAnotherCopyIsReadButNeverWritten) {
  PutSlot(0, 3, {{"coin", 7}});
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  // The child must never run on into the rest of the test: it leaves by _exit or waits in pause
  // until it is killed.
  if (holder == 0) {
    eng::Log childLog;
    ProgressStore store(childLog, tmp.path());
    const char byte = 1;
    // Sent only after the store is open, so once the parent has read this byte the lock is surely
    // held.
    if (write(ready[1], &byte, 1) != 1) _exit(4);
    for (;;) pause();
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  close(ready[1]);
  WriteText(Slot(1), "damaged\n");  // damaged while the holder runs
  const std::string slot0 = ReadText(Slot(0));
  {
    int told = 0;
    ProgressStore store(log, tmp.path());
    store.SetCannotSaveHandler([&] { ++told; });
    EXPECT_TRUE(store.heldByAnotherCopy());
    EXPECT_EQ(told, 1) << "said at once, when the store opened";
    EXPECT_EQ(store.GetInt("coin", 0), 7);
    store.SetInt("coin", 8);
    // The change stays pending and readable in memory, so play goes on; only the files are out of
    // reach.
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.HasPending());
    EXPECT_EQ(told, 1);
    int inUse = 0;
    // Each matching line adds 1. Two flushes failed after the opening, and the reason must still
    // stand in the log once.
    for (const auto& l : log.lines()) inUse += l.text.find("in use by another copy") != std::string::npos;
    EXPECT_EQ(inUse, 1);
    EXPECT_EQ(ReadText(Slot(0)), slot0);
    EXPECT_EQ(ReadText(Slot(1)), "damaged\n") << "another copy's folder is left as it is";
    EXPECT_TRUE(BadCopies().empty());
  }
  // SIGKILL gives the child no chance to clean up, so the lock can only go because the system ends
  // it with the process. Waiting for the child makes sure that has happened before the next store
  // opens.
  kill(holder, SIGKILL);
  ASSERT_EQ(waitpid(holder, nullptr, 0), holder);
  eng::Log next;
  ProgressStore store(next, tmp.path());
  EXPECT_FALSE(store.heldByAnotherCopy()) << "the killed copy's lock went with it";
  store.SetInt("coin", 9);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(ProgressStore(next, tmp.path()).GetInt("coin", 0), 9);
}

TEST(ProgressFileIOTest, RealFilesRoundTripAndReportErrors) {
  TempDir tmp;
  auto io = eng::RealFileIO();
  std::string err;
  const fs::path deep = tmp.path() / "a" / "b" / "c";
  ASSERT_TRUE(io->CreateDirs(deep, err)) << err;
  EXPECT_TRUE(io->CreateDirs(deep, err)) << "an existing folder is fine";
  std::string data(100000, '\0');
  // As 7 and 256 have no common factor, every 256 bytes run through all byte values, zeros and
  // line breaks among them, so text handling of any kind would show.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  ASSERT_TRUE(io->WriteFileSynced(deep / "f", data, err)) << err;
  ASSERT_TRUE(io->WriteFileSynced(deep / "f", data.substr(0, 10), err)) << err;  // replaces, not appends
  EXPECT_EQ(io->ReadFile(deep / "f"), data.substr(0, 10));
  ASSERT_TRUE(io->WriteFileSynced(deep / "g", "old", err)) << err;
  ASSERT_TRUE(io->Rename(deep / "f", deep / "g", err)) << err;  // replaces
  EXPECT_EQ(io->ReadFile(deep / "g"), data.substr(0, 10));
  EXPECT_FALSE(io->Exists(deep / "f"));
  ASSERT_TRUE(io->Rename(deep / "g", deep / "f", err)) << err;
  EXPECT_TRUE(io->SyncDir(deep, err)) << err;
  EXPECT_TRUE(io->Exists(deep / "f"));
  EXPECT_FALSE(io->Exists(deep / "g"));
  EXPECT_FALSE(io->Exists(deep / "h"));
  // A missing file gives no value at all, which keeps it apart from an empty one.
  EXPECT_EQ(io->ReadFile(deep / "h"), std::nullopt);

  EXPECT_FALSE(io->CreateDirs(deep / "f" / "x", err));  // a file stands in the way
  EXPECT_NE(err.find((deep / "f").string()), std::string::npos) << err;
  EXPECT_FALSE(io->Rename(deep / "h", deep / "i", err));
  // The message names the path, since the store's log lines have to tell which file failed.
  EXPECT_NE(err.find((deep / "h").string()), std::string::npos) << err;
  EXPECT_TRUE(io->Remove(deep / "h", err)) << "a file that is not there is gone already";
  ASSERT_TRUE(io->Remove(deep / "f", err)) << err;
  EXPECT_FALSE(io->Exists(deep / "f"));
  EXPECT_FALSE(io->Remove(deep, err)) << "not a file";
  EXPECT_FALSE(io->SyncDir(deep / "h", err));
  // On Linux, writing to this device always fails as a full disk does; where it does not exist the
  // check is skipped.
  if (fs::exists("/dev/full")) {
    EXPECT_FALSE(io->WriteFileSynced("/dev/full", data, err));
    EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
  }
}

TEST(ProgressDataDirTest, FollowsXdgDataHomeThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied into strings, because the pointers from getenv may no longer be valid once setenv has
  // changed the variable.
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(eng::DefaultDataDir(), fs::path("/data/xdg/kaede-soft/puzzle-battle"));
  setenv("XDG_DATA_HOME", "relative/xdg", 1);  // ignored: not absolute
  EXPECT_EQ(eng::DefaultDataDir(), fs::path("/home/player/.local/share/kaede-soft/puzzle-battle"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(eng::DefaultDataDir(), fs::path("/home/player/.local/share/kaede-soft/puzzle-battle"));

  // If this variable was not set before, the unsetenv above has already left it that way, so only
  // HOME needs the other branch.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome) {
    setenv("HOME", savedHome.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

// The child flushes n = last+1, last+2, ... with five more keys derived from n, and reports every
// completed flush through a pipe, until it is killed.
[[noreturn]] void FlushForever(const fs::path& dir, int report) {
  eng::Log log;
  ProgressStore store(log, dir);
  // Goes on from what the last child saved, so n grows over all the rounds.
  int n = store.GetInt("n", 0);
  for (;;) {
    ++n;
    store.SetInt("n", n);
    // Each of these is n times its number, so a file holding values of two different flushes would
    // be seen at once.
    for (int k = 1; k <= 5; ++k) store.SetInt("k" + std::to_string(k), n * k);
    // The codes 3 and 4 show up in the parent's message if the child ends by itself instead of
    // being killed.
    if (!store.Flush()) _exit(3);
    if (write(report, &n, sizeof n) != sizeof n) _exit(4);
  }
}

TEST_F(ProgressStoreTest, KillAtAnyMomentLosesAtMostTheFlushInProgress) {
  // A fixed seed repeats the same delays in every run; where exactly the kill lands still depends
  // on the machine.
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayUs(0, 600);
  int last = 0;  // what the previous round read back
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      FlushForever(tmp.path(), fds[1]);
    }
    // The parent must give up its writing end, or the reading loop below would never see the end
    // of the pipe after the child is gone.
    close(fds[1]);
    int reported = -1;
    // Half the rounds wait for a first completed flush so that every run gets deep into the
    // alternation; the others may land anywhere, also in the start-up load.
    if (round % 2 == 0) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 5000) == 1 && read(fds[0], &reported, sizeof reported) != sizeof reported) reported = -1;
    }
    usleep(static_cast<useconds_t>(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
    // Reads what is still in the pipe; the last number left in reported is the newest flush the
    // child knew to be complete.
    for (int v; read(fds[0], &v, sizeof v) == sizeof v;) reported = v;
    close(fds[0]);

    eng::Log l;
    ProgressStore store(l, tmp.path());
    const int n = store.GetInt("n", 0);
    // With no report, the count starts from the round before. If that read 40 and the child is
    // killed after saving 41 but before reporting it, n is 41, which is done + 1 and allowed.
    const int done = reported >= 0 ? reported : last;
    ASSERT_TRUE(n == done || n == done + 1) << "read " << n << ", last completed flush " << done;
    // All five fit the same n: a save is there whole or not at all.
    for (int k = 1; k <= 5; ++k) ASSERT_EQ(store.GetInt("k" + std::to_string(k), 0), n * k);
    EXPECT_FALSE(store.readOnly());
    for (const auto& line : l.lines()) EXPECT_NE(line.text.find("damaged"), std::string::npos) << line.text;
    // What the killed write left half-done is removed by the next copy that saves here.
    EXPECT_EQ(StrayFiles(tmp.path()), std::vector<std::string>{});
    for (const fs::path& bad : BadCopies()) fs::remove(bad);
    last = n;
  }
  // The 100 even rounds each wait for at least one completed flush, so n must have grown by 100 or
  // more; less would mean the kills came too early to test anything.
  EXPECT_GE(last, 100);
}

}  // namespace
