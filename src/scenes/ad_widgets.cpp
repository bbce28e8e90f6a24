#include "scenes/ad_widgets.hpp"

#include <string>

#include "art/asset_names.hpp"
#include "flow/banner_manager.hpp"
#include "flow/comment_text_controller.hpp"
#include "flow/link_settings.hpp"
#include "flow/reward_manager.hpp"
#include "flow/share_manager.hpp"
#include "flow/web_link_controller.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using eng::Color;
using eng::Vec2;
using namespace kit;

namespace {

constexpr Vec2 kPill{270, 104};
constexpr float kPillGap = 24;

// A pill-shaped button with a picture at the left and a short caption at the right ("<name>Icon",
// "<name>Label").
struct Pill {
  // Both pointers refer to objects that belong to the scene; the struct only carries them back to
  // the caller.
  eng::Button* button;
  eng::Image* icon;
};
Pill PillButton(eng::Scene& s, const std::string& name, eng::SceneObject* parent, Vec2 pos, Color color,
                const std::string& caption, const std::string& icon) {
  eng::Button* b = FlatButton(s, parent, name, pos, kPill, "", color);
  // Half the height, 52 px, turns both ends into half circles.
  b->GetComponent<eng::Image>()->cornerRadius = kPill.y / 2;
  // The icon's centre is -135 + 52 = -83, so it covers -121 to -45. The caption, 170 px wide
  // around 40, covers -45 to 125: the two meet but do not overlap. A wider icon needs a narrower
  // or shifted caption.
  auto* img = Node(s, b->gameObject(), name + "Icon", {-kPill.x / 2 + 52, 0}, {76, 76})
                  ->AddComponent<eng::Image>(Color{1, 1, 1, 1}, SpriteOrNone(s, icon));
  img->preserveAspect = true;
  Label(s, b->gameObject(), name + "Label", {40, 0}, {170, 70}, caption,
        Style(38, kWhite, eng::HAlign::Center, true, 4));
  return {b, img};
}

}  // namespace

ShareManager* AddShareButtons(eng::Scene& s, eng::SceneObject* parent, Vec2 c, bool shareScreenshot) {
  eng::SceneObject* root = Node(s, parent, "ShareButtons", c);
  // Half the distance between the pills' centres: (270 + 24) / 2 = 147. The left one then covers
  // -282 to -12 and the right one 12 to 282.
  const float dx = (kPill.x + kPillGap) / 2;
  // The ShareManager sits on the share button and puts its picture on the button's icon.
  const Pill sharePill = PillButton(s, "ShareButton", root, {-dx, 0}, Color::Rgb8(92, 170, 240), "シェア",
                                    asset_names::kIconShare);
  auto* share = sharePill.button->gameObject()->AddComponent<ShareManager>();
  share->androidShareImage = SpriteOrNone(s, asset_names::kIconShare);
  share->shareIconImage = sharePill.icon;
  share->shareType = shareScreenshot ? ShareManager::ShareType::screenshot : ShareManager::ShareType::text;
  sharePill.button->AddListener([share] { share->ShareDown(); });
  const Pill shot = PillButton(s, "ScreenShotButton", root, {dx, 0}, Color::Rgb8(96, 186, 120), "スクショ",
                               asset_names::kIconCamera);
  // The second button calls the same ShareManager, so both pills work on one set of share
  // settings.
  shot.button->AddListener([share] { share->ScreenShotDown(); });
  return share;
}

