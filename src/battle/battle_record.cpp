/*
 * Turns a battle record into replay text and back, and answers what length, input and cover a
 * given frame had. AddFrame stores lengths as runs and input and cover only where they change;
 * DurationOf, InputOf and CoveredOf look those lists up. WriteRecord gives a record one exact
 * spelling. ReadRecord hands each line after the first to a reader found in a table, checks the
 * totals once the text is used up, then writes the record again and accepts only an identical
 * text. Writer and readers must therefore change together. SequenceOfText gets the number from the
 * first two lines alone.
 */
#include "battle/battle_record.hpp"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "battle/drag_route.hpp"
#include "platform/store/progress_store.hpp"

namespace {

// Compares all that an input line writes, the order of the keys included. AddFrame and
// ReadRecordInput share it, so what the one leaves out as unchanged is what the other refuses as a
// repeat.
bool SameInput(const eng::InputState& a, const eng::InputState& b) {
  return a.pointerDown == b.pointerDown && a.pointerHeld == b.pointerHeld && a.pointerUp == b.pointerUp &&
         a.pointer == b.pointer && a.keysDown == b.keysDown;
}

// The shortest texts that read back as exactly the same number (a browser's frame lengths vary
// frame by frame, and the files are kept in the page's small storage).
std::string FloatText(float v) {
  char buf[32];
  // Nine significant digits bring back any float, so the loop ends there without a test. 0.5 is
  // done at six digits as "0.5"; the float nearest one third needs eight, "0.33333334".
  for (int digits = 6;; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (digits >= 9 || std::strtof(buf, nullptr) == v) return buf;
  }
}
std::string DoubleText(double v) {
  char buf[40];
  // As in FloatText, with 17 digits as the count that suffices for any double. A frame of 1/60 s
  // needs all 17, one of 0.25 s stops at the first try.
  for (int digits = 15;; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (digits >= 17 || std::strtod(buf, nullptr) == v) return buf;
  }
}

// Rows run from the highest y down to 0, each from x = 0 up, without separators. ReadGrid places
// the letters by BoardPreset::IndexOf, so the two orders must agree or a written move would read
// back as another board.
std::string BoardText(const BoardGrid& g) {
  std::string s;
  for (int y = g.height() - 1; y >= 0; --y)
    for (int x = 0; x < g.width(); ++x) {
      const auto k = g.At({x, y});
      s += k ? PieceLetter(*k) : '.';
    }
  return s;
}

std::string CellText(GridPos p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// The words are views into the line, so the text under it must outlive them. Extra spaces are
// skipped here without complaint; ReadRecord's comparison with the rewritten text is what refuses
// them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> w;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    // Spaces at the end of the line leave i equal to start; without this test they would add an
    // empty word.
    if (i > start) w.push_back(line.substr(start, i - start));
  }
  return w;
}

