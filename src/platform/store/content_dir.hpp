#pragma once
// Where the game's data assets are: beside the program (a build, or an unpacked copy) or in the
// installed data folder (<prefix>/share/puzzle-battle/content). Never a path of the build machine,
// so that a moved or installed program finds its own content.
#include <filesystem>
#include <vector>

namespace eng {

struct ContentSearch {
  std::filesystem::path found;               // empty: none of the places holds the content
  std::vector<std::filesystem::path> tried;  // every place looked at, in order
};

// $PB_CONTENT_DIR when it is set (another content folder, as tests of damaged content use);
// otherwise beside the running program first, then in the installed data folder above it.
ContentSearch FindContentDir();
// The same from a given program folder (tests).
ContentSearch FindContentDirFrom(const std::filesystem::path& programDir);

}  // namespace eng
