// The attribute log beside protobuf messages of the same shape and content, for an SSH
// configuration and a network configuration: every scalar, the keyed entries and children, in
// three shapes (Typical: 8 entries of 20-byte strings; Many: 1024 entries; Large: 1024 entries
// of 2000-byte strings). Three measurements each:
// - Encode: a full-state flow-out (a resynchronisation) of the entity and its children, against
//   building the message from the entity and serialising it.
// - Decode: a replica taking that state (the bytes carried to its input and delivered),
//   against parsing the message and applying it through the entity's setters.
// - Change: one scalar set, written, carried and applied on the replica, against a message of
//   that scalar set, serialised, parsed and applied.
// Each repetition alternates two contents of the same keys, so that every apply changes what
// it sets. `--check` round-trips each content both ways and compares the replica with its
// source, so that the baselines carry what the log carries.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Messages.pb.h"
#include "attrlog/DovrinSystem.h"
#include "attrlog/Ssh.h"
#include "bench/BaselineRatio.h"
#include "bench/attrlog/Peers.h"
#include "entity/DovrinSystem.h"
#include "entity/Ssh.h"

namespace {

using Vok::Name;
using Vok::String8;
namespace ssh = Mgmt::Ssh;

// The counts that vary between the shapes. entries sets how many known hosts or source interfaces
// fill() writes, while tunnels, host addresses, name servers and search domains keep fixed counts.
// stringBytes is the length text() pads to, except for VRF names, which are capped.
struct Shape {
  char const* name;
  int entries;
  int stringBytes;
};
// The first shape is also the one that the Change benchmarks and the single-change check use, by
// position, so the order matters.
Shape const shapes[] = {{"Typical", 8, 20}, {"Many", 1024, 20}, {"Large", 1024, 2000}};

// n bytes that start with the tag and the number i (unique per i), then the fill character.
std::string text(char const* tag, int i, int n, char fill) {
  std::string s = tag + std::to_string(i) + ":";
  // Resizing to the larger of the two lengths only ever pads: text("host", 7, 20, 'h') is "host7:"
  // and 14 times 'h', while text("host", 12, 4, 'h') stays "host12:". Cutting the number off would
  // make keys collide.
  s.resize(std::max<std::size_t>(n, s.size()), fill);
  return s;
}
String8 str(std::string const& s) { return String8(std::string_view(s)); }
void assign(std::string* to, String8 const& s) { to->assign(s.charPtr(), s.length()); }

// --- The SSH configuration.

constexpr int sshTunnels = 2;

// Writes content v, which is 0 or 1. Each scalar depends on v, but the host names and the tunnel
// names t0 and t1 do not, so filling the same entity with the other content overwrites entries
// instead of adding to them.
void fill(ssh::Config& e, Shape const& s, int v) {
  char const c = v ? 'b' : 'a';
  int const n = s.stringBytes;
  e.idleTimeoutIs(Mgmt::SessionTimeout::IdleSessionTimeout(600.0 + v));
  e.successfulLoginTimeoutIs(Mgmt::SessionTimeout::SuccessfulLoginTimeout(60.0 + v));
  e.authenticationModeIs(v ? ssh::AuthenticationMode::password
                           : ssh::AuthenticationMode::keyboardInteractive);
  e.cipherIs(str(text("cipher", v, n, c)));
  e.kexIs(str(text("kex", v, n, c)));
  e.macIs(str(text("mac", v, n, c)));
  e.hostkeyIs(str(text("hostkey", v, n, c)));
  e.fipsRestrictionsIs(v != 0);
  e.enforceCheckHostKeysIs(v == 0);
  e.serverPortIs(ssh::ServerPort(static_cast<unsigned short>(2200 + v)));
  e.serverStateIs(v ? System::ServerState::disabled : System::ServerState::enabled);
  e.logLevelIs(v ? ssh::LogLevel::debug : ssh::LogLevel::verbose);
  e.permitEmptyPasswordsIs(v ? ssh::PermitEmptyPasswords::permit : ssh::PermitEmptyPasswords::deny);
  e.rekeyDataAmountIs(100u + static_cast<unsigned>(v));
  e.rekeyDataUnitIs(v ? ssh::RekeyUnit::mbytes : ssh::RekeyUnit::kbytes);
  e.dscpValueIs(10u + static_cast<unsigned>(v));
  for (int i = 0; i < s.entries; ++i) {
    // The host takes a fixed fill character because it is what identifies the entry; type and key
    // change with v. For i = 4 the type is 4 in content 0 and (4 + 1) % 5 = 0 in content 1.
    e.knownHostIs(ssh::KnownHost(str(text("host", i, n, 'h')), ssh::KeyType((i + v) % 5),
                                 str(text("key", i, n, c))));
  }
  for (int t = 0; t < sshTunnels; ++t) {
    auto tc = e.tunnelIs(Name(("t" + std::to_string(t)).c_str()));
    tc->enableIs(v == 0);
    tc->localPortIs(ssh::ServerPort(static_cast<unsigned short>(8000 + t + v)));
    tc->remotePortIs(ssh::ServerPort(static_cast<unsigned short>(9000 + t + v)));
    tc->remoteHostIs(str(text("remote", t, n, c)));
    tc->sshServerUsernameIs(str(text("user", t, n, c)));
    tc->sshServerAddressIs(str(text("address", t, n, c)));
    tc->sshServerPortIs(ssh::ServerPort(static_cast<unsigned short>(22 + v)));
    tc->unlimitedRestartsIs(v != 0);
    tc->serverAliveIntervalIs(static_cast<unsigned char>(10 + v));
    tc->serverAliveMaxLostIs(static_cast<unsigned char>(3 + v));
  }
}

// Clear() comes first because the collections below are appended with add_ calls: baselineEncode
// builds into the same message each iteration, and without it the second build would hold four
// tunnels instead of two. Collections land in the iterators' order, which snapshot() evens out.
// Enumerations travel as plain unsigned numbers, which apply() turns back.
void build(ssh::Config const& e, benchpb::SshConfig& m) {
  m.Clear();
  m.set_idle_timeout(e.idleTimeout().timeout());
  m.set_successful_login_timeout(e.successfulLoginTimeout().timeout());
  m.set_authentication_mode(static_cast<unsigned>(e.authenticationMode()));
  assign(m.mutable_cipher(), e.cipher());
  assign(m.mutable_kex(), e.kex());
  assign(m.mutable_mac(), e.mac());
  assign(m.mutable_hostkey(), e.hostkey());
  m.set_fips_restrictions(e.fipsRestrictions());
  for (auto it = e.tunnelIteratorConst(); !it.atEnd(); it.advance()) {
    auto* t = m.add_tunnel();
    assign(t->mutable_name(), it->name());
    t->set_enable(it->enable());
    t->set_local_port(it->localPort().value());
    t->set_remote_port(it->remotePort().value());
    assign(t->mutable_remote_host(), it->remoteHost());
    assign(t->mutable_ssh_server_username(), it->sshServerUsername());
    assign(t->mutable_ssh_server_address(), it->sshServerAddress());
    t->set_ssh_server_port(it->sshServerPort().value());
    t->set_unlimited_restarts(it->unlimitedRestarts());
    t->set_server_alive_interval(it->serverAliveInterval());
    t->set_server_alive_max_lost(it->serverAliveMaxLost());
  }
  for (auto it = e.knownHostIteratorConst(); !it.atEnd(); it.advance()) {
    auto* k = m.add_known_host();
    ssh::KnownHost const& h = it->value();
    assign(k->mutable_host(), h.host());
    k->set_type(static_cast<unsigned>(h.type()));
    assign(k->mutable_public_key(), h.publicKey());
  }
  m.set_enforce_check_host_keys(e.enforceCheckHostKeys());
  m.set_server_port(e.serverPort().value());
  m.set_server_state(static_cast<unsigned>(e.serverState()));
  m.set_log_level(static_cast<unsigned>(e.logLevel()));
  m.set_permit_empty_passwords(static_cast<unsigned>(e.permitEmptyPasswords()));
  m.set_rekey_data_amount(e.rekeyDataAmount());
  m.set_rekey_data_unit(static_cast<unsigned>(e.rekeyDataUnit()));
  m.set_dscp_value(e.dscpValue());
}

// Narrows the message's number to the 16 bits of a port. The values written by fill() fit; 65536
// would wrap to 0.
ssh::ServerPort port(unsigned v) { return ssh::ServerPort(static_cast<unsigned short>(v)); }

// The reverse of build(), through the entity's setters. It sets and adds but removes nothing, so a
// tunnel or host that the entity has and the message lacks stays. The result equals the source
// only because both contents use the same keys.
void apply(benchpb::SshConfig const& m, ssh::Config& e) {
  e.idleTimeoutIs(Mgmt::SessionTimeout::IdleSessionTimeout(m.idle_timeout()));
  e.successfulLoginTimeoutIs(
      Mgmt::SessionTimeout::SuccessfulLoginTimeout(m.successful_login_timeout()));
  e.authenticationModeIs(ssh::AuthenticationModeInstance(m.authentication_mode()));
  e.cipherIs(str(m.cipher()));
  e.kexIs(str(m.kex()));
  e.macIs(str(m.mac()));
  e.hostkeyIs(str(m.hostkey()));
  e.fipsRestrictionsIs(m.fips_restrictions());
  for (auto const& t : m.tunnel()) {
    auto tc = e.tunnelIs(Name(t.name().c_str()));
    tc->enableIs(t.enable());
    tc->localPortIs(port(t.local_port()));
    tc->remotePortIs(port(t.remote_port()));
    tc->remoteHostIs(str(t.remote_host()));
    tc->sshServerUsernameIs(str(t.ssh_server_username()));
    tc->sshServerAddressIs(str(t.ssh_server_address()));
    tc->sshServerPortIs(port(t.ssh_server_port()));
    tc->unlimitedRestartsIs(t.unlimited_restarts());
    // Both keep-alive numbers are cut to eight bits. The contents use 10 or 11 and 3 or 4; a value
    // of 300 would arrive as 44.
    tc->serverAliveIntervalIs(static_cast<unsigned char>(t.server_alive_interval()));
    tc->serverAliveMaxLostIs(static_cast<unsigned char>(t.server_alive_max_lost()));
  }
  for (auto const& k : m.known_host()) {
    e.knownHostIs(
        ssh::KnownHost(str(k.host()), ssh::KeyTypeInstance(k.type()), str(k.public_key())));
  }
  e.enforceCheckHostKeysIs(m.enforce_check_host_keys());
  e.serverPortIs(port(m.server_port()));
  e.serverStateIs(System::ServerStateInstance(m.server_state()));
  e.logLevelIs(ssh::LogLevelInstance(m.log_level()));
  e.permitEmptyPasswordsIs(ssh::PermitEmptyPasswordsInstance(m.permit_empty_passwords()));
  e.rekeyDataAmountIs(m.rekey_data_amount());
  e.rekeyDataUnitIs(ssh::RekeyUnitInstance(m.rekey_data_unit()));
  e.dscpValueIs(m.dscp_value());
}

// The message of an entity with its collections in key order, for comparing two entities.
std::string snapshot(ssh::Config const& e) {
  // Serialising keeps repeated fields in the order they were added, so two equal entities that
  // iterate differently would give different bytes. Sorting by host and by tunnel name, both
  // unique within an entity, leaves one order and lets the strings be compared directly.
  benchpb::SshConfig m;
  build(e, m);
  auto* k = m.mutable_known_host();
  std::sort(k->begin(), k->end(), [](auto const& a, auto const& b) { return a.host() < b.host(); });
  auto* t = m.mutable_tunnel();
  std::sort(t->begin(), t->end(), [](auto const& a, auto const& b) { return a.name() < b.name(); });
  return m.SerializeAsString();
}

// --- The network configuration.

constexpr int netHostAddrs = 2;
constexpr int netDomains = 6;
// Caps the VRF names, so that in the Large shape they take 100 bytes while the other strings take
// 2000. The names stay distinct, since the number sits at the front: the longest prefix,
// "vrf1023:", is 8 bytes.
constexpr int maxVrfBytes = 100;

// Writes content v, 0 or 1, as the SSH overload does. Server ids, list positions, host names,
// addresses and source VRFs are the same in both contents; what is stored under them changes.
void fill(System::NetConfig& e, Shape const& s, int v) {
  char const c = v ? 'b' : 'a';
  int const n = s.stringBytes;
  auto const u = static_cast<std::uint32_t>(v);
  e.hostnameIs(str(text("host", v, n, c)));
  for (unsigned char id = 1; id <= 3; ++id) {
    // Content 1 shifts each address by 16, so server 2 goes from 0x0a000002 to 0x0a000012. With
    // ids of 1 to 3 the two contents share no address.
    e.nameServerIs(System::NameServerId(id), Quelm::IpAddr(0x0a000000u + id + u * 16));
    e.v6NameServerIs(System::NameServerId(id), Quelm::Ip6Addr(0x20010db8, 0, u, id));
  }
  e.externalDnsProxyIs(v != 0);
  e.domainNameIs(str(text("domain", v, n, c)));
  for (unsigned i = 0; i < netDomains; ++i) e.domainListIs(i, str(text("search", i, n, c)));
  for (int h = 0; h < netHostAddrs; ++h) {
    auto ha = e.hostAddrIs(Name(("h" + std::to_string(h)).c_str()));
    auto const a = 0xc0a80000u + static_cast<std::uint32_t>(h) * 256;
    // The two addresses of a host are the same in both contents and only their flags swap: for h1,
    // 0xc0a80100 is true in content 0 and 0xc0a80101 in content 1. Deriving the address from v
    // would leave the old ones behind as extra keys.
    ha->ipAddrIs(Quelm::IpAddr(a), v == 0);
    ha->ipAddrIs(Quelm::IpAddr(a + 1), v != 0);
  }
  e.vrfNameIs(L3::VrfName(str(text("vrf", v, std::min(n, maxVrfBytes), c))));
  for (int i = 0; i < s.entries; ++i) {
    // The offset of 5000 is larger than the 1024 entries of the biggest shape, so each VRF moves
    // to an interface that the other content never uses: entry 3 is Ethernet3, then Ethernet5003.
    e.sourceIntfIs(L3::VrfName(str(text("vrf", i, std::min(n, maxVrfBytes), 'v'))),
                   Quelm::IntfId(str("Ethernet" + std::to_string(i + v * 5000))));
  }
  e.hostnameTimeoutIs(20.0 + v);
}

// Clears first for the same reason as the SSH overload: everything repeated is appended, and the
// message is reused.
void build(System::NetConfig const& e, benchpb::NetConfig& m) {
  m.Clear();
  assign(m.mutable_hostname(), e.hostname());
  for (auto it = e.nameServerIteratorConst(); !it.atEnd(); it.advance()) {
    auto* ns = m.add_name_server();
    ns->set_id(it->vokHashKey().value());
    ns->set_addr(it->value().value());
  }
  for (auto it = e.v6NameServerIteratorConst(); !it.atEnd(); it.advance()) {
    auto* ns = m.add_v6_name_server();
    ns->set_id(it->vokHashKey().value());
    for (int w = 0; w < 4; ++w) ns->add_addr(it->value().word(w));
  }
  m.set_external_dns_proxy(e.externalDnsProxy());
  assign(m.mutable_domain_name(), e.domainName());
  // No position is written with a domain. apply() takes the place in the message as the list
  // index, so this relies on the iterator visiting the domains by position, starting at 0 and
  // without gaps.
  for (auto it = e.domainListIteratorConst(); !it.atEnd(); it.advance()) {
    assign(m.add_domain_list(), it->value());
  }
  for (auto it = e.hostAddrIteratorConst(); !it.atEnd(); it.advance()) {
    auto* h = m.add_host_addr();
    assign(h->mutable_name(), it->name());
    for (auto a = it->ipAddrIteratorConst(); !a.atEnd(); a.advance()) {
      auto* entry = h->add_ip_addr();
      entry->set_addr(a->vokHashKey().value());
      entry->set_value(a->value());
    }
  }
  assign(m.mutable_vrf_name(), e.vrfName());
  for (auto it = e.sourceIntfIteratorConst(); !it.atEnd(); it.advance()) {
    auto* si = m.add_source_intf();
    assign(si->mutable_vrf(), it->vokHashKey());
    assign(si->mutable_intf(), it->value().name());
  }
  m.set_hostname_timeout(e.hostnameTimeout());
}

// Like the SSH overload it sets and adds but never removes, so it reproduces the source only on an
// entity that holds no keys beyond the message's.
void apply(benchpb::NetConfig const& m, System::NetConfig& e) {
  e.hostnameIs(str(m.hostname()));
  for (auto const& ns : m.name_server()) {
    e.nameServerIs(System::NameServerId(static_cast<unsigned char>(ns.id())),
                   Quelm::IpAddr(ns.addr()));
  }
  for (auto const& ns : m.v6_name_server()) {
    // The four reads below need four words, and reading a repeated field past its size is not
    // allowed. An entry of another length is skipped, which leaves whatever the entity had under
    // that id.
    if (ns.addr_size() != 4) continue;
    e.v6NameServerIs(System::NameServerId(static_cast<unsigned char>(ns.id())),
                     Quelm::Ip6Addr(ns.addr(0), ns.addr(1), ns.addr(2), ns.addr(3)));
  }
  e.externalDnsProxyIs(m.external_dns_proxy());
  e.domainNameIs(str(m.domain_name()));
  for (int i = 0; i < m.domain_list_size(); ++i) {
    e.domainListIs(static_cast<unsigned>(i), str(m.domain_list(i)));
  }
  for (auto const& h : m.host_addr()) {
    auto ha = e.hostAddrIs(Name(h.name().c_str()));
    for (auto const& a : h.ip_addr()) ha->ipAddrIs(Quelm::IpAddr(a.addr()), a.value());
  }
  e.vrfNameIs(L3::VrfName(str(m.vrf_name())));
  for (auto const& si : m.source_intf()) {
    e.sourceIntfIs(L3::VrfName(str(si.vrf())), Quelm::IntfId(str(si.intf())));
  }
  e.hostnameTimeoutIs(m.hostname_timeout());
}

// Sorts each keyed collection, including the addresses nested in each host, so that iteration
// order does not affect the comparison. The domain list is left as it is, because its order is
// part of the content.
std::string snapshot(System::NetConfig const& e) {
  benchpb::NetConfig m;
  build(e, m);
  auto byKey = [](auto const& a, auto const& b) { return a.id() < b.id(); };
  std::sort(m.mutable_name_server()->begin(), m.mutable_name_server()->end(), byKey);
  std::sort(m.mutable_v6_name_server()->begin(), m.mutable_v6_name_server()->end(), byKey);
  auto* h = m.mutable_host_addr();
  std::sort(h->begin(), h->end(), [](auto const& a, auto const& b) { return a.name() < b.name(); });
  for (auto& a : *h) {
    std::sort(a.mutable_ip_addr()->begin(), a.mutable_ip_addr()->end(),
              [](auto const& x, auto const& y) { return x.addr() < y.addr(); });
  }
  auto* si = m.mutable_source_intf();
  std::sort(si->begin(), si->end(), [](auto const& a, auto const& b) { return a.vrf() < b.vrf(); });
  return m.SerializeAsString();
}

// --- What differs between the two types.

template <class X>
struct Kind;
// Gives the templates below what they can't get by overloading: the message types, a factory, the
// walk over the children and the one scalar that Change sets. fill(), build(), snapshot() and the
// full apply() are chosen by argument type instead, outside this struct.
template <>
struct Kind<ssh::Config> {
  using Message = benchpb::SshConfig;
  using Change = benchpb::SshChange;
  static constexpr char const* name = "Ssh";
  static Vok::Ptr<ssh::Config> make() { return ssh::configFactory(Name("ssh")); }
  template <class F>
  static void eachChild(ssh::Config& e, F f) {
    for (auto it = e.tunnelIterator(); !it.atEnd(); it.advance()) f(*it);
  }
  // The SSH u32: the rekey data amount.
  static void change(ssh::Config& e, unsigned i) { e.rekeyDataAmountIs(1000 + (i & 1)); }
  // Must give the same value as the entity overload for the same i, so that both sides send the
  // same change. i alternates between 1000 and 1001, neither of which fill() uses (100 and 101),
  // so the first change is a real one too.
  static void change(Change& c, unsigned i) { c.set_rekey_data_amount(1000 + (i & 1)); }
  static void apply(Change const& c, ssh::Config& e) { e.rekeyDataAmountIs(c.rekey_data_amount()); }
  static std::uint64_t changed(ssh::Config const& e) { return e.rekeyDataAmount(); }
};
template <>
struct Kind<System::NetConfig> {
  using Message = benchpb::NetConfig;
  using Change = benchpb::NetChange;
  static constexpr char const* name = "Net";
  static Vok::Ptr<System::NetConfig> make() { return System::netConfigFactory(Name("net")); }
  template <class F>
  static void eachChild(System::NetConfig& e, F f) {
    for (auto it = e.hostAddrIterator(); !it.atEnd(); it.advance()) f(*it);
  }
  // The network configuration's double: the hostname timeout.
  static void change(System::NetConfig& e, unsigned i) { e.hostnameTimeoutIs(30.0 + (i & 1)); }
  // The same value as the entity overload for the same i: 30 or 31, against the 20 or 21 that
  // fill() leaves.
  static void change(Change& c, unsigned i) { c.set_hostname_timeout(30.0 + (i & 1)); }
  static void apply(Change const& c, System::NetConfig& e) {
    e.hostnameTimeoutIs(c.hostname_timeout());
  }
  // The cast drops any fraction. That loses nothing here, since change() sets exactly 30.0 or
  // 31.0.
  static std::uint64_t changed(System::NetConfig const& e) {
    return static_cast<std::uint64_t>(e.hostnameTimeout());
  }
};

// A source entity on the near end of a link and its replica on the far end, with the two
// contents' full state as the log carries it.
template <class X>
struct Replication {
  // Declared first, so it is built before the handles below and destroyed after them: the link is
  // still there while adapters and entities are released.
  bench::Peers peers;
  Vok::Ptr<X> mine = Kind<X>::make();
  Vok::Ptr<X> theirs = Kind<X>::make();
  Vok::Ptr<typename X::VokNboAttrLogSa> sa;
  // The children's adapters on the near log, found once, as the framework holds them.
  std::vector<Vok::Ptr<Vok::Entity::VokNboAttrLogSa>> children;
  // state[v] is the full state of content v as encode() wrote it, kept so that decode() can
  // deliver it again and again without the near end doing any work.
  std::vector<std::uint8_t> state[2];