// The whole text must be digits of the base: from_chars takes no sign for an unsigned type, skips
// no spaces and reports overflow, and the end pointer shows leftovers. "12x" fails, while "007"
// passes as 7, so a caller that needs the exact spelling must check it too.
bool ReadU64(std::string_view s, std::uint64_t& out, int base = 10) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
  return ec == std::errc() && p == s.data() + s.size();
}
bool ReadInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
bool ReadDouble(std::string_view s, double& out) {
  // strtod needs a terminating zero, which a view into the middle of a line lacks, hence the copy.
  const std::string t(s);
  if (t.empty()) return false;
  char* end = nullptr;
  out = std::strtod(t.c_str(), &end);
  // Leftover characters fail, and so do "inf", "nan" and numbers too large for the type, which
  // strtod turns into infinity.
  return end == t.c_str() + t.size() && std::isfinite(out);
}
bool ReadFloat(std::string_view s, float& out) {
  const std::string t(s);
  if (t.empty()) return false;
  char* end = nullptr;
  out = std::strtof(t.c_str(), &end);
  return end == t.c_str() + t.size() && std::isfinite(out);
}
// Reads "X,Y" with both numbers on the board. On failure p may already hold a part, so callers
// must drop it.
bool ReadCell(std::string_view s, GridPos& p) {
  const auto comma = s.find(',');
  return comma != std::string_view::npos && ReadInt(s.substr(0, comma), p.x) &&
         ReadInt(s.substr(comma + 1), p.y) && p.x >= 0 && p.x < BoardPreset::kColumns && p.y >= 0 &&
         p.y < BoardPreset::kRows;
}
bool ReadKinds(std::string_view s, BoardPreset::Kinds& out) {
  // The length is settled before the loop, which indexes out by the position in s. After a bad
  // letter, out is left partly filled.
  if (s.size() != static_cast<std::size_t>(BoardPreset::kCells)) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!KindOf(s[i], out[i])) return false;
  return true;
}
// Board before a move: every cell holds a piece, as when the battle waits for a move.
bool ReadGrid(std::string_view s, BoardGrid& g) {
  BoardPreset::Kinds kinds{};
  if (!ReadKinds(s, kinds)) return false;
  g = BoardGrid(BoardPreset::kColumns, BoardPreset::kRows);
  for (int x = 0; x < BoardPreset::kColumns; ++x)
    for (int y = 0; y < BoardPreset::kRows; ++y)
      g.Set({x, y}, kinds[static_cast<std::size_t>(BoardPreset::IndexOf(x, y))]);
  return true;
}
// KEY=VALUE items as the stores hold them: keys they can save, each once, in ascending order.
bool ReadValues(const std::vector<std::string_view>& w, std::vector<std::pair<std::string, int>>& out,
                std::string& why) {
  // Word 0 is the entry's own name, so the items start at 1; a line with the name alone gives an
  // empty list.
  for (std::size_t i = 1; i < w.size(); ++i) {
    const auto eq = w[i].find('=');
    int v = 0;
    // The value starts after the first '=', so "a=1=2" fails because "1=2" is no whole number.
    if (eq == std::string_view::npos || !ReadInt(w[i].substr(eq + 1), v)) {
      why = "takes KEY=VALUE items with whole numbers";
      return false;
    }
    std::string key(w[i].substr(0, eq));
    if (!eng::ProgressStore::ValidKey(key)) {
      why = "has the key '" + key + "', which cannot be saved (1 to 64 of A-Z a-z 0-9 _ . -)";
      return false;
    }
    // Strictly ascending by bytes, which refuses a repeated key as well: "a" after "a" is not
    // greater. Capitals sort before small letters, so "B" comes before "a".
    if (!out.empty() && !(out.back().first < key)) {
      why = "has its keys out of order or twice ('" + key + "')";
      return false;
    }
    out.emplace_back(std::move(key), v);
  }
  return true;
}

// A route as a link writes it: the start cell's column and row, then a letter a move, every cell on
// the board.
bool ReplayRouteOnBoard(std::string_view s) {
  const auto on = [](GridPos p) {
    return p.x >= 0 && p.x < BoardPreset::kColumns && p.y >= 0 && p.y < BoardPreset::kRows;
  };
  // One digit each for column and row, so "21" is column 2, row 1, and is a valid route with no
  // moves. The size test must come first, as s[0] and s[1] are read right after it.
  if (s.size() < 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return false;
  GridPos held{s[0] - '0', s[1] - '0'};
  if (!on(held)) return false;
  for (char c : s.substr(2)) {
    const auto step = StepFromLetter(c);
    if (!step) return false;
    held = held + StepOffset(*step);
    if (!on(held)) return false;
  }
  return true;
}

// Bytes from 0x80 up fail whether char is signed or not: as negative values they are below 0x20,
// as positive ones they are above 0x7e.
bool ReplayPrintable(char c) { return c >= 0x20 && c < 0x7f; }

// Where two texts first differ: the line's number (from 1) and that line of b.
std::pair<int, std::string_view> ReplayFirstDifference(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const std::size_t lineStart = b.rfind('\n', i == 0 ? 0 : i - 1);
  const std::size_t from = (lineStart == std::string_view::npos || i == 0) ? 0 : lineStart + 1;
  std::size_t to = b.find('\n', from);
  if (to == std::string_view::npos) to = b.size();
  // Counting in a gives b's line number too, because the texts are equal up to i and from is not
  // beyond it.
  const int line =
      1 + static_cast<int>(std::count(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(from), '\n'));
  return {line, b.substr(from, to - from)};
}

}  // namespace

