// `--solve ROWS [--max-moves N]`: the rows on the first line, the longest drag on the second. What
// the reader takes, the solver answers with a drag that keeps to the board and the moves allowed
// and removes the groups it says. (The search is bounded: the full one takes a tenth of a second a
// board under the sanitizers, and the fuzzing is of the reader and of the answer's soundness.)
#include "app/command_line.hpp"
#include "app/solve_command.hpp"
#include "battle/board_grid.hpp"
#include "battle/drag_route.hpp"
#include "battle/route_solver.hpp"
#include "fuzz_support.hpp"
#include "run_options_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> lines = fuzz::Split(fuzz::Text(data, size), '\n');
  std::vector<std::string> args = {"--solve", lines[0]};
  if (lines.size() > 1) args.insert(args.end(), {"--max-moves", lines[1]});
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    fuzz::Check(fuzz::OneLine(parsed.error), "a usage error is one line", "", parsed.error);
    return 0;
  }
  std::string error;
  const auto grid = BoardGrid::FromRows(*parsed.options.solve, error);
  if (!grid) {
    fuzz::CheckRefusedSolve(parsed.options);
    return 0;
  }
  fuzz::Check(grid->Rows() == *parsed.options.solve, "a board read back writes the same rows", lines[0],
              grid->Rows());
  RouteSolverOptions options;
  if (parsed.options.maxMoves) options.maxMoves = *parsed.options.maxMoves;
  options.beamWidths = {40, 200};
  options.maxStates = 4000;
  const RouteSolution s = SolveRoute(*grid, options);
  fuzz::Check(static_cast<int>(s.route.moves.size()) <= options.maxMoves, "the drag keeps to --max-moves");
  fuzz::Check(s.limit == grid->ComboLimit() && s.combos >= 0 && s.combos <= s.limit,
              "the groups removed are within the limit");
  if (s.route.moves.empty()) {
    fuzz::Check(s.combos == 0, "an empty route removes nothing", "", app::SolutionJson(s));
    return 0;
  }
  const auto played = PlayRoute(*grid, s.route);
  if (!played) fuzz::Broken("the solver's drag plays on its board", lines[0], app::SolutionJson(s));
  fuzz::Check(played->combos() == s.combos, "the drag removes the groups it says", lines[0],
              app::SolutionJson(s));
  return 0;
}
