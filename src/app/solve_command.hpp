#pragma once
// `--solve ROWS [--max-moves N]`: prints the best drag for a board as one line of JSON,
// {"start":[x,y],"route":["U","L",...],"combos":N,"limit":M}, and exits.
#include <iosfwd>
#include <string>

#include "app/run_options.hpp"
#include "battle/route_solver.hpp"

namespace app {

// The line printed for a solution: start as column from the left and row from the bottom, moves
// as U D L R (U is up on the screen, the row above).
std::string SolutionJson(const RouteSolution& solution);

// Exit status: 0 printed, 2 for a malformed board (one line on err, naming what is wrong).
int RunSolve(const RunOptions& opt, std::ostream& out, std::ostream& err, const std::string& program);

}  // namespace app
