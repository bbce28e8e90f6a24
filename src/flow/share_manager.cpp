/*
 * Shares a text or a screenshot, or only saves a screenshot. Awake completes the text before any
 * press uses it. Both screenshot paths run the SaveScreenshot sequence, and the callback decides
 * whether the saved file is also shared.
 */
#include "flow/share_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/share.hpp"
#include "platform/ui/image.hpp"

void ShareManager::Awake() {
  if (shareIconImage) shareIconImage->sprite = androidShareImage;
  // Appends in place, so this must run only once or the link would appear twice.
  comment = comment + androidURL;
}

void ShareManager::ShareDown() {
  if (shareType == ShareType::text)
    ShareOnlyText();
  else
    ShareWithImage(1.0f);
}

void ShareManager::ShareOnlyText() {
  if (eng::ShareFacility* share = engine().share()) share->ShareText(comment, "");
}

void ShareManager::ShareWithImage(float waitSec) {
  // Each press shares the screenshot that its own sequence saved.
  StartSequence(SaveScreenshot(waitSec, [this](const std::string& saved) {
    if (eng::ShareFacility* share = engine().share()) share->ShareImage(saved, comment, "");
  }));
}

void ShareManager::ScreenShotDown() { StartSequence(SaveScreenshot(0.0f)); }

// Both parameters are taken by value because the sequence outlives the call that starts it.
eng::Task ShareManager::SaveScreenshot(float waitSec, std::function<void(const std::string& path)> saved) {
  co_await eng::EndOfFrame();
  co_await eng::Seconds(waitSec);
  eng::ShareFacility* share = engine().share();
  // Without a share facility, path keeps its former value and the callback is not called.
  if (!share) co_return;
  path = share->SaveScreenshot("screenshot");
  if (saved) saved(path);
}
