// The generic attribute operation of the DovrinSystem, Time and Telnet entity types and of
// NameServerId and the two session timeouts: one table of (subject, id, kind, index, value)
// to answer or refusal, over every shape and every refusal, with the read counter and the
// refused-changes-nothing check of every row (tests/reflection/AttributeOpSupport.h).
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "entity/DovrinSystem.h"
#include "entity/Telnet.h"
#include "entity/Time.h"
#include "reflection/DovrinSystem.h"
#include "reflection/SessionTimeout.h"
#include "tests/reflection/AttributeOpSupport.h"

namespace {

using namespace aop;
using System::HostAddr;
using System::NetConfig;
using Idle = Mgmt::SessionTimeout::IdleSessionTimeout;
using Login = Mgmt::SessionTimeout::SuccessfulLoginTimeout;
using Telnet = Mgmt::Telnet::Config;

// The type accessor is a free function next to the enumeration, so of(), which asks T::_fwkType(),
// does not fit.
Ptr<GenericIf> serverState(System::ServerState s) {
  return wrap(System::_fwkType_ServerState(), s);
}
// Here the accessor is a static member of the class that holds the enumeration, so it must be
// named through that class.
Ptr<GenericIf> coredumpConfig(System::CoredumpControlConfig::CoredumpConfigEnum e) {
  return wrap(System::CoredumpControlConfig::_fwkType_CoredumpConfigEnum(), e);
}
// Also serves as a wrong argument: set of 259 on CoredumpControlConfig with this value is refused
// with the text CoredumpStatusEnum, so being an enumeration is not enough to be accepted.
Ptr<GenericIf> coredumpStatus(System::CoredumpControlStatus::CoredumpStatusEnum e) {
  return wrap(System::CoredumpControlStatus::_fwkType_CoredumpStatusEnum(), e);
}
// The rows keep n within 1 to 3, the limits that the slot min and slot max rows state.
Ptr<GenericIf> slot(unsigned char n) { return of(System::NameServerId(n)); }
// The value ip(0) doubles as the answer for a slot that holds nothing: get and del of slot(2) on a
// fresh NetConfig both expect it.
Ptr<GenericIf> ip(std::uint32_t a) { return of(Quelm::IpAddr(a)); }

// Kept as a plain number so that addr + 1 can form the second key of twoAddresses before either
// becomes an IpAddr.
constexpr std::uint32_t addr = 0x0a000001;
// The rows that get and delete a held key use addr, whose true cannot be mistaken for the false
// that an absent key answers.
void twoAddresses(HostAddr& h) {
  h.ipAddrIs(Quelm::IpAddr(addr), true);
  // To a get, a held false looks like an absent key. The containsKey row for a held key uses this
  // one, so it passes only if membership is tested and not the value.
  h.ipAddrIs(Quelm::IpAddr(addr + 1), false);
}
// Fills positions 0, 1 and 2. Index 1 is therefore b.example, index 2 is the tail, index 9 is
// absent and answers an empty text, and deq takes a.example from the front. After del of index 1
// the count is 2.
void threeDomains(NetConfig& n) {
  for (char const* d : {"a.example", "b.example", "c.example"}) n.domainListEnq(d);
}
// The name must stay h1, which the rows pass as index and expect of the child found. The child is
// made inside the factory, before run takes its first state, so its version steps are not held
// against the row.
void oneHost(NetConfig& n) { n.hostAddrIs(Vok::Name("h1")); }
// Fills the single-child slot of 264. On a Telnet without it, get and del succeed too but answer
// null instead of an interface.
void withAcl(Telnet& t) { t.serviceAclTypeVrfMapIs(Vok::Name("acl")); }

// The cast is unchecked: X must match the type the row's Make was built for, and the subject must
// have an entity, which the value and noEntity subjects lack.
template <class X>
X& as(Subject const& s) {
  return static_cast<X&>(*s.entity);
}
// Compares the whole version and not a difference, so it suits only subjects without a setup. The
// rows that use it start from a fresh entity and expect 0; they need it since run does not compare
// the version after a success.
template <class X>
std::function<void(Subject const&)> versionStepped(std::uint32_t n) {
  // The check runs after this function has returned, so n has to be captured by value.
  return [n](Subject const& s) { EXPECT_EQ(as<X>(s).version(), n); };
}

// Built once, on the first call from a test. A row runs: label, subject, id, kind, index, value,
// expectation, reads, then. Reads default to 0, so a successful row that leaves them out says that
// the request is not counted as a read; the rows for constants, containsKey, memberCount, del, enq
// and deq do so.
std::vector<Case> const& cases() {
  using R = Refused;
  // Rows share this recipe and not an entity, as run calls it anew each time. On NetConfig 264 has
  // no case of its own, so it reaches the base and is refused just like 9999.
  auto const net = entity<NetConfig>();
  // The modifying kinds are refused before the id is looked at: set of 9999 or 264 gives the
  // constant refusal, not unknownAttr, and deq of 258 gives it rather than unsupported. A get
  // still answers, and run checks that the interface it returns is read-only as well.
  auto const netRo = entity<NetConfig>(true);
  // On a keyed collection the key is checked before the value: set of 258 with neither names
  // vok_index, and with a key but no value it names ipAddr. An index given to memberCount is
  // ignored, unlike on a scalar.
  auto const host = entity<HostAddr>();
  // For the single child at 264 an index is refused before the kind is judged: memberCount with an
  // index gives badIndex, without one unsupported. The two rows of 263 mark the setter's limit: 63
  // is stored, 64 is refused with the setter's own text.
  auto const telnet = entity<Telnet>();
  // NaN is unequal to itself, so the row that compares Idle(nan) with Idle(nan) expects false; a
  // comparison of the raw bytes would answer true.
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // Setting a child takes a list of one name, checked in steps: an index gives badIndex even with
  // a good list; no list gives the list type's name; an empty list or a null first element gives
  // "name"; two names give unknownArg; an element of another type gives that type's name. On no
  // entity a constant still answers, an unknown id goes to the base, and 258 is refused with the
  // entity type's name, but the read-only refusal comes before that. The queue's set at an index
  // counts one read, which its row states.
  static std::vector<Case> const all{
      // clang-format off
      // The front: the read-only refusal before the id; the base for other ids.
      {"a modifying kind on a read-only interface, any id", netRo, 9999, set, {}, str("x"),
       refuses(R::constant, "attempting to modify a const instance")},
      {"every modifying kind is refused so", netRo, 258, deq, {}, {},
       refuses(R::constant, "attempting to modify a const instance")},
      {"an unknown id goes to the base", net, 9999, get, {}, {}, refuses(R::unknownAttr, "9999")},
      {"domainListMetadata has no case of its own", net, 264, get, {}, {},
       refuses(R::unknownAttr, "264")},
      {"domainListMetadata set goes to the base too", net, 264, set, {}, str("x"),
       refuses(R::unknownAttr, "264")},
      {"read-only, domainListMetadata set is refused first", netRo, 264, set, {}, str("x"),
       refuses(R::constant, "attempting to modify a const instance")},
      {"a negative kind does not modify", netRo, 258, -1, {}, {},
       refuses(R::unsupported, "hostname")},
      {"a read-only interface reads", netRo, 258, get, {}, {}, answers(str("")), 1},

      // Scalars.
      {"scalar get", net, 258, get, {}, {}, answers(str("")), 1},
      {"scalar get with an index", net, 258, get, str("i"), {}, refuses(R::badIndex, "hostname")},
      {"scalar set with an index, before the value", net, 258, set, u32(1), {},
       refuses(R::badIndex, "hostname")},
      {"scalar set without a value", net, 258, set, {}, {}, refuses(R::type, "hostname")},
      {"scalar set of another type", net, 258, set, {}, u32(1), refuses(R::type, "unsigned int")},
      {"scalar set", net, 258, set, {}, str("router"),
       none(), 0,
       [](Subject const& s) {
           // The typed getter shows that the text reached the entity, without leaning on the
           // generic get.
           EXPECT_EQ(text(as<NetConfig>(s).hostname()), "router");
           // One set makes one step from 0, and the getter called just before has added none. The
           // next row sets 271 to the 20.0 it already holds and expects the version to stay at 0.
           EXPECT_EQ(s.entity->version(), 1u);
       }},
      {"scalar set of the held value changes nothing", net, 271, set, {}, real(20.0),
       none(), 0, versionStepped<NetConfig>(0)},
      {"scalar del", net, 258, del, {}, {}, refuses(R::unsupported, "hostname")},
      {"scalar memberCount", net, 262, count, {}, {}, refuses(R::unsupported, "externalDnsProxy")},
      {"scalar containsKey", net, 262, contains, {}, {},
       refuses(R::unsupported, "externalDnsProxy")},
      {"bool set", net, 262, set, {}, boolean(true),
       none(), 0, [](Subject const& s) { EXPECT_TRUE(as<NetConfig>(s).externalDnsProxy()); }},
      {"VRF name get", net, 269, get, {}, {}, answers(of(L3::VrfName("default"))), 1},
      {"seconds get", net, 271, get, {}, {}, answers(real(20.0)), 1},
      {"port get", entity<System::EmailConfig>(), 260, get, {}, {},
       answers(of(Quelm::Port(25))), 1},
      {"port set", entity<System::EmailConfig>(), 260, set, {}, of(Quelm::Port(587)),
       none(), 0, [](Subject const& s) { EXPECT_EQ(as<System::EmailConfig>(s).port().value(), 587); }},
      {"enumeration get", entity<System::CoredumpControlConfig>(), 259, get, {}, {},
       answers(coredumpConfig(System::CoredumpControlConfig::CoredumpConfigEnum::compressed)), 1},
      {"enumeration set of another enumeration", entity<System::CoredumpControlConfig>(), 259, set, {}, coredumpStatus(System::CoredumpControlStatus::CoredumpStatusEnum::disabled),
       refuses(R::type, "CoredumpStatusEnum")},
      {"status enumeration get", entity<System::CoredumpControlStatus>(), 258, get, {}, {},
       answers(coredumpStatus(System::CoredumpControlStatus::CoredumpStatusEnum::compressedDeferred)), 1},
      {"VRF's server state get", entity<Mgmt::Telnet::VrfConfig>(), 258, get, {}, {},
       answers(serverState(System::ServerState::globalDefault)), 1},
      {"zone set", entity<Time::Zone::Status>(), 258, set, {}, str("CET"),
       none(), 0, [](Subject const& s) { EXPECT_EQ(text(as<Time::Zone::Status>(s).zone()), "CET"); }},
      {"timeout-valued get", telnet, 260, get, {}, {}, answers(of(Idle())), 1},
      {"timeout-valued set", telnet, 260, set, {}, of(Idle(30.0)),
       none(), 0, [](Subject const& s) { EXPECT_EQ(as<Telnet>(s).idleTimeout().timeout(), 30.0); }},
      {"the setter's own refusal passes through", telnet, 263, set, {}, u32(64),
       refuses(R::range, "Config::dscpValue < 0 or > 63 not allowed")},
      {"the setter's highest value", telnet, 263, set, {}, u32(63),
       none(), 0, [](Subject const& s) { EXPECT_EQ(as<Telnet>(s).dscpValue(), 63u); }},

      // Constants: both tables' values, the entity untouched.
      {"maxNameServers", net, 261, get, {}, {}, answers(u8(3))},
      {"maxSearchDomains", net, 266, get, {}, {}, answers(u8(6))},
      {"maxSearchChars", net, 267, get, {}, {}, answers(u16(256))},
      {"defaultHostnameTimeout", net, 272, get, {}, {}, answers(real(20.0))},
      {"coredumpDefault", entity<System::CoredumpControlConfig>(), 258, get, {}, {},
       answers(coredumpConfig(System::CoredumpControlConfig::CoredumpConfigEnum::compressed))},
      {"defaultTimeout", entity<System::TraceControlConfig>(), 259, get, {}, {},
       answers(real(15.0))},
      {"defaultZone", entity<Time::Zone::Config>(), 259, get, {}, {}, answers(str("UTC"))},
      {"serverStateDefault", telnet, 258, get, {}, {},
       answers(serverState(System::ServerState::disabled))},
      {"dscpValueDefault", telnet, 262, get, {}, {}, answers(u32(0))},
      {"a read-only interface reads a constant", netRo, 267, get, {}, {}, answers(u16(256))},
      {"constant with an index", net, 267, get, u32(0), {}, refuses(R::badIndex, "maxSearchChars")},
      {"constant set", net, 267, set, {}, u16(1), refuses(R::unsupported, "maxSearchChars")},
      {"constant memberCount", net, 261, count, {}, {}, refuses(R::unsupported, "maxNameServers")},

      // Keyed collections.
      {"keyed get of an absent key reads", host, 258, get, ip(addr), {},
       answers(boolean(false)), 1},
      {"keyed containsKey does not read", host, 258, contains, ip(addr), {},
       answers(boolean(false))},
      {"keyed get of a held key", with<HostAddr>(twoAddresses), 258, get, ip(addr), {},
       answers(boolean(true)), 1},
      {"keyed containsKey of a held key", with<HostAddr>(twoAddresses), 258, contains, ip(addr + 1), {},
       answers(boolean(true))},
      {"keyed memberCount ignores an index", with<HostAddr>(twoAddresses), 258, count, ip(addr), {},
       answers(u32(2))},
      {"keyed get without a key", host, 258, get, {}, {}, refuses(R::type, "vok_index")},
      {"keyed containsKey without a key", host, 259, contains, {}, {},
       refuses(R::type, "vok_index")},
      {"keyed del without a key", host, 258, del, {}, {}, refuses(R::type, "vok_index")},
      {"keyed set without key or value: the key first", host, 258, set, {}, {},
       refuses(R::type, "vok_index")},
      {"keyed set without a value", host, 258, set, ip(addr), {}, refuses(R::type, "ipAddr")},
      {"keyed key of another type", host, 258, get, u32(addr), {},
       refuses(R::type, "unsigned int")},
      {"keyed value of another type", host, 258, set, ip(addr), u32(1),
       refuses(R::type, "unsigned int")},
      {"keyed set", host, 258, set, ip(addr), boolean(true),
       none(), 0, [](Subject const& s) { EXPECT_TRUE(as<HostAddr>(s).ipAddr(Quelm::IpAddr(addr))); }},
      {"keyed del of a held key", with<HostAddr>(twoAddresses), 258, del, ip(addr), {},
       answers(boolean(true)), 0, [](Subject const& s) { EXPECT_EQ(answer(s, 258, count), shown(u32(1))); }},
      {"keyed del of an absent key", host, 259, del, of(Quelm::Ip6Addr(1, 0, 0, 1)), {},
       answers(boolean(false)), 0, versionStepped<HostAddr>(0)},
      {"keyed enq", host, 258, enq, {}, boolean(true), refuses(R::unsupported, "ipAddr")},
      {"keyed valueEquals", host, 258, equals, ip(addr), {}, refuses(R::unsupported, "ipAddr")},
      {"name server get of an absent slot", net, 259, get, slot(2), {}, answers(ip(0)), 1},
      {"name server del of an absent slot", net, 259, del, slot(2), {},
       answers(ip(0)), 0, versionStepped<NetConfig>(0)},
      {"name server set", net, 259, set, slot(2), ip(addr),
       none(), 0,
       [](Subject const& s) {
           // An absent slot answers ip(0), so finding addr here proves that the set was stored,
           // and under the slot given as index.
           EXPECT_EQ(as<NetConfig>(s).nameServer(System::NameServerId(2)), Quelm::IpAddr(addr));
       }},
      {"name server key of a foreign value type", net, 259, get, of(Idle()), {},
       refuses(R::type, "IdleSessionTimeout")},
      {"IPv6 name server get", entity<System::NetStatus>(), 260, get, slot(1), {},
       answers(of(Quelm::Ip6Addr())), 1},
      {"source interface get of an absent VRF", net, 270, get, of(L3::VrfName("red")), {},
       answers(of(Quelm::IntfId(Vok::String8("")))), 1},
      {"source interface set", net, 270, set, of(L3::VrfName("red")), of(Quelm::IntfId(Vok::String8("eth0"))),
       none()},

      // Child collections.
      {"children get without a name", net, 268, get, {}, {}, refuses(R::type, "name")},
      {"children containsKey without a name", net, 268, contains, {}, {}, refuses(R::type, "name")},
      {"children del without a name", net, 268, del, {}, {}, refuses(R::type, "name")},
      {"children name of another type", net, 268, get, str("h1"), {}, refuses(R::type, "String8")},
      {"children get of an absent name", net, 268, get, name("h1"), {}, none(), 1},
      {"children get", with<NetConfig>(oneHost), 268, get, name("h1"), {}, child<NetConfig, &NetConfig::hostAddr>("h1"), 1},
      {"children get, read-only: a read-only interface of the child", entity<NetConfig>(true, oneHost), 268, get,
       name("h1"), {}, child<NetConfig, &NetConfig::hostAddr>("h1"), 1},
      {"children containsKey", with<NetConfig>(oneHost), 268, contains, name("h1"), {},
       answers(boolean(true))},
      {"children memberCount", with<NetConfig>(oneHost), 268, count, name("zz"), {},
       answers(u32(1))},
      {"children set with an index, the list valid", net, 268, set, name("h1"), list({name("h1")}),
       refuses(R::badIndex, "hostAddr")},
      {"children set without a value", net, 268, set, {}, {},
       refuses(R::type, "Vok::GenericIf::List_")},
      {"children set with a value that is no list", net, 268, set, {}, name("h1"),
       refuses(R::type, "Vok::GenericIf::List_")},
      {"children set with an empty list", net, 268, set, {}, list({}), refuses(R::type, "name")},
      {"children set with a null first element", net, 268, set, {}, list({nullptr}),
       refuses(R::type, "name")},
      {"children set with two names", net, 268, set, {}, list({name("a"), name("b")}),
       refuses(R::unknownArg, "hostAddr")},
      {"children set with an element of another type", net, 268, set, {}, list({u32(1)}),
       refuses(R::type, "unsigned int")},
      {"children set", net, 268, set, {}, list({name("h1")}),
       child<NetConfig, &NetConfig::hostAddr>("h1"), 0, [](Subject const& s) { EXPECT_TRUE(as<NetConfig>(s).hostAddr(Vok::Name("h1"))); }},
      {"children set of a held name finds it", with<NetConfig>(oneHost), 268, set, {}, list({name("h1")}),
       child<NetConfig, &NetConfig::hostAddr>("h1"), 0, [](Subject const& s) { EXPECT_EQ(answer(s, 268, count), shown(u32(1))); }},
      {"children del", with<NetConfig>(oneHost), 268, del, name("h1"), {},
       removedChild<NetConfig, &NetConfig::hostAddr>("h1"), 0, [](Subject const& s) { EXPECT_FALSE(as<NetConfig>(s).hostAddr(Vok::Name("h1"))); }},
      {"children del of an absent name", net, 268, del, name("h1"), {},
       none(), 0, versionStepped<NetConfig>(0)},
      {"children deq", net, 268, deq, {}, {}, refuses(R::unsupported, "hostAddr")},
      {"Telnet VRF children set", telnet, 261, set, {}, list({name("red")}),
       child<Telnet, &Telnet::vrfConfig>("red")},

      // The single child.
      {"single child get of none", telnet, 264, get, {}, {}, none(), 1},
      {"single child get", with<Telnet>(withAcl), 264, get, {}, {},
       child<Telnet, &Telnet::serviceAclTypeVrfMap>("acl"), 1},
      {"single child get, read-only", entity<Telnet>(true, withAcl), 264, get, {}, {},
       child<Telnet, &Telnet::serviceAclTypeVrfMap>("acl"), 1},
      {"single child with an index, any kind", telnet, 264, count, name("acl"), {},
       refuses(R::badIndex, "serviceAclTypeVrfMap")},
      {"single child memberCount", telnet, 264, count, {}, {},
       refuses(R::unsupported, "serviceAclTypeVrfMap")},
      {"single child containsKey", telnet, 264, contains, {}, {},
       refuses(R::unsupported, "serviceAclTypeVrfMap")},
      {"single child set without a list", telnet, 264, set, {}, {},
       refuses(R::type, "Vok::GenericIf::List_")},
      {"single child set with an empty list", telnet, 264, set, {}, list({}),
       refuses(R::type, "name")},
      {"single child set with two names", telnet, 264, set, {}, list({name("a"), name("b")}),
       refuses(R::unknownArg, "serviceAclTypeVrfMap")},
      {"single child set", telnet, 264, set, {}, list({name("acl")}),
       child<Telnet, &Telnet::serviceAclTypeVrfMap>("acl"), 0, [](Subject const& s) { EXPECT_TRUE(as<Telnet>(s).serviceAclTypeVrfMap()); }},
      {"single child del", with<Telnet>(withAcl), 264, del, {}, {},
       removedChild<Telnet, &Telnet::serviceAclTypeVrfMap>("acl"), 0, [](Subject const& s) { EXPECT_FALSE(as<Telnet>(s).serviceAclTypeVrfMap()); }},
      {"single child del of none", telnet, 264, del, {}, {}, none()},

      // The domain-list queue.
      {"queue enq ignores the index", net, 265, enq, u32(7), str("a.example"),
       none(), 0, [](Subject const& s) { EXPECT_EQ(text(as<NetConfig>(s).domainListDeq()), "a.example"); }},
      {"queue enq without a value", net, 265, enq, {}, {}, refuses(R::type, "domainList")},
      {"queue get", with<NetConfig>(threeDomains), 265, get, u32(1), {},
       answers(str("b.example")), 1},
      {"queue get of the tail", with<NetConfig>(threeDomains), 265, get, u32(2), {},
       answers(str("c.example")), 1},
      {"queue get of an absent index", with<NetConfig>(threeDomains), 265, get, u32(9), {},
       answers(str("")), 1},
      {"queue containsKey does not read", with<NetConfig>(threeDomains), 265, contains, u32(0), {},
       answers(boolean(true))},
      {"queue containsKey of an absent index", net, 265, contains, u32(0), {},
       answers(boolean(false))},
      {"queue get without an index", net, 265, get, {}, {}, refuses(R::type, "vok_index")},
      {"queue index of another type", net, 265, get, u8(0), {}, refuses(R::type, "unsigned char")},
      {"queue set without index or value", net, 265, set, {}, {}, refuses(R::type, "vok_index")},
      {"queue set without a value", net, 265, set, u32(0), {}, refuses(R::type, "domainList")},
      {"queue set", with<NetConfig>(threeDomains), 265, set, u32(1), str("x.example"),
       none(), 1, [](Subject const& s) { EXPECT_EQ(answer(s, 265, get, u32(1)), shown(str("x.example"))); }},
      {"queue del", with<NetConfig>(threeDomains), 265, del, u32(1), {},
       answers(str("b.example")), 0, [](Subject const& s) { EXPECT_EQ(answer(s, 265, count), shown(u32(2))); }},
      {"queue del of an absent index", net, 265, del, u32(1), {},
       answers(str("")), 0, versionStepped<NetConfig>(0)},
      {"queue deq ignores both arguments", with<NetConfig>(threeDomains), 265, deq, u32(2), str("z"),
       answers(str("a.example"))},
      {"queue deq of an empty queue", net, 265, deq, {}, {},
       answers(str("")), 0, versionStepped<NetConfig>(0)},
      {"queue memberCount", with<NetConfig>(threeDomains), 265, count, {}, {}, answers(u32(3))},
      {"queue valueEquals", net, 265, equals, u32(0), {}, refuses(R::unsupported, "domainList")},

      // An interface on no entity.
      {"no entity: a scalar is refused with the type's name", noEntity<NetConfig>(), 258, get, {}, {},
       refuses(R::type, "NetConfig")},
      {"no entity: every entity-backed shape", noEntity<NetConfig>(), 268, set, {}, list({name("h1")}),
       refuses(R::type, "NetConfig")},
      {"no entity: two types of one short name", noEntity<Telnet>(), 264, get, {}, {},
       refuses(R::type, "Config")},
      {"no entity: a constant still answers", noEntity<NetConfig>(), 261, get, {}, {},
       answers(u8(3))},
      {"no entity: the read-only refusal first", noEntity<NetConfig>(true), 258, set, {}, str("x"),
       refuses(R::constant, "attempting to modify a const instance")},
      {"no entity: other ids to the base", noEntity<HostAddr>(), 1, get, {}, {},
       refuses(R::unknownAttr, "1")},

      // NameServerId.
      {"slot value", value(System::NameServerId(2)), 2, get, {}, {}, answers(u8(2))},
      {"slot min", value(System::NameServerId(2)), 3, get, {}, {}, answers(u8(1))},
      {"slot max", value(System::NameServerId(2)), 4, get, {}, {}, answers(u8(3))},
      {"slot hash", value(System::NameServerId(3)), 5, get, {}, {}, answers(u8(3))},
      {"slot field with an index", value(System::NameServerId(2)), 2, get, u8(1), {},
       refuses(R::badIndex, "value")},
      {"slot field set", value(System::NameServerId(2)), 2, set, {}, u8(1),
       refuses(R::unsupported, "value")},
      {"slot field set, read-only", value(System::NameServerId(2), true), 2, set, {}, u8(1),
       refuses(R::constant, "attempting to modify a const instance")},
      {"slot has no whole-value case", value(System::NameServerId(2)), 0, equals, slot(2), {},
       refuses(R::unknownAttr, "0")},
      {"slot attribute 1 goes to the base", value(System::NameServerId(2)), 1, get, {}, {},
       refuses(R::unknownAttr, "1")},

      // The session timeouts.
      {"timeout field", value(Idle(5.0)), 2, get, {}, {}, answers(real(5.0))},
      {"idle default", value(Idle(5.0)), 3, get, {}, {}, answers(real(0.0))},
      {"login default", value(Login()), 3, get, {}, {}, answers(real(120.0))},
      {"timeout set changes the copy", value(Idle(5.0)), 2, set, {}, real(30.0),
       none(), 0,
       [](Subject const& s) {
           // There is no entity to look into, so the value is read back through the same
           // interface. The set must have changed the copy inside it from 5.0 to 30.0; a new
           // interface from the factory would start at 5.0 again.
           Ptr<GenericIf> r = s.iface->attributeOp(Op(2, Op::get), nullptr, nullptr);
           // The expected text is made from 30.0 by the same strRep, so the row does not depend on
           // how a number is written out.
           EXPECT_EQ(text(r->strRep()), text(real(30.0)->strRep()));
       }},
      {"timeout set without a value", value(Idle(5.0)), 2, set, {}, {},
       refuses(R::type, "timeout")},
      {"timeout set of another type", value(Login()), 2, set, {}, u32(3),
       refuses(R::type, "unsigned int")},
      {"timeout set, read-only", value(Idle(5.0), true), 2, set, {}, real(1.0),
       refuses(R::constant, "attempting to modify a const instance")},
      {"default set", value(Idle(5.0)), 3, set, {}, real(1.0),
       refuses(R::unsupported, "defaultTimeout")},
      {"timeout with an index", value(Idle(5.0)), 2, set, real(1.0), real(1.0),
       refuses(R::badIndex, "timeout")},
      {"equal timeouts", value(Idle(5.0)), 0, equals, of(Idle(5.0)), {}, answers(boolean(true))},
      {"valueEquals on a read-only interface", value(Login(7.0), true), 0, equals, of(Login(8.0)), {},
       answers(boolean(false))},
      {"a NaN timeout equals nothing, itself included", value(Idle(nan)), 0, equals, of(Idle(nan)), {},
       answers(boolean(false))},
      {"the operand comes from the index", value(Idle(5.0)), 0, equals, {}, of(Idle(5.0)),
       refuses(R::type, "vokOpArg")},
      {"an operand of the other timeout type", value(Idle(5.0)), 0, equals, of(Login(5.0)), {},
       refuses(R::type, "SuccessfulLoginTimeout")},
      {"attribute 0, another kind, to the base", value(Idle(5.0)), 0, get, {}, {},
       refuses(R::unknownAttr, "0")},
      {"valueEquals on a field", value(Idle(5.0)), 2, equals, {}, {},
       refuses(R::unsupported, "timeout")},
      // clang-format on
  };
  return all;
}

TEST(AttributeOp, SystemTimeTelnetAndTheirValues) {
  // The rows do not depend on their order, since each makes its own subject. A failed ASSERT_ ends
  // only its own row, whose then check is skipped, and the loop goes on.
  for (Case const& c : cases()) run(c);
}

// The stamp changes on an insertion and a removal, not on an overwrite in place.
TEST(AttributeOp, TheModificationStampFollowsMembership) {
  // This pointer and the interface below work on one entity: changes go in through the typed
  // methods, and stamps come out through the generic operation.
  Ptr<HostAddr> h = Dovrin::newEntity<HostAddr>(Vok::Name("h"));
  Ptr<GenericIf> i = Dovrin::entityGenericIf(h, false);
  // Asks anew on each call and keeps only the text, so an earlier stamp can still be compared
  // after the entity has changed. The test assumes nothing about the stamp's format, nor that it
  // grows.
  auto stampNow = [&] {
    return text(i->attributeOp(Op(258, Op::modificationStamp), nullptr, nullptr)->strRep());
  };
  // The collection has no entry yet, but a stamp is answered all the same; it is the base for the
  // first comparison.
  std::string const empty = stampNow();
  h->ipAddrIs(Quelm::IpAddr(addr), true);
  std::string const one = stampNow();
  EXPECT_NE(one, empty);
  // Same key, other value: true becomes false, so this is a real overwrite. Setting the held value
  // again would prove nothing about the stamp.
  h->ipAddrIs(Quelm::IpAddr(addr), false);
  // Must equal the stamp taken after the insertion: an unchanged stamp promises the same keys, not
  // the same values.
  EXPECT_EQ(stampNow(), one);
  // The overwrite left the key in place, so this removal does change the membership; the table
  // shows that a del of an absent key changes nothing.
  h->ipAddrDel(Quelm::IpAddr(addr));
  // Compared with the stamp before the removal and not with the first one, so the test leaves open
  // whether an emptied collection may show its earlier stamp again.
  EXPECT_NE(stampNow(), one);
  // Four stamp requests and three direct changes came before this, and none of them counts as a
  // read.
  EXPECT_EQ(h->readCount(), 0u);
}

}  // namespace
