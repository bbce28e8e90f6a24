#include "battle/battle_record.hpp"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

constexpr std::array<std::pair<eng::Key, const char*>, 9> kKeyNames = {{{eng::Key::Left, "left"},
                                                                        {eng::Key::Right, "right"},
                                                                        {eng::Key::Up, "up"},
                                                                        {eng::Key::Down, "down"},
                                                                        {eng::Key::Escape, "escape"},
                                                                        {eng::Key::Enter, "enter"},
                                                                        {eng::Key::Space, "space"},
                                                                        {eng::Key::Back, "back"},
                                                                        {eng::Key::Pause, "pause"}}};

bool SameInput(const eng::InputState& a, const eng::InputState& b) {
  return a.pointerDown == b.pointerDown && a.pointerHeld == b.pointerHeld && a.pointerUp == b.pointerUp &&
         a.pointer == b.pointer && a.keysDown == b.keysDown;
}

// The shortest texts that read back as exactly the same number (a browser's frame lengths vary
// frame by frame, and the files are kept in the page's small storage).
std::string FloatText(float v) {
  char buf[32];
  for (int digits = 6;; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (digits >= 9 || std::strtof(buf, nullptr) == v) return buf;
  }
}
std::string DoubleText(double v) {
  char buf[40];
  for (int digits = 15;; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (digits >= 17 || std::strtod(buf, nullptr) == v) return buf;
  }
}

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

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> w;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) w.push_back(line.substr(start, i - start));
  }
  return w;
}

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
  const std::string t(s);
  if (t.empty()) return false;
  char* end = nullptr;
  out = std::strtod(t.c_str(), &end);
  return end == t.c_str() + t.size();
}
bool ReadFloat(std::string_view s, float& out) {
  const std::string t(s);
  if (t.empty()) return false;
  char* end = nullptr;
  out = std::strtof(t.c_str(), &end);
  return end == t.c_str() + t.size();
}
bool ReadCell(std::string_view s, GridPos& p) {
  const auto comma = s.find(',');
  return comma != std::string_view::npos && ReadInt(s.substr(0, comma), p.x) &&
         ReadInt(s.substr(comma + 1), p.y) && p.x >= 0 && p.x < BoardPreset::kColumns && p.y >= 0 &&
         p.y < BoardPreset::kRows;
}
bool ReadKinds(std::string_view s, BoardPreset::Kinds& out) {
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
bool ReadValues(const std::vector<std::string_view>& w, std::vector<std::pair<std::string, int>>& out) {
  for (std::size_t i = 1; i < w.size(); ++i) {
    const auto eq = w[i].find('=');
    int v = 0;
    if (eq == std::string_view::npos || eq == 0 || !ReadInt(w[i].substr(eq + 1), v)) return false;
    out.emplace_back(std::string(w[i].substr(0, eq)), v);
  }
  return true;
}

}  // namespace

int RecordedMove::Combos() const {
  BoardGrid g = board;
  GridPos held = start;
  if (!g.At(held)) return 0;
  for (const Entry& e : entered) {
    if (!g.At(e.cell)) return 0;
    g.Swap(held, e.cell);
    held = e.cell;
  }
  return entered.empty() ? 0 : g.CascadeCombos();
}

void BattleRecord::AddFrame(double dt, const eng::InputState& in) {
  ++frames;
  if (!durations.empty() && durations.back().second == dt)
    ++durations.back().first;
  else
    durations.emplace_back(1, dt);
  const eng::InputState last = inputs.empty() ? eng::InputState{} : inputs.back().second;
  if (!SameInput(last, in)) inputs.emplace_back(frames, in);
}

double BattleRecord::DurationOf(std::uint64_t frame) const {
  std::uint64_t first = 1;
  for (const auto& [count, dt] : durations) {
    if (frame < first + count) return dt;
    first += count;
  }
  return durations.empty() ? 1.0 / 60.0 : durations.back().second;
}

eng::InputState BattleRecord::InputOf(std::uint64_t frame) const {
  const auto after = std::upper_bound(inputs.begin(), inputs.end(), frame,
                                      [](std::uint64_t f, const auto& e) { return f < e.first; });
  return after == inputs.begin() ? eng::InputState{} : std::prev(after)->second;
}

