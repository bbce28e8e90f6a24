/*
 * Runs the route solver on a board given as text and prints the result as a single line of
 * hand-built JSON, with the exit status telling a printed answer from a rejected board.
 */
#include "app/solve_command.hpp"

#include <ostream>

#include "app/command_line.hpp"

namespace app {

std::string SolutionJson(const RouteSolution& s) {
  std::string j = "{\"start\":[" + std::to_string(s.route.start.x) + "," + std::to_string(s.route.start.y) +
                  "],\"route\":[";
  for (std::size_t i = 0; i < s.route.moves.size(); ++i) {
    if (i) j += ',';
    j += '"';
    j += StepLetter(s.route.moves[i]);
    j += '"';
  }
  // Nothing needs escaping, since only numbers and step letters go between the fixed pieces of
  // text.
  j += "],\"combos\":" + std::to_string(s.combos) + ",\"limit\":" + std::to_string(s.limit) + "}";
  return j;
}

int RunSolve(const RunOptions& opt, std::ostream& out, std::ostream& err, const std::string& program) {
  std::string error;
  const auto grid = BoardGrid::FromRows(opt.solve.value_or(""), error);
  if (!grid) {
    err << program << ": " << OneLine("--solve: " + error) << "\n";
    return 2;
  }
  RouteSolverOptions options;
  // Without a given limit, the solver's own default stays in force.
  if (opt.maxMoves) options.maxMoves = *opt.maxMoves;
  out << SolutionJson(SolveRoute(*grid, options)) << "\n";
  return 0;
}

}  // namespace app
