// The page's address: the query after '?', as the page hands it to the game.
#include "app/web_query.hpp"

#include "fuzz_support.hpp"
#include "run_options_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::CheckRunOptions(app::ParseWebQuery(std::string(fuzz::Text(data, size))));
  return 0;
}
