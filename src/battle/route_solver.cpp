#include "battle/route_solver.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <optional>
#include <tuple>

// A beam search over (board, held cell): from every cell a piece may be picked up in, each step
// moves the held piece to a neighbouring cell, the states reached are scored, duplicates dropped,
// and the best few of every held cell and then the best overall go on to the next step. The score
// is the groups the release would take now, in thousandths, plus how near the kinds still short of
// their groups are to lines once that cascade has settled.
//
// A plain route (for a finger to follow) is searched the same way with the route's turns and the
// cells it passes twice noted along, and a small cost for each in the score, so that the beams keep
// straight routes; up to a few moves every route is tried instead (ExactSearch).
//
// The boards are bit boards: one 64-bit mask per kind, cell (x, y) at bit x * 8 + y. The spare bits
// above every column keep runs, neighbours and falls from wrapping into the next column.
namespace {

using Bits = std::uint64_t;
constexpr int kKinds = kPieceKindCount;
constexpr int kMaxWidth = 8;
constexpr int kMaxHeight = 6;
constexpr std::uint8_t kNoMove = 4;

// The score's terms for a kind short of its groups, against 1000 for a group taken. Tuned on
// random boards for the share that reaches the limit within a given number of states.
constexpr int kGroup = 1000;
constexpr int kLikeNeighbours = 50;  // each pair of like neighbours
constexpr int kTwoOfThree = 50;      // each window of three cells holding two of the kind
constexpr int kOneSwapAway = 100;    // each line one swap away, up to the groups missing
constexpr int kHeldCompletes = 200;  // the held piece's kind has two of a window already
constexpr int kTooFew = 600;         // fewer pieces left than the missing groups need
// Each piece with no other of its kind within 2, 3, 4, 5 cells (the farther, the more terms).
constexpr std::array<int, 4> kApart = {200, 400, 300, 200};
// A plain route's costs, well below a group: among routes as good, the straighter.
constexpr int kTurnCost = 40;
constexpr int kCrossCost = 80;

constexpr int BitOf(int x, int y) { return x * 8 + y; }

std::uint64_t SplitMix(std::uint64_t& s) {
  std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct Tables {
  // [r - 2][cell]: the cells within distance r of the cell (steps across and up), itself excluded.
  std::array<std::array<Bits, 64>, 4> ball{};
  // Hash keys: a kind in a cell, the held piece in a cell.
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

constexpr Bits kLane1 = 0xFEFEFEFEFEFEFEFEull;
constexpr Bits kLane2 = 0xFCFCFCFCFCFCFCFCull;
constexpr Bits kLane4 = 0xF0F0F0F0F0F0F0F0ull;

// Lets every column close up downward: the kept cells of each column move to its bottom in their
// order, all columns at once (a bit compress within each byte, in steps of 1, 2 and 4).
void CloseUp(Bits keep, Kinds& k, Bits& held) {
  // Step i moves the kept cells with an odd count of gaps below them in bit i down by 2^i.
  Bits zerosBelow = (~keep << 1) & kLane1;
  Bits m = keep;
  Bits moves[3];
  for (int i = 0; i < 3; ++i) {
    Bits p = zerosBelow ^ ((zerosBelow << 1) & kLane1);
    p ^= (p << 2) & kLane2;
    p ^= (p << 4) & kLane4;
    moves[i] = p & m;
    m = (m ^ moves[i]) | (moves[i] >> (1 << i));
    zerosBelow &= ~p;
  }
  const Bits m0 = moves[0], m1 = moves[1], m2 = moves[2];
  auto apply = [m0, m1, m2](Bits a) {
    Bits t = a & m0;
    a = (a ^ t) | (t >> 1);
    t = a & m1;
    a = (a ^ t) | (t >> 2);
    t = a & m2;
    return (a ^ t) | (t >> 4);
  };
  for (Bits& a : k) a = apply(a);
  held = apply(held);
}

// The board's pieces by kind, the cells with a piece, and the moves that stay on the board by cell
// (bit d for kSteps[d]).
struct BoardBits {
  int width = 0;
  int height = 0;
  Kinds root{};
  Bits occupied = 0;
  std::array<std::uint8_t, 64> moves{};
};

BoardBits ReadBoard(const BoardGrid& grid) {
  BoardBits b;
  b.width = grid.width();
  b.height = grid.height();
  for (int x = 0; x < b.width; ++x)
    for (int y = 0; y < b.height; ++y) {
      if (const auto kind = grid.At({x, y})) {
        b.root[static_cast<std::size_t>(*kind)] |= Bits{1} << BitOf(x, y);
        b.occupied |= Bits{1} << BitOf(x, y);
      }
      std::uint8_t m = 0;
      if (y + 1 < b.height) m |= 1;
      if (y > 0) m |= 2;
      if (x > 0) m |= 4;
      if (x + 1 < b.width) m |= 8;
      b.moves[static_cast<std::size_t>(BitOf(x, y))] = m;
    }
  return b;
}

int KindAt(const Kinds& k, int b) {
  int kind = 0;
  for (int i = 1; i < kKinds; ++i) kind += i * static_cast<int>(k[static_cast<std::size_t>(i)] >> b & 1);
  return kind;
}

// Whether a route removing as many groups as the best so far is plainer than it.
bool Plainer(int turns, int crossed, int moves, const RouteSolution& best) {
  const int bestMoves = static_cast<int>(best.route.moves.size());
  return std::tie(turns, crossed, moves) < std::tie(best.turns, best.crossed, bestMoves);
}

// Whether a route of these figures beats the best so far.
bool Beats(const RouteSolverOptions& options, int combos, int turns, int crossed, int moves,
           const RouteSolution& best) {
  if (combos != best.combos) return combos > best.combos;
  if (combos == 0) return false;
  if (options.plain) return Plainer(turns, crossed, moves, best);
  return moves < static_cast<int>(best.route.moves.size());
}

// The turns and the cells passed twice of a route, as it goes, with the cells it has passed.
struct Trail {
  Bits visited = 0;
  Bits twice = 0;
  std::uint8_t turns = 0;
  std::uint8_t crossed = 0;

  // The trail one move on, into the cell at bit `to`.
  [[nodiscard]] Trail Then(std::uint8_t last, std::uint8_t dir, int to) const {
    Trail t = *this;
    const Bits bit = Bits{1} << to;
    t.turns = static_cast<std::uint8_t>(turns + (last != kNoMove && dir != last));
    if (visited & bit) {
      t.crossed = static_cast<std::uint8_t>(crossed + !(twice & bit));
      t.twice |= bit;
    }
    t.visited |= bit;
    return t;
  }
  [[nodiscard]] int Cost() const { return turns * kTurnCost + crossed * kCrossCost; }
};

struct Outcome {
  int combos;
  std::array<int, kKinds> groups;
  // The board once the cascade has settled, and where the held piece is then (0 when taken).
  Kinds settled;
  Bits heldAt;
};

// The whole cascade of a release, without new pieces.
void Cascade(const Kinds& board, Bits held, Outcome& out) {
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
      held &= ~line;
      const int g = Groups(line);
      out.combos += g;
      out.groups[static_cast<std::size_t>(i)] += g;
    }
    if (!cleared) {
      out.heldAt = held;
      return;
    }
    Bits keep = 0;
    for (const Bits a : k) keep |= a;
    CloseUp(keep, k, held);
    moved = cleared;
    moved |= (moved << 1) & kLane1;
    moved |= (moved << 2) & kLane2;
    moved |= (moved << 4) & kLane4;
  }
}

// A beam state: 64 bytes.
struct Node {
  Kinds k;
  std::uint64_t hash;
  std::int32_t score;
  std::uint8_t held;
  std::uint8_t heldKind;
  std::uint8_t last;
  std::uint8_t combos;
};

// A state made from a beam state, kept small until it is chosen: its board is the parent's with one
// swap, made again when the state joins the next beam.
struct Child {
  std::uint64_t hash;
  std::int32_t score;
  std::uint32_t parent;
  std::uint8_t held;
  std::uint8_t last;
  std::uint8_t combos;
  std::uint8_t entered;  // the kind of the piece entered
  // A plain route's figures (0 otherwise).
  std::uint8_t turns;
  std::uint8_t crossed;
};

// A step of a kept state, for rebuilding routes: its parent's place in the previous beam and its
// move, in one word.
using Step = std::uint32_t;
constexpr Step MakeStep(std::uint32_t parent, std::uint8_t move) { return parent << 2 | move; }

// The order of selection in one word, smaller first: a higher score, then 20 bits of a fixed mix
// of the hash, then the place the state was made in, so that no two states tie and the states kept
// do not depend on how the library selects.
using Key = std::uint64_t;
constexpr std::int64_t kScoreBias = std::int64_t{1} << 23;
constexpr int kIndexBits = 20;  // a beam of 80,000 makes fewer than 2^20 states a move
Key MakeKey(std::int32_t score, std::uint64_t hash, std::size_t index) {
  const auto rank =
      static_cast<std::uint64_t>(std::clamp<std::int64_t>(kScoreBias - score, 0, (1 << 24) - 1));
  return rank << 40 | ((hash * 0xD6E8FEB86659FD93ull) >> 44) << kIndexBits | index;
}
constexpr std::size_t KeyIndex(Key k) { return static_cast<std::size_t>(k & ((Key{1} << kIndexBits) - 1)); }

// The states made at one move, by hash: the slot comes from the low bits, and the high 32 bits
// tell states apart within it (two states that share all 64 would be taken for one, so rarely
// that it does not matter to a search that is a guess anyway). Emptying clears only the slots used.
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
    const std::uint32_t tag = static_cast<std::uint32_t>(h >> 32) | 1;  // 0 marks an empty slot
    for (std::size_t i = static_cast<std::size_t>(h) & mask_;; i = (i + 1) & mask_) {
      if (slots_[i] == tag) return false;
      if (slots_[i] == 0) {
        slots_[i] = tag;
        used_.push_back(i);
        return true;
      }
    }
  }

 private:
  std::vector<std::uint32_t> slots_;
  std::vector<std::size_t> used_;
  std::size_t mask_ = 0;
};

