// The share facility: screenshots saved in the data folder under a clean name, the share sheet
// showing the text and the saved frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "platform/services/sim_share_facility.hpp"
#include "platform/services/simulated_services.hpp"
#include "platform/store/progress_store.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/text_label.hpp"
#include "recording_renderer.hpp"
#include "store_temp_dir.hpp"

#ifdef PB_HAVE_SDL
#include "platform/hosts/sdl/offscreen.hpp"
#include "platform/services/notices.hpp"
#include "scenes/screen_rects.hpp"
#endif

namespace {

namespace fs = std::filesystem;
using eng::Rect;
using eng::Scene;
using eng::TestHost;
using eng::Vec2;
using eng::drawtest::DrawKind;

using screen_rects::Centre;

struct ShareTest : ::testing::Test {
  storetest::TempDir dir;
  TestHost host;
  eng::SimulatedServices sv;
  std::vector<std::string> written;
  // The writer looks at this on each call, through the captured fixture, so a test can switch
  // failure on and off after the services are installed.
  bool writerWorks = true;

  void SetUp() override {
    host.BuildScene("S", [](Scene& s) {
      s.CreateObject("Secret", nullptr, {540, 960})
          ->AddComponent<eng::TextLabel>("ひみつの画面", eng::TextStyle{});
    });
    eng::ServiceOptions o;
    // One level below the temporary folder, so that a test can put files beside the data folder
    // and see that they are left alone.
    o.dataDir = dir.path() / "data";
    o.writeFramePng = [this](const std::string& path) {
      if (!writerWorks) return false;
      written.push_back(path);
      storetest::WriteText(path, "\x89PNG fake");
      return true;
    };
    sv = eng::InstallSimulatedServices(host.engine(), {}, std::move(o));
  }
};

// Each byte that is not an ASCII letter, a digit, "_" or "-" becomes "_" in these names.
// "../../etc/passwd" starts with six such bytes, hence six underscores, and the two characters of
// "写真" take three bytes each in UTF-8, hence six again. An empty name falls back to "screenshot".
TEST_F(ShareTest, ScreenshotNamesCannotLeaveTheDataFolder) {
  struct Case {
    std::string name, file;
  };
  const Case cases[] = {
      {"screenshot", "screenshot.png"}, {"../../etc/passwd", "______etc_passwd.png"}, {"a/b", "a_b.png"},
      {"..", "__.png"},                 {"", "screenshot.png"},                       {"/abs", "_abs.png"},
      {"写真", "______.png"},           {"shot-01_A", "shot-01_A.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = sv.share->SaveScreenshot(c.name);
    EXPECT_EQ(fs::path(path), dir.path() / "data" / c.file);
    EXPECT_TRUE(fs::is_regular_file(path));
  }
  EXPECT_EQ(written.size(), std::size(cases));
}

TEST_F(ShareTest, FailedScreenshotsReturnNoPathAndSaySo) {
  writerWorks = false;
  EXPECT_EQ(sv.share->SaveScreenshot("screenshot"), "");
  // Without this check, back() on an empty log would be undefined behaviour.
  ASSERT_FALSE(host.engine().log().lines().empty());
  EXPECT_EQ(host.engine().log().lines().back().level, eng::LogLevel::Error);

  // No writer in this build, or no folder to write to.
  TestHost bare;
  auto s = eng::InstallSimulatedServices(bare.engine(), {}, {});
  EXPECT_EQ(s.share->SaveScreenshot("screenshot"), "");
  // Both the folder and the writer are absent here, and the folder is the one reported. The next
  // case gives a folder, so that the absent writer is what stops it.
  EXPECT_NE(bare.engine().log().lines().back().text.find("no data folder"), std::string::npos);
  eng::ServiceOptions noWriter;
  noWriter.dataDir = dir.path();
  s = eng::InstallSimulatedServices(bare.engine(), {}, noWriter);
  EXPECT_EQ(s.share->SaveScreenshot("screenshot"), "");
  EXPECT_NE(bare.engine().log().lines().back().text.find("cannot draw"), std::string::npos);
}

TEST_F(ShareTest, APlantedLinkUnderTheNameIsReplacedNotFollowed) {
  fs::create_directories(dir.path() / "data");
  storetest::WriteText(dir.path() / "victim", "keep me");
  // The link is there before the save, under the very name the save will use. A write through it
  // would land in "victim", outside the data folder.
  fs::create_symlink(dir.path() / "victim", dir.path() / "data" / "screenshot.png");
  const std::string path = sv.share->SaveScreenshot("screenshot");
  // is_symlink looks at the entry itself and does not follow it, so this tells a replaced link
  // from one still in place.
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(storetest::ReadText(dir.path() / "victim"), "keep me");
}

TEST_F(ShareTest, ShareSheetShowsTheTextAndTheSavedFrameAndClosesOnItsButtons) {
  eng::drawtest::RecordingRenderer rec;
  host.SetRenderer(&rec);
  auto& sheet = sv.share->sheet();

  sv.share->ShareText("シェアする文", "");
  EXPECT_TRUE(sheet.isOpen());
  // The sheet has to be drawn before its text can be found among the renderer's calls.
  host.Step(20);
  bool textShown = false;
  for (auto& c : rec.Of(DrawKind::Text)) textShown = textShown || c.text == "シェアする文";
  EXPECT_TRUE(textShown);
  host.Press(Centre(sheet.CloseButtonRect()));
  host.Release(Centre(sheet.CloseButtonRect()));
  host.Step(2);
  EXPECT_FALSE(sheet.isOpen());
  // An empty target is how closing the sheet differs from sharing with it.
  EXPECT_EQ(sheet.lastTarget(), "");

  // An image share of the screenshot just saved shows that frame, scaled down, beside the text.
  const std::string path = sv.share->SaveScreenshot("screenshot");
  sv.share->ShareImage(path, "見てね", "");
  host.Step(20);
  std::vector<float> secretSizes;
  for (auto& c : rec.Of(DrawKind::Text))
    if (c.text == "ひみつの画面") secretSizes.push_back(c.style.size);
  // The sizes are indexed below, so a wrong count must stop the test here. The scene is drawn
  // first and the sheet over it, which makes the second size the thumbnail's.
  ASSERT_EQ(secretSizes.size(), 2u);  // the scene itself and its copy in the thumbnail
  EXPECT_LT(secretSizes[1], secretSizes[0]);
  // Targets count from 0, so 1 is the second one, "メール".
  host.Press(Centre(sheet.TargetRect(1)));
  host.Release(Centre(sheet.TargetRect(1)));
  host.Step(2);
  EXPECT_FALSE(sheet.isOpen());
  EXPECT_EQ(sheet.lastTarget(), "メール");

  // The first sheet was closed without a target and still counts: a request is noted for the share
  // itself, not for the choice made in it.
  ASSERT_EQ(sv.share->requests().size(), 2u);
  EXPECT_EQ(sv.share->requests()[1].imagePath, path);
  EXPECT_EQ(sv.share->requests()[1].text, "見てね");
}

// Without a pointer: keys and a pad go round the targets and close, and press or close as taps do.
TEST_F(ShareTest, TheSheetsChoicesAreReachedWithKeysAndAPad) {
  auto& sheet = sv.share->sheet();
  // The ring has five places, the four targets and close. With nothing chosen, the first Right
  // rings target 0, the fifth rings close and the sixth is back at target 0, which Enter then
  // presses.
  const struct {
    std::vector<eng::Key> keys;
    const char* target;  // "" : closed without a share
  } cases[] = {
      {{eng::Key::Enter}, "メッセージ"},                                       // the first, with nothing chosen yet
      {{eng::Key::Tab, eng::Key::Tab, eng::Key::Space}, "メール"},               // the first Tab rings the first
      {{eng::Key::PadLeft, eng::Key::PadLeft, eng::Key::PadA}, "コピー"},        // backwards: close, then the last
      {{eng::Key::Right, eng::Key::Right, eng::Key::Right, eng::Key::Right, eng::Key::Right, eng::Key::Right,
        eng::Key::Enter},
       "メッセージ"},                                                            // round past close to the start
      {{eng::Key::BackTab, eng::Key::Enter}, ""},                               // close
      {{eng::Key::Down, eng::Key::PadB}, ""},                                   // the pad's B
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    // The same sheet serves every case, so opening it again must forget the choice of the case
    // before, or the keys would be counted from the wrong place.
    sv.share->ShareText("シェアする文", "");
    host.Step(20);
    for (eng::Key k : c.keys) {
      // Only the last key of a case may close the sheet; one that closes early stops the test
      // here.
      ASSERT_TRUE(sheet.isOpen());
      host.KeyDown(k);
      host.Step();
    }
    EXPECT_FALSE(sheet.isOpen());
    // The case before the first "" ends with a share, so this also shows that an old target does
    // not linger after a plain close.
    EXPECT_EQ(sheet.lastTarget(), c.target);
  }
}

TEST_F(ShareTest, ASavedScreenshotAndACopiedTextAreAnnouncedAndOnlyWhenTheyHappened) {
  eng::Notices& notices = host.engine().notices();
  writerWorks = false;
  EXPECT_EQ(sv.share->SaveScreenshot("screenshot"), "");
  EXPECT_FALSE(notices.Visible());  // nothing saved, nothing said
  writerWorks = true;
  ASSERT_FALSE(sv.share->SaveScreenshot("screenshot").empty());
  EXPECT_EQ(notices.current(), eng::kScreenshotSavedNotice);
  // Lets the screenshot's notice run out, so that the one seen after the copy can only be the
  // copy's own.
  host.StepSeconds(eng::Notices::kSeconds + 0.05);
  EXPECT_FALSE(notices.Visible());

  // The sheet's copy target puts the shared text on the clipboard and says so.
  auto& sheet = sv.share->sheet();
  auto copy = [&] {
    sv.share->ShareText("コピーする文", "");
    host.Step(20);
    // Target 3 is the last of the four, the copy target.
    host.Press(Centre(sheet.TargetRect(3)));
    host.Release(Centre(sheet.TargetRect(3)));
    host.Step(2);
  };
  copy();
  EXPECT_EQ(sheet.lastTarget(), "コピー");
  EXPECT_EQ(sv.share->clipboard(), "コピーする文");
  EXPECT_EQ(notices.current(), eng::kTextCopiedNotice);
  host.StepSeconds(eng::Notices::kSeconds + 0.05);

  // A system clipboard that refuses the text: an error line, and no notice.
  TestHost other;
  eng::ServiceOptions o;
  // Stands for a clipboard that reports failure; the return value is all that CopyText has to go
  // by.
  o.copyText = [](const std::string&) { return false; };
  auto refusing = eng::InstallSimulatedServices(other.engine(), {}, o);
  EXPECT_FALSE(refusing.share->CopyText("x"));
  EXPECT_FALSE(other.engine().notices().Visible());
  EXPECT_EQ(other.engine().log().lines().back().level, eng::LogLevel::Error);
}

TEST(ShareDataFolderTest, DefaultsToTheProgressStoreFolder) {
  storetest::TempDir dir;
  TestHost host;
  // The store is set before the services are installed, and the options leave dataDir empty, so
  // the folder can only come from the store.
  host.engine().SetProgressStore(std::make_unique<eng::ProgressStore>(host.engine().log(), dir.path()));
  eng::ServiceOptions o;
  o.writeFramePng = [](const std::string& p) {
    storetest::WriteText(p, "x");
    return true;
  };
  auto sv = eng::InstallSimulatedServices(host.engine(), {}, o);
  EXPECT_EQ(fs::path(sv.share->SaveScreenshot("screenshot")), dir.path() / "screenshot.png");
}

#ifdef PB_HAVE_SDL
TEST(ShareScreenshotPngTest, TheHostsOffscreenRendererWritesARealPng) {
  storetest::TempDir dir;
  TestHost host;
  host.BuildScene("S", [](Scene& s) { s.CreateObject("Root"); });
  eng::ServiceOptions o;
  o.dataDir = dir.path();
  // The writer keeps a reference to the host, which therefore has to outlive any call to it.
  o.writeFramePng = [&host](const std::string& p) { return eng::DrawFrameToPng(host.engine(), p); };
  auto sv = eng::InstallSimulatedServices(host.engine(), {}, o);
  const std::string path = sv.share->SaveScreenshot("screenshot");
  ASSERT_FALSE(path.empty());
  // Every PNG file begins with these four bytes, the first half of its eight-byte signature.
  EXPECT_EQ(storetest::ReadText(path).substr(0, 4), "\x89PNG");
}
#endif

}  // namespace
