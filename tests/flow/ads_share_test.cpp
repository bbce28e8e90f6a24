// Sharing, the screenshot button, the link buttons and the remark label, as the share row of a
// menu screen puts them together.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "flow/comment_text_controller.hpp"
#include "flow/link_settings.hpp"
#include "flow/share_manager.hpp"
#include "flow/web_link_controller.hpp"
#include "platform/core/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/services/sim_share_facility.hpp"
#include "platform/services/simulated_services.hpp"
#include "platform/services/link_rule.hpp"
#include "platform/services/recording_link_opener.hpp"
#include "platform/store_temp_dir.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text_label.hpp"
#include "scenes/ad_widgets.hpp"

namespace {

using eng::Scene;
using eng::TestHost;
using Request = eng::SimShareFacility::Request;

// Puts the share row into a menu scene and follows each button to the simulated service behind it,
// which records the request instead of performing it. Build installs the services and the scene
// anew, so calling it again within a test acts as a fresh visit with empty records. Screenshots go
// to a callback that notes the frame number, which lets the tests compare the frames of press,
// shot and share exactly. The remark label is checked by running a second random generator in step
// with the engine's.
constexpr const char* kConfigured = "遊んでね！\n";

struct ShareRowTest : ::testing::Test {
  // Declared first and therefore destroyed last, so the folder outlives the host and the services
  // that were given its path.
  storetest::TempDir dir;
  TestHost host;
  eng::SimulatedServices sv;
  scenes::ShareRow row;
  std::vector<std::uint64_t> writtenAt;  // frames in which a screenshot was written

