#include "app/services_setup.hpp"

#include "platform/services/ad_settings.hpp"
#include "platform/services/simulated_services.hpp"

namespace app {

void InstallServices(eng::Engine& engine, const RunOptions& opt,
                     std::function<bool(const std::string&)> saveFramePng,
                     std::function<bool(const std::string&)> copyText) {
  eng::AdSettings ads;
  eng::ParseAdMode(opt.ads, ads.mode);  // the command line accepted only known modes
  // Unattended runs cannot press an ad's close button: its ads close by themselves at the end.
  ads.autoClose = opt.headless;
  eng::ServiceOptions so;
  so.dataDir = opt.dataDir;
  so.writeFramePng = std::move(saveFramePng);
  so.copyText = std::move(copyText);
  eng::InstallSimulatedServices(engine, ads, so);
}

}  // namespace app