  // Mounts both entities, brings them to the same content, then records the full state of each
  // content. Afterwards both entities hold content 0 and the near end's output is empty, which the
  // benchmarks and checkType() count on.
  explicit Replication(Shape const& s) {
    sa = peers.mount(mine, peers.near());
    auto far = peers.mount(theirs, peers.far());
    // Both ends must know the root entity under the same id, so this comes before anything is
    // filled or carried.
    far->entityIdIs(sa->entityId());
    // Both contents once, so that every child and key exists in both.
    fill(*mine, s, 1);
    fill(*mine, s, 0);
    peers.settle();
    Kind<X>::eachChild(*mine, [&](auto& child) {
      // Looked up only after the fills, because the tunnels or host addresses do not exist before
      // them. A child added later would be missing from this list and so from encode().
      children.push_back(
          child.vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(peers.near().out.ptr())));
    });
    for (int v : {1, 0}) {
      fill(*mine, s, v);
      // Carries the changes that fill() just caused, so that nothing is owed when encode() runs.
      // Otherwise those records would be mixed into the recorded state.
      peers.settle();
      encode();
      state[v] = peers.near().out->bytes();
      // The state was copied and is not meant for the far end. Left here, it would be carried by
      // the next settle() and counted in the next encode().
      peers.near().out->sealedBytesDel(peers.near().out->sealedLength());
    }
  }
  // The full state of the entity and its children on the near end's log; the bytes written.
  std::size_t encode() {
    // Requests a flow-out for the root and for each child, then lets a single run write them all.
    // The result is the whole sealed length, including anything left from before, so the caller
    // has to empty the output between calls to get the size of one state.
    Vok::ConnectDesc const none{Vok::EntityUriPath(), Vok::EntityUriPath()};
    auto& end = peers.near();
    end.demuxer->createFlowOut(sa, none, false, 0);
    for (auto const& csa : children) end.demuxer->createFlowOut(csa, none, false, 0);
    end.demuxer->flowOutRun();
    return end.out->sealedLength();
  }
  // The replica takes one content's full state.
  void decode(int v) {
    auto& end = peers.far();
    // Puts the recorded bytes straight into the far end's input, past the near end, so `mine`
    // keeps its content while `theirs` changes. The size fits 32 bits, as the state came out of a
    // log with room for 64 MiB.
    end.in->received(state[v].data(), static_cast<std::uint32_t>(state[v].size()));
    end.demuxer->deliver();
  }
};

