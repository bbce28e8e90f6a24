#pragma once
// The row of link buttons: the maker's social pages and site, the app's store and review pages
// and the privacy policy. It sets itself up for the Google Play store at its first frame.
#include <string>

#include "flow/link_settings.hpp"
#include "platform/core/component.hpp"
#include "platform/draw/sprite.hpp"
#include "platform/ui/ui_fwd.hpp"

class WebLinkController : public eng::Component {
 public:
  // apps URL (set by the scene builder)
  std::string reviewLink;
  eng::Image* AppHomePageButton = nullptr;
  eng::TextLabel* AppHomePageText = nullptr;
  eng::SpriteRef appStoreIcon;  // for a build for Apple devices; not read here
  eng::SpriteRef playStoreIcon;

  void TwitterButtonDown();
  void YouTubeButtonDown();
  void SiteButtonDown();
  void InstagramButtonDown();
  void AppHomePageDown();
  void ReviewDown();
  void PrivacyPolicyDown();

  [[nodiscard]] const std::string& homePageLink() const { return appHomePageLink; }

 protected:
  void Start() override;

 private:
  void OpenLink(const std::string& url);

  std::string appHomePageLink = links::kAppStoreShort;
  std::string appStoreHomePageLink = links::kAppStoreShort;
  std::string playStoreHomePageLink = links::kPlayStoreShort;
};
