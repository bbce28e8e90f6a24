/*
 * Carries out shares by opening the simulated sheet, and saves screenshots through the hooks in
 * the options. Each share is recorded with its frame number before the sheet opens, and choosing
 * the copy target leads back to CopyText. SaveScreenshot also records the frame as drawing calls,
 * which DoShareImage hands to the sheet when the same path is shared. The sheet has to be attached
 * to the engine as an overlay to take part in its frames.
 */
#include "platform/services/sim_share_facility.hpp"

#include <system_error>

#include "platform/engine/engine.hpp"
#include "platform/services/notices.hpp"
#include "platform/store/progress_store.hpp"

namespace eng {

SimShareFacility::SimShareFacility(Engine& engine, ShareOptions options)
    : engine_(engine), options_(std::move(options)), sheet_(engine.screenWidth(), engine.screenHeight()) {
  sheet_.onChoose = [this](const ShareSheet::Content& c, const std::string& target) {
    // The content's text already includes the link, so the copy does too. Other targets only close
    // the sheet.
    if (target == ShareSheet::kCopyTarget) CopyText(c.text);
  };
}

bool SimShareFacility::CopyText(const std::string& text) {
  // Without a copyText hook the copy counts as done and lives only in clipboard_. If the hook
  // fails, clipboard_ keeps its earlier text and no notice shows.
  if (options_.copyText && !options_.copyText(text)) {
    engine_.log().Error("share: could not copy the text to the clipboard");
    return false;
  }
  clipboard_ = text;
  engine_.notices().Show(kTextCopiedNotice);
  return true;
}

void SimShareFacility::Attach() {
  // The flag pairs each AddOverlay with one RemoveOverlay, however often either method is called.
  // The engine gets a pointer to the member sheet_.
  if (attached_) return;
  engine_.AddOverlay(&sheet_);
  attached_ = true;
}

void SimShareFacility::Detach() {
  if (!attached_) return;
  engine_.RemoveOverlay(&sheet_);
  attached_ = false;
}

// The sheet shows, and copies, the text with its link.
void SimShareFacility::DoShareText(const std::string& text, const std::string& subject,
                                   const std::string& url) {
  // The request keeps the text as it was given; the link is joined only into the sheet's content.
  requests_.push_back({Request::Kind::Text, text, subject, {}, engine_.time().frameCount()});
  sheet_.Open({WithUrl(text, url), subject, {}, nullptr, nullptr});
}

void SimShareFacility::DoShareImage(const std::string& path, const std::string& message,
                                    const std::string& subject, const std::string& url) {
  requests_.push_back({Request::Kind::Image, message, subject, path, engine_.time().frameCount()});
  ShareSheet::Content c{WithUrl(message, url), subject, path, nullptr, nullptr};
  // Compared as plain strings, so the recorded frame is found only if the caller passes on the
  // path exactly as SaveScreenshot returned it.
  if (!path.empty() && path == lastShotPath_)
    c.capture = lastShot_;
  else if (options_.loadImage && !path.empty())
    c.picture = options_.loadImage(path);
  sheet_.Open(std::move(c));
}

// Works byte by byte: "stage 1.png" becomes "stage_1_png", and a Japanese character of three bytes
// becomes three underscores. No slash or dot survives, and the name stops at 64 bytes.
std::string SimShareFacility::SanitizeFileName(const std::string& fileName) {
  std::string out;
  for (char ch : fileName) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                    ch == '_';
    out += ok ? ch : '_';
    if (out.size() == 64) break;
  }
  return out.empty() ? "screenshot" : out;
}

std::filesystem::path SimShareFacility::DataDir() const {
  if (!options_.dataDir.empty()) return options_.dataDir;
  return engine_.progress().dir();
}

// Returns an empty string on each handled failure, leaving the previous shot and its path as they
// were.
std::string SimShareFacility::SaveScreenshot(const std::string& fileName) {
  const std::filesystem::path dir = DataDir();
  if (dir.empty()) {
    engine_.log().Error("screenshot: no data folder to save it in");
    return {};
  }
  if (!options_.writeFramePng) {
    engine_.log().Error("screenshot: this build cannot draw pictures");
    return {};
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    engine_.log().Error("screenshot: cannot make the folder " + dir.string() + ": " + ec.message());
    return {};
  }
  const std::filesystem::path file = dir / (SanitizeFileName(fileName) + ".png");
  // A link planted under our name must not send the picture somewhere else.
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) std::filesystem::remove(file, ec);
  std::string path = file.string();
  if (!options_.writeFramePng(path)) {
    engine_.log().Error("screenshot: could not write " + path);
    return {};
  }
  // Keep the same frame for the share sheet's thumbnail.
  auto shot = std::make_shared<FrameCapture>(engine_.screenWidth(), engine_.screenHeight());
  engine_.Draw(*shot, false);
  lastShot_ = std::move(shot);
  // Set together with lastShot_, and only after the file was written, so the path and the recorded
  // frame belong to each other.
  lastShotPath_ = path;
  saved_.push_back(path);
  engine_.notices().Show(kScreenshotSavedNotice);
  return path;
}

}  // namespace eng
