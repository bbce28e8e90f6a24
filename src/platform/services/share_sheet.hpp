#pragma once
// The simulated device share sheet: it slides up from the bottom and shows what is shared (the
// text, the subject, and the picture as a thumbnail), a row of share targets and a close button.
// Modal while open.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/draw/sprite.hpp"
#include "platform/services/frame_capture.hpp"
#include "platform/services/overlay.hpp"

namespace eng {

class ShareSheet final : public Overlay {
 public:
  struct Content {
    std::string text;
    std::string subject;
    std::string imagePath;                         // empty for a text share
    std::shared_ptr<const FrameCapture> capture;   // the saved frame, when imagePath is our screenshot
    SpriteRef picture;                             // the picture loaded from imagePath otherwise
  };
  static constexpr std::array<const char*, 4> kTargets = {"メッセージ", "メール", "SNS", "コピー"};
  static constexpr const char* kCopyTarget = "コピー";

  ShareSheet(int screenWidth, int screenHeight) : w_(screenWidth), h_(screenHeight) {}

  void Open(Content c);
  void Close();
  [[nodiscard]] bool isOpen() const { return open_; }
  [[nodiscard]] const Content& content() const { return content_; }
  // The target the player chose last ("" when the sheet was closed without one).
  [[nodiscard]] const std::string& lastTarget() const { return lastTarget_; }
  // Called with the content and the target when the player chooses one (the sheet closes then).
  std::function<void(const Content&, const std::string& target)> onChoose;

  [[nodiscard]] Rect CloseButtonRect() const;
  [[nodiscard]] Rect TargetRect(std::size_t i) const;

  [[nodiscard]] bool Visible() const override { return open_; }
  [[nodiscard]] bool Modal() const override { return open_ || closedThisFrame_; }
  void Tick(const InputState& in, double dt) override;
  void Draw(Renderer& r, int screenWidth, int screenHeight) override;
  [[nodiscard]] std::optional<OverlayShown> Shown() const override;

 private:
  static constexpr int kNone = -2, kClose = -1;
  [[nodiscard]] float Unit(int w) const { return static_cast<float>(w) / 1080.0f; }
  [[nodiscard]] float SheetHeight(int w, int h) const;
  // How far below its place the sheet is while it slides up (0 once it is up).
  [[nodiscard]] float SlideOffset(int w, int h) const;
  [[nodiscard]] Rect CloseRectFor(int w, int h) const;
  [[nodiscard]] Rect TargetRectFor(std::size_t i, int w, int h) const;
  [[nodiscard]] int HitAt(Vec2 p) const;
  void Choose(int hit);

  int w_, h_;
  bool open_ = false;
  bool closedThisFrame_ = false;
  double t_ = 0;
  int pressed_ = kNone;
  // The choice that keys or a pad have put the ring on (the targets, then close); none until one is used.
  int focus_ = kNone;
  Content content_;
  std::string lastTarget_;
};

}  // namespace eng