// Replays the drag on a copy of the board: the held piece swaps with each cell entered and is then
// held there, so each swap starts where the last one ended. The combos are counted on the board
// this leaves. A path that touches an empty cell gives 0.
int RecordedMove::Combos() const {
  BoardGrid g = board;
  GridPos held = start;
  if (!g.At(held)) return 0;
  for (const Entry& e : entered) {
    if (!g.At(e.cell)) return 0;
    g.Swap(held, e.cell);
    held = e.cell;
  }
  // A pick-up that entered no cell counts 0 without asking the board.
  return entered.empty() ? 0 : g.CascadeCombos();
}

bool BattleRecord::AddFrame(double dt, const eng::InputState& in, bool inputCovered) {
  // A full record refuses the frame and stays as it was; the reader holds 'frames' to the same
  // limit.
  if (frames >= kMaxFrames) return false;
  // Counted before anything is stored, so frames are numbered from 1 and the entries below carry
  // the number of the frame being added.
  ++frames;
  // Equal neighbours join one run: lengths 0.016, 0.016, 0.016, 0.02 become (3, 0.016) and (1,
  // 0.02). The comparison is exact because a replay must step by the same lengths, and the 'dt'
  // reader refuses two runs of equal length in a row.
  if (!durations.empty() && durations.back().second == dt)
    ++durations.back().first;
  else
    durations.emplace_back(1, dt);
  // Before the first entry the input counts as a default InputState, so idle opening frames store
  // nothing. InputOf and ReadRecordInput start from the same default; all three must agree.
  const eng::InputState last = inputs.empty() ? eng::InputState{} : inputs.back().second;
  if (!SameInput(last, in)) inputs.emplace_back(frames, in);
  // Cover counts as off until the first entry. Off, on, on, off over frames 1 to 4 stores (2, on)
  // and (4, off).
  if (inputCovered != (!covered.empty() && covered.back().second)) covered.emplace_back(frames, inputCovered);
  return true;
}

// Walks the runs, with first as the number of the run's first frame. With (3, 0.016) and (1,
// 0.02), frame 3 is below 1 + 3 and gets 0.016; for frame 4 first has become 4, and 4 is below 5,
// so it gets 0.02.
double BattleRecord::DurationOf(std::uint64_t frame) const {
  std::uint64_t first = 1;
  for (const auto& [count, dt] : durations) {
    if (frame < first + count) return dt;
    first += count;
  }
  // Past the last run its length goes on; a record without runs answers 1/60 s.
  return durations.empty() ? 1.0 / 60.0 : durations.back().second;
}

// An entry holds until the next one, so the answer is the last entry at or before the frame. With
// entries at 5 and 9, frame 4 gets the default, frames 5 to 8 the first entry, and 9 onwards the
// second. The binary search relies on frames in ascending order.
eng::InputState BattleRecord::InputOf(std::uint64_t frame) const {
  const auto after = std::upper_bound(inputs.begin(), inputs.end(), frame,
                                      [](std::uint64_t f, const auto& e) { return f < e.first; });
  return after == inputs.begin() ? eng::InputState{} : std::prev(after)->second;
}

bool BattleRecord::CoveredOf(std::uint64_t frame) const {
  const auto after = std::upper_bound(covered.begin(), covered.end(), frame,
                                      [](std::uint64_t f, const auto& e) { return f < e.first; });
  return after != covered.begin() && std::prev(after)->second;
}