constexpr RouteStep kSteps[4] = {RouteStep::Up, RouteStep::Down, RouteStep::Left, RouteStep::Right};
constexpr std::uint8_t kReverse[5] = {1, 0, 3, 2, kNoMove};
constexpr int kBitStep[4] = {1, -1, -8, 8};

class Search {
 public:
  Search(const BoardGrid& grid, const RouteSolverOptions& options, RouteSolution& best)
      : options_(options), best_(best) {
    const BoardBits b = ReadBoard(grid);
    width_ = b.width;
    height_ = b.height;
    root_ = b.root;
    occupied_ = b.occupied;
    moves_ = b.moves;
    for (int x = 0; x < width_; ++x)
      for (int y = 0; y < height_; ++y) {
        if (y + 2 < height_) verticalWindows_ |= Bits{1} << BitOf(x, y);
        if (x + 2 < width_) horizontalWindows_ |= Bits{1} << BitOf(x, y);
      }
    for (std::size_t i = 0; i < kKinds; ++i) quota_[i] = std::popcount(root_[i]) / 3;
    for (std::size_t i = 0; i < kKinds; ++i)
      for (Bits a = root_[i]; a; a &= a - 1)
        rootHash_ ^= t_.cellKey[static_cast<std::size_t>(std::countr_zero(a))][i];
  }

