// The content records (content/characters/N.json, mydata/MyData.json, lottery/lottery.json): the
// kind's folder on the first line, the file after it. A record is read or refused with a
// ContentError naming the file, and what is read gives its views without a fault.
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>

#include "fuzz_support.hpp"
#include "game.hpp"
#include "lottery/character_controller.hpp"
#include "lottery/lottery_content.hpp"
#include "platform/engine/engine.hpp"
#include "platform/store/content_error.hpp"
#include "platform/store/resource_store.hpp"
#include "platform/store_temp_dir.hpp"
#include "progress/character_data.hpp"
#include "progress/my_data.hpp"

namespace {

// A content folder of this process's own, for the one file each input writes.
const std::filesystem::path& Folder() {
  static const storetest::TempDir folder;
  static const bool made = [] {
    for (const char* kind : {CharacterData::kFolder, MyData::kFolder, LotteryContent::kFolder})
      std::filesystem::create_directories(folder.path() / kind);
    return true;
  }();
  (void)made;
  return folder.path();
}

template <class Kind>
const Kind* Read(const std::string& name, const std::string& text) {
  const std::filesystem::path file = Folder() / Kind::kFolder / (name + ".json");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  static std::unique_ptr<eng::ResourceStore> store;
  store = std::make_unique<eng::ResourceStore>(Folder(), fuzz::Game().assets());
  try {
    return store->Load<Kind>(name);
  } catch (const eng::ContentError& e) {
    fuzz::Check(e.file() == file.string(), "a content error names the file", file.string(), e.file());
    return nullptr;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const std::size_t nl = text.find('\n');
  if (nl == std::string_view::npos) return 0;
  const std::string_view kind = text.substr(0, nl);
  const std::string file(text.substr(nl + 1));
  if (kind == CharacterData::kFolder) {
    if (const auto* c = Read<CharacterData>("1", file)) {
      (void)c->GetQuestButtonInfo();
      (void)c->GetEnemyInfo();
    }
  } else if (kind == MyData::kFolder) {
    if (const auto* d = Read<MyData>(MyData::kName, file)) {
      for (const int level : {INT_MIN, -1, 0, 1, 2, d->levelCount(), d->levelCount() + 1, INT_MAX}) {
        (void)d->GetMyData(level);
      }
    }
  } else if (kind == LotteryContent::kFolder) {
    if (const auto* l = Read<LotteryContent>(LotteryContent::kName, file)) {
      (void)l->Names();
      CharacterController cc;
      l->FillCharacterController(cc);
    }
  }
  return 0;
}
