#include "battle/pause_controller.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/services/overlay.hpp"

// The panel is the scene's own (its buttons are ordinary buttons); this only tells snapshots and
// recordings that it covers the screen. It takes nothing and draws nothing of its own.
class PauseController::Cover final : public eng::Overlay {
 public:
  explicit Cover(const PauseController& c) : c_(c) {}
  [[nodiscard]] bool Visible() const override { return c_.paused(); }
  [[nodiscard]] bool Modal() const override { return false; }
  void Tick(const eng::InputState&, double) override {}
  void Draw(eng::Renderer&, int, int) override {}
  [[nodiscard]] std::optional<eng::OverlayShown> Shown() const override {
    if (!c_.paused()) return std::nullopt;
    return eng::OverlayShown{"pause", c_.panelRect, "", "", ""};
  }

 private:
  const PauseController& c_;
};

PauseController::PauseController() : cover_(std::make_unique<Cover>(*this)) {}
PauseController::~PauseController() = default;

void PauseController::OnEnable() { engine().AddOverlay(cover_.get()); }
void PauseController::OnDisable() { engine().RemoveOverlay(cover_.get()); }

void PauseController::Pause() {
  if (paused_) return;
  paused_ = true;
  engine().HoldScene(gameObject());
  if (pauseButton) pauseButton->SetActive(false);
  if (panel) panel->SetActive(true);
}

void PauseController::Resume() {
  if (!paused_) return;
  paused_ = false;
  engine().ReleaseScene();
  if (panel) panel->SetActive(false);
  if (pauseButton) pauseButton->SetActive(true);
}

void PauseController::Retire() {
  if (!leaveScene.empty()) engine().scenes().LoadScene(leaveScene);
}

void PauseController::Update() {
  const eng::Input& in = input();
  // A pad's start pauses and goes on again, as the pause button and つづける do.
  const bool back = in.GetBackDown(), start = in.GetKeyDown(eng::Key::PadStart);
  if (paused_) {
    if (back || start) Resume();
  } else if (back || start || in.GetKeyDown(eng::Key::Pause)) {
    Pause();
  }
}