  // Goes on with the searches until `budget` more states were looked at; true once they are over
  // (a route reached the limit, the states allowed ran out, or every beam width was tried). The
  // budget is checked between beam states, so a step may look at up to three states more. Where
  // the search stops between steps changes nothing of what it finds.
  bool Advance(std::int64_t budget) {
    const std::int64_t stopAt = best_.statesVisited + budget;
    while (!over_) {
      if (!running_) {
        if (run_ >= widths_.size()) {
          over_ = true;
          break;
        }
        StartRun();
      }
      if (depth_ > options_.maxMoves || beam_.empty()) {
        running_ = false;
        ++run_;
        // A plain route goes on to the last move (a longer one may be straighter); a wider beam
        // only while the limit has not been reached.
        if (options_.plain && best_.combos >= best_.limit) over_ = true;
        continue;
      }
      while (parent_ < beam_.size()) {
        if (best_.statesVisited >= stopAt) return false;
        if (Expand(static_cast<std::uint32_t>(parent_++))) {
          over_ = true;
          return true;
        }
      }
      history_.emplace_back();
      Select(widths_[run_], history_.back());
      NextDepth(depth_ + 1);
    }
    return true;
  }

  void SetWidths(std::vector<std::size_t> widths) { widths_ = std::move(widths); }

