// A small tour of libDovrin: make a host-name configuration and an SSH server
// configuration, watch them with reactors and change them.
#include <cstdio>

#include "entity/DovrinSystem.h"
#include "entity/Ssh.h"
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

// Prints every callback it receives from an SSH configuration, with its key.
class SshWatcher : public Mgmt::Ssh::Config::Notifiee {
 public:
  void onServerPort() override {
    std::printf("  onServerPort: %u\n", notifier()->serverPort().value());
  }
  void onLogLevel() override { std::printf("  onLogLevel\n"); }
  void onFipsRestrictions() override { std::printf("  onFipsRestrictions\n"); }
  void onTunnel(Vok::Name name) override { std::printf("  onTunnel(%s)\n", name.charPtr()); }
  void onKnownHost(Vok::String8 host) override {
    std::printf("  onKnownHost(%s)\n", host.charPtr());
  }
};

void sshTour() {
  Vok::Ptr<Mgmt::Ssh::Config> ssh = Mgmt::Ssh::configFactory(Vok::Name("ssh"));
  std::printf("ssh: port %u, hostkey \"%s\"\n", ssh->serverPort().value(),
              ssh->hostkey().charPtr());

  Vok::Ptr<SshWatcher> watcher = Vok::adoptCreated(new SshWatcher);
  watcher->isRegisteredNotifieeIs(true);
  watcher->notifierIs(ssh);

  std::printf("writing port 2222, log level info (the current one), fips on:\n");
  ssh->serverPortIs(Mgmt::Ssh::ServerPort(2222));
  ssh->logLevelIs(Mgmt::Ssh::LogLevel::info);
  ssh->fipsRestrictionsIs(true);
  std::printf("adding tunnel \"backup\" and known host \"10.0.0.2\":\n");
  Vok::Ptr<Mgmt::Ssh::TunnelConfig> tunnel = ssh->tunnelIs(Vok::Name("backup"));
  tunnel->remoteHostIs(Vok::String8("10.0.0.2"));
  ssh->knownHostIs(Mgmt::Ssh::KnownHost(Vok::String8("10.0.0.2"), Mgmt::Ssh::KeyType::ed25519,
                                        Vok::String8("AAAAC3NzaC1lZDI1NTE5")));
  std::printf("deleting the tunnel:\n");
  ssh->tunnelDel(Vok::Name("backup"));
  std::printf("ssh version %u; the tunnel has %s parent\n", ssh->version(),
              tunnel->parent() ? "a" : "no");
}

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

  sshTour();
  return 0;
}
