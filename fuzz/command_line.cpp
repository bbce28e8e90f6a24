// The command line: one argument a line.
#include "fuzz_support.hpp"
#include "run_options_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  if (size > 0) args = fuzz::Split(fuzz::Text(data, size), '\n');
  fuzz::CheckRunOptions(app::ParseCommandLine(args));
  return 0;
}
