#pragma once
// The share button (a promotional text, or a screenshot with that text, to the share sheet) and
// the screenshot button (saves a screenshot only).
#include <functional>
#include <string>

#include "flow/link_settings.hpp"
#include "platform/core/component.hpp"
#include "platform/draw/sprite.hpp"
#include "platform/ui/ui_fwd.hpp"

class ShareManager : public eng::Component {
 public:
  enum class ShareType { text = 0, screenshot = 1 };

  // For a build for Apple devices; this build sets itself up for Google Play and never reads them.
  std::string iphoneURL;
  eng::SpriteRef iphoneShareImage;
  std::string androidURL = links::kPlayStorePage;
  eng::SpriteRef androidShareImage;
  eng::Image* shareIconImage = nullptr;
  ShareType shareType = ShareType::text;
  // Ends with a line break so that the store link stands on a line of its own.
  // A link to a board of the battle just played (set by the scene): it goes with every share as the
  // share's link, beside the text, which stays as configured. Empty: none.
  std::string boardLink;
  std::string comment = "指一本でなぞって連鎖！ 爽快パズルバトル「パズルバトル」で敵をたおそう！ #パズルバトル #パズルゲーム\n";

  void ShareDown();
  void ScreenShotDown();
  void ShareOnlyText();
  void ShareWithImage(float waitSec);
  // Saves the screenshot after the end of the frame and waitSec more; then calls saved with the
  // new file's path (ShareWithImage shares it from there).
  eng::Task SaveScreenshot(float waitSec, std::function<void(const std::string& path)> saved = {});

  [[nodiscard]] const std::string& lastScreenshotPath() const { return path; }

 protected:
  void Awake() override;

 private:
  std::string path;
};