std::string WriteRecord(const BattleRecord& r) {
  std::ostringstream o;
  o << BattleRecord::kMagic << " " << BattleRecord::kFormatVersion << "\n";
  o << "sequence " << r.sequence << "\n";
  o << "scene " << r.scene << "\n";
  o << "screen " << r.screenWidth << " " << r.screenHeight << "\n";
  o << "quest " << r.quest << "\n";
  o << "random";
  for (std::uint64_t w : r.random) {
    char buf[24];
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
    std::string flags;
    if (in.pointerDown) flags += 'd';
    if (in.pointerHeld) flags += 'h';
    if (in.pointerUp) flags += 'u';
    o << "input " << frame << " " << (flags.empty() ? "-" : flags) << " " << FloatText(in.pointer.x) << " "
      << FloatText(in.pointer.y) << " ";
    std::string keys;
    for (eng::Key k : in.keysDown)
      for (const auto& [key, name] : kKeyNames)
        if (key == k) keys += (keys.empty() ? "" : ",") + std::string(name);
    o << (keys.empty() ? "-" : keys) << "\n";
  }
  for (const RecordedMove& m : r.moves) {
    o << "move " << m.frame << " " << BoardText(m.board) << " " << CellText(m.start) << " " << m.atackType
      << " " << m.releaseFrame;
    for (const auto& e : m.entered) o << " " << CellText(e.cell) << "@" << e.frame;
    o << "\n";
  }
  o << "end\n";
  return o.str();
}

