#include "battle/route_solver.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

// The search works on bit boards: one 64-bit mask per kind, cell (x, y) at bit x * 8 + y. The spare
// bits above every column keep runs and neighbours from wrapping into the next column.
namespace {

using Bits = std::uint64_t;
constexpr int kKinds = kPieceKindCount;
constexpr int kMaxWidth = 8;
constexpr int kMaxHeight = 6;
constexpr std::uint8_t kNoMove = 4;

constexpr int BitOf(int x, int y) { return x * 8 + y; }

std::uint64_t SplitMix(std::uint64_t& s) {
  std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct Tables {
  // [r - 2][cell]: the cells within Manhattan distance r of the cell, itself excluded.
  std::array<std::array<Bits, 64>, 4> ball{};
  std::array<std::array<std::uint64_t, kKinds>, 64> cellKey{};
  std::array<std::uint64_t, 64> heldKey{};
};

const Tables& TablesOnce() {
  static const Tables t = [] {
    Tables out;
    for (int r = 2; r <= 5; ++r)
      for (int x = 0; x < kMaxWidth; ++x)
        for (int y = 0; y < 8; ++y) {
          Bits b = 0;
          for (int x2 = 0; x2 < kMaxWidth; ++x2)
            for (int y2 = 0; y2 < kMaxHeight; ++y2) {
              const int d = (x2 > x ? x2 - x : x - x2) + (y2 > y ? y2 - y : y - y2);
              if (d > 0 && d <= r) b |= Bits{1} << BitOf(x2, y2);
            }
          out.ball[static_cast<std::size_t>(r - 2)][static_cast<std::size_t>(BitOf(x, y))] = b;
        }
    std::uint64_t s = 0x5EED5EED12345678ull;
    for (auto& cell : out.cellKey)
      for (auto& k : cell) k = SplitMix(s);
    for (auto& k : out.heldKey) k = SplitMix(s);
    return out;
  }();
  return t;
}

using Kinds = std::array<Bits, kKinds>;

// Connected groups of a kind's line cells. For a set without holes the count is cells - neighbour
// pairs + 2 x 2 blocks; a hole needs eight cells around it, so smaller sets need no search.
int Groups(Bits line) {
  const int cells = std::popcount(line);
  if (cells < 8) {
    const int pairs = std::popcount(line & (line >> 1)) + std::popcount(line & (line >> 8));
    const int blocks = std::popcount(line & (line >> 1) & (line >> 8) & (line >> 9));
    return cells - pairs + blocks;
  }
  int n = 0;
  while (line) {
    Bits g = line & (~line + 1);
    for (;;) {
      const Bits grown = g | (((g << 1) | (g >> 1) | (g << 8) | (g >> 8)) & line);
      if (grown == g) break;
      g = grown;
    }
    line &= ~g;
    ++n;
  }
  return n;
}

// Lets every column close up downward: the kept cells of each column move to its bottom in their
// order, all columns at once (a bit compress within each byte, in three steps of 1, 2 and 4).
void CloseUp(Bits keep, Kinds& k) {
  constexpr Bits kLane1 = 0xFEFEFEFEFEFEFEFEull, kLane2 = 0xFCFCFCFCFCFCFCFCull, kLane4 = 0xF0F0F0F0F0F0F0F0ull;
  Bits moves[3];
  Bits m = keep;
  Bits zerosBelow = (~m << 1) & kLane1;
  for (int i = 0; i < 3; ++i) {
    Bits p = zerosBelow ^ ((zerosBelow << 1) & kLane1);
    p ^= (p << 2) & kLane2;
    p ^= (p << 4) & kLane4;
    moves[i] = p & m;
    m = (m ^ moves[i]) | (moves[i] >> (1 << i));
    zerosBelow &= ~p;
  }
  for (Bits& a : k)
    for (int i = 0; i < 3; ++i) {
      const Bits t = a & moves[i];
      a = (a ^ t) | (t >> (1 << i));
    }
}

struct Outcome {
  int combos;

  std::array<int, kKinds> groups;
  Kinds settled;
};

// The whole cascade of a release, without new pieces.
void Cascade(const Kinds& board, Outcome& out) {
  constexpr Bits kLane1 = 0xFEFEFEFEFEFEFEFEull, kLane2 = 0xFCFCFCFCFCFCFCFCull, kLane4 = 0xF0F0F0F0F0F0F0F0ull;
  out.combos = 0;
  out.groups.fill(0);
  out.settled = board;
  Kinds& k = out.settled;
  // After a fall only pieces that moved can make a new line: the others stand as they stood.
  Bits moved = ~Bits{0};
  for (;;) {
    Bits cleared = 0;
    for (int i = 0; i < kKinds; ++i) {
      Bits& a = k[static_cast<std::size_t>(i)];
      if (!(a & moved)) continue;
      const Bits v = a & (a >> 1) & (a >> 2);
      const Bits h = a & (a >> 8) & (a >> 16);
      const Bits line = v | (v << 1) | (v << 2) | h | (h << 8) | (h << 16);
      if (!line) continue;
      cleared |= line;
      a &= ~line;
      const int g = Groups(line);
      out.combos += g;
      out.groups[static_cast<std::size_t>(i)] += g;
    }
    if (!cleared) return;
    Bits keep = 0;
    for (const Bits a : k) keep |= a;
    CloseUp(keep, k);
    moved = cleared;
    moved |= (moved << 1) & kLane1;
    moved |= (moved << 2) & kLane2;
    moved |= (moved << 4) & kLane4;
  }
}

struct Tuning {
  int adj = 50, win = 50, near = 100, waste = 600, iso = 200, iso3 = 400, iso4 = 300, iso5 = 200, iso6 = 0;
  double cap = 0.7;
  Tuning() {
    auto get = [](const char* n, int& v) { if (const char* s = std::getenv(n)) v = std::atoi(s); };
    get("WA", adj); get("W2", win); get("NR", near); get("W4", waste); get("ISO", iso); get("ISO3", iso3); get("ISO4", iso4); get("ISO5", iso5); get("ISO6", iso6);
    if (const char* s = std::getenv("CAP")) cap = std::atof(s);
  }
};
const Tuning& Tune() {
  static const Tuning t;
  return t;
}

struct Node {
  Kinds k;
  std::uint64_t hash;
  std::int32_t score;
  std::uint32_t parent;
  std::uint8_t held;
  std::uint8_t heldKind;
  std::uint8_t last;
  std::uint8_t combos;
};

struct Step {
  std::uint32_t parent;
  std::uint8_t held;
  std::uint8_t last;
};

// The order of selection: a higher score first, then a fixed mix of the hash, so that no two
// different states tie.
struct Key {
  std::int32_t score;
  std::uint32_t index;
  std::uint64_t tie;
  bool operator<(const Key& o) const { return score != o.score ? score > o.score : tie < o.tie; }
};

// A set of 64-bit hashes, emptied for every move; emptying clears only the slots used.
class SeenSet {
 public:
  void Reset(std::size_t atLeast) {
    std::size_t cap = 64;
    while (cap < atLeast * 2) cap <<= 1;
    if (slots_.size() < cap) {
      slots_.assign(cap, 0);
    } else {
      for (const std::size_t i : used_) slots_[i] = 0;
      cap = slots_.size();
    }
    used_.clear();
    mask_ = cap - 1;
  }
  // False when already present.
  bool Insert(std::uint64_t h) {
    h |= 1;  // 0 marks an empty slot
    for (std::size_t i = static_cast<std::size_t>(h >> 20) & mask_;; i = (i + 1) & mask_) {
      if (slots_[i] == h) return false;
      if (slots_[i] == 0) {
        slots_[i] = h;
        used_.push_back(i);
        return true;
      }
    }
  }

 private:
  std::vector<std::uint64_t> slots_;
  std::vector<std::size_t> used_;
  std::size_t mask_ = 0;
};

constexpr RouteStep kSteps[4] = {RouteStep::Up, RouteStep::Down, RouteStep::Left, RouteStep::Right};
constexpr std::uint8_t kReverse[5] = {1, 0, 3, 2, kNoMove};
constexpr int kBitStep[4] = {1, -1, -8, 8};

class Search {
 public:
  Search(const BoardGrid& grid, RouteSolution& best) : best_(best) {
    width_ = grid.width();
    height_ = grid.height();
    for (int x = 0; x < width_; ++x)
      for (int y = 0; y < height_; ++y)
        if (const auto kind = grid.At({x, y})) {
          root_[static_cast<std::size_t>(*kind)] |= Bits{1} << BitOf(x, y);
          occupied_ |= Bits{1} << BitOf(x, y);
        }
    for (int i = 0; i < kKinds; ++i) {
      count_[static_cast<std::size_t>(i)] = std::popcount(root_[static_cast<std::size_t>(i)]);
      quota_[static_cast<std::size_t>(i)] = count_[static_cast<std::size_t>(i)] / 3;
    }
    const Tables& t = TablesOnce();
    for (int i = 0; i < kKinds; ++i)
      for (Bits a = root_[static_cast<std::size_t>(i)]; a; a &= a - 1)
        rootHash_ ^= t.cellKey[static_cast<std::size_t>(std::countr_zero(a))][static_cast<std::size_t>(i)];
    // Which moves stay on the board, by cell.
    for (int x = 0; x < width_; ++x)
      for (int y = 0; y < height_; ++y) {
        std::uint8_t m = 0;
        if (y + 1 < height_) m |= 1;
        if (y > 0) m |= 2;
        if (x > 0) m |= 4;
        if (x + 1 < width_) m |= 8;
        moves_[static_cast<std::size_t>(BitOf(x, y))] = m;
        if (y + 2 < height_) verticalWindows_ |= Bits{1} << BitOf(x, y);
        if (x + 2 < width_) horizontalWindows_ |= Bits{1} << BitOf(x, y);
      }
  }

  // One beam search; true when a route reached the limit.
  bool Run(std::size_t width, int maxMoves) {
    const Tables& t = TablesOnce();
    beam_.clear();
    history_.clear();
    std::vector<Step> roots;
    Node root{};
    root.k = root_;
    Evaluate(root);
    for (int x = 0; x < width_; ++x)
      for (int y = 0; y < height_; ++y) {
        const int b = BitOf(x, y);
        if (!(occupied_ >> b & 1)) continue;
        Node n = root;
        n.held = static_cast<std::uint8_t>(b);
        n.heldKind = static_cast<std::uint8_t>(KindAt(root_, b));
        n.hash = rootHash_ ^ t.heldKey[static_cast<std::size_t>(b)];
        n.last = kNoMove;
        n.parent = static_cast<std::uint32_t>(roots.size());
        roots.push_back({0, n.held, kNoMove});
        beam_.push_back(n);
      }
    history_.push_back(std::move(roots));
    for (int depth = 1; depth <= maxMoves && !beam_.empty(); ++depth) {
      children_.clear();
      seen_.Reset(beam_.size() * 3 + 16);
      for (std::uint32_t i = 0; i < beam_.size(); ++i) {
        const Node& p = beam_[i];
        const std::uint8_t allowed = moves_[p.held];
        for (std::uint8_t dir = 0; dir < 4; ++dir) {
          if (!(allowed >> dir & 1) || dir == kReverse[p.last]) continue;
          const int nb = p.held + kBitStep[dir];
          if (!(occupied_ >> nb & 1)) continue;
          const int kn = KindAt(p.k, nb);
          std::uint64_t hash = p.hash ^ t.heldKey[p.held] ^ t.heldKey[static_cast<std::size_t>(nb)];
          if (kn != p.heldKind)
            hash ^= t.cellKey[p.held][p.heldKind] ^ t.cellKey[p.held][static_cast<std::size_t>(kn)] ^
                    t.cellKey[static_cast<std::size_t>(nb)][static_cast<std::size_t>(kn)] ^
                    t.cellKey[static_cast<std::size_t>(nb)][p.heldKind];
          if (!seen_.Insert(hash)) continue;
          Node& c = children_.emplace_back(p);
          c.hash = hash;
          c.parent = i;
          c.last = dir;
          c.held = static_cast<std::uint8_t>(nb);
          if (kn != p.heldKind) {
            const Bits both = (Bits{1} << p.held) | (Bits{1} << nb);
            c.k[p.heldKind] ^= both;
            c.k[static_cast<std::size_t>(kn)] ^= both;
            Evaluate(c);
          }
          ++best_.statesVisited;
          if (c.combos > best_.combos ||
              (c.combos == best_.combos && depth < static_cast<int>(best_.route.moves.size()))) {
            best_.combos = c.combos;
            best_.route = RouteTo(c, depth);
            if (best_.combos >= best_.limit) return true;
          }
        }
      }
      Select(width);
      std::vector<Step> steps;
      steps.reserve(beam_.size());
      for (const Node& n : beam_) steps.push_back({n.parent, n.held, n.last});
      history_.push_back(std::move(steps));
    }
    return false;
  }

 private:
  static int KindAt(const Kinds& k, int b) {
    int kind = 0;
    for (int i = 1; i < kKinds; ++i) kind += i * static_cast<int>(k[static_cast<std::size_t>(i)] >> b & 1);
    return kind;
  }

  // The groups the release takes now, plus how near the kinds still short of their groups are to
  // a line once the cascade has settled, minus kinds whose pieces no longer suffice.
  void Evaluate(Node& c) const {
    const Tuning& w = Tune();
    Outcome o;
    Cascade(c.k, o);
    c.combos = static_cast<std::uint8_t>(o.combos);
    int pot = 0;
    for (std::size_t i = 0; i < kKinds; ++i) {
      const int missing = quota_[i] - o.groups[i];
      if (missing <= 0) continue;
      const int left = std::popcount(o.settled[i]);
      if (left < 3 * missing) pot -= w.waste;
      // What the release leaves of this kind, fallen into place.
      const Bits a = o.settled[i];
      const int pairs = std::popcount(a & (a >> 1)) + std::popcount(a & (a >> 8));
      const Bits a1 = a >> 1, a2 = a >> 2, b1 = a >> 8, b2 = a >> 16;
      const int twoOfThree = std::popcount(((a & a1) | (a & a2) | (a1 & a2)) & verticalWindows_) +
                             std::popcount(((a & b1) | (a & b2) | (b1 & b2)) & horizontalWindows_);
      // Cells that would complete a line, with a piece of the kind beside them across the line.
      const Bits vert = ((a1 & a2) | ((a << 1) & a1) | ((a << 1) & (a << 2))) & occupied_ & ~a;
      const Bits horiz = ((b1 & b2) | ((a << 8) & b1) | ((a << 8) & (a << 16))) & occupied_ & ~a;
      const Bits oneSwap = (vert & ((a << 8) | b1)) | (horiz & ((a << 1) | a1));
      pot += pairs * w.adj + twoOfThree * w.win + std::min(std::popcount(oneSwap), missing) * w.near;
      // Pieces with no other of their kind within two, three, four cells; the pieces beyond what
      // the missing groups need may stay apart, the farthest first.
      Bits near2 = 0, near3 = 0, near4 = 0, near5 = 0;
      for (Bits b = a; b; b &= b - 1) {
        const std::size_t cell = static_cast<std::size_t>(std::countr_zero(b));
        near2 |= t_.ball[0][cell];
        near3 |= t_.ball[1][cell];
        near4 |= t_.ball[2][cell];
        near5 |= t_.ball[3][cell];
      }
      int far2 = std::popcount(a & ~near2), far3 = std::popcount(a & ~near3);
      int far4 = std::popcount(a & ~near4), far5 = std::popcount(a & ~near5);
      int spare = left - 3 * missing;
      if (spare > 0) {
        const int f5 = std::min(spare, far5);
        far5 -= f5; far4 -= f5; far3 -= f5; far2 -= f5; spare -= f5;
        const int f4 = std::min(spare, far4);
        far4 -= f4;
        far3 -= f4;
        far2 -= f4;
        spare -= f4;
        const int f3 = std::min(spare, far3);
        far3 -= f3;
        far2 -= f3;
        spare -= f3;
        far2 -= std::min(spare, far2);
      }
      pot -= far2 * w.iso + far3 * w.iso3 + far4 * w.iso4 + far5 * w.iso5;
    }
    c.score = o.combos * 1000 + pot;
  }

  void Select(std::size_t width) {
    const std::size_t n = children_.size();
    keys_.resize(n);
    for (std::size_t i = 0; i < n; ++i)
      keys_[i] = {children_[i].score, static_cast<std::uint32_t>(i), children_[i].hash * 0xD6E8FEB86659FD93ull};
    chosen_.assign(n, 0);
    if (n <= width) {
      std::fill(chosen_.begin(), chosen_.end(), 1);
    } else {
      std::size_t taken = 0;
      const double capF = Tune().cap;
      if (capF > 0) {
        // Every held cell keeps its best few, so that the beam does not crowd into one corner.
        const std::size_t cap = static_cast<std::size_t>(capF * static_cast<double>(width) / 30.0) + 1;
        std::array<std::uint32_t, 65> start{};
        for (const Node& c : children_) ++start[c.held + 1u];
        for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        byCell_.resize(n);
        std::array<std::uint32_t, 64> fill{};
        for (std::size_t i = 0; i < n; ++i) {
          const std::uint8_t h = children_[i].held;
          byCell_[start[h] + fill[h]++] = keys_[i];
        }
        for (std::size_t b = 0; b < 64; ++b) {
          const auto first = byCell_.begin() + start[b];
          const auto last = byCell_.begin() + start[b + 1];
          const std::size_t size = static_cast<std::size_t>(last - first);
          const std::size_t k = std::min(size, cap);
          if (k == 0) continue;
          if (k < size) std::nth_element(first, first + static_cast<std::ptrdiff_t>(k), last);
          for (auto it = first; it != first + static_cast<std::ptrdiff_t>(k); ++it) chosen_[it->index] = 1;
          taken += k;
        }
      }
      if (taken < width) {
        rest_.clear();
        for (const Key& k : keys_)
          if (!chosen_[k.index]) rest_.push_back(k);
        const std::size_t more = std::min(width - taken, rest_.size());
        if (more < rest_.size())
          std::nth_element(rest_.begin(), rest_.begin() + static_cast<std::ptrdiff_t>(more), rest_.end());
        for (std::size_t j = 0; j < more; ++j) chosen_[rest_[j].index] = 1;
      }
    }
    // The chosen states keep the order in which they were made, which the previous beam's order fixes:
    // the same board gives the same route whatever the library's selection does with ties.
    beam_.clear();
    for (std::size_t i = 0; i < n; ++i)
      if (chosen_[i]) beam_.push_back(children_[i]);
  }

  // The route of a child made at this depth.
  DragRoute RouteTo(const Node& c, int depth) const {
    DragRoute r;
    r.moves.resize(static_cast<std::size_t>(depth));
    r.moves[static_cast<std::size_t>(depth - 1)] = kSteps[c.last];
    std::uint32_t idx = c.parent;
    for (int d = depth - 1; d >= 1; --d) {
      const Step& s = history_[static_cast<std::size_t>(d)][idx];
      r.moves[static_cast<std::size_t>(d - 1)] = kSteps[s.last];
      idx = s.parent;
    }
    const Step& root = history_[0][idx];
    r.start = {root.held >> 3, root.held & 7};
    return r;
  }

  RouteSolution& best_;
  const Tables& t_ = TablesOnce();
  int width_ = 0;
  int height_ = 0;
  Kinds root_{};
  std::uint64_t rootHash_ = 0;
  std::array<int, kKinds> count_{};
  std::array<int, kKinds> quota_{};
  Bits occupied_ = 0;
  // Where a window of three cells may start: down a column, along a row.
  Bits verticalWindows_ = 0;
  Bits horizontalWindows_ = 0;
  std::array<std::uint8_t, 64> moves_{};
  std::vector<Node> beam_;
  std::vector<Node> children_;
  std::vector<Key> keys_;
  std::vector<Key> byCell_;
  std::vector<Key> rest_;
  std::vector<std::uint8_t> chosen_;
  std::vector<std::vector<Step>> history_;
  SeenSet seen_;
};

}  // namespace

RouteSolution SolveRoute(const BoardGrid& grid, const RouteSolverOptions& options) {
  RouteSolution best;
  best.limit = grid.ComboLimit();
  if (grid.width() > kMaxWidth || grid.height() > kMaxHeight || options.maxMoves < 1) return best;
  bool any = false;
  for (int x = 0; x < grid.width() && !any; ++x)
    for (int y = 0; y < grid.height() && !any; ++y)
      if (grid.At({x, y})) {
        best.route.start = {x, y};
        any = true;
      }
  if (!any || best.limit == 0) return best;
  // A board already at its limit needs no special case: a release needs a swap, and a line always
  // has two like neighbours whose swap changes nothing, so one move is found at the first depth.
  Search search(grid, best);
  for (const int width : options.beamWidths)
    if (width > 0 && search.Run(static_cast<std::size_t>(width), options.maxMoves)) break;
  return best;
}
