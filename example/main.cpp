// A small tour of libDovrin: make a host-name configuration, watch it with a reactor and
// change it.
#include <cstdio>

#include "entity/DovrinSystem.h"
#include "entity/Telnet.h"

namespace {

// Prints every change of the host name and of the host-name timeout.
class Watcher : public System::NetConfig::Notifiee {
 public:
  void onHostname() override {
    std::printf("  hostname is now \"%s\"\n", notifier()->hostname().charPtr());
  }
  void onHostnameTimeout() override {
    std::printf("  hostname timeout is now %.1f s\n", notifier()->hostnameTimeout());
  }
};

}  // namespace

int main() {
  Vok::Ptr<System::NetConfig> config = System::netConfigFactory(Vok::Name("netConfig"));
  std::printf("%s: hostname \"%s\", vrf \"%s\", timeout %.1f s\n", config->fullName().charPtr(),
              config->hostname().charPtr(), config->vrfName().charPtr(), config->hostnameTimeout());

  Vok::Ptr<Watcher> watcher = Vok::adoptCreated(new Watcher);
  watcher->isRegisteredNotifieeIs(true);
  watcher->notifierIs(config);

  std::printf("writing hostname \"router1\" twice:\n");
  config->hostnameIs(Vok::String8("router1"));
  config->hostnameIs(Vok::String8("router1"));
  std::printf("writing timeout 30:\n");
  config->hostnameTimeoutIs(30.0);
  std::printf("version %u after two effective changes\n", config->version());

  Vok::Ptr<Mgmt::Telnet::Config> telnet = Mgmt::Telnet::configFactory(Vok::Name("telnet"));
  try {
    telnet->dscpValueIs(64);
  } catch (Vok::RangeException const& e) {
    std::printf("telnet dscp 64 refused: %s\n", e.what());
  }
  return 0;
}