std::optional<BattleRecord> ReadRecord(std::string_view text, std::string& error) {
  BattleRecord r;
  r.progress.clear();
  std::size_t at = 0;
  int lineNo = 0;
  bool ended = false, sawFrames = false;
  std::uint64_t dtFrames = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  while (at < text.size()) {
    std::size_t nl = text.find('\n', at);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(at, nl - at);
    at = nl + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (ended) {
      if (!line.empty()) return fail("nothing may follow 'end'");
      continue;
    }
    const std::vector<std::string_view> w = Words(line);
    if (lineNo == 1) {
      const std::string head =
          std::string(BattleRecord::kMagic) + " " + std::to_string(BattleRecord::kFormatVersion);
      if (line != head) {
        error = "not a replay of this game's format (the first line must read '" + head + "')";
        return std::nullopt;
      }
      continue;
    }
    if (w.empty()) return fail("empty line");
    const std::string_view key = w[0];
    if (key == "sequence") {
      if (w.size() != 2 || !ReadU64(w[1], r.sequence)) return fail("sequence takes a number");
    } else if (key == "scene") {
      if (w.size() != 2) return fail("scene takes a scene name");
      r.scene = std::string(w[1]);
    } else if (key == "screen") {
      if (w.size() != 3 || !ReadInt(w[1], r.screenWidth) || !ReadInt(w[2], r.screenHeight) ||
          r.screenWidth <= 0 || r.screenHeight <= 0 || r.screenWidth > 16384 || r.screenHeight > 16384)
        return fail("screen takes a width and a height in pixels");
    } else if (key == "quest") {
      if (w.size() != 2 || !ReadInt(w[1], r.quest) || r.quest < 0 || r.quest > 99)
        return fail("quest takes a quest number from 0 to 99");
    } else if (key == "random") {
      if (w.size() != 5) return fail("random takes four words of 16 hex digits");
      for (std::size_t i = 0; i < 4; ++i)
        if (w[i + 1].size() != 16 || !ReadU64(w[i + 1], r.random[i], 16))
          return fail("random takes four words of 16 hex digits");
    } else if (key == "first-fill") {
      BoardPreset::Kinds k{};
      if (w.size() != 2 || (w[1] != "-" && !ReadKinds(w[1], k)))
        return fail("first-fill takes 30 letters of R B G Y K M, or -");
      if (w[1] != "-") r.firstFill = k;
    } else if (key == "demo") {
      if (w.size() != 2) return fail("demo takes a route or -");
      r.demoRoute = w[1] == "-" ? std::string() : std::string(w[1]);
    } else if (key == "practice") {
      if (w.size() != 2 || (w[1] != "0" && w[1] != "1")) return fail("practice takes 0 or 1");
      r.practice = w[1] == "1";
    } else if (key == "progress" || key == "settings") {
      if (!ReadValues(w, key == "progress" ? r.progress : r.settings))
        return fail(std::string(key) + " takes KEY=VALUE items");
    } else if (key == "frames") {
      if (w.size() != 2 || !ReadU64(w[1], r.frames) || r.frames == 0)
        return fail("frames takes a number from 1");
      sawFrames = true;
    } else if (key == "dt") {
      std::uint64_t count = 0;
      double dt = 0;
      if (w.size() != 3 || !ReadU64(w[1], count) || count == 0 || !ReadDouble(w[2], dt) || !(dt > 0) ||
          dt > 10)
        return fail("dt takes a number of frames and their length in seconds (above 0, at most 10)");
      r.durations.emplace_back(count, dt);
      dtFrames += count;
    } else if (key == "input") {
      std::uint64_t frame = 0;
      eng::InputState in;
      if (w.size() != 6 || !ReadU64(w[1], frame) || frame == 0)
        return fail("input takes FRAME FLAGS X Y KEYS");
      if (!r.inputs.empty() && frame <= r.inputs.back().first) return fail("input frames must increase");
      if (w[2] != "-")
        for (char c : w[2]) {
          if (c == 'd')
            in.pointerDown = true;
          else if (c == 'h')
            in.pointerHeld = true;
          else if (c == 'u')
            in.pointerUp = true;
          else
            return fail("input flags are d h u, or -");
        }
      if (!ReadFloat(w[3], in.pointer.x) || !ReadFloat(w[4], in.pointer.y))
        return fail("input takes X Y in pixels");
      if (w[5] != "-") {
        std::string_view keys = w[5];
        while (!keys.empty()) {
          const auto comma = keys.find(',');
          const std::string_view name = keys.substr(0, comma);
          const auto it = std::find_if(kKeyNames.begin(), kKeyNames.end(),
                                       [&](const auto& k) { return name == k.second; });
          if (it == kKeyNames.end()) return fail("unknown key '" + std::string(name) + "'");
          in.keysDown.push_back(it->first);
          keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
        }
      }
      r.inputs.emplace_back(frame, std::move(in));
    } else if (key == "move") {
      RecordedMove m;
      if (w.size() < 6 || !ReadU64(w[1], m.frame) || !ReadGrid(w[2], m.board) || !ReadCell(w[3], m.start) ||
          !ReadInt(w[4], m.atackType) || m.atackType < 0 || m.atackType > 2 || !ReadU64(w[5], m.releaseFrame))
        return fail("move takes FRAME BOARD X,Y CHOICE RELEASE-FRAME and X,Y@FRAME for each cell entered");
      for (std::size_t i = 6; i < w.size(); ++i) {
        const auto amp = w[i].find('@');
        RecordedMove::Entry e;
        if (amp == std::string_view::npos || !ReadCell(w[i].substr(0, amp), e.cell) ||
            !ReadU64(w[i].substr(amp + 1), e.frame))
          return fail("a cell entered reads X,Y@FRAME");
        m.entered.push_back(e);
      }
      r.moves.push_back(std::move(m));
    } else if (key == "end") {
      if (w.size() != 1) return fail("end takes nothing");
      ended = true;
    } else {
      return fail("unknown entry '" + std::string(key) + "'");
    }
  }
  if (lineNo == 0) {
    error = "the file is empty";
    return std::nullopt;
  }
  if (!ended) {
    error = "the file ends early (no 'end' line)";
    return std::nullopt;
  }
  if (!sawFrames) {
    error = "no 'frames' line";
    return std::nullopt;
  }
  if (dtFrames != r.frames) {
    error = "the 'dt' lines cover " + std::to_string(dtFrames) + " frames, not the " +
            std::to_string(r.frames) + " of 'frames'";
    return std::nullopt;
  }
  if (!r.inputs.empty() && r.inputs.back().first > r.frames) {
    error = "an input comes after the last frame (" + std::to_string(r.frames) + ")";
    return std::nullopt;
  }
  return r;
}