  // An empty remark list leaves the label's default remarks in place.
  void Build(bool screenshot, std::vector<std::string> remarks = {}) {
    eng::ServiceOptions o;
    o.dataDir = dir.path();
    // Reports success without writing a picture; the tests compare the path and the frame, so no
    // image is needed on disk.
    o.writeFramePng = [this](const std::string&) {
      writtenAt.push_back(host.engine().time().frameCount());
      return true;
    };
    sv = eng::InstallSimulatedServices(host.engine(), {}, o);
    host.BuildScene("Menu", [&](Scene& s) {
      row = scenes::AddShareRow(s, nullptr, {540, 420}, screenshot);
      row.share->comment = kConfigured;  // as configured in the scene, before creation ends
      if (!remarks.empty()) row.remark->commentStrs = remarks;
    });
  }
  std::uint64_t frame() { return host.engine().time().frameCount(); }
  // Looks the list up in the services of the latest Build. A reference kept from before another
  // Build would belong to services that have been replaced.
  const std::vector<Request>& requests() { return sv.share->requests(); }
};

TEST_F(ShareRowTest, TextShareOpensTheSheetInTheSamePressWithTheStoreLinkAppendedOnce) {
  Build(false);
  const std::string shared = std::string(kConfigured) + links::kPlayStorePage;
  // The link is already appended when Build returns, before any frame has run, so the text set
  // inside the scene builder is the one that gets extended.
  EXPECT_EQ(row.share->comment, shared);
  ASSERT_TRUE(host.Click("ShareButton"));
  host.Step(2);  // press, then release: the click
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(requests()[0].kind, Request::Kind::Text);
  EXPECT_EQ(requests()[0].text, shared);
  EXPECT_EQ(requests()[0].subject, "");
  // The request carries the current frame number, so the sheet opens in the frame of the release
  // with no delay.
  EXPECT_EQ(requests()[0].frame, frame());
  EXPECT_TRUE(sv.share->sheet().isOpen());
  EXPECT_TRUE(writtenAt.empty());

  // A fresh visit starts again from the configured text.
  Build(false);
  // Had the extended text been carried over, the link would appear twice here.
  EXPECT_EQ(row.share->comment, shared);
}

TEST_F(ShareRowTest, ScreenshotShareWaitsForTheEndOfTheFrameAndOneSecondThenSharesThatShot) {
  Build(true);
  ASSERT_TRUE(host.Click("ShareButton"));
  host.Step(2);
  // Taken after the two steps of the click, so this is the frame in which the button acted and the
  // one second is counted from it.
  const std::uint64_t pressed = frame();
  EXPECT_TRUE(requests().empty());
  host.Step(59);
  EXPECT_TRUE(requests().empty());
  host.Step();  // one second of 60 frames after the frame of the press
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(requests()[0].frame, pressed + 60);
  // One shot, written in the same frame as the share and not at the press.
  EXPECT_EQ(writtenAt, std::vector<std::uint64_t>{pressed + 60});
  EXPECT_EQ(requests()[0].kind, Request::Kind::Image);
  EXPECT_EQ(requests()[0].imagePath, row.share->lastScreenshotPath());
  EXPECT_EQ(requests()[0].imagePath, (dir.path() / "screenshot.png").string());
  EXPECT_EQ(requests()[0].text, std::string(kConfigured) + links::kPlayStorePage);
}

TEST_F(ShareRowTest, ScreenshotButtonOnlySavesAndTheNextShareTakesItsOwnShot) {
  Build(true);
  ASSERT_TRUE(host.Click("ScreenShotButton"));
  host.Step(2);
  const std::uint64_t pressed = frame();
  host.Step();  // end of the frame, then a wait of 0 seconds: the next frame
  EXPECT_EQ(writtenAt, std::vector<std::uint64_t>{pressed + 1});
  // Well past the one-second delay of a share, so a share started by mistake would have shown up
  // by now.
  host.Step(100);
  EXPECT_TRUE(requests().empty());

  row.share->ShareDown();
  host.StepSeconds(1.1);
  ASSERT_EQ(writtenAt.size(), 2u);
  ASSERT_EQ(requests().size(), 1u);
  // The request falls in the frame of the second shot, which proves that the share took a new
  // picture and did not reuse the saved one.
  EXPECT_EQ(requests()[0].frame, writtenAt[1]);
}

TEST_F(ShareRowTest, LinkButtonsOpenTheirLinksAndTheStoreButtonIsSetUpForGooglePlay) {
  Build(false);
  // The store link changes during the first frame: before it the row holds one store's link, after
  // it the link, caption and icon of the other. The loop below therefore has to come after the
  // Step.
  EXPECT_EQ(row.links->homePageLink(), links::kAppStoreShort);  // until the first frame
  host.Step();
  EXPECT_EQ(row.links->AppHomePageText->text, "Google Play");
  EXPECT_EQ(row.links->AppHomePageButton->sprite, row.links->playStoreIcon);
  struct Case {
    const char* button;
    std::string link;
  };
  const Case cases[] = {
      {"TwitterButton", links::kTwitter},         {"YouTubeButton", links::kYouTube},
      {"SiteButton", links::kMakerSite},          {"InstagramButton", links::kInstagram},
      {"AppHomePageButton", links::kPlayStoreShort}, {"ReviewButton", links::kReview},
      {"PrivacyPolicyButton", links::kPrivacyPolicy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(host.Click(c.button));
    host.Step(2);
    ASSERT_FALSE(sv.links->opened().empty());
    // The opener keeps adding to one list across the loop, so the newest entry belongs to the
    // button just clicked. The count after the loop shows that no click opened two links.
    EXPECT_EQ(sv.links->opened().back(), c.link);
    EXPECT_TRUE(eng::IsOpenableLink(c.link));
  }
  EXPECT_EQ(sv.links->opened().size(), std::size(cases));
  EXPECT_NE(std::string(links::kInstagram).find("?hl=ja"), std::string::npos);
  EXPECT_EQ(std::string(links::kPrivacyPolicy), std::string(links::kMakerSite) + "privacy-policy-apps/");
}

TEST_F(ShareRowTest, RemarkIsOneOfTheFirstSixPickedAtEachSceneStart) {
  const std::vector<std::string> eight = {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7"};
  std::set<std::string> seen;
  for (int seed = 1; seed <= 60; ++seed) {
    Build(false, eight);
    // The remark is drawn in the first frame, so the seed goes in after Build and before Step. A
    // second generator with the same seed then makes the same draw and names the expected entry.
    host.engine().random().Seed(static_cast<std::uint64_t>(seed));
    eng::Random predict;
    predict.Seed(static_cast<std::uint64_t>(seed));
    host.Step();
    const std::string& shown = row.remark->commentText->text;
    EXPECT_EQ(shown, eight[static_cast<std::size_t>(predict.Range(0, 6))]);
    seen.insert(shown);
  }
  // Range(0, 6) gives 0 to 5, so r6 and r7 stay unused although the list holds them. Sixty seeds
  // are enough for each of the first six to turn up.
  EXPECT_EQ(seen, (std::set<std::string>{"r0", "r1", "r2", "r3", "r4", "r5"}));

  // The default remarks, and a list that is too short: no crash, and the fault is named.
  Build(false);
  host.Step();
  const auto& defaults = row.remark->commentStrs;
  EXPECT_EQ(defaults.size(), 6u);
  EXPECT_EQ(defaults[0], "アップデート\n見とけよ見とけよ〜!");
  EXPECT_EQ(defaults[5], "レビュー荒らして\nいいよ。");
  bool faultNamed = false;
  // With two remarks a draw of 0 or 1 is still valid and logs no fault; 2 to 5 lie past the end.
  // Several seeds are tried until one of those comes up, and the loop stops there.
  for (int seed = 1; seed <= 20 && !faultNamed; ++seed) {
    Build(false, {"only", "two"});
    host.engine().random().Seed(static_cast<std::uint64_t>(seed));
    host.Step();
    // The log may be empty after a valid draw, so that is tested before the last line is read.
    faultNamed = !host.engine().log().lines().empty() &&
                 host.engine().log().lines().back().text.find("commentStrs holds 2") != std::string::npos;
  }
  EXPECT_TRUE(faultNamed);
}

}  // namespace