 private:
  void StartRun() {
    beam_.clear();
    trails_.clear();
    history_.clear();
    starts_.clear();
    std::vector<Step> roots;
    for (int x = 0; x < width_; ++x)
      for (int y = 0; y < height_; ++y) {
        const int b = BitOf(x, y);
        if (!(occupied_ >> b & 1)) continue;
        Node n{};
        n.k = root_;
        n.held = static_cast<std::uint8_t>(b);
        n.heldKind = static_cast<std::uint8_t>(KindAt(root_, b));
        n.hash = rootHash_ ^ t_.heldKey[static_cast<std::size_t>(b)];
        n.last = kNoMove;
        const auto [score, combos] = Evaluate(n.k, n.held, n.heldKind);
        n.score = score;
        n.combos = combos;
        roots.push_back(MakeStep(0, 0));
        starts_.push_back(n.held);
        beam_.push_back(n);
        if (options_.plain) trails_.push_back({Bits{1} << b, 0, 0, 0});
      }
    history_.push_back(std::move(roots));
    running_ = true;
    NextDepth(1);
  }

  void NextDepth(int depth) {
    depth_ = depth;
    parent_ = 0;
    children_.clear();
    seen_.Reset(beam_.size() * 3 + 16);
  }

  // The states made from beam state i at the current depth; true when the search is over.
  bool Expand(std::uint32_t i) {
    const Node& p = beam_[i];
    const std::uint8_t allowed = moves_[p.held];
    for (std::uint8_t dir = 0; dir < 4; ++dir) {
      // Going straight back undoes the last swap: nothing a shorter route does not do.
      if (!(allowed >> dir & 1) || dir == kReverse[p.last]) continue;
      const int nb = p.held + kBitStep[dir];
      if (!(occupied_ >> nb & 1)) continue;
      Trail trail;
      if (options_.plain) {
        trail = trails_[i].Then(p.last, dir, nb);
        // At the limit already: a route no plainer than the best leads to none that is.
        if (best_.combos >= best_.limit && !Plainer(trail.turns, trail.crossed, depth_, best_)) continue;
      }
      const auto kn = static_cast<std::size_t>(KindAt(p.k, nb));
      const auto to = static_cast<std::size_t>(nb);
      std::uint64_t hash = p.hash ^ t_.heldKey[p.held] ^ t_.heldKey[to];
      if (kn != p.heldKind)
        hash ^= t_.cellKey[p.held][p.heldKind] ^ t_.cellKey[p.held][kn] ^ t_.cellKey[to][kn] ^
                t_.cellKey[to][p.heldKind];
      if (!seen_.Insert(hash)) continue;
      Child c{hash,
              p.score,
              i,
              static_cast<std::uint8_t>(nb),
              dir,
              p.combos,
              static_cast<std::uint8_t>(kn),
              trail.turns,
              trail.crossed};
      // Entering a like piece leaves the board as it was: so are its score and combos.
      if (kn != p.heldKind) {
        Kinds k = p.k;
        const Bits both = (Bits{1} << p.held) | (Bits{1} << nb);
        k[p.heldKind] ^= both;
        k[kn] ^= both;
        const auto [score, combos] = Evaluate(k, c.held, p.heldKind);
        c.score = score;
        c.combos = combos;
      } else if (options_.plain) {
        c.score += trails_[i].Cost();
      }
      if (options_.plain) c.score -= trail.Cost();
      children_.push_back(c);
      ++best_.statesVisited;
      if (Beats(options_, c.combos, trail.turns, trail.crossed, depth_, best_)) {
        best_.combos = c.combos;
        best_.turns = trail.turns;
        best_.crossed = trail.crossed;
        best_.route = RouteTo(c.parent, c.last, depth_);
        // Nothing is plainer than a straight route that passes no cell twice, and later ones are longer.
        if (best_.combos >= best_.limit && (!options_.plain || (trail.turns == 0 && trail.crossed == 0)))
          return true;
      }
      if (options_.maxStates > 0 && best_.statesVisited >= options_.maxStates) return true;
    }
    return false;
  }

