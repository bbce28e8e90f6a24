// The real program on a content folder with one damaged file: every way of reading it ends the game
// with the file and field named and exit status 1, never an abort.
#include <gtest/gtest.h>

#ifdef PB_GAME_BINARY
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

class Folder {
 public:
  Folder() {
    char tmpl[] = "/tmp/pb_content_XXXXXX";
    path_ = ::mkdtemp(tmpl);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct Case {
  const char* what;
  const char* file;  // under the content folder
  const char* from;  // replaced in the game's own file ("" removes the file)
  const char* to;
  const char* args;
  const char* field;  // named in the message
};

TEST(ContentFaults, TheProgramEndsWithTheFileAndFieldNamedAndExitStatusOne) {
  const Case cases[] = {
      // Read by the quest list's timed sequence, one button a frame.
      {"number too large in a record", "characters/1.json", "\"hp\": 120", "\"hp\": 1e999",
       "--scene QuestScene", "'hp'"},
      {"text for a number in a record", "characters/1.json", "\"atack\": 10", "\"atack\": \"つよい\"",
       "--scene QuestScene", "'atack'"},
      {"record missing", "characters/1.json", "", "", "--scene QuestScene", "file is missing"},
      // Read at the battle's first frame and while a scene is built.
      {"an attack the battle cannot subtract", "characters/1.json", "\"atack\": 10", "\"atack\": -2147483648",
       "--scene PlayScene --quest 1", "'atack'"},
      {"number too large in the growth table", "mydata/MyData.json", "\"hpTimes\": 10", "\"hpTimes\": -1e999",
       "--scene PlayScene --quest 1", "'hpTimes'"},
      {"number too large in the lottery", "lottery/lottery.json", "\"phrases1\": [", "\"phrases1\": [1e999, ",
       "--scene gacha2Scene", "'phrases1[0]'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder dir;
    const fs::path content = dir.path() / "content";
    fs::copy(PB_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path damaged = content / c.file;
    if (*c.from == '\0') {
      fs::remove(damaged);
    } else {
      std::string text = ReadAll(damaged);
      const auto at = text.find(c.from);
      ASSERT_NE(at, std::string::npos) << "the game's own file has changed: " << c.file;
      text.replace(at, std::string(c.from).size(), c.to);
      std::ofstream(damaged, std::ios::binary | std::ios::trunc) << text;
    }
    const fs::path err = dir.path() / "stderr.txt";
    const std::string cmd = "PB_CONTENT_DIR='" + content.string() + "' " + PB_GAME_BINARY + " --headless " +
                            c.args + " --frames 30 --data-dir '" + (dir.path() / "data").string() +
                            "' > /dev/null 2> '" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "the program did not exit (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string message = ReadAll(err);
    EXPECT_NE(message.find(damaged.string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.field), std::string::npos) << message;
    EXPECT_EQ(message.find("terminate"), std::string::npos) << message;
  }
}

}  // namespace
#endif
