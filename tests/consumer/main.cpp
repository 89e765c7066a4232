// A user's program: makes an SSH configuration with the installed library and reads it back.
// It exits with 1 when a value read back differs from the one written.
#include <cstdio>

#include "entity/Ssh.h"

int main() {
  using namespace Mgmt::Ssh;
  Vok::Ptr<Config> ssh = configFactory(Vok::Name("ssh"));
  ssh->serverPortIs(ServerPort(2222));
  ssh->logLevelIs(LogLevel::verbose);
  ssh->knownHostIs(KnownHost(Vok::String8("10.0.0.2"), KeyType::ed25519, Vok::String8("AAAAC3")));
  ssh->tunnelIs(Vok::Name("backup"))->remoteHostIs(Vok::String8("10.0.0.9"));

  // The exception crosses from the library into this program as the framework's type.
  bool refused = false;
  try {
    ssh->serverPortIs(ServerPort(40000));
  } catch (Vok::RangeException const&) {
    refused = true;
  }

  Vok::Ptr<TunnelConfig> tunnel = ssh->tunnel(Vok::Name("backup"));
  KnownHost const host = ssh->knownHost(Vok::String8("10.0.0.2"));
  bool const same = ssh->serverPort() == ServerPort(2222) && ssh->logLevel() == LogLevel::verbose &&
                    host.type() == KeyType::ed25519 && host.publicKey() == Vok::String8("AAAAC3") &&
                    tunnel && tunnel->remoteHost() == Vok::String8("10.0.0.9") && refused;
  std::printf("%s: port %u, known host %s key %s, tunnel %s to %s, port 40000 %s\n",
              ssh->name().charPtr(), ssh->serverPort().value(), host.host().charPtr(),
              host.publicKey().charPtr(), tunnel ? tunnel->name().charPtr() : "(none)",
              tunnel ? tunnel->remoteHost().charPtr() : "(none)", refused ? "refused" : "taken");
  return same ? 0 : 1;
}