  // The score and the combos of a board with the held piece in a cell.
  std::pair<std::int32_t, std::uint8_t> Evaluate(const Kinds& board, std::uint8_t heldCell,
                                                 std::uint8_t heldKind) const {
    Outcome o;
    Cascade(board, Bits{1} << heldCell, o);
    int near = 0;
    for (std::size_t i = 0; i < kKinds; ++i) {
      const int missing = quota_[i] - o.groups[i];
      if (missing <= 0) continue;
      // What the release leaves of this kind, fallen into place.
      const Bits a = o.settled[i];
      const int left = std::popcount(a);
      if (left < 3 * missing) near -= kTooFew;
      const int pairs = std::popcount(a & (a >> 1)) + std::popcount(a & (a >> 8));
      const Bits a1 = a >> 1, a2 = a >> 2, b1 = a >> 8, b2 = a >> 16;
      const int twoOfThree = std::popcount(((a & a1) | (a & a2) | (a1 & a2)) & verticalWindows_) +
                             std::popcount(((a & b1) | (a & b2) | (b1 & b2)) & horizontalWindows_);
      // Cells that would complete a line, with a piece of the kind beside them across the line.
      const Bits vert = ((a1 & a2) | ((a << 1) & a1) | ((a << 1) & (a << 2))) & occupied_ & ~a;
      const Bits horiz = ((b1 & b2) | ((a << 8) & b1) | ((a << 8) & (a << 16))) & occupied_ & ~a;
      const Bits oneSwap = (vert & ((a << 8) | b1)) | (horiz & ((a << 1) | a1));
      near += pairs * kLikeNeighbours + twoOfThree * kTwoOfThree +
              std::min(std::popcount(oneSwap), missing) * kOneSwapAway;
      // The held piece goes wherever the finger takes it: it is never far, and two of its kind in a
      // window wait only for it.
      const Bits held = i == heldKind ? o.heldAt : 0;
      if (held) {
        const Bits r = a & ~held;
        const Bits r1 = r >> 1, r2 = r >> 2, s1 = r >> 8, s2 = r >> 16;
        if ((((r & r1) | (r & r2) | (r1 & r2)) & verticalWindows_) |
            (((r & s1) | (r & s2) | (s1 & s2)) & horizontalWindows_))
          near += kHeldCompletes;
      }
      Bits close2 = 0, close3 = 0, close4 = 0, close5 = 0;
      for (Bits b = a; b; b &= b - 1) {
        const auto cell = static_cast<std::size_t>(std::countr_zero(b));
        close2 |= t_.ball[0][cell];
        close3 |= t_.ball[1][cell];
        close4 |= t_.ball[2][cell];
        close5 |= t_.ball[3][cell];
      }
      const Bits counted = a & ~held;
      int apart2 = std::popcount(counted & ~close2), apart3 = std::popcount(counted & ~close3);
      int apart4 = std::popcount(counted & ~close4), apart5 = std::popcount(counted & ~close5);
      // The pieces beyond what the missing groups need may stay apart, the farthest first.
      if (int spare = left - 3 * missing; spare > 0 && apart2 > 0) {
        const int f5 = std::min(spare, apart5);
        spare -= f5;
        const int f4 = std::min(spare, apart4 - f5);
        spare -= f4;
        const int f3 = std::min(spare, apart3 - f5 - f4);
        spare -= f3;
        const int f2 = std::min(spare, apart2 - f5 - f4 - f3);
        apart5 -= f5;
        apart4 -= f5 + f4;
        apart3 -= f5 + f4 + f3;
        apart2 -= f5 + f4 + f3 + f2;
      }
      near -= apart2 * kApart[0] + apart3 * kApart[1] + apart4 * kApart[2] + apart5 * kApart[3];
    }
    return {o.combos * kGroup + near, static_cast<std::uint8_t>(o.combos)};
  }

