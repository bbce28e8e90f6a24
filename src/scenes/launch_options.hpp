#pragma once
// Settings a run can give the game before its first scene starts (the runner's --board and
// --quest, the browser page's query parameters).
#include <string>

namespace eng {
class Engine;
}

namespace game {

// Sets the pieces of the battle's first fill ("RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", top row first).
// False with a reason for malformed rows.
bool SetFirstBoard(eng::Engine& engine, const std::string& rows, std::string& error);
// Sets the chosen quest's character number, as a quest button would.
void SetChosenQuest(int characterNumber);

}  // namespace game