// One iteration's work, out of line, so that callgrind counts what each takes
// (--toggle-collect='*once*').
template <class F>
[[gnu::noinline]] void once(F const& f) {
  f();
}

template <class X>
void dovrinEncode(benchmark::State& state, Shape s) {
  Replication<X> r(s);
  auto& out = *r.peers.near().out;
  for (auto _ : state) {
    once([&] {
      benchmark::DoNotOptimize(r.encode());
      // Part of each iteration, since the output would fill up otherwise: the Large SSH state has
      // 1024 hosts with about 4000 bytes of strings each, some 4 MB, so about sixteen of them
      // would use up the 64 MiB.
      out.sealedBytesDel(out.sealedLength());
    });
  }
}

template <class X>
void baselineEncode(benchmark::State& state, Shape s) {
  Vok::Ptr<X> e = Kind<X>::make();
  fill(*e, s, 0);
  // Message and string live outside the loop, so later iterations reuse the memory they have
  // already allocated instead of measuring the allocator.
  typename Kind<X>::Message m;
  std::string bytes;
  for (auto _ : state) {
    once([&] {
      build(*e, m);
      m.SerializeToString(&bytes);
      benchmark::DoNotOptimize(bytes.data());
    });
  }
}

// All setup, including the recording of both states, happens before the timed loop. The framework
// may call the function several times while it looks for an iteration count, and each call builds
// its own link.
template <class X>
void dovrinDecode(benchmark::State& state, Shape s) {
  Replication<X> r(s);
  unsigned i = 0;
  for (auto _ : state) {
    once([&] { r.decode(static_cast<int>(i++ & 1)); });
    benchmark::ClobberMemory();
  }
}