// The order of lines, the spacing and the number spellings here are the format itself, since
// ReadRecord compares against this output. A record keeps the version it was read with, so a
// format 1 record is written without 'build', 'insets' and 'covered'. An empty text becomes "-",
// which keeps the number of words on the line fixed.
std::string WriteRecord(const BattleRecord& r) {
  const bool v2 = r.formatVersion >= 2;
  std::ostringstream o;
  o << BattleRecord::kMagic << " " << r.formatVersion << "\n";
  o << "sequence " << r.sequence << "\n";
  if (v2) o << "build " << (r.build.empty() ? "-" : r.build) << "\n";
  o << "scene " << r.scene << "\n";
  o << "screen " << r.screenWidth << " " << r.screenHeight << "\n";
  if (v2) o << "insets " << FloatText(r.insetTop) << " " << FloatText(r.insetBottom) << "\n";
  o << "quest " << r.quest << "\n";
  o << "random";
  for (std::uint64_t w : r.random) {
    char buf[24];
    // Padded with zeros to 16 digits, the width the 'random' reader demands.
    std::snprintf(buf, sizeof buf, " %016" PRIx64, w);
    o << buf;
  }
  o << "\n";
  o << "first-fill ";
  if (r.firstFill) {
    for (PieceKind k : *r.firstFill) o << PieceLetter(k);
  } else {
    o << "-";
  }
  o << "\n";
  o << "demo " << (r.demoRoute.empty() ? "-" : r.demoRoute) << "\n";
  o << "practice " << (r.practice ? 1 : 0) << "\n";
  o << "progress";
  for (const auto& [k, v] : r.progress) o << " " << k << "=" << v;
  o << "\nsettings";
  for (const auto& [k, v] : r.settings) o << " " << k << "=" << v;
  o << "\nframes " << r.frames << "\n";
  for (const auto& [count, dt] : r.durations) o << "dt " << count << " " << DoubleText(dt) << "\n";
  for (const auto& [frame, in] : r.inputs) {
    // Flags come out in the order d, h, u, so a file with "hd" parses but fails the final
    // comparison.
    std::string flags;
    if (in.pointerDown) flags += 'd';
    if (in.pointerHeld) flags += 'h';
    if (in.pointerUp) flags += 'u';
    o << "input " << frame << " " << (flags.empty() ? "-" : flags) << " " << FloatText(in.pointer.x) << " "
      << FloatText(in.pointer.y) << " ";
    std::string keys;
    for (eng::Key k : in.keysDown) keys += (keys.empty() ? "" : ",") + std::string(eng::KeyName(k));
    o << (keys.empty() ? "-" : keys) << "\n";
  }
  if (v2)
    for (const auto& [frame, on] : r.covered) o << "covered " << frame << " " << (on ? 1 : 0) << "\n";
  for (const RecordedMove& m : r.moves) {
    // Five fixed words follow 'move', then one X,Y@FRAME for each cell entered; ReadRecordMove
    // counts on these positions.
    o << "move " << m.frame << " " << BoardText(m.board) << " " << CellText(m.start) << " " << m.atackType
      << " " << m.releaseFrame;
    for (const auto& e : m.entered) o << " " << CellText(e.cell) << "@" << e.frame;
    o << "\n";
  }
  o << "end\n";
  return o.str();
}

namespace {

// The first line: the format's version (none, with why: not a replay, or of a version that this
// build does not read).
std::optional<int> ReadReplayHead(std::string_view line, std::string& error) {
  const std::string magic = std::string(BattleRecord::kMagic) + " ";
  std::uint64_t version = 0;
  // The prefix test must stay first: substr throws when its start lies past the end of a short
  // line. Turning the number back into text refuses spellings such as "02".
  if (line.substr(0, magic.size()) != magic || !ReadU64(line.substr(magic.size()), version) ||
      std::to_string(version) != line.substr(magic.size())) {
    error = "not a replay of this game's format (the first line must read '" + magic +
            std::to_string(BattleRecord::kFormatVersion) + "')";
    return std::nullopt;
  }
  // Compared at 64 bits before the cast to int, so a huge number cannot wrap into the accepted
  // range.
  if (version < static_cast<std::uint64_t>(BattleRecord::kOldestFormatVersion) ||
      version > static_cast<std::uint64_t>(BattleRecord::kFormatVersion)) {
    error = "a replay of format " + std::to_string(version) + ", which this build does not read (it reads " +
            std::to_string(BattleRecord::kOldestFormatVersion) + " to " +
            std::to_string(BattleRecord::kFormatVersion) + ")";
    return std::nullopt;
  }
  return static_cast<int>(version);
}

// Accepts just the spelling that WriteRecord gives, so SequenceOfText, which makes no comparison
// with a rewritten text, is as strict about the number as ReadRecord.
bool ReadReplaySequence(std::string_view s, std::uint64_t& out) {
  return ReadU64(s, out) && out <= BattleRecord::kMaxSequence && std::to_string(out) == s;
}

}  // namespace

