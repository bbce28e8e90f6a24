#pragma once
// An animation controller: named boolean parameters select states; each state plays a clip whose
// tracks move, scale or fade named objects and whose events call named cues.
//
// Behaviour: the entry clip (if any) plays once from the first frame. Otherwise, and when it ends,
// the controller rests. At rest, the first state (in list order) whose parameter is true is
// entered. A state marked anyState is also entered from another playing state. A playing state
// advances by the frame's duration, calls the cues of the events it passes (an event at time 0 in
// the frame it starts), and leaves when its parameter turns false; at its end it loops when its
// clip loops and otherwise holds its last pose until the parameter turns false.
//
// In detail: a state's time is 0 in the frame it is entered and grows by the frame's duration in
// every later frame; an event fires in the first frame whose time reaches it (one at the clip's
// length in the frame the end is reached). The parameter is checked after that frame's events, so
// an end cue that clears it returns to rest in the same frame. Returning to rest (or being
// interrupted) puts the properties that the clip animated back to neutral: offsets 0, scale 1,
// opacity 1. Cues run in the order of their events' times; a cue without handlers is ignored, and
// every cue called is recorded in cueLog(). A controller given a pace (Component::SetPace) plays
// its clips that many times as fast.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace eng {

class SceneObject;

enum class AnimProperty { OffsetX, OffsetY, Scale, Opacity };

struct AnimKey {
  float time;
  float value;
};

struct AnimTrack {
  SceneObject* target = nullptr;
  AnimProperty property = AnimProperty::OffsetX;
  std::vector<AnimKey> keys;  // linear between keys; held before the first and after the last
};

struct AnimEvent {
  float time;
  std::string cue;
};

struct AnimClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;
};

struct AnimState {
  std::string name;
  std::string parameter;  // entered while this is true
  AnimClip clip;
  bool anyState = false;
};

class AnimationController : public Component {
 public:
  std::vector<AnimState> states;
  AnimClip entryClip;  // length 0: none
  bool hasEntryClip = false;

  void SetBool(const std::string& name, bool value) { params_[name] = value; }
  [[nodiscard]] bool GetBool(const std::string& name) const;
  void OnCue(const std::string& cue, std::function<void()> fn) { cues_[cue].push_back(std::move(fn)); }
  [[nodiscard]] bool HasCue(const std::string& cue) const { return cues_.count(cue) != 0; }
  // Name of the state (or "entry") playing now, "" at rest.
  [[nodiscard]] const std::string& currentState() const { return current_; }
  [[nodiscard]] float stateTime() const { return t_; }
  // Cues called so far, in order (tests).
  [[nodiscard]] const std::vector<std::string>& cueLog() const { return cueLog_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  static constexpr int kEntry = -1;
  void Enter(int index);  // a state's index, or kEntry
  void Advance(float dt);
  void Rest();
  void ResetProperties(const AnimClip& clip);
  void Apply(const AnimClip& clip, float t);
  void Fire(const AnimClip& clip, float from, float to, bool inclusiveFrom);
  void Call(const std::string& cue);
  std::map<std::string, bool> params_;
  std::map<std::string, std::vector<std::function<void()>>> cues_;
  std::vector<std::string> cueLog_;
  std::string current_;
  const AnimClip* clip_ = nullptr;  // looked up again every frame (states may be edited at rest)
  int index_ = kEntry;
  float t_ = 0;
  bool fresh_ = false;  // entered this frame: its time-0 events are still due
};

}  // namespace eng