  // Chooses the next beam from the children and notes each chosen state's step.
  void Select(std::size_t width, std::vector<Step>& steps) {
    const std::size_t n = children_.size();
    chosen_.assign(n, 0);
    if (n <= width) {
      std::fill(chosen_.begin(), chosen_.end(), 1);
    } else {
      // Every held cell first keeps its best few, so that the beam does not crowd into one corner;
      // the best of the others fill the rest.
      const std::size_t cap = width / 30 + 1;
      std::array<std::uint32_t, 65> start{};
      for (const Child& c : children_) ++start[c.held + 1u];
      for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
      byCell_.resize(n);
      std::array<std::uint32_t, 64> fill{};
      for (std::size_t i = 0; i < n; ++i) {
        const Child& c = children_[i];
        byCell_[start[c.held] + fill[c.held]++] = MakeKey(c.score, c.hash, i);
      }
      std::size_t taken = 0;
      for (std::size_t b = 0; b < 64; ++b) {
        const auto first = byCell_.begin() + start[b];
        const auto last = byCell_.begin() + start[b + 1];
        const auto size = static_cast<std::size_t>(last - first);
        const std::size_t k = std::min(size, cap);
        if (k == 0) continue;
        if (k < size) std::nth_element(first, first + static_cast<std::ptrdiff_t>(k), last);
        for (auto it = first; it != first + static_cast<std::ptrdiff_t>(k); ++it) chosen_[KeyIndex(*it)] = 1;
        taken += k;
      }
      if (taken < width) {
        // The others, gathered at the front of byCell_, fill the rest.
        std::size_t others = 0;
        for (std::size_t b = 0; b < 64; ++b)
          for (std::uint32_t j = start[b] + std::min<std::uint32_t>(start[b + 1] - start[b],
                                                                    static_cast<std::uint32_t>(cap));
               j < start[b + 1]; ++j)
            byCell_[others++] = byCell_[j];
        const std::size_t more = std::min(width - taken, others);
        if (more < others)
          std::nth_element(byCell_.begin(), byCell_.begin() + static_cast<std::ptrdiff_t>(more),
                           byCell_.begin() + static_cast<std::ptrdiff_t>(others));
        for (std::size_t j = 0; j < more; ++j) chosen_[KeyIndex(byCell_[j])] = 1;
      }
    }
    // The kept states stay in the order in which they were made, which the previous beam's order
    // fixes: the same board gives the same route on every platform.
    next_.clear();
    nextTrails_.clear();
    for (std::size_t i = 0; i < n; ++i) {
      if (!chosen_[i]) continue;
      const Child& c = children_[i];
      if (options_.plain) nextTrails_.push_back(trails_[c.parent].Then(beam_[c.parent].last, c.last, c.held));
      Node& s = next_.emplace_back(beam_[c.parent]);
      if (c.entered != s.heldKind) {
        const Bits both = (Bits{1} << s.held) | (Bits{1} << c.held);
        s.k[s.heldKind] ^= both;
        s.k[c.entered] ^= both;
      }
      s.hash = c.hash;
      s.score = c.score;
      s.held = c.held;
      s.last = c.last;
      s.combos = c.combos;
      steps.push_back(MakeStep(c.parent, c.last));
    }
    beam_.swap(next_);
    trails_.swap(nextTrails_);
  }

  // The route of a state made at this depth from the beam state parent by the move last.
  DragRoute RouteTo(std::uint32_t parent, std::uint8_t last, int depth) const {
    DragRoute r;
    r.moves.resize(static_cast<std::size_t>(depth));
    r.moves[static_cast<std::size_t>(depth - 1)] = kSteps[last];
    std::uint32_t idx = parent;
    for (int d = depth - 1; d >= 1; --d) {
      const Step s = history_[static_cast<std::size_t>(d)][idx];
      r.moves[static_cast<std::size_t>(d - 1)] = kSteps[s & 3u];
      idx = s >> 2;
    }
    const std::uint8_t start = starts_[idx];
    r.start = {start >> 3, start & 7};
    return r;
  }

