#pragma once
// Where the game keeps its saved progress unless a setting names another folder.
#include <filesystem>

namespace eng {

// $XDG_DATA_HOME/kaede-soft/puzzle-battle/, or ~/.local/share/kaede-soft/puzzle-battle/ when that is
// unset or not absolute. The folder is not created here; the progress store creates it on its first flush.
std::filesystem::path DefaultDataDir();

}  // namespace eng