// Nothing after the second line is looked at, so a number here does not mean that ReadRecord will
// accept the file.
std::optional<std::uint64_t> SequenceOfText(std::string_view text) {
  std::string ignored;
  const std::size_t first = text.find('\n');
  if (first == std::string_view::npos || !ReadReplayHead(text.substr(0, first), ignored)) return std::nullopt;
  const std::size_t second = text.find('\n', first + 1);
  // The second line must be closed by a line end; otherwise a file cut off within "sequence 123"
  // could pass as 12.
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view line = text.substr(first + 1, second - first - 1);
  constexpr std::string_view kKey = "sequence ";
  std::uint64_t n = 0;
  if (line.substr(0, kKey.size()) != kKey || !ReadReplaySequence(line.substr(kKey.size()), n))
    return std::nullopt;
  return n;
}

namespace {

// What ReadRecord has read so far: the record, and what its checks at the end need.
struct RecordReading {
  BattleRecord r;
  bool ended = false, sawFrames = false;
  // Sum of the run lengths read so far: it bounds each further 'dt' line and must equal 'frames'
  // at the end.
  std::uint64_t dtFrames = 0;
};
using RecordWords = std::vector<std::string_view>;
// Reads one line of an entry into the record: "" when it is fine, otherwise why not.
using RecordFieldReader = std::string (*)(const RecordWords& w, RecordReading& s);

std::string ReadRecordInputFlags(std::string_view flags, eng::InputState& in) {
  if (flags == "-") return "";
  for (char c : flags) {
    if (c == 'd')
      in.pointerDown = true;
    else if (c == 'h')
      in.pointerHeld = true;
    else if (c == 'u')
      in.pointerUp = true;
    else
      return "input flags are d h u, or -";
  }
  return "";
}

std::string ReadRecordInputKeys(std::string_view keys, eng::InputState& in) {
  if (keys == "-") return "";
  // Names between commas, each a key: an empty one (a comma at either end) is none.
  for (bool more = true; more;) {
    const auto comma = keys.find(',');
    const std::string_view name = keys.substr(0, comma);
    eng::Key k{};
    if (!eng::KeyOfName(name, k)) return "unknown key '" + std::string(name) + "'";
    in.keysDown.push_back(k);
    more = comma != std::string_view::npos;
    if (more) keys = keys.substr(comma + 1);
  }
  return "";
}

std::string ReadRecordInput(const RecordWords& w, RecordReading& s) {
  BattleRecord& r = s.r;
  std::uint64_t frame = 0;
  // Starts from the default on each line, as a line states the whole input and not a change to the
  // one before.
  eng::InputState in;
  if (w.size() != 6 || !ReadU64(w[1], frame) || frame == 0) return "input takes FRAME FLAGS X Y KEYS";
  if (!r.inputs.empty() && frame <= r.inputs.back().first) return "input frames must increase";
  if (std::string why = ReadRecordInputFlags(w[2], in); !why.empty()) return why;
  if (!ReadFloat(w[3], in.pointer.x) || !ReadFloat(w[4], in.pointer.y)) return "input takes X Y in pixels";
  if (std::string why = ReadRecordInputKeys(w[5], in); !why.empty()) return why;
  // AddFrame stores changes only, so a repeat, or a first line equal to the default input, cannot
  // come from it.
  if (SameInput(r.inputs.empty() ? eng::InputState{} : r.inputs.back().second, in))
    return "input repeats the input before it";
  r.inputs.emplace_back(frame, std::move(in));
  return "";
}

std::string ReadRecordMove(const RecordWords& w, RecordReading& s) {
  BattleRecord& r = s.r;
  RecordedMove m;
  // Seven words are the least: six fixed ones and one cell entered. The checks on that cell put
  // its frame after the pick-up and no later than the release, so the release is known to follow
  // the pick-up without a test of its own.
  if (w.size() < 7 || !ReadU64(w[1], m.frame) || m.frame == 0 || !ReadGrid(w[2], m.board) ||
      !ReadCell(w[3], m.start) || !ReadInt(w[4], m.atackType) || m.atackType < 0 || m.atackType > 2 ||
      !ReadU64(w[5], m.releaseFrame))
    return "move takes FRAME BOARD X,Y CHOICE RELEASE-FRAME and X,Y@FRAME for each cell entered";
  if (!r.moves.empty() && m.frame <= r.moves.back().releaseFrame)
    return "a move starts after the release of the one before it";
  std::uint64_t last = m.frame;
  GridPos held = m.start;
  for (std::size_t i = 6; i < w.size(); ++i) {
    const auto amp = w[i].find('@');
    RecordedMove::Entry e;
    if (amp == std::string_view::npos || !ReadCell(w[i].substr(0, amp), e.cell) ||
        !ReadU64(w[i].substr(amp + 1), e.frame))
      return "a cell entered reads X,Y@FRAME";
    // With pick-up at 10 and release at 20, entries at 11, 15 and 20 pass, while a second one at
    // 15 fails. Only the cell held just before is barred, so a path may come back to an earlier
    // cell.
    if (e.frame <= last || e.frame > m.releaseFrame || e.cell == held)
      return "the cells entered come one a frame, after the pick-up and by the release, each another";
    last = e.frame;
    held = e.cell;
    m.entered.push_back(e);
  }
  r.moves.push_back(std::move(m));
  return "";
}

// The entries of a record, each with the first format that has it and its reader.
struct RecordField {
  // The reader gets all the words of the line, w[0] being this key.
  std::string_view key;
  int since;
  RecordFieldReader read;
};

// Serves lookup only; the order of lines in a file is enforced by the comparison in ReadRecord. A
// new entry needs a row here and a line in WriteRecord, under the same version condition, or no
// file holding it can be read.
const RecordField kRecordFields[] = {
    {"sequence", 1,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       if (w.size() == 2 && ReadReplaySequence(w[1], s.r.sequence)) return "";
       return "sequence takes a number from 0 to " + std::to_string(BattleRecord::kMaxSequence);
     }},
    {"build", 2,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       if (w.size() != 2) return "build takes the version of the build, or -";
       s.r.build = w[1] == "-" ? std::string() : std::string(w[1]);
       return "";
     }},
    {"scene", 1,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       if (w.size() != 2) return "scene takes a scene name";
       s.r.scene = std::string(w[1]);
       return "";
     }},
    {"screen", 1,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       int& width = s.r.screenWidth;
       int& height = s.r.screenHeight;
       if (w.size() != 3 || !ReadInt(w[1], width) || !ReadInt(w[2], height) || width <= 0 || height <= 0 ||
           width > 16384 || height > 16384)
         return "screen takes a width and a height in pixels";
       return "";
     }},
    {"insets", 2,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       BattleRecord& r = s.r;
       // Uses the height from the 'screen' line, which WriteRecord puts earlier. On a screen 800
       // high, strips of 50 and 30 pass, and 500 and 400 do not.
       if (w.size() != 3 || !ReadFloat(w[1], r.insetTop) || !ReadFloat(w[2], r.insetBottom) ||
           r.insetTop < 0 || r.insetBottom < 0 ||
           r.insetTop + r.insetBottom > static_cast<float>(r.screenHeight))
         return "insets takes the top and bottom strips in pixels, within the screen";
       return "";
     }},
    {"quest", 1,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       if (w.size() != 2 || !ReadInt(w[1], s.r.quest) || s.r.quest < 0 || s.r.quest > 99)
         return "quest takes a quest number from 0 to 99";
       return "";
     }},
    {"random", 1,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       const char* takes = "random takes four words of 16 hex digits";
       if (w.size() != 5) return takes;
       // Sixteen hex digits are exactly 64 bits, so a word of this length cannot overflow.
       for (std::size_t i = 0; i < 4; ++i)
         if (w[i + 1].size() != 16 || !ReadU64(w[i + 1], s.r.random[i], 16)) return takes;
       return "";
     }},
    {"first-fill", 1,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       BoardPreset::Kinds k{};
       if (w.size() != 2 || (w[1] != "-" && !ReadKinds(w[1], k)))
         return "first-fill takes 30 letters of R B G Y K M, or -";
       if (w[1] != "-") s.r.firstFill = k;
       return "";
     }},
    {"demo", 1,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       if (w.size() != 2) return "demo takes a route or -";
       if (w[1] != "-" && !ReplayRouteOnBoard(w[1]))
         return "demo takes a route on the board (the start's column and row, then U D L R), or -";
       s.r.demoRoute = w[1] == "-" ? std::string() : std::string(w[1]);
       return "";
     }},
    {"practice", 1,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       if (w.size() != 2 || (w[1] != "0" && w[1] != "1")) return "practice takes 0 or 1";
       s.r.practice = w[1] == "1";
       return "";
     }},
    {"progress", 1,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       std::string why;
       return ReadValues(w, s.r.progress, why) ? "" : "progress " + why;
     }},
    {"settings", 1,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       std::string why;
       return ReadValues(w, s.r.settings, why) ? "" : "settings " + why;
     }},
    {"frames", 1,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       if (w.size() != 2 || !ReadU64(w[1], s.r.frames) || s.r.frames == 0 ||
           s.r.frames > BattleRecord::kMaxFrames)
         return "frames takes a number from 1 to " + std::to_string(BattleRecord::kMaxFrames) +
                " (the longest battle a replay holds)";
       s.sawFrames = true;
       return "";
     }},
    {"dt", 1,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       std::uint64_t count = 0;
       double dt = 0;
       if (w.size() != 3 || !ReadU64(w[1], count) || count == 0 || !ReadDouble(w[2], dt) || !(dt > 0) ||
           dt > 10)
         return "dt takes a number of frames and their length in seconds (above 0, at most 10)";
       if (!s.r.durations.empty() && s.r.durations.back().second == dt)
         return "dt repeats the length of the line before it";
       // dtFrames stays within kMaxFrames, so this subtraction cannot wrap, whereas adding a huge
       // count to dtFrames could.
       if (count > BattleRecord::kMaxFrames - s.dtFrames)
         return "the 'dt' lines cover more than the " + std::to_string(BattleRecord::kMaxFrames) +
                " frames a replay holds";
       s.r.durations.emplace_back(count, dt);
       s.dtFrames += count;
       return "";
     }},
    {"input", 1, ReadRecordInput},
    {"covered", 2,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       std::vector<std::pair<std::uint64_t, bool>>& covered = s.r.covered;
       std::uint64_t frame = 0;
       if (w.size() != 3 || !ReadU64(w[1], frame) || frame == 0 || (w[2] != "0" && w[2] != "1"))
         return "covered takes FRAME and 1 (covered from then on) or 0";
       if (!covered.empty() && frame <= covered.back().first) return "covered frames must increase";
       const bool on = w[2] == "1";
       // A first line must say 1, because the battle counts as uncovered before it.
       if (on == (!covered.empty() && covered.back().second)) return "covered repeats the line before it";
       covered.emplace_back(frame, on);
       return "";
     }},
    {"move", 1, ReadRecordMove},
    {"end", 1,
     [](const RecordWords& w, RecordReading& s) -> std::string {
       if (w.size() != 1) return "end takes nothing";
       s.ended = true;
       return "";
     }},
};

