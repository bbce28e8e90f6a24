/*
 * Queues pointer events in arrival order; TakeFrame replays them against held_ and pos_, which
 * change nowhere else. Pointer events it leaves stay queued for later calls, while keys are all
 * handed over at once. CancelHold queues its release too, so earlier events are still reported
 * first.
 */
#include "platform/hosts/common/frame_input.hpp"

#include <algorithm>

namespace eng {

void FrameInputCollector::PointerDown(Vec2 p) { pending_.push_back({Kind::Down, p}); }
void FrameInputCollector::PointerMove(Vec2 p) {
  // Consecutive moves collapse into the latest one.
  if (!pending_.empty() && pending_.back().kind == Kind::Move)
    pending_.back().pos = p;
  else
    pending_.push_back({Kind::Move, p});
}
void FrameInputCollector::PointerUp(Vec2 p) { pending_.push_back({Kind::Up, p}); }

void FrameInputCollector::CancelHold() {
  if (!holdPending()) return;
  Vec2 last = pos_;
  for (const Event& e : pending_) last = e.pos;
  pending_.push_back({Kind::Up, last});
}

bool FrameInputCollector::holdPending() const {
  bool h = held_;
  for (const Event& e : pending_) {
    if (e.kind == Kind::Down) h = true;
    if (e.kind == Kind::Up) h = false;
  }
  return h;
}

void FrameInputCollector::KeyDown(Key k) {
  if (std::find(keys_.begin(), keys_.end(), k) == keys_.end()) keys_.push_back(k);
}

InputState FrameInputCollector::TakeFrame() {
  InputState s;
  bool changed = false;
  // With nothing held, Down, Move, Up queued together take two calls: the first stops after Down,
  // the second takes Move and Up.
  while (!pending_.empty()) {
    const Event e = pending_.front();
    // A second press or release, or a move after one, belongs to the next frame.
    if (changed) break;
    pending_.pop_front();
    switch (e.kind) {
      case Kind::Down:
        // The continue also skips the pos_ update, so an ignored press does not move the pointer.
        if (held_) continue;  // a second button or finger while held
        held_ = true;
        s.pointerDown = true;
        changed = true;
        break;
      case Kind::Up:
        if (!held_) continue;
        held_ = false;
        s.pointerUp = true;
        changed = true;
        break;
      case Kind::Move:
        break;
    }
    pos_ = e.pos;
  }
  s.pointerHeld = held_;
  s.pointer = pos_;
  s.keysDown = std::move(keys_);
  // A moved-from vector has unspecified contents.
  keys_.clear();
  return s;
}

}  // namespace eng