ShareRow AddShareRow(eng::Scene& s, eng::SceneObject* parent, Vec2 c, bool shareScreenshot) {
  ShareRow row;
  row.root = Node(s, parent, "ShareRow", c);

  // The remark, a speech bubble on the left; the share buttons at its right.
  eng::SceneObject* bubble = Node(s, row.root, "CommentBubble", {-295, 90}, {380, 150});
  bubble->AddComponent<eng::Image>(Color::Rgb8(255, 250, 235, 0.95f))->cornerRadius = 36;
  auto* remarkLabel =
      Label(s, bubble, "CommentText", {0, 0}, {360, 140}, "", Style(36, kDeepInk, eng::HAlign::Center, true));
  row.remark = bubble->AddComponent<CommentTextController>();
  row.remark->commentText = remarkLabel;
  row.share = AddShareButtons(s, row.root, {205, 90}, shareScreenshot);

  // The links, small round buttons in one line.
  eng::SceneObject* linkRow = Node(s, row.root, "LinkRow", {0, -110});
  auto* links = linkRow->AddComponent<WebLinkController>();
  links->reviewLink = links::kReview;
  links->playStoreIcon = SpriteOrNone(s, asset_names::kBadgePlay);
  links->appStoreIcon = SpriteOrNone(s, asset_names::kBadgeAppStore);
  struct LinkButton {
    const char* name;
    const char* text;
    Color color;
    void (WebLinkController::*down)();
  };
  const LinkButton buttons[] = {
      {"TwitterButton", "Tw", Color::Rgb8(80, 170, 240), &WebLinkController::TwitterButtonDown},
      {"YouTubeButton", "YT", Color::Rgb8(235, 70, 70), &WebLinkController::YouTubeButtonDown},
      {"SiteButton", "HP", Color::Rgb8(240, 160, 60), &WebLinkController::SiteButtonDown},
      {"InstagramButton", "IG", Color::Rgb8(210, 90, 170), &WebLinkController::InstagramButtonDown},
      {"ReviewButton", "★", Color::Rgb8(240, 200, 60), &WebLinkController::ReviewDown},
      {"PrivacyPolicyButton", "規約", Color::Rgb8(130, 130, 150), &WebLinkController::PrivacyPolicyDown},
  };
  // Drawn 100 wide, one a thumb's touch area (126) apart, so that each keeps all of its own.
  constexpr float kLinkStep = eng::Button::kMinTouch;
  float x = -452;
  for (const auto& b : buttons) {
    auto down = b.down;
    FlatButton(
        s, linkRow, b.name, {x, 0}, {100, 100}, b.text, b.color, [links, down] { (links->*down)(); }, 38);
    x += kLinkStep;
  }
  // The store button is wider: a badge with its label, half a touch area beyond the last link.
  constexpr Vec2 kStoreSize{270, 96};
  const float lastLinkRight = x - kLinkStep + 50;
  const float storeLeft = lastLinkRight + (kLinkStep - 100);
  eng::Button* store = FlatButton(s, linkRow, "AppHomePageButton", {storeLeft + kStoreSize.x / 2, 0},
                                  kStoreSize, "", kWhite, [links] { links->AppHomePageDown(); });
  // White, since the badge it gets at the first frame is tinted by this colour.
  links->AppHomePageButton = store->GetComponent<eng::Image>();
  links->AppHomePageButton->preserveAspect = true;
  links->AppHomePageText = Label(s, store->gameObject(), "AppHomePageText", {0, -72}, {300, 44}, "App Store",
                                 Style(30, kDeepInk, eng::HAlign::Center, true));
  row.links = links;
  return row;
}

RewardManager* AddRewardButton(eng::Scene& s, eng::SceneObject* parent, LevelUpController* levelUpController, Vec2 c) {
  eng::Button* button = FlatButton(s, parent, "RewardButton", c, {720, 170}, "", Color::Rgb8(245, 150, 60));
  // Added before the label is made, since the label takes its first text from the manager.
  auto* manager = button->gameObject()->AddComponent<RewardManager>();
  // The label starts with the text set here; the manager writes its own only after the offline note.
  auto* text = Label(s, button->gameObject(), "RewardText", {0, 0}, {700, 160}, manager->defaultText(),
                     Style(44, kWhite, eng::HAlign::Center, true, 4));
  manager->RewardButton = button;
  manager->RewardText = text;
  manager->levelUpController = levelUpController;
  button->AddListener([manager] { manager->RewardButtonDown(); });
  return manager;
}

// The object gets no parent, so it is not one of the canvas's children.
BannerManager* AddBanner(eng::Scene& s) { return s.CreateObject("BannerManager")->AddComponent<BannerManager>(); }

}  // namespace scenes
