#pragma once
// The browser page's settings: its query string (?seed=5&board=RRGBYK/...&quest=2) read as the
// runner's options of the same names. Only the options that make sense in a page are taken: seed,
// scene, board, quest, progress, ads, mute and practice, and a shared board's route (board= and
// route= then read as --link); any other parameter is ignored, so that nothing in
// a link can name files or change where things are saved (and a link's visit plays on a copy of
// the saved progress: IsLinkVisit).
#include <string>

#include "app/command_line.hpp"

namespace app {

// `query` is the part after '?' (a leading '?' is allowed). Values are percent-decoded, '+' is a
// space. Bad values give the command line's error, naming the parameter.
ParseResult ParseWebQuery(const std::string& query);

// Whether the address opens something of its own (a scene, a quest, a board or saved values): such
// a visit is a link, anyone's, and plays on a copy of the saved progress for that visit only.
bool IsLinkVisit(const RunOptions& options);

}  // namespace app