template <class X>
void baselineDecode(benchmark::State& state, Shape s) {
  std::string bytes[2];
  for (int v : {0, 1}) {
    Vok::Ptr<X> source = Kind<X>::make();
    fill(*source, s, v);
    typename Kind<X>::Message m;
    build(*source, m);
    bytes[v] = m.SerializeAsString();
  }
  // Starts empty, so the first iteration creates the children and entries and the later ones
  // overwrite them.
  Vok::Ptr<X> replica = Kind<X>::make();
  typename Kind<X>::Message m;
  unsigned i = 0;
  for (auto _ : state) {
    once([&] {
      // Parsing clears the message first, so entries do not pile up although m is reused.
      m.ParseFromString(bytes[i++ & 1]);
      apply(m, *replica);
    });
    benchmark::ClobberMemory();
  }
}

template <class X>
void dovrinChange(benchmark::State& state, Shape s) {
  Replication<X> r(s);
  unsigned i = 0;
  for (auto _ : state) {
    once([&] {
      Kind<X>::change(*r.mine, i++);
      // One carry() instead of settle(), which would add at least one more empty round to each
      // iteration.
      r.peers.carry();
    });
    benchmark::ClobberMemory();
  }
}

template <class X>
void baselineChange(benchmark::State& state, Shape s) {
  Vok::Ptr<X> e = Kind<X>::make();
  // Both entities are filled like those of dovrinChange, so the setters work on entities of the
  // same size on both sides.
  fill(*e, s, 0);
  Vok::Ptr<X> replica = Kind<X>::make();
  fill(*replica, s, 0);
  typename Kind<X>::Change c;
  typename Kind<X>::Change in;
  std::string bytes;
  unsigned i = 0;
  for (auto _ : state) {
    once([&] {
      // Sets the source entity as well, because the log's side pays for that setter too. i
      // advances only in the next call, so the entity and the message get the same value.
      Kind<X>::change(*e, i);
      Kind<X>::change(c, i++);
      c.SerializeToString(&bytes);
      in.ParseFromString(bytes);
      Kind<X>::apply(in, *replica);
    });
    benchmark::ClobberMemory();
  }
}

