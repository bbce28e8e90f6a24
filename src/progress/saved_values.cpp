/*
 * Each reader passes its key, default and limits to ReadInRange, which does the checking and
 * logging.
 */
#include "progress/saved_values.hpp"

#include <climits>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/store/progress_store.hpp"
#include "progress/progress_keys.hpp"

namespace progress_keys {

// The default passes the same check. Only the returned value is corrected; the store keeps what it
// held.
int ReadInRange(eng::Engine& engine, const char* key, int def, int lo, int hi) {
  const int v = engine.progress().GetInt(key, def);
  if (v >= lo && v <= hi) return v;
  const int used = v < lo ? lo : hi;
  engine.log().Error("saved progress: \"" + std::string(key) + "\" holds " + std::to_string(v) +
                     ", which the game cannot use (" + std::to_string(lo) + " to " + std::to_string(hi) +
                     "); read as " + std::to_string(used));
  return used;
}

int ReadPlayerLevel(eng::Engine& engine) {
  return ReadInRange(engine, kPlayerLevel, kPlayerLevelDefault, 1, INT_MAX);
}

int ReadExpLevel(eng::Engine& engine) {
  return ReadInRange(engine, kExpLevel, kExpLevelDefault, 1, kExpLevelMax);
}

int ReadNowExp(eng::Engine& engine, int levelMaximum) {
  // A negative maximum counts as 0, so the upper limit never falls below the lower one.
  return ReadInRange(engine, kNowExp, kNowExpDefault, 0, levelMaximum < 0 ? 0 : levelMaximum);
}

// At the lower limit, drawsEnd minus the result is exactly INT_MAX. The limit itself fits an int
// only for drawsEnd of -1 or more.
int ReadGachaNumForDrawsLeft(eng::Engine& engine, int drawsEnd) {
  return ReadInRange(engine, kGachaNum, kGachaNumDefault, drawsEnd - INT_MAX, INT_MAX);
}

int ReadGachaNumToDraw(eng::Engine& engine) {
  return ReadInRange(engine, kGachaNum, kGachaNumDefault, INT_MIN, INT_MAX - 1);
}

}  // namespace progress_keys
