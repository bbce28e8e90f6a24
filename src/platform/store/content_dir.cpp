#include "platform/store/content_dir.hpp"

#include <cstdlib>
#include <system_error>

namespace eng {

namespace {

std::filesystem::path ProgramDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

// A folder counts as the content when it holds the growth table, which every start needs.
bool HoldsContent(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / "mydata" / "MyData.json", ec);
}

}  // namespace

ContentSearch FindContentDirFrom(const std::filesystem::path& programDir) {
  ContentSearch s;
  for (const std::filesystem::path& dir :
       {programDir / "content", programDir.parent_path() / "share" / "puzzle-battle" / "content"}) {
    const std::filesystem::path p = dir.lexically_normal();
    s.tried.push_back(p);
    if (HoldsContent(p)) {
      s.found = p;
      break;
    }
  }
  return s;
}

ContentSearch FindContentDir() {
  // A folder named outright is taken as it is, so that its own faults are reported file by file.
  if (const char* dir = std::getenv("PB_CONTENT_DIR"); dir && *dir) {
    return ContentSearch{std::filesystem::path(dir), {std::filesystem::path(dir)}};
  }
  return FindContentDirFrom(ProgramDir());
}

}  // namespace eng