// The reporter pairs results by name: whatever follows "Dovrin/" must be repeated exactly after
// "Baseline/", or the ratio column shows a dash. For example, Dovrin/Encode/Ssh/Many is divided by
// Baseline/Encode/Ssh/Many.
template <class X>
void registerType() {
  for (Shape const& s : shapes) {
    std::string const c = std::string(Kind<X>::name) + "/" + s.name;
    benchmark::RegisterBenchmark(("Dovrin/Encode/" + c).c_str(), dovrinEncode<X>, s);
    benchmark::RegisterBenchmark(("Baseline/Encode/" + c).c_str(), baselineEncode<X>, s);
    benchmark::RegisterBenchmark(("Dovrin/Decode/" + c).c_str(), dovrinDecode<X>, s);
    benchmark::RegisterBenchmark(("Baseline/Decode/" + c).c_str(), baselineDecode<X>, s);
  }
  // The shape is not in the name, as Change runs with the first one only.
  std::string const c = std::string("Change/") + Kind<X>::name;
  benchmark::RegisterBenchmark(("Dovrin/" + c).c_str(), dovrinChange<X>, shapes[0]);
  benchmark::RegisterBenchmark(("Baseline/" + c).c_str(), baselineChange<X>, shapes[0]);
}

// --- The check: each content both ways, each replica compared with its source.