  const RouteSolverOptions& options_;
  RouteSolution& best_;
  // Where the searches stand: the beam width tried, the depth, the next beam state to expand.
  std::vector<std::size_t> widths_;
  std::size_t run_ = 0;
  int depth_ = 0;
  std::size_t parent_ = 0;
  bool running_ = false;
  bool over_ = false;
  const Tables& t_ = TablesOnce();
  int width_ = 0;
  int height_ = 0;
  Kinds root_{};
  std::uint64_t rootHash_ = 0;
  std::array<int, kKinds> quota_{};
  Bits occupied_ = 0;
  // Where a window of three cells may start: up a column, along a row.
  Bits verticalWindows_ = 0;
  Bits horizontalWindows_ = 0;
  // The moves that stay on the board, by cell: bit d for kSteps[d].
  std::array<std::uint8_t, 64> moves_{};
  std::vector<Node> beam_;
  std::vector<Node> next_;
  // A plain route's trail of each beam state, beside it.
  std::vector<Trail> trails_;
  std::vector<Trail> nextTrails_;
  std::vector<Child> children_;
  std::vector<Key> byCell_;
  std::vector<std::uint8_t> chosen_;
  std::vector<std::vector<Step>> history_;
  std::vector<std::uint8_t> starts_;
  SeenSet seen_;
};

// Every route of a plain search up to a few moves, depth first, one state a step: a route is kept
// when it removes more groups than the best so far, or as many in a plainer way. Once the best
// reaches the limit, a route that is no plainer is followed no further: what it leads to cannot be
// plainer either. The order of the routes tried is fixed, so of two as plain the first is kept.
class ExactSearch {
 public:
  ExactSearch(const BoardGrid& grid, const RouteSolverOptions& options, RouteSolution& best)
      : board_(ReadBoard(grid)), maxMoves_(options.maxMoves), options_(options), best_(best) {
    Outcome o;
    Cascade(board_.root, 0, o);
    rootCombos_ = static_cast<std::uint8_t>(o.combos);
  }

  // As Search::Advance.
  bool Advance(std::int64_t budget) {
    const std::int64_t stopAt = best_.statesVisited + budget;
    for (;;) {
      if (stack_.empty() && !PushNextStart()) return true;
      Frame& f = stack_.back();
      if (f.next >= 4) {
        stack_.pop_back();
        if (!path_.empty()) path_.pop_back();
        continue;
      }
      if (best_.statesVisited >= stopAt) return false;
      const std::uint8_t dir = f.next++;
      if (!(board_.moves[f.held] >> dir & 1) || dir == kReverse[f.last]) continue;
      const int nb = f.held + kBitStep[dir];
      if (!(board_.occupied >> nb & 1)) continue;
      Frame c = f;
      c.trail = f.trail.Then(f.last, dir, nb);
      c.next = 0;
      c.last = dir;
      c.held = static_cast<std::uint8_t>(nb);
      const auto kn = static_cast<std::size_t>(KindAt(f.k, nb));
      if (kn != f.heldKind) {
        const Bits both = (Bits{1} << f.held) | (Bits{1} << nb);
        c.k[f.heldKind] ^= both;
        c.k[kn] ^= both;
        Outcome o;
        Cascade(c.k, 0, o);
        c.combos = static_cast<std::uint8_t>(o.combos);
      }
      ++best_.statesVisited;
      const int moves = static_cast<int>(path_.size()) + 1;
      if (Beats(options_, c.combos, c.trail.turns, c.trail.crossed, moves, best_)) {
        best_.combos = c.combos;
        best_.turns = c.trail.turns;
        best_.crossed = c.trail.crossed;
        best_.route.start = {start_ >> 3, start_ & 7};
        best_.route.moves.clear();
        for (const std::uint8_t d : path_) best_.route.moves.push_back(kSteps[d]);
        best_.route.moves.push_back(kSteps[dir]);
        if (best_.combos >= best_.limit && moves == 1) {
          // At the limit in one move: nothing is plainer.
          stack_.clear();
          nextStart_ = 64;
          return true;
        }
      }
      if (best_.combos >= best_.limit && !Plainer(c.trail.turns, c.trail.crossed, moves, best_)) continue;
      if (moves < maxMoves_) {
        path_.push_back(dir);
        stack_.push_back(c);
      }
    }
  }

