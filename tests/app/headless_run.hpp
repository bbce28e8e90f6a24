#pragma once
// The headless game run from a test as from the command line: the arguments that follow
// "--headless", the host's hooks, and the statics a run leaves behind reset for the next.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.hpp"
#include "app/headless_runner.hpp"
#include "app/services_setup.hpp"
#include "quest/quest_manager.hpp"

namespace apptest {

// The ad, share and link services as the program installs them (no screenshots here).
inline app::HostHooks WithServices() {
  app::HostHooks h;
  h.installServices = [](eng::Engine& e, const app::RunOptions& o) { app::InstallServices(e, o, nullptr); };
  return h;
}

// Runs the game with `args`; its snapshots go to `out`, its errors to `err`. The exit status.
inline int RunHeadless(std::vector<std::string> args, const app::HostHooks& hooks, std::ostream& out,
                       std::string& err) {
  args.insert(args.begin(), "--headless");
  const auto parsed = app::ParseCommandLine(args);
  EXPECT_EQ(parsed.error, "");
  std::ostringstream e;
  const int status = app::RunHeadless(parsed.options, hooks, out, e);
  err = e.str();
  return status;
}

}  // namespace apptest
