#pragma once
// Ready-made ad, share and link widgets for the menu scenes: the scene builders place them.
//
//   scenes::AddShareRow(scene, canvas);                      // share, screenshot, links, remark
//   scenes::AddShareButtons(scene, canvas, {540, 470});      // share and screenshot only (compact)
//   scenes::AddRewardButton(scene, canvas, levelUpController); // result screen: double experience
//   scenes::AddBanner(scene);                                // banner along the bottom
//
// The banner covers the bottom 150 px of the screen (it keeps presses that start on it): keep
// buttons above that strip in scenes that show it.
#include "platform/core/core_fwd.hpp"
#include "platform/core/math.hpp"

class ShareManager;
class WebLinkController;
class CommentTextController;
class RewardManager;
class LevelUpController;
class BannerManager;

namespace scenes {

struct ShareRow {
  eng::SceneObject* root = nullptr;
  ShareManager* share = nullptr;
  WebLinkController* links = nullptr;
  CommentTextController* remark = nullptr;
};

// The share and screenshot buttons side by side ("ShareButtons", about 564 x 104 px, centred on
// `centre`). shareScreenshot picks what the share button shares (false: the text only). Returns
// the ShareManager, which sits on the share button.
ShareManager* AddShareButtons(eng::Scene& scene, eng::SceneObject* parent, eng::Vec2 centre,
                              bool shareScreenshot = true);

// Two rows centred on `centre` (about 980 x 330 px): the remark label with the share and
// screenshot buttons above, the seven link buttons below. shareScreenshot as above.
ShareRow AddShareRow(eng::Scene& scene, eng::SceneObject* parent, eng::Vec2 centre = {540, 420},
                     bool shareScreenshot = true);

// The rewarded-ad button of the result screen ("RewardButton" with its label "RewardText").
RewardManager* AddRewardButton(eng::Scene& scene, eng::SceneObject* parent, LevelUpController* levelUpController,
                               eng::Vec2 centre = {540, 760});

// The banner along the bottom of the screen ("BannerManager").
BannerManager* AddBanner(eng::Scene& scene);

}  // namespace scenes