 private:
  struct Frame {
    Kinds k;
    Trail trail;
    std::uint8_t held;
    std::uint8_t heldKind;
    std::uint8_t last;
    std::uint8_t next;  // the next direction to try
    std::uint8_t combos;
  };

  // The route from the next cell with a piece; false when every cell has had its turn.
  bool PushNextStart() {
    for (; nextStart_ < 64; ++nextStart_) {
      if (!(board_.occupied >> nextStart_ & 1)) continue;
      start_ = nextStart_++;
      Frame f{};
      f.k = board_.root;
      f.trail.visited = Bits{1} << start_;
      f.held = static_cast<std::uint8_t>(start_);
      f.heldKind = static_cast<std::uint8_t>(KindAt(board_.root, start_));
      f.last = kNoMove;
      f.combos = rootCombos_;
      stack_.push_back(f);
      return true;
    }
    return false;
  }

  BoardBits board_;
  int maxMoves_;
  std::uint8_t rootCombos_ = 0;
  const RouteSolverOptions& options_;
  RouteSolution& best_;
  // Columns first, as the beams take their start cells.
  int nextStart_ = 0;
  int start_ = 0;
  std::vector<Frame> stack_;
  std::vector<std::uint8_t> path_;
};

}  // namespace

struct RouteSearch::State {
  RouteSolverOptions options;
  RouteSolution best;
  std::optional<Search> search;
  std::optional<ExactSearch> exact;
};

RouteSearch::RouteSearch(const BoardGrid& grid, RouteSolverOptions options)
    : state_(std::make_unique<State>()) {
  State& st = *state_;
  st.options = std::move(options);
  RouteSolution& best = st.best;
  best.limit = grid.ComboLimit();
  if (grid.width() > kMaxWidth || grid.height() > kMaxHeight || st.options.maxMoves < 1) return;
  bool any = false;
  for (int x = 0; x < grid.width() && !any; ++x)
    for (int y = 0; y < grid.height() && !any; ++y)
      if (grid.At({x, y})) {
        best.route.start = {x, y};
        any = true;
      }
  if (!any || best.limit == 0) return;
  // A board already at its limit needs nothing of its own: a release needs a swap, and a line always
  // has two like neighbours whose swap changes nothing, so one move is found at the first step.
  constexpr int kWidest = 1 << 18;  // three children a state must fit the keys' 20 index bits
  std::vector<std::size_t> widths;
  for (const int width : st.options.beamWidths)
    if (width > 0) widths.push_back(static_cast<std::size_t>(std::min(width, kWidest)));
  if (st.options.plain && st.options.maxMoves <= RouteSolverOptions::kExactMoves) {
    st.exact.emplace(grid, st.options, best);
    return;
  }
  st.search.emplace(grid, st.options, best);
  st.search->SetWidths(std::move(widths));
}

RouteSearch::~RouteSearch() = default;
RouteSearch::RouteSearch(RouteSearch&&) noexcept = default;
RouteSearch& RouteSearch::operator=(RouteSearch&&) noexcept = default;

bool RouteSearch::Step(std::int64_t states) {
  State& st = *state_;
  if (st.exact) {
    if (!st.exact->Advance(states)) return false;
    st.exact.reset();
  } else if (st.search) {
    if (!st.search->Advance(states)) return false;
    st.search.reset();  // its beams are large; the answer is all that is kept
  } else {
    return true;
  }
  st.best.turns = RouteTurns(st.best.route);
  st.best.crossed = RouteCrossings(st.best.route);
  return true;
}

bool RouteSearch::done() const { return !state_->search && !state_->exact; }

const RouteSolution& RouteSearch::solution() const { return state_->best; }

RouteSolution SolveRoute(const BoardGrid& grid, const RouteSolverOptions& options) {
  RouteSearch search(grid, options);
  while (!search.Step(std::numeric_limits<std::int64_t>::max() / 2)) {
  }
  return search.solution();
}
