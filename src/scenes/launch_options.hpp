#pragma once
// Settings a run can give the game before its first scene starts (the runner's --board and
// --quest, the browser page's query parameters).
#include <string>

#include "battle/hint_solver.hpp"
#include "flow/board_link.hpp"
#include "platform/engine/engine_fwd.hpp"

namespace game {

// Sets the pieces of the battle's first fill ("RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", top row first).
// False with a reason for malformed rows.
bool SetFirstBoard(eng::Engine& engine, const std::string& rows, std::string& error);
// Sets the chosen quest's character number, as a quest button would.
void SetChosenQuest(eng::Engine& engine, int characterNumber);
// The next battle is a practice one: it shows the route hint whatever the setting.
void SetPracticeBattle(eng::Engine& engine);
// How the battle's route hint is worked out beside the frames on this host: a worker thread (the
// desktop), a few milliseconds of each frame (the browser); a fixed share of each frame unless
// told (the headless runner, whose runs must repeat exactly).
void SetHintWork(eng::Engine& engine, HintWork work);

// Opens a board link: a practice battle whose first fill is the link's board and whose route is
// shown before the first move, against the chosen quest's enemy (the first quest's when none was
// chosen). The scene to start with.
const char* OpenBoardLink(eng::Engine& engine, const BoardLink& link);

}  // namespace game
