/*
 * Opens a fixed or configured link for each button. Start switches the home page button to Google
 * Play, replacing the App Store link that appHomePageLink holds until then. All presses go through
 * OpenLink, which does nothing when the platform offers no link opener.
 */
#include "flow/web_link_controller.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/share.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"

void WebLinkController::Start() {
  if (AppHomePageButton) AppHomePageButton->sprite = playStoreIcon;
  if (AppHomePageText) AppHomePageText->text = "Google Play";
  appHomePageLink = playStoreHomePageLink;
}

void WebLinkController::OpenLink(const std::string& url) {
  if (eng::LinkOpener* opener = engine().links()) opener->Open(url);
}

void WebLinkController::TwitterButtonDown() { OpenLink(links::kTwitter); }
void WebLinkController::YouTubeButtonDown() { OpenLink(links::kYouTube); }
void WebLinkController::SiteButtonDown() { OpenLink(links::kMakerSite); }
void WebLinkController::InstagramButtonDown() { OpenLink(links::kInstagram); }
void WebLinkController::AppHomePageDown() { OpenLink(appHomePageLink); }
// reviewLink is passed on as the scene builder set it; it has no default.
void WebLinkController::ReviewDown() { OpenLink(reviewLink); }
void WebLinkController::PrivacyPolicyDown() { OpenLink(links::kPrivacyPolicy); }
