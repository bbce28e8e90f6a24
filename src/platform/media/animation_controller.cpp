/*
 * Plays at most one clip at a time on the scene objects that its tracks name. Update chooses what
 * plays, Enter switches to it, and Advance moves the time, fires the due cues, writes the pose and
 * decides whether to Rest. An empty current_ is what marks rest: index_ is kEntry both at rest and
 * during the entry clip, so current_ has to be tested before index_ is used.
 */
#include "platform/media/animation_controller.hpp"

#include <algorithm>

#include "platform/core/scene_object.hpp"

namespace eng {

namespace {
// Frame times are sums of float durations; this keeps an event at 0.5 s from slipping a frame.
constexpr float kEps = 1e-4f;

// Needs at least one key, which Apply checks, and keys in rising order of time. With keys (0 s, 0)
// and (0.5 s, 10), t = 0.2 gives 0 + 10 * 0.2 / 0.5 = 4. Two inner keys at the same time make a
// jump: the earlier one's value holds at that very time, the later one's just after it.
float Sample(const std::vector<AnimKey>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const AnimKey& a = keys[i - 1];
    const AnimKey& b = keys[i];
    if (t > b.time) continue;
    const float span = b.time - a.time;
    return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
  }
  return keys.back().value;
}

void Write(SceneObject& o, AnimProperty p, float v) {
  switch (p) {
    case AnimProperty::OffsetX:
      o.animOffset.x = v;
      break;
    case AnimProperty::OffsetY:
      o.animOffset.y = v;
      break;
    case AnimProperty::Scale:
      o.scale = v;
      break;
    case AnimProperty::Opacity:
      o.opacity = v;
      break;
  }
}

float Neutral(AnimProperty p) { return p == AnimProperty::Scale || p == AnimProperty::Opacity ? 1.0f : 0.0f; }
}  // namespace

bool AnimationController::GetBool(const std::string& name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second;
}

void AnimationController::Start() {
  if (hasEntryClip) Enter(kEntry);
}

void AnimationController::Update() {
  if (!current_.empty())
    clip_ = index_ == kEntry ? &entryClip : &states[static_cast<std::size_t>(index_)].clip;
  // kEntry doubles as "none found". The first anyState entry in the list whose parameter is true
  // wins; if that is the state already playing, it plays on and is not entered again.
  int anyIndex = kEntry;
  for (std::size_t i = 0; i < states.size() && anyIndex == kEntry; ++i)
    if (states[i].anyState && GetBool(states[i].parameter)) anyIndex = static_cast<int>(i);
  if (current_.empty()) {
    for (std::size_t i = 0; i < states.size(); ++i)
      if (GetBool(states[i].parameter)) {
        Enter(static_cast<int>(i));
        break;
      }
    if (current_.empty()) return;
  } else if (anyIndex != kEntry && anyIndex != index_) {
    Enter(anyIndex);
  }
  // Also reached in the frame of entry, where fresh_ makes Advance ignore this duration and stay
  // at time 0.
  Advance(deltaTime() * static_cast<float>(pace()));
}

void AnimationController::Enter(int index) {
  // Must run while clip_ still points to the old clip, or properties that the new clip does not
  // animate would keep their last values.
  if (!current_.empty() && clip_) ResetProperties(*clip_);
  index_ = index;
  if (index == kEntry) {
    current_ = "entry";
    clip_ = &entryClip;
  } else {
    current_ = states[static_cast<std::size_t>(index)].name;
    clip_ = &states[static_cast<std::size_t>(index)].clip;
  }
  t_ = 0;
  fresh_ = true;
}

void AnimationController::Advance(float dt) {
  const AnimClip& clip = *clip_;
  const bool entry = index_ == kEntry;
  // A length of 0 must not loop: subtracting it would never bring t_ below the end.
  const bool loops = clip.loop && !entry && clip.length > 0;
  bool ended = false;
  if (fresh_) {
    fresh_ = false;
    Fire(clip, 0, 0, true);
    ended = t_ + kEps >= clip.length;  // a clip of length 0 is over at once
  } else {
    float prev = t_;
    t_ += dt;
    // With length 1, t_ = 0.9 and dt = 0.3, the loop fires the events after 0.9 up to 1.0 and
    // leaves t_ = 0.2; the last Fire then covers 0 to 0.2, with 0 itself included because a new
    // pass has begun.
    bool inclusive = false;
    // Every pass completed in this frame fires the rest of its events, then the next one starts at 0.
    for (int guard = 0; loops && t_ + kEps >= clip.length && guard < 1000; ++guard) {
      Fire(clip, prev, clip.length, inclusive);
      // The end counts as reached up to kEps early, so the difference can be slightly negative.
      t_ = std::max(0.0f, t_ - clip.length);
      prev = 0;
      inclusive = true;
    }
    if (!loops && t_ + kEps >= clip.length) {
      t_ = clip.length;
      ended = true;
    }
    Fire(clip, prev, t_, inclusive);
  }
  Apply(clip, t_);
  // Comes after Apply, whose pose would otherwise overwrite the neutral values that Rest writes.
  if (entry ? ended : !GetBool(states[static_cast<std::size_t>(index_)].parameter)) Rest();
}

void AnimationController::Rest() {
  if (clip_) ResetProperties(*clip_);
  current_.clear();
  clip_ = nullptr;
  index_ = kEntry;
  t_ = 0;
  fresh_ = false;
}

void AnimationController::ResetProperties(const AnimClip& clip) {
  for (const auto& tr : clip.tracks)
    if (tr.target) Write(*tr.target, tr.property, Neutral(tr.property));
}

void AnimationController::Apply(const AnimClip& clip, float t) {
  for (const auto& tr : clip.tracks)
    if (tr.target && !tr.keys.empty()) Write(*tr.target, tr.property, Sample(tr.keys, t));
}

void AnimationController::Fire(const AnimClip& clip, float from, float to, bool inclusiveFrom) {
  // In the order of their times (ties in list order), whatever order the clip lists them in.
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < clip.events.size(); ++i) {
    const float e = clip.events[i].time;
    // Both ends are shifted by kEps, so neighbouring windows neither miss an event nor fire it
    // twice. An event at 0.5 fires in a window ending at 0.49995, and the next window, starting
    // there, leaves it out.
    const bool afterFrom = inclusiveFrom ? e + kEps >= from : e > from + kEps;
    if (afterFrom && e <= to + kEps) due.push_back(i);
  }
  std::stable_sort(due.begin(), due.end(),
                   [&](std::size_t a, std::size_t b) { return clip.events[a].time < clip.events[b].time; });
  // Copies: a cue may change the clip's owner (a handler that edits the states is its own business).
  std::vector<std::string> cues;
  for (std::size_t i : due) cues.push_back(clip.events[i].cue);
  for (const auto& c : cues) Call(c);
}

void AnimationController::Call(const std::string& cue) {
  cueLog_.push_back(cue);
  auto it = cues_.find(cue);
  if (it == cues_.end()) return;
  const auto handlers = it->second;  // a handler may register more
  for (const auto& fn : handlers)
    if (fn) fn();
}

}  // namespace eng
