#pragma once
// The share facility on this machine: shares open the simulated share sheet; screenshots are PNG
// files of the frame as drawn, kept in the game's data folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/sprite.hpp"
#include "platform/services/frame_capture.hpp"
#include "platform/services/share.hpp"
#include "platform/services/share_sheet.hpp"

namespace eng {

class Engine;

struct ShareOptions {
  // Where screenshots go; empty: the saved progress store's folder.
  std::filesystem::path dataDir;
  // Draws the current frame and writes it as PNG to the path (the host's off-screen renderer).
  // Null where the host cannot draw: screenshots then fail (logged) and return "".
  std::function<bool(const std::string& path)> writeFramePng;
  // Loads a picture to show for an image share of a file that is not our last screenshot (optional).
  std::function<SpriteRef(const std::string& path)> loadImage;
  // Puts a text on the system's clipboard (the sheet's copy target); false when it could not.
  // Null: the text stays on this facility's own clipboard (unattended runs, tests).
  std::function<bool(const std::string& text)> copyText;
};

class SimShareFacility final : public ShareFacility {
 public:
  struct Request {
    enum class Kind { Text, Image } kind;
    std::string text;  // the text, or the image's message
    std::string subject;
    std::string imagePath;
    std::uint64_t frame;  // the engine frame in which the request came
  };

  SimShareFacility(Engine& engine, ShareOptions options);
  SimShareFacility(const SimShareFacility&) = delete;
  SimShareFacility& operator=(const SimShareFacility&) = delete;
  ~SimShareFacility() override { Detach(); }

  void Attach();
  void Detach();

  // Saves "<name>.png" in the data folder, name cleaned so that it stays in that folder; returns
  // the full path, or "" (with the reason in the log) when nothing could be saved. A saved
  // screenshot is announced by a notice.
  std::string SaveScreenshot(const std::string& fileName) override;
  // The sheet's copy target: the shared text goes to the clipboard, announced by a notice.
  bool CopyText(const std::string& text);
  [[nodiscard]] const std::string& clipboard() const { return clipboard_; }

  // Letters, digits, '-' and '_' survive; anything else becomes '_'; never empty.
  static std::string SanitizeFileName(const std::string& fileName);
  [[nodiscard]] std::filesystem::path DataDir() const;

  ShareSheet& sheet() { return sheet_; }
  [[nodiscard]] const std::vector<Request>& requests() const { return requests_; }
  [[nodiscard]] const std::vector<std::string>& savedScreenshots() const { return saved_; }

 protected:
  void DoShareText(const std::string& text, const std::string& subject, const std::string& url) override;
  void DoShareImage(const std::string& path, const std::string& message, const std::string& subject,
                    const std::string& url) override;

 private:
  Engine& engine_;
  ShareOptions options_;
  ShareSheet sheet_;
  bool attached_ = false;
  std::vector<Request> requests_;
  std::vector<std::string> saved_;
  std::string lastShotPath_;
  std::string clipboard_;
  std::shared_ptr<const FrameCapture> lastShot_;
};

}  // namespace eng
