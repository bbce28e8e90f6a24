#pragma once
// The battle's pause: Escape, the back key, a pad's B or start, the pause button and the player's leaving (the window
// or page losing focus, the phone turned sideways: Key::Pause) hold the battle's scene still and
// show the panel; つづける, the back key or a pad's start goes on, リタイア leaves for leaveScene with nothing
// gained or saved. The panel's object tree is the part of the scene that goes on while held.
#include <memory>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

class PauseController : public eng::Component {
 public:
  eng::SceneObject* pauseButton = nullptr;  // shown while the battle runs
  eng::SceneObject* panel = nullptr;        // shown while paused
  eng::Rect panelRect;                      // the panel's box, for what snapshots list
  std::string leaveScene;                   // where リタイア goes

  void Pause();
  void Resume();
  void Retire();
  [[nodiscard]] bool paused() const { return paused_; }

  PauseController();
  ~PauseController() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  class Cover;
  std::unique_ptr<Cover> cover_;
  bool paused_ = false;
};
