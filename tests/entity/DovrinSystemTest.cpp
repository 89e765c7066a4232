// Module DovrinSystem: the attribute tables, every scalar's id, callback and default, and
// every constant.
#include <cmath>
#include <type_traits>

#include <gtest/gtest.h>

#include "entity/DovrinSystem.h"
#include "support/ScalarTable.h"
#include "tests/entity/AttributeTable.h"
#include "tests/entity/CollectionTable.h"
#include "tests/entity/Recorders.h"

namespace {

using testsupport::expectScalarTable;
using testsupport::scalarCase;
using namespace System;

// The ids jump from 258 to 262 and from 263 to 269 because collections and constants draw on the
// same numbering: 259 and 260 are name-server collections, and 261 is a constant. The two values
// that end a row have to differ, or a store could not be told from the starting state.
TEST(DovrinSystemScalars, NetConfig) {
  expectScalarTable<recorders::NetConfig>(
      netConfigFactory,
      {scalarCase("hostname", 258, &NetConfig::hostname, &NetConfig::hostnameIs, "", "router1"),
       scalarCase("externalDnsProxy", 262, &NetConfig::externalDnsProxy,
                  &NetConfig::externalDnsProxyIs, false, true),
       scalarCase("domainName", 263, &NetConfig::domainName, &NetConfig::domainNameIs, "",
                  "example.net"),
       scalarCase("vrfName", 269, &NetConfig::vrfName, &NetConfig::vrfNameIs, "default", "mgmt"),
       scalarCase("hostnameTimeout", 271, &NetConfig::hostnameTimeout,
                  &NetConfig::hostnameTimeoutIs, 20.0, 30.0)});
}

// An attribute that NetConfig also has may carry another id here: domainName is 261 against 263,
// and vrfName 265 against 269. A row copied from the NetConfig table therefore needs its id looked
// up again.
TEST(DovrinSystemScalars, NetStatus) {
  expectScalarTable<recorders::NetStatus>(
      netStatusFactory,
      {scalarCase("hostname", 258, &NetStatus::hostname, &NetStatus::hostnameIs, "", "router1"),
       scalarCase("domainName", 261, &NetStatus::domainName, &NetStatus::domainNameIs, "",
                  "example.net"),
       scalarCase("fqdn", 262, &NetStatus::fqdn, &NetStatus::fqdnIs, "", "router1.example.net"),
       scalarCase("externalDnsProxy", 264, &NetStatus::externalDnsProxy,
                  &NetStatus::externalDnsProxyIs, false, true),
       scalarCase("vrfName", 265, &NetStatus::vrfName, &NetStatus::vrfNameIs, "default", "mgmt"),
       scalarCase("dnsmasqEnabled", 267, &NetStatus::dnsmasqEnabled, &NetStatus::dnsmasqEnabledIs,
                  false, true)});
}

// This type has scalars alone, so its ids run from 258 to 264 without a gap. The port is a
// Quelm::Port rather than a bare integer, so both of its values are wrapped.
TEST(DovrinSystemScalars, EmailConfig) {
  expectScalarTable<recorders::EmailConfig>(
      emailConfigFactory,
      {scalarCase("fromUser", 258, &EmailConfig::fromUser, &EmailConfig::fromUserIs, "", "ops"),
       scalarCase("host", 259, &EmailConfig::host, &EmailConfig::hostIs, "", "mail.example.net"),
       scalarCase("port", 260, &EmailConfig::port, &EmailConfig::portIs, Quelm::Port(25),
                  Quelm::Port(587)),
       scalarCase("user", 261, &EmailConfig::user, &EmailConfig::userIs, "", "relay"),
       scalarCase("password", 262, &EmailConfig::password, &EmailConfig::passwordIs, "", "s3"),
       scalarCase("useTls", 263, &EmailConfig::useTls, &EmailConfig::useTlsIs, false, true),
       scalarCase("vrfName", 264, &EmailConfig::vrfName, &EmailConfig::vrfNameIs, "default",
                  "mgmt")});
}

TEST(DovrinSystemScalars, BannerConfig) {
  expectScalarTable<recorders::BannerConfig>(
      bannerConfigFactory,
      {scalarCase("loginBanner", 258, &BannerConfig::loginBanner, &BannerConfig::loginBannerIs, "",
                  "authorised use only"),
       scalarCase("motd", 259, &BannerConfig::motd, &BannerConfig::motdIs, "", "maintenance")});
}

// Config and status each have an enum of their own, and they start differently: the config at
// compressed, the status at compressedDeferred. That is why compressed can serve as the changed
// value for the status but not for the config. The config's mode has id 259 because the constant
// coredumpDefault holds 258, while the status has no constant before its mode.
TEST(DovrinSystemScalars, Coredump) {
  using Config = CoredumpControlConfig::CoredumpConfigEnum;
  using Status = CoredumpControlStatus::CoredumpStatusEnum;
  expectScalarTable<recorders::CoredumpControlConfig>(
      coredumpControlConfigFactory,
      {scalarCase("mode", 259, &CoredumpControlConfig::mode, &CoredumpControlConfig::modeIs,
                  Config::compressed, Config::disabled)});
  expectScalarTable<recorders::CoredumpControlStatus>(
      coredumpControlStatusFactory,
      {scalarCase("mode", 258, &CoredumpControlStatus::mode, &CoredumpControlStatus::modeIs,
                  Status::compressedDeferred, Status::compressed)});
}

// The starting value 15.0 is the same number as the constant defaultTimeout, so a new default has
// to be changed here and in the constants test.
TEST(DovrinSystemScalars, TraceControlConfig) {
  expectScalarTable<recorders::TraceControlConfig>(
      traceControlConfigFactory, {scalarCase("timeout", 258, &TraceControlConfig::timeout,
                                             &TraceControlConfig::timeoutIs, 15.0, 60.0)});
}

// Each constant is checked as a pair, its value and the id it takes up among the attributes. For
// example, maxNameServers has the value 3 and the id 261, between v6NameServer at 260 and
// externalDnsProxy at 262.
TEST(DovrinSystemConstants, ValuesAndIds) {
  EXPECT_EQ(NetConfig::maxNameServers, 3);
  EXPECT_EQ(NetConfig::maxNameServersId, 261);
  EXPECT_EQ(NetConfig::maxSearchDomains, 6);
  EXPECT_EQ(NetConfig::maxSearchDomainsId, 266);
  EXPECT_EQ(NetConfig::maxSearchChars, 256);
  EXPECT_EQ(NetConfig::maxSearchCharsId, 267);
  // Exact comparison of doubles works here because 20.0, like 15.0 below, has an exact binary
  // form.
  EXPECT_EQ(NetConfig::defaultHostnameTimeout, 20.0);
  EXPECT_EQ(NetConfig::defaultHostnameTimeoutId, 272);
  EXPECT_EQ(CoredumpControlConfig::coredumpDefault,
            CoredumpControlConfig::CoredumpConfigEnum::compressed);
  EXPECT_EQ(CoredumpControlConfig::coredumpDefaultId, 258);
  EXPECT_EQ(TraceControlConfig::defaultTimeout, 15.0);
  EXPECT_EQ(TraceControlConfig::defaultTimeoutId, 259);
}

// The golden attribute tables of the module, row by row.
TEST(DovrinSystemAttributes, Tables) {
  using namespace golden;
  // The keyByReference mark on ip6Addr goes with the callback signature asserted further down,
  // where onIp6Addr takes a const reference and onIpAddr a value. Changing how the key is passed
  // means changing both places.
  expectAttributes<HostAddr>({{258, "ipAddr", keyed}, {259, "ip6Addr", keyed, keyByReference}});
  // The queue takes two ids, its metadata first at 264 and then the entries at 265. Together with
  // the four constants this accounts for every id from 258 to 272, so a gap in the scalar table
  // above can be looked up here.
  expectAttributes<NetConfig>({{258, "hostname", scalar},
                               {259, "nameServer", keyed},
                               {260, "v6NameServer", keyed},
                               {261, "maxNameServers", constant},
                               {262, "externalDnsProxy", scalar},
                               {263, "domainName", scalar},
                               {264, "domainListMetadata", queueMetadata, unnamed},
                               {265, "domainList", queue},
                               {266, "maxSearchDomains", constant},
                               {267, "maxSearchChars", constant},
                               {268, "hostAddr", children},
                               {269, "vrfName", scalar},
                               {270, "sourceIntf", keyed},
                               {271, "hostnameTimeout", scalar},
                               {272, "defaultHostnameTimeout", constant}});
  expectAttributes<NetStatus>({{258, "hostname", scalar},
                               {259, "nameServer", keyed},
                               {260, "v6NameServer", keyed},
                               {261, "domainName", scalar},
                               {262, "fqdn", scalar},
                               {263, "hostAddr", children},
                               {264, "externalDnsProxy", scalar},
                               {265, "vrfName", scalar},
                               {266, "sourceIntf", keyed},
                               {267, "dnsmasqEnabled", scalar}});
  expectAttributes<EmailConfig>({{258, "fromUser", scalar},
                                 {259, "host", scalar},
                                 {260, "port", scalar},
                                 {261, "user", scalar},
                                 {262, "password", scalar},
                                 {263, "useTls", scalar},
                                 {264, "vrfName", scalar}});
  expectAttributes<BannerConfig>({{258, "loginBanner", scalar}, {259, "motd", scalar}});
  expectAttributes<CoredumpControlConfig>(
      {{258, "coredumpDefault", constant}, {259, "mode", scalar}});
  expectAttributes<CoredumpControlStatus>({{258, "mode", scalar}});
  expectAttributes<TraceControlConfig>(
      {{258, "timeout", scalar}, {259, "defaultTimeout", constant}});
}

// Keys are passed by value, except to onIp6Addr.
TEST(DovrinSystemCallbacks, KeyedCallbacksTakeTheirKeys) {
  using HostReactor = HostAddr::NotifieeConst;
  using NetReactor = NetConfig::NotifieeConst;
  // decltype gives the declared type of the named member, a constant pointer to member function,
  // so the const after the star is part of the match. A mismatch in the key's type or in how it is
  // passed stops the build instead of failing a test.
  static_assert(std::is_same_v<decltype(HostReactor::onIp6AddrByKey),
                               void (HostReactor::*const)(Quelm::Ip6Addr const&)>);
  static_assert(std::is_same_v<decltype(HostReactor::onIpAddrByKey),
                               void (HostReactor::*const)(Quelm::IpAddr)>);
  static_assert(std::is_same_v<decltype(NetReactor::onNameServerByKey),
                               void (NetReactor::*const)(NameServerId)>);
  // The queue's callback is keyed too: its key is the entry's index, an unsigned int, and not the
  // text of the entry.
  static_assert(std::is_same_v<decltype(NetReactor::onDomainListByKey),
                               void (NetReactor::*const)(unsigned int)>);
  static_assert(std::is_same_v<decltype(NetReactor::onSourceIntfByKey),
                               void (NetReactor::*const)(L3::VrfName)>);
  // The assertions above are settled at compile time, so nothing is left to check when the test
  // runs.
  SUCCEED();
}

// Defaults of absent keys, callbacks and ids of the collections, as the golden lists them.
TEST(DovrinSystemCollections, HostAddr) {
  using X = HostAddr;
  // Here the address is the key and the stored value is only a flag. For 0x0a000001 the row reads
  // and deletes false, stores true, then reads true. The recorder throws on the callback so that
  // the id shows up too, giving the log "r:onIpAddr(key)", "r:exception 258"; "key" is the literal
  // word, not the address.
  testsupport::expectCollectionTable<recorders::HostAddr, X>(
      [] { return Dovrin::newEntity<X>("h"); },
      {KEYED_CASE(X, ipAddr, 258, "onIpAddr(key)", Quelm::IpAddr(0x0a000001), true, false),
       KEYED_CASE(X, ip6Addr, 259, "onIp6Addr(key)", Quelm::Ip6Addr(0x20010db8, 0, 0, 1), true,
                  false)});
}

// The resolver's collections, alike in both types but for two ids.
template <class X>
std::vector<testsupport::CollectionCase<X>> resolverCases(Vok::AttributeId hostAddrId,
                                                          Vok::AttributeId sourceIntfId) {
  // The rows run only after this function has returned. CHILDREN_CASE compares against its id
  // inside a lambda, so it captures hostAddrId by copy; the keyed rows use their id only as data.
  // The order of rows does not matter, since each one gets a new entity.
  return {KEYED_CASE(X, nameServer, 259, "onNameServer(key)", NameServerId(2),
                     Quelm::IpAddr(0x08080808), Quelm::IpAddr(0)),
          KEYED_CASE(X, v6NameServer, 260, "onV6NameServer(key)", NameServerId(3),
                     Quelm::Ip6Addr(0x20010db8, 0, 0, 53), Quelm::Ip6Addr(0, 0, 0, 0)),
          CHILDREN_CASE(X, hostAddr, hostAddrId, "onHostAddr(key)"),
          KEYED_CASE(X, sourceIntf, sourceIntfId, "onSourceIntf(key)", L3::VrfName("mgmt"),
                     Quelm::IntfId(Vok::String8("et1")), Quelm::IntfId(Vok::String8("")))};
}

TEST(DovrinSystemCollections, NetConfig) {
  using X = NetConfig;
  using Metadata = NetConfig::DomainListMetadata;
  // The shared rows cover the keyed and child collections; the two rows for the queue are written
  // out below because no macro fits them.
  auto cases = resolverCases<X>(268, 270);
  // Metadata has no key, so there is no absent reading to test and the first check simply passes.
  // The last check expects version 0 after the store: it notifies with id 264 but does not step
  // the version.
  cases.push_back({"domainListMetadata", 264, "onDomainListMetadata", [](X&) { return true; },
                   [](X& e) { e.domainListMetadataIs(Metadata(0, 0)); },
                   [](X& e) { return e.version() == 0; }});
  // Taking from an empty queue, from its front or at index 0, gives the default and must leave the
  // version at 0, which the table runner checks next. It must not use up an index either: the
  // first entry added afterwards is still found at index 0.
  cases.push_back({"domainList", 265, "onDomainList(key)",
                   [](X& e) { return e.domainListDeq() == "" && e.domainListDel(0) == ""; },
                   [](X& e) { e.domainListEnq("example.net"); },
                   [](X& e) { return e.domainListIteratorConst(0u)->value() == "example.net"; }});
  testsupport::expectCollectionTable<recorders::NetConfig, X>([] { return netConfigFactory("n"); },
                                                              cases);
}

// This type has no queue, so the four shared rows are all of its collections. Only the ids of
// hostAddr and sourceIntf differ from those of NetConfig.
TEST(DovrinSystemCollections, NetStatus) {
  testsupport::expectCollectionTable<recorders::NetStatus, NetStatus>(
      [] { return netStatusFactory("n"); }, resolverCases<NetStatus>(263, 266));
}

// Every slot of both name-server collections of both types; the domain list takes any
// number of entries of any length.
TEST(DovrinSystemCollections, LimitsArePublishedNotEnforced) {
  auto c = netConfigFactory("n");
  auto s = netStatusFactory("s");
  // The loop variable is an unsigned char and serves as both slot and value, so each store puts in
  // a new key.
  for (unsigned char slot = 1; slot <= 3; ++slot) {
    c->nameServerIs(NameServerId(slot), Quelm::IpAddr(slot));
    c->v6NameServerIs(NameServerId(slot), Quelm::Ip6Addr(0, 0, 0, slot));
    s->nameServerIs(NameServerId(slot), Quelm::IpAddr(slot));
    s->v6NameServerIs(NameServerId(slot), Quelm::Ip6Addr(0, 0, 0, slot));
  }
  // Three slots in two collections make six stores, each stepping the version once. This has to be
  // read before the domain list is filled, as it counts the keyed stores alone.
  EXPECT_EQ(c->version(), 6u);
  EXPECT_EQ(s->version(), 6u);
  // Seven names go one past maxSearchDomains, which is 6, and the 300-character name that follows
  // is longer than maxSearchChars, which is 256.
  for (int i = 0; i < 7; ++i) c->domainListEnq(Vok::String8("d" + std::to_string(i)));
  c->domainListEnq(Vok::String8(std::string(300, 'a')));
  unsigned n = 0;
  for (auto it = c->domainListIteratorConst(); !it.atEnd(); it.advance()) ++n;
  EXPECT_EQ(n, 8u);
  // The long name was added eighth, so it stands at index 7. Its full size shows that it was not
  // cut short.
  EXPECT_EQ(c->domainListIteratorConst(7u)->value().view().size(), 300u);
}

// The name-server slots hash to their mirrored byte, so with four buckets 1, 2 and 3 land in
// buckets 2, 1 and 3.
TEST(DovrinSystemCollections, NameServerSlotsHashMirrored) {
  using Strategy = Vok::HashMapVTable<NetConfig::VokNameServer, NameServerId>;
  // The mirrored byte sits at the top of a 32-bit hash: 1 is 00000001, mirrored 10000000, hence
  // 0x80000000. Its two highest bits, 10, give bucket 2; likewise 01 gives bucket 1 for slot 2,
  // and 11 gives bucket 3 for slot 3. Iteration and delete-all order depend on this.
  EXPECT_EQ(Strategy::keyHash(NameServerId(1)), 0x80000000u);
  EXPECT_EQ(Strategy::keyHash(NameServerId(2)), 0x40000000u);
  EXPECT_EQ(Strategy::keyHash(NameServerId(3)), 0xc0000000u);
}

}  // namespace
