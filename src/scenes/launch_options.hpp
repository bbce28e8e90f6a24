#pragma once
// Settings a run can give the game before its first scene starts (the runner's --board and
// --quest, the browser page's query parameters).
#include <string>

#include "flow/board_link.hpp"

namespace game {

// Sets the pieces of the battle's first fill ("RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", top row first).
// False with a reason for malformed rows.
bool SetFirstBoard(const std::string& rows, std::string& error);
// Sets the chosen quest's character number, as a quest button would.
void SetChosenQuest(int characterNumber);

// Opens a board link: the battle's first fill is the link's board and its route is shown before
// the first move. The battle is the chosen quest's, the first quest's when none was chosen. The
// scene to start with.
const char* OpenBoardLink(const BoardLink& link);

}  // namespace game
