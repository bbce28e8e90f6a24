// The link openers: only http and https links, the desktop's started without a shell; tests never
// open a browser.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/log.hpp"
#include "platform/services/link_rule.hpp"
#include "platform/services/recording_link_opener.hpp"
#include "store_temp_dir.hpp"
#ifdef PB_HAVE_SDL
#include "platform/hosts/sdl/desktop_link_opener.hpp"
#endif

namespace {

namespace fs = std::filesystem;

TEST(LinkOpenerTest, OnlyHttpAndHttpsLinksWithAHostPass) {
  struct Case {
    std::string url;
    bool ok;
  };
  const Case cases[] = {
      {"https://kaede-soft.example.com/", true},
      {"http://example.com/a?b=c#d", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"https://instagram.example.com/x/?hl=ja", true},
      {"", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<b>x</b>", false},
      {"http://x y", false},
      {"https://example.com/\n", false},
      {"https://example.com/\tx", false},
      {"https://example.com/\x7f", false},
      {"https://exa\xc2\xa0mple.com/", false},  // a no-break space
      {"http:example.com", false},
      {"https:///etc/passwd", false},
      {"ftp://example.com/", false},
      {"httpx://example.com/", false},
      {" https://example.com/", false},
      {"-https://example.com/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::IsOpenableLink(c.url), c.ok) << c.url;
}

TEST(LinkOpenerTest, RefusedLinksAreLoggedOnOneLineAndNothingIsRecorded) {
  eng::Log log;
  eng::RecordingLinkOpener opener(log);
  EXPECT_TRUE(opener.Open("https://example.com/"));
  EXPECT_FALSE(opener.Open("javascript:alert(1)"));
  EXPECT_FALSE(opener.Open("http://x\ny"));
  EXPECT_FALSE(opener.Open(""));
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.com/"});
  // Four calls, one accepted: the other three count as refused, and each leaves exactly one log
  // line, in the order of the calls.
  EXPECT_EQ(opener.refusedCount(), 3);
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
  EXPECT_EQ(log.lines()[0].text, "Refused to open link: \"javascript:alert(1)\"");
  // The line break inside the link is written as the four characters \x0a, so a link cannot start
  // a log line of its own.
  EXPECT_EQ(log.lines()[1].text, "Refused to open link: \"http://x\\x0ay\"");
  EXPECT_EQ(log.lines()[2].text, "Refused to open link: \"\"");
}

#ifdef PB_HAVE_SDL
TEST(LinkOpenerTest, TheDesktopOpenerGetsTheLinkAsOneArgumentNeverThroughAShell) {
  storetest::TempDir dir;
  const fs::path got = dir.path() / "argv";
  const fs::path opener = dir.path() / "fake-opener";
  // Stands in for the system's opener: writes down what it was given.
  storetest::WriteText(opener, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + got.string() + "'\n");
  // The opener is run as a program, so the script needs its execute permission.
  fs::permissions(opener, fs::perms::owner_all);

  eng::Log log;
  eng::DesktopLinkOpener links(log, opener.string());
  const std::string pwned = (dir.path() / "pwned").string();
  // Were a shell to read this link, the $(...), the backquotes or the semicolon would each create
  // the file "pwned". ${IFS} stands where a blank would be, because a link with a real blank is
  // refused before the opener is started.
  const std::string url = "https://example.com/?a=$(touch${IFS}" + pwned + ")&b=`touch${IFS}" + pwned + "`;touch${IFS}" +
                          pwned + "|x";
  ASSERT_TRUE(links.Open(url));
  // The script runs in a child process: waiting for it to end, with status 0, is what makes its
  // output file complete before it is read.
  EXPECT_EQ(links.WaitForChildren(), std::vector<int>{0});
  EXPECT_EQ(storetest::ReadText(got), "1|" + url);
  EXPECT_FALSE(fs::exists(pwned));

  eng::DesktopLinkOpener missing(log, (dir.path() / "no-such-opener").string());
  EXPECT_FALSE(missing.Open("https://example.com/"));
  EXPECT_NE(log.lines().back().text.find("Could not open link"), std::string::npos);

  // A refused link never reaches the program.
  EXPECT_FALSE(links.Open("javascript:alert(1)"));
  EXPECT_EQ(links.refusedCount(), 1);
  EXPECT_EQ(links.opened(), std::vector<std::string>{url});

  // Of a long link, refused or not started, the log keeps only its start and its length.
  const std::string head = "https://example.com/" + std::string(180, 'a');
  // The first link passes the rule and fails at starting the missing program; the second is
  // refused by its scheme. Both ways to fail must shorten the link.
  for (const std::string& longLink :
       {head + std::string(1 << 20, 'b'), "javascript:" + head + std::string(1 << 20, 'b')}) {
    SCOPED_TRACE(longLink.substr(0, 12));
    const std::size_t before = log.lines().size();
    EXPECT_FALSE((longLink[0] == 'h' ? missing : links).Open(longLink));
    ASSERT_EQ(log.lines().size(), before + 1);
    const std::string& line = log.lines().back().text;
    EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
    // The first link is 20 + 180 + 1048576 bytes long, so its line ends its quoted start with
    // "..." and then gives 1048776 bytes.
    EXPECT_NE(line.find(longLink.substr(0, eng::kLinkLogBytes) + "...\" (" + std::to_string(longLink.size()) +
                        " bytes)"),
              std::string::npos)
        << line.substr(0, 400);
  }
}
#endif  // PB_HAVE_SDL

}  // namespace