// What is wrong with a record read to its last line ("" when nothing is).
std::string RecordIncomplete(const RecordReading& s) {
  // These checks wait for the end because they weigh whole lists against 'frames'. Testing the
  // last entry of a list is enough, as the readers only let frames rise.
  const BattleRecord& r = s.r;
  if (!s.ended) return "the file ends early (no 'end' line)";
  if (!s.sawFrames) return "no 'frames' line";
  if (s.dtFrames != r.frames)
    return "the 'dt' lines cover " + std::to_string(s.dtFrames) + " frames, not the " +
           std::to_string(r.frames) + " of 'frames'";
  const std::string last = " comes after the last frame (" + std::to_string(r.frames) + ")";
  if (!r.inputs.empty() && r.inputs.back().first > r.frames) return "an input" + last;
  if (!r.covered.empty() && r.covered.back().first > r.frames) return "a 'covered' line" + last;
  if (!r.moves.empty() && r.moves.back().releaseFrame > r.frames) return "a move" + last;
  return "";
}

}  // namespace

std::optional<BattleRecord> ReadRecord(std::string_view text, std::string& error) {
  RecordReading s;
  BattleRecord& r = s.r;
  std::size_t at = 0;
  int lineNo = 0;
  // Failing returns no record at all, so values that a reader had already stored before it found
  // the fault go nowhere.
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  if (text.empty()) {
    error = "the file is empty";
    return std::nullopt;
  }
  while (at < text.size()) {
    std::size_t nl = text.find('\n', at);
    // A last line without a line end is still parsed, but the final comparison refuses the text,
    // since WriteRecord ends each line with one.
    if (nl == std::string_view::npos) nl = text.size();
    const std::string_view line = text.substr(at, nl - at);
    at = nl + 1;
    ++lineNo;
    // Only printable ASCII: every word the game writes is made of it, and a byte such as a carriage
    // return would be read one way and written back another.
    for (char c : line)
      if (!ReplayPrintable(c)) {
        char hex[8];
        // The cast keeps a byte such as 0x80 from being widened as a negative number and printed
        // with leading f's.
        std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned char>(c));
        return fail(std::string("a byte that is no printable character (") + hex + ")");
      }
    if (lineNo == 1) {
      const auto version = ReadReplayHead(line, error);
      if (!version) return std::nullopt;
      // Must be set before any further line, as the table lookup depends on it: 'insets' in a
      // format 1 file is an unknown entry.
      r.formatVersion = *version;
      continue;
    }
    if (s.ended) return fail("nothing may follow 'end'");
    const RecordWords w = Words(line);
    if (w.empty()) return fail("empty line");
    const auto field =
        std::find_if(std::begin(kRecordFields), std::end(kRecordFields),
                     [&](const RecordField& f) { return f.key == w[0] && r.formatVersion >= f.since; });
    if (field == std::end(kRecordFields)) return fail("unknown entry '" + std::string(w[0]) + "'");
    if (std::string why = field->read(w, s); !why.empty()) return fail(why);
  }
  if (std::string why = RecordIncomplete(s); !why.empty()) {
    error = why;
    return std::nullopt;
  }
  // What is left (numbers written otherwise, entries out of order, twice or missing) shows when the
  // record is written again: the text must be exactly what the game writes.
  const std::string again = WriteRecord(r);
  // For example "quest 07" is read as 7 and written as "quest 7", so the file is refused and the
  // error shows the expected line.
  if (again != text) {
    const auto [line, expected] = ReplayFirstDifference(text, again);
    // Cut to 80 characters, as lines with many values or cells can run long.
    error = "line " + std::to_string(line) + ": not as the game writes it (it would read '" +
            std::string(expected.substr(0, 80)) + (expected.size() > 80 ? "..." : "") + "')";
    return std::nullopt;
  }
  // r is a reference into s, so a plain return would copy the whole record; the move hands its
  // lists over instead.
  return std::move(r);
}
