// A small tour of libDovrin: make a host-name configuration and an SSH server
// configuration, watch them with reactors and change them; then replicate an SSH
// configuration to a peer through the attribute log, as two processes do.
#include <cstdint>
#include <cstdio>

#include <vok/NboAttrLogDemuxer.h>
#include <vok/StreamAdapter.h>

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

// One process's end of its connection to a peer: the log it writes, the input on which the
// peer's records arrive, and the demultiplexer that hands those to the entities' adapters.
struct End {
  Vok::Ptr<Vok::NboAttrLog::Out> out = Vok::adoptCreated(new Vok::NboAttrLog::Out());
  Vok::Ptr<Vok::NboAttrLog::In> in = Vok::adoptCreated(new Vok::NboAttrLog::In());
  Vok::Ptr<Vok::NboAttrLog::Demuxer> demuxer = Vok::adoptCreated(new Vok::NboAttrLog::Demuxer(in));
  End() {
    out->reverseLogIs(in.ptr());
    in->pairedInputFlagIs(true);
    out->openIs(true);
  }
  ~End() {
    demuxer->close();
    out->reverseLogIs(nullptr);
  }
};

// The channel between two processes: the finished records of one end's log reach the other
// end's input whole, in order. Returns whether anything moved.
bool carry(End& from, End& to) {
  std::uint32_t const sealed = from.out->sealedLength();
  if (sealed == 0 || !to.in->received(from.out->bytes().data(), sealed)) return false;
  from.out->sealedBytesDel(sealed);
  return true;
}

// Both processes run until the channel is quiet: each writes what its adapters owe, the
// channel carries it, each hands what arrived to its adapters.
void settle(End& a, End& b) {
  for (int round = 0; round < 100; ++round) {
    a.demuxer->flowOutRun();
    b.demuxer->flowOutRun();
    bool const there = carry(a, b);
    bool const back = carry(b, a);
    if (!there && !back) return;
    a.demuxer->deliver();
    b.demuxer->deliver();
  }
  std::printf("the channel never settled\n");
}

// The replica's own reactor: what reached it from the source.
class ReplicaWatcher : public Mgmt::Ssh::Config::Notifiee {
 public:
  void onServerPort() override {
    std::printf("  replica: port %u\n", notifier()->serverPort().value());
  }
  void onKnownHost(Vok::String8 host) override {
    bool const known = notifier()->knownHost(host).host() == host;
    std::printf("  replica: known host %s %s\n", host.charPtr(), known ? "added" : "removed");
  }
  void onTunnel(Vok::Name name) override {
    auto const at = notifier()->tunnelIteratorConst(name);
    bool const present = !at.atEnd() && at->name() == name;
    std::printf("  replica: tunnel %s %s\n", name.charPtr(), present ? "added" : "removed");
  }
};

// Whether the replica ends equal to its source.
bool replicationTour() {
  using namespace Mgmt::Ssh;
  std::printf("replicating an SSH configuration to a peer:\n");
  End sourceEnd;
  End replicaEnd;
  Vok::Ptr<Config> source = configFactory(Vok::Name("ssh"));
  Vok::Ptr<Config> replica = configFactory(Vok::Name("ssh"));

  // Each process mounts its entity on its log; the replica's adapter takes the source's
  // entity id, as the framework's connection of the two would give it.
  Vok::PtrInterface::NotifieeConst::Vok_BitSet const live(Vok::StreamAdapter::liveBit);
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> sourceSa =
      source->vokNboAttrLogSaIs(live, 1, sourceEnd.out, nullptr);
  replica->vokNboAttrLogSaIs(live, 1, replicaEnd.out, nullptr)->entityIdIs(sourceSa->entityId());

  Vok::Ptr<ReplicaWatcher> watcher = Vok::adoptCreated(new ReplicaWatcher);
  watcher->isRegisteredNotifieeIs(true);
  watcher->notifierIs(replica);

  std::printf("source: port 2222, known host 10.0.0.2, tunnel \"backup\" to 10.0.0.9:\n");
  source->serverPortIs(ServerPort(2222));
  source->knownHostIs(
      KnownHost(Vok::String8("10.0.0.2"), KeyType::ed25519, Vok::String8("AAAAC3")));
  source->tunnelIs(Vok::Name("backup"))->remoteHostIs(Vok::String8("10.0.0.9"));
  settle(sourceEnd, replicaEnd);
  Vok::Ptr<TunnelConfig> const tunnel = replica->tunnel(Vok::Name("backup"));
  std::printf("  replica: tunnel backup goes to %s\n",
              tunnel ? tunnel->remoteHost().charPtr() : "-");

  // The channel goes down: what the source writes now is lost, and the replica falls behind.
  std::printf("channel down; source: port 2200, known host 10.0.0.3 for 10.0.0.2, no tunnel\n");
  source->serverPortIs(ServerPort(2200));
  source->knownHostDel(Vok::String8("10.0.0.2"));
  source->knownHostIs(KnownHost(Vok::String8("10.0.0.3"), KeyType::rsa, Vok::String8("AAAAB3")));
  source->tunnelDel(Vok::Name("backup"));
  sourceEnd.out->sealedBytesDel(sourceEnd.out->sealedLength());

  // Back up, the source resynchronises the replica: its adapter owes every attribute from
  // the first on, and each collection is sent whole, so the replica drops what the source no
  // longer has.
  std::printf("channel up; resynchronising:\n");
  Vok::ConnectDesc const connection{Vok::EntityUriPath(), Vok::EntityUriPath()};
  sourceEnd.demuxer->createFlowOut(sourceSa, connection, false, Config::idleTimeoutId);
  settle(sourceEnd, replicaEnd);
  bool const same =
      replica->serverPort() == source->serverPort() &&
      replica->knownHost(Vok::String8("10.0.0.2")).host().length() == 0 &&
      replica->knownHost(Vok::String8("10.0.0.3")) == source->knownHost(Vok::String8("10.0.0.3")) &&
      !replica->tunnel(Vok::Name("backup"));
  std::printf("the replica %s its source\n", same ? "equals" : "differs from");
  return same;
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
  return replicationTour() ? 0 : 1;
}
