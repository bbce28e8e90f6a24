// The content records (content/characters/N.json, mydata/MyData.json, lottery/lottery.json): the
// kind's folder on the first line, the file after it. A record is read or refused with a
// ContentError naming the file, and what is read gives its views without a fault.
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>

#include "fuzz_support.hpp"
#include "lottery/character_controller.hpp"
#include "lottery/lottery_content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/content_error.hpp"
#include "platform/store/resource_store.hpp"
#include "progress/character_data.hpp"
#include "progress/my_data.hpp"
#include "scenes/register_game.hpp"

namespace {

// A content folder of this process's own, for the one file each input writes.
class ContentFolder {
 public:
  ContentFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pb-fuzz-content-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) fuzz::Broken("a temporary folder");
    path_ = tmpl;
    for (const char* kind : {CharacterData::kFolder, MyData::kFolder, LotteryContent::kFolder})
      std::filesystem::create_directories(path_ / kind);
  }
  ~ContentFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The game's pictures, sounds and effects, which records name.
eng::Engine& Game() {
  static const std::unique_ptr<eng::Engine> engine = [] {
    eng::EngineOptions eo;
    eo.contentDir = PB_CONTENT_DIR;
    auto e = std::make_unique<eng::Engine>(eo);
    game::RegisterGame(*e);
    return e;
  }();
  return *engine;
}

template <class Kind>
const Kind* Read(const ContentFolder& folder, const std::string& name, const std::string& text) {
  const std::filesystem::path file = folder.path() / Kind::kFolder / (name + ".json");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  static std::unique_ptr<eng::ResourceStore> store;
  store = std::make_unique<eng::ResourceStore>(folder.path(), Game().assets());
  try {
    return store->Load<Kind>(name);
  } catch (const eng::ContentError& e) {
    fuzz::Check(e.file() == file.string(), "a content error names the file", file.string(), e.file());
    return nullptr;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ContentFolder folder;
  const std::string_view text = fuzz::Text(data, size);
  const std::size_t nl = text.find('\n');
  if (nl == std::string_view::npos) return 0;
  const std::string_view kind = text.substr(0, nl);
  const std::string file(text.substr(nl + 1));
  if (kind == CharacterData::kFolder) {
    if (const auto* c = Read<CharacterData>(folder, "1", file)) {
      (void)c->GetQuestButtonInfo();
      (void)c->GetEnemyInfo();
    }
  } else if (kind == MyData::kFolder) {
    if (const auto* d = Read<MyData>(folder, MyData::kName, file)) {
      for (const int level : {INT_MIN, -1, 0, 1, 2, d->levelCount(), d->levelCount() + 1, INT_MAX}) {
        (void)d->GetMyData(level);
      }
    }
  } else if (kind == LotteryContent::kFolder) {
    if (const auto* l = Read<LotteryContent>(folder, LotteryContent::kName, file)) {
      (void)l->Names();
      CharacterController cc;
      l->FillCharacterController(cc);
    }
  }
  return 0;
}