int failures = 0;
// Prints each outcome and carries on after a failure, so one run lists them all; main() turns the
// count into the exit status.
void expect(bool ok, std::string const& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++failures;
}

template <class X>
void checkType() {
  for (Shape const& s : shapes) {
    std::string const c = std::string(Kind<X>::name) + "/" + s.name;
    // The reference for both routes comes from fresh entities that were never on a link, so
    // neither route is compared with its own output.
    std::string expected[2];
    for (int v : {0, 1}) {
      Vok::Ptr<X> source = Kind<X>::make();
      fill(*source, s, v);
      expected[v] = snapshot(*source);
    }
    // Without this difference the comparisons below could succeed on a replica that had applied
    // nothing.
    expect(expected[0] != expected[1], c + ": the two contents differ");

    Replication<X> r(s);
    expect(snapshot(*r.theirs) == expected[0], c + ": the log's replica after it settled");
    // The replica holds content 0 at this point, so starting with 1 makes each of the three
    // deliveries change it.
    for (int v : {1, 0, 1}) {
      r.decode(v);
      expect(snapshot(*r.theirs) == expected[v],
             c + ": the log's replica takes content " + std::to_string(v) + "'s full state");
    }
    // decode() did not touch the source, which still holds content 0, hence the comparison with
    // state[0]. The output is emptied between the two encodes, or the second would report twice
    // the size. Only lengths are compared, not bytes.
    std::size_t const first = r.encode();
    r.peers.near().out->sealedBytesDel(r.peers.near().out->sealedLength());
    expect(first == r.state[0].size() && r.encode() == first,
           c + ": each encode writes the whole state again");
    r.peers.near().out->sealedBytesDel(r.peers.near().out->sealedLength());

    Vok::Ptr<X> replica = Kind<X>::make();
    // The first pass fills an empty replica; the next two change it in both directions.
    for (int v : {0, 1, 0}) {
      Vok::Ptr<X> source = Kind<X>::make();
      fill(*source, s, v);
      typename Kind<X>::Message m;
      build(*source, m);
      typename Kind<X>::Message parsed;
      // The parse happens inside the argument, and apply() below depends on it.
      expect(parsed.ParseFromString(m.SerializeAsString()), c + ": the message parses");
      apply(parsed, *replica);
      expect(snapshot(*replica) == expected[v],
             c + ": the message's replica takes content " + std::to_string(v));
    }
  }
  Replication<X> r(shapes[0]);
  // Sets 1000 and then 1001, each of which must arrive with a single carry(). The changed value is
  // compared by itself, and the snapshots show that the rest still agrees.
  for (unsigned i : {0u, 1u}) {
    Kind<X>::change(*r.mine, i);
    r.peers.carry();
    expect(Kind<X>::changed(*r.theirs) == Kind<X>::changed(*r.mine) &&
               snapshot(*r.theirs) == snapshot(*r.mine),
           std::string(Kind<X>::name) + ": one change reaches the replica");
  }
}

}  // namespace

// With --check anywhere among the arguments, only the round-trip checks run and the exit status is
// 1 if one failed; the other arguments are not looked at. Otherwise the benchmarks are registered
// before runWithRatios(), which runs what is registered by then.
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") != 0) continue;
    checkType<ssh::Config>();
    checkType<System::NetConfig>();
    std::printf("%s\n", failures ? "FAILED" : "all contents round-trip both ways");
    return failures ? 1 : 0;
  }
  registerType<ssh::Config>();
  registerType<System::NetConfig>();
  return bench::runWithRatios(argc, argv);
}
