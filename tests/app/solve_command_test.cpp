// `--solve`: the printed line, replaying it, and bad usage.
#include "app/solve_command.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/command_line.hpp"

namespace {

// What one in-process solve left behind: its return status and the full text of both streams, so a
// test can check that a failure prints nothing to out.
struct SolveRun {
  int status;
  std::string out, err;
};

// Parses the arguments as the program would, then runs the solver into string streams. A parse
// error is recorded but does not stop the run, since a fatal gtest assertion needs a function
// returning void.
SolveRun Solve(const std::vector<std::string>& args) {
  const auto parsed = app::ParseCommandLine(args);
  EXPECT_EQ(parsed.error, "");
  std::ostringstream out, err;
  const int status = app::RunSolve(parsed.options, out, err, "puzzle_battle");
  return {status, out.str(), err.str()};
}

TEST(SolveCommand, PrintsTheRouteAsOneLineOfJsonThatReplaysToItsCombos) {
  // [0,0] is the bottom left cell. Moving up swaps its R with the B above, turning BRRGGG/RBBYYY
  // into RRRGGG/BBBYYY: five rows of two triples, 10 combos.
  const SolveRun known = Solve({"--solve", "RRRGGG/BBBYYY/KKKMMM/BRRGGG/RBBYYY"});
  ASSERT_EQ(known.status, 0) << known.err;
  EXPECT_EQ(known.out, "{\"start\":[0,0],\"route\":[\"U\"],\"combos\":10,\"limit\":10}\n");

  const char* rows = "BKRBBK/YMMMMK/BGGMMM/YYGYMM/BGRRYY";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--solve", rows}, {"--solve", rows, "--max-moves", "6"}}) {
    const SolveRun r = Solve(args);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    const auto j = nlohmann::json::parse(r.out);
    // The route is rebuilt from the JSON alone, so the combo count is checked by playing what was
    // printed.
    DragRoute route{{j["start"][0].get<int>(), j["start"][1].get<int>()}, {}};
    for (const auto& m : j["route"]) route.moves.push_back(*StepFromLetter(m.get<std::string>().at(0)));
    // Only the second run passes --max-moves; the first is held to 50, the highest count the
    // parser accepts.
    if (args.size() > 2) {
      EXPECT_LE(route.moves.size(), 6u);
    } else {
      EXPECT_LE(route.moves.size(), 50u);
    }
    std::string error;
    const auto played = PlayRoute(*BoardGrid::FromRows(rows, error), route);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->combos(), j["combos"].get<int>());
    // Each letter's count divided by three, rounded down: M 9, Y 6, B 5, G 4, K 3, R 3 give
    // 3+2+1+1+1+1.
    EXPECT_EQ(j["limit"], 9);
  }
}

TEST(SolveCommand, BadUsageIsOneLineAndStatusTwo) {
  const SolveRun r = Solve({"--solve", "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGX"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  EXPECT_NE(r.err.find("--solve: row 5"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("'X'"), std::string::npos) << r.err;
  EXPECT_EQ(Solve({"--solve", "RRGBYK/BGYKMR"}).status, 2);
  // The rows it quotes stay on the line, whatever they hold.
  const SolveRun broken = Solve({"--solve", "RRGBYK/BGYKMR/GY\nMRB/YKMRBG/KMRBGY"});
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(std::count(broken.err.begin(), broken.err.end(), '\n'), 1) << broken.err;
  // The newline is quoted as the four characters \x0a, which keeps the message to one line.
  EXPECT_NE(broken.err.find("GY\\x0aMRB"), std::string::npos) << broken.err;

  // These are refused by the parser, before any solving: 0 and 51 lie just outside the accepted
  // range.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--solve"},
           {"--solve", "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", "--max-moves", "51"},
           {"--solve", "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", "--max-moves", "0"},
           {"--solve", "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", "--max-moves", "x"},
           {"--max-moves", "5"},
           {"--solve", "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", "--headless"}})
    EXPECT_NE(app::ParseCommandLine(args).error, "") << args.back();
}

#ifdef PB_GAME_BINARY
TEST(SolveCommand, TheProgramPrintsAndExits) {
  // Stderr is merged in, so the exact match below also fails on any stray message.
  const std::string cmd = std::string(PB_GAME_BINARY) + " --solve RRRGGG/BBBYYY/KKKMMM/BRRGGG/RBBYYY 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  EXPECT_EQ(::pclose(p), 0);
  EXPECT_EQ(out, "{\"start\":[0,0],\"route\":[\"U\"],\"combos\":10,\"limit\":10}\n");
  const std::string bad = std::string(PB_GAME_BINARY) + " --solve RRR > /dev/null 2>&1";
  // std::system gives a wait status, from which the exit code must be extracted.
  EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 2);
}
#endif

}  // namespace
