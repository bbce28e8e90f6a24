#include "app/services_setup.hpp"

namespace app {

// The simulated ad networks, share sheet and link opener are installed here once they exist.
void InstallServices(eng::Engine& engine, const RunOptions& opt, std::function<bool(const std::string&)> saveFramePng) {
  (void)engine;
  (void)opt;
  (void)saveFramePng;
}

}  // namespace app
