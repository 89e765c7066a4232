// The generic attribute operation of the Ssh, Console, NetworkUrl and MgmtDefaults entity
// types and of ServerPort and KnownHost: one table of (subject, id, kind, index, value) to
// answer or refusal (tests/reflection/AttributeOpSupport.h), and the virtual setter.
#include <vector>

#include <gtest/gtest.h>

#include "entity/Console.h"
#include "entity/MgmtDefaults.h"
#include "entity/NetworkUrl.h"
#include "entity/Ssh.h"
#include "reflection/MgmtDefaults.h"
#include "reflection/NetworkUrl.h"
#include "reflection/SessionTimeout.h"
#include "reflection/Ssh.h"
#include "tests/reflection/AttributeOpSupport.h"

namespace {

using namespace aop;
using Mgmt::Ssh::KeyType;
using Mgmt::Ssh::KnownHost;
using Mgmt::Ssh::ServerPort;
using Ssh = Mgmt::Ssh::Config;

// The cast is unchecked: X must be the type the row's Make was built for, and the subject must
// have an entity. Subjects from value or noEntity carry a null one, so their rows must not use
// this.
template <class X>
X& as(Subject const& s) {
  return static_cast<X&>(*s.entity);
}
// The type accessor of this enumeration is a free function, so of(), which asks T::_fwkType(),
// does not fit and the value goes through wrap.
Ptr<GenericIf> keyType(KeyType k) { return wrap(Mgmt::Ssh::_fwkType_KeyType(), k); }
// Keys the srcIntfName rows of NetworkUrl. The row for a key of another type passes keyType in its
// place and is refused with the text KeyType.
Ptr<GenericIf> protocol(Mgmt::NetworkUrl::Protocol p) {
  return wrap(Mgmt::NetworkUrl::_fwkType_Protocol(), p);
}
// E is deduced from the value alone and nothing ties it to the accessor, so the caller must pair
// them: _fwkType_LogLevel with a LogLevel, for example. A mismatch would compile and describe the
// value by the wrong type.
template <class E>
Ptr<GenericIf> enumerator(Vok::VokType* (*accessor)(), E e) {
  return wrap(accessor(), e);
}
// Shared by the setup, the set requests and the expected answers, so its host must stay "peer",
// the text the rows pass as index. Two equality rows change one part at a time: the type to rsa,
// or the key to "BBBB".
KnownHost const peer(Vok::String8("peer"), KeyType::ed25519, Vok::String8("AAAA"));
// Runs inside the subject's factory, before run takes its first state, so the version steps made
// here do not count against the row.
void onePeer(Ssh& c) { c.knownHostIs(peer); }
void oneTunnel(Ssh& c) { c.tunnelIs(Vok::Name("t1")); }
// Fills the one slot behind 287. The slot takes no index, so child() finds its entity through the
// accessor without arguments, and run then compares that entity's name with acl.
void oneAcl(Ssh& c) { c.serviceAclTypeVrfMapIs(Vok::Name("acl")); }
// For a successful request run compares only the answer and the reads, so a row that must also
// leave the entity alone adds this check. It expects version 0 outright, which fits a fresh entity
// only: after a setup such as oneTunnel the version has already moved.
std::function<void(Subject const&)> unchanged() {
  return [](Subject const& s) { EXPECT_EQ(s.entity->version(), 0u); };
}

// Builds the table on the first call, from inside a test, when peer is already initialised. The
// unnamed namespace keeps this function apart from the cases() of AttributeOpTest.cpp.
std::vector<Case> const& cases() {
  using R = Refused;
  using Mgmt::NetworkUrl::Protocol;
  // A Make is a recipe, not an entity: run calls it anew for each row, so a set in one row is not
  // seen by the next and the rows may be reordered.
  auto const ssh = entity<Ssh>();
  // Only the interface is read-only. A setup still changes the entity directly, which is how the
  // read-only rows with oneTunnel and oneAcl have a child to find.
  auto const sshRo = entity<Ssh>(true);
  // Ids are numbered per type: 258 is srcIntfName here, idleTimeout on Ssh and the hash algorithm
  // on Defaults. A row's id means nothing without its subject.
  auto const url = entity<Mgmt::NetworkUrl::Config>();
  // Absent keys answer a zero of the value type: del of 258 gives 0.0 and get of 259 gives false.
  // A get therefore cannot tell an absent key from a held zero, while containsKey can.
  auto const status = entity<Mgmt::Ssh::Status>();
  // Shows a constant beside the scalar it belongs to: 266 answers the default 10 without a read,
  // 267 answers the stored 10 and counts one.
  auto const tunnel = entity<Mgmt::Ssh::TunnelConfig>();
  // The refusal rows fix an order of checks. Read-only comes first: set of 9999 is refused as
  // constant on sshRo but as unknown on ssh. On a scalar the index comes before the kind: count of
  // 273 with an index gives badIndex, not unsupported. A missing key comes before a missing value:
  // set of 258 on url with neither names vok_index. The ids of Ssh lie within 258 to 287, so 257
  // and 288 go to the base. The number after an expectation is the reads, 0 if left out.
  static std::vector<Case> const all{
      // clang-format off
      // The front.
      {"read-only: a modifying kind on an id the type lacks", sshRo, 9999, set, {}, {},
       refuses(R::constant, "attempting to modify a const instance")},
      {"writable: that id goes to the base", ssh, 9999, set, {}, {}, refuses(R::unknownAttr, "9999")},
      {"read-only: the reading kinds pass", sshRo, 271, count, {}, {}, answers(u32(0))},
      {"read-only: valueEquals on a scalar is unsupported", sshRo, 258, equals, {}, {},
       refuses(R::unsupported, "idleTimeout")},
      {"read-only: a negative kind reads", sshRo, 258, -128, {}, {},
       refuses(R::unsupported, "idleTimeout")},
      {"an id past the last", ssh, 288, get, {}, {}, refuses(R::unknownAttr, "288")},
      {"an id below the first", ssh, 257, get, {}, {}, refuses(R::unknownAttr, "257")},

      // Scalars of every value kind.
      {"idle timeout", ssh, 258, get, {}, {}, answers(of(Mgmt::SessionTimeout::IdleSessionTimeout())), 1},
      {"login timeout", ssh, 259, get, {}, {},
       answers(of(Mgmt::SessionTimeout::SuccessfulLoginTimeout())), 1},
      {"enumeration", ssh, 260, get, {}, {},
       answers(enumerator(Mgmt::Ssh::_fwkType_AuthenticationMode,
                          Mgmt::Ssh::AuthenticationMode::keyboardInteractive)), 1},
      {"server port", ssh, 273, get, {}, {}, answers(of(ServerPort(22))), 1},
      {"server port set", ssh, 273, set, {}, of(ServerPort(2222)), none(), 0,
       [](Subject const& s) { EXPECT_EQ(as<Ssh>(s).serverPort(), ServerPort(2222)); }},
      {"server port set from a plain number", ssh, 273, set, {}, u16(2222),
       refuses(R::type, "unsigned short")},
      {"scalar with an index, before the kind", ssh, 273, count, u16(1), {},
       refuses(R::badIndex, "serverPort")},
      {"scalar set without a value", ssh, 262, set, {}, {}, refuses(R::type, "cipher")},
      {"the setter's range refusal passes", ssh, 286, set, {}, u32(64),
       refuses(R::range, "Config::dscpValue < 0 or > 63 not allowed")},
      {"U32 scalar", ssh, 282, get, {}, {}, answers(u32(3)), 1},
      {"U8 scalar", tunnel, 267, get, {}, {}, answers(u8(10)), 1},
      {"U16 scalar", entity<Mgmt::Ssh::TunnelStatus>(), 262, get, {}, {}, answers(u16(0)), 1},
      {"seconds scalar", entity<Mgmt::Ssh::TunnelStatus>(), 263, get, {}, {}, answers(real(0.0)), 1},
      {"tunnel's server port", tunnel, 264, get, {}, {}, answers(of(ServerPort(22))), 1},
      {"console timeout set", entity<Mgmt::Console::Config>(), 258, set, {},
       of(Mgmt::SessionTimeout::IdleSessionTimeout(60.0)), none(), 0,
       [](Subject const& s) {
         // The number 60.0 is exact in binary, so a plain comparison is enough. The reads were
         // compared before this check is called, so the getter cannot disturb that count.
         EXPECT_EQ(as<Mgmt::Console::Config>(s).idleTimeout().timeout(), 60.0);
       }},
      {"the hash algorithm", entity<Mgmt::Defaults::Config>(), 258, get, {}, {},
       answers(enumerator(Mgmt::Defaults::_fwkType_HashAlgorithm,
                          Mgmt::Defaults::HashAlgorithm::sha512)), 1},
      {"enq of a scalar", ssh, 277, enq, {}, {}, refuses(R::unsupported, "logLevel")},
      {"deq of a scalar", ssh, 277, deq, {}, {}, refuses(R::unsupported, "logLevel")},

      // Constants.
      {"cipherDefault", ssh, 261, get, {}, {}, answers(builtin(Ssh::cipherDefault()))},
      {"kexDefault", ssh, 263, get, {}, {}, answers(builtin(Ssh::kexDefault()))},
      {"macDefault", ssh, 265, get, {}, {}, answers(builtin(Ssh::macDefault()))},
      {"hostkeyDefault", ssh, 267, get, {}, {}, answers(str("ed25519 rsa ecdsa-nistp521"))},
      {"serverStateDefault", ssh, 274, get, {}, {},
       answers(enumerator(System::_fwkType_ServerState, System::ServerState::enabled))},
      {"logLevelDefault", ssh, 276, get, {}, {},
       answers(enumerator(Mgmt::Ssh::_fwkType_LogLevel, Mgmt::Ssh::LogLevel::info))},
      {"permitEmptyPasswordsDefault", ssh, 279, get, {}, {},
       answers(enumerator(Mgmt::Ssh::_fwkType_PermitEmptyPasswords,
                          Mgmt::Ssh::PermitEmptyPasswords::automatic))},
      {"rekeyDataAmountDefault", ssh, 281, get, {}, {}, answers(u32(3))},
      {"rekeyDataUnitDefault", ssh, 283, get, {}, {},
       answers(enumerator(Mgmt::Ssh::_fwkType_RekeyUnit, Mgmt::Ssh::RekeyUnit::gbytes))},
      {"dscpValueDefault", ssh, 285, get, {}, {}, answers(u32(0))},
      {"serverAliveIntervalDefault", tunnel, 266, get, {}, {}, answers(u8(10))},
      {"serverAliveMaxLostDefault", tunnel, 268, get, {}, {}, answers(u8(3))},
      {"constant set on a writable interface", ssh, 267, set, {}, str("rsa"),
       refuses(R::unsupported, "hostkeyDefault")},
      {"constant with an index", ssh, 285, get, u32(0), {}, refuses(R::badIndex, "dscpValueDefault")},
      {"constant modificationStamp", tunnel, 268, stamp, {}, {},
       refuses(R::unsupported, "serverAliveMaxLostDefault")},

      // Keyed collections.
      {"absent text", url, 258, get, protocol(Protocol::ssh), {}, answers(str("")), 1},
      {"absent seconds", entity<Mgmt::Ssh::ConfigReq>(), 258, get, keyType(KeyType::dsa), {},
       answers(real(0.0)), 1},
      {"absent bool", status, 259, get, keyType(KeyType::dsa), {}, answers(boolean(false)), 1},
      {"contains does not read", status, 258, contains, keyType(KeyType::rsa), {},
       answers(boolean(false))},
      {"del of an absent key", status, 258, del, keyType(KeyType::rsa), {}, answers(real(0.0)), 0,
       unchanged()},
      {"memberCount ignores an index", url, 258, count, protocol(Protocol::ftp), {}, answers(u32(0))},
      {"set with neither key nor value", url, 258, set, {}, {}, refuses(R::type, "vok_index")},
      {"set without a value", url, 258, set, protocol(Protocol::ftp), {},
       refuses(R::type, "srcIntfName")},
      {"key of another type", url, 258, set, keyType(KeyType::rsa), str("eth0"),
       refuses(R::type, "KeyType")},
      {"set", url, 258, set, protocol(Protocol::tftp), str("eth0"), none(), 0,
       [](Subject const& s) {
         // Reads through the typed getter, so the row does not rest on the generic get being right
         // too.
         EXPECT_EQ(text(as<Mgmt::NetworkUrl::Config>(s).srcIntfName(Protocol::tftp)), "eth0");
         // The entity began with no entries, so a held key shows that the set inserted tftp. Both
         // sides are compared as text, the form that shown gives.
         EXPECT_EQ(answer(s, 258, contains, protocol(Protocol::tftp)), shown(boolean(true)));
       }},
      {"enq of a keyed collection", url, 258, enq, {}, str("x"), refuses(R::unsupported, "srcIntfName")},

      // Known hosts, keyed by their host.
      {"known host get without a host", ssh, 271, get, {}, {}, refuses(R::type, "host")},
      {"known host contains without a host", ssh, 271, contains, {}, {}, refuses(R::type, "host")},
      {"known host del without a host", ssh, 271, del, {}, {}, refuses(R::type, "host")},
      {"known host of an absent host: the empty value", ssh, 271, get, str("peer"), {},
       answers(of(KnownHost())), 1},
      {"known host get", with<Ssh>(onePeer), 271, get, str("peer"), {}, answers(of(peer)), 1},
      {"known host contains", with<Ssh>(onePeer), 271, contains, str("peer"), {},
       answers(boolean(true))},
      {"known host host of another type", ssh, 271, get, name("peer"), {}, refuses(R::type, "Name")},
      {"known host set with an index, the value valid", ssh, 271, set, str("peer"), of(peer),
       refuses(R::badIndex, "knownHost")},
      {"known host set without a value", ssh, 271, set, {}, {}, refuses(R::type, "knownHost")},
      {"known host set of another type", ssh, 271, set, {}, str("peer"), refuses(R::type, "String8")},
      {"known host set", entity<Mgmt::Ssh::VrfConfig>(), 259, set, {}, of(peer), none(), 0,
       [](Subject const& s) {
         // The request gave no index: the entry is filed under the host inside the value, so a
         // lookup by "peer" must find it.
         EXPECT_EQ(as<Mgmt::Ssh::VrfConfig>(s).knownHost(Vok::String8("peer")), peer);
       }},
      {"known host del", with<Ssh>(onePeer), 271, del, str("peer"), {}, answers(of(peer)), 0,
       [](Subject const& s) { EXPECT_EQ(answer(s, 271, count), shown(u32(0))); }},
      {"known host del of an absent host", ssh, 271, del, str("peer"), {}, answers(of(KnownHost())),
       0, unchanged()},
      {"known host deq", ssh, 271, deq, {}, {}, refuses(R::unsupported, "knownHost")},

      // Child collections.
      {"children get without a name", ssh, 270, get, {}, {}, refuses(R::type, "name")},
      {"children get of an absent child", ssh, 270, get, name("t1"), {}, none(), 1},
      {"children get", with<Ssh>(oneTunnel), 270, get, name("t1"), {}, child<Ssh, &Ssh::tunnel>("t1"), 1},
      {"children get, read-only", entity<Ssh>(true, oneTunnel), 270, get, name("t1"), {}, child<Ssh, &Ssh::tunnel>("t1"), 1},
      {"children contains", with<Ssh>(oneTunnel), 270, contains, name("t1"), {},
       answers(boolean(true))},
      {"children set with an index", ssh, 270, set, name("t1"), list({name("t1")}),
       refuses(R::badIndex, "tunnel")},
      {"children set with an empty list", ssh, 278, set, {}, list({}), refuses(R::type, "name")},
      {"children set with two names", ssh, 278, set, {}, list({name("a"), name("b")}),
       refuses(R::unknownArg, "vrfConfig")},
      {"children set with a list of one String8", ssh, 278, set, {}, list({str("a")}),
       refuses(R::type, "String8")},
      {"children set of a held name makes nothing", with<Ssh>(oneTunnel), 270, set, {},
       list({name("t1")}), child<Ssh, &Ssh::tunnel>("t1"), 0,
       [](Subject const& s) { EXPECT_EQ(answer(s, 270, count), shown(u32(1))); }},
      {"children set", status, 262, set, {}, list({name("red")}),
       child<Mgmt::Ssh::Status, &Mgmt::Ssh::Status::vrfStatus>("red"), 0,
       [](Subject const& s) { EXPECT_TRUE(as<Mgmt::Ssh::Status>(s).vrfStatus(Vok::Name("red"))); }},
      {"children of a VRF", entity<Mgmt::Ssh::VrfStatus>(), 259, set, {}, list({name("t")}),
       child<Mgmt::Ssh::VrfStatus, &Mgmt::Ssh::VrfStatus::tunnel>("t")},
      {"children del", with<Ssh>(oneTunnel), 270, del, name("t1"), {}, removedChild<Ssh, &Ssh::tunnel>("t1"), 0,
       [](Subject const& s) { EXPECT_EQ(answer(s, 270, count), shown(u32(0))); }},
      {"children del of an absent child", ssh, 270, del, name("t1"), {}, none(), 0, unchanged()},
      {"children enq", ssh, 270, enq, {}, {}, refuses(R::unsupported, "tunnel")},

      // The single child.
      {"single child with an index", ssh, 287, get, name("acl"), {},
       refuses(R::badIndex, "serviceAclTypeVrfMap")},
      {"single child memberCount", ssh, 287, count, {}, {},
       refuses(R::unsupported, "serviceAclTypeVrfMap")},
      {"single child modificationStamp", ssh, 287, stamp, {}, {},
       refuses(R::unsupported, "serviceAclTypeVrfMap")},
      {"single child get of none", ssh, 287, get, {}, {}, none(), 1},
      {"single child set, replacing another", with<Ssh>([](Ssh& c) {
         // Fills the slot first, so the set must replace a child rather than add the first one.
         // With an empty slot the row would pass even if a held child blocked the change.
         c.serviceAclTypeVrfMapIs(Vok::Name("old"));
       }), 287, set, {}, list({name("new")}), child<Ssh, &Ssh::serviceAclTypeVrfMap>("new"), 0,
       [](Subject const& s) {
         // By now run has asserted that the owner holds a child, so the pointer is not null here.
         // A set that kept the earlier child would show "old".
         EXPECT_EQ(text(as<Ssh>(s).serviceAclTypeVrfMap()->name()), "new");
       }},
      {"single child set with a null element", ssh, 287, set, {}, list({nullptr}),
       refuses(R::type, "name")},
      {"single child get, read-only", entity<Ssh>(true, oneAcl), 287, get, {}, {}, child<Ssh, &Ssh::serviceAclTypeVrfMap>("acl"), 1},
      {"single child del", with<Ssh>(oneAcl), 287, del, {}, {}, removedChild<Ssh, &Ssh::serviceAclTypeVrfMap>("acl"), 0,
       [](Subject const& s) { EXPECT_FALSE(as<Ssh>(s).serviceAclTypeVrfMap()); }},
      {"single child del of none", ssh, 287, del, {}, {}, none(), 0, unchanged()},

      // No entity.
      {"no entity", noEntity<Ssh>(), 270, get, name("t1"), {}, refuses(R::type, "Config")},
      {"no entity, a built constant", noEntity<Ssh>(), 267, get, {}, {},
       answers(str("ed25519 rsa ecdsa-nistp521"))},
      {"no entity, a status", noEntity<Mgmt::Ssh::TunnelStatus>(), 258, get, {}, {},
       refuses(R::type, "TunnelStatus")},

      // ServerPort.
      {"port equality", value(ServerPort(22)), 0, equals, of(ServerPort(22)), {}, answers(boolean(true))},
      {"port inequality", value(ServerPort(22), true), 0, equals, of(ServerPort(23)), {},
       answers(boolean(false))},
      {"port equality without an operand", value(ServerPort(22)), 0, equals, {}, {},
       refuses(R::type, "vokOpArg")},
      {"port equality with a plain number", value(ServerPort(22)), 0, equals, u16(22), {},
       refuses(R::type, "unsigned short")},
      {"port whole value, another kind, to the base", value(ServerPort(22)), 0, set, {}, {},
       refuses(R::unknownAttr, "0")},
      {"port value", value(ServerPort(8022)), 2, get, {}, {}, answers(u16(8022))},
      {"port invalid", value(ServerPort(8022)), 3, get, {}, {}, answers(u16(0))},
      {"port min", value(ServerPort(8022)), 4, get, {}, {}, answers(u16(1))},
      {"port max", value(ServerPort(8022)), 5, get, {}, {}, answers(u16(32767))},
      {"port defaultPort", value(ServerPort(8022)), 6, get, {}, {}, answers(u16(22))},
      {"port field equality", value(ServerPort(22)), 2, equals, {}, {}, refuses(R::unsupported, "value")},
      {"port field set", value(ServerPort(22)), 2, set, {}, u16(1), refuses(R::unsupported, "value")},
      {"port field del", value(ServerPort(22)), 5, del, {}, {}, refuses(R::unsupported, "max")},
      {"port field with an index", value(ServerPort(22)), 2, get, u16(1), {},
       refuses(R::badIndex, "value")},
      {"port field set, read-only", value(ServerPort(22), true), 2, set, {}, u16(1),
       refuses(R::constant, "attempting to modify a const instance")},
      {"port attribute 1", value(ServerPort(22)), 1, get, {}, {}, refuses(R::unknownAttr, "1")},
      {"port past its fields", value(ServerPort(22)), 7, get, {}, {}, refuses(R::unknownAttr, "7")},

      // KnownHost.
      {"known host's host", value(peer), 2, get, {}, {}, answers(str("peer"))},
      {"known host's type", value(peer), 3, get, {}, {}, answers(keyType(KeyType::ed25519))},
      {"known host's key", value(peer), 4, get, {}, {}, answers(str("AAAA"))},
      {"known host equality", value(peer), 0, equals, of(peer), {}, answers(boolean(true))},
      {"known host another type", value(peer), 0, equals,
       of(KnownHost(Vok::String8("peer"), KeyType::rsa, Vok::String8("AAAA"))), {},
       answers(boolean(false))},
      {"known host another key", value(peer), 0, equals,
       of(KnownHost(Vok::String8("peer"), KeyType::ed25519, Vok::String8("BBBB"))), {},
       answers(boolean(false))},
      {"known host field set", value(peer), 2, set, {}, str("x"), refuses(R::unsupported, "host")},
      {"known host operand of another value type", value(peer), 0, equals, of(ServerPort(1)), {},
       refuses(R::type, "ServerPort")},
      // clang-format on
  };
  return all;
}

TEST(AttributeOp, SshConsoleNetworkUrlDefaultsAndTheirValues) {
  // An ASSERT_ in run leaves only run, so a failing row does not stop the ones after it;
  // SCOPED_TRACE puts the row's first string into its failure messages.
  for (Case const& c : cases()) run(c);
}

// The hash algorithm's setter is virtual: the generic set reaches an override.
struct OwnDefaults : Mgmt::Defaults::Config {
  using Config::Config;
  // Records the call and then hands on to the base, so that the test can check both the route and
  // the stored value.
  void hashAlgorithmIs(Mgmt::Defaults::HashAlgorithm h) override {
    seen.push_back(h);
    // The qualified name calls the base version directly; an unqualified call would come back here
    // without end.
    Config::hashAlgorithmIs(h);
  }
  // Holds the values in call order, so a second call or a wrong value shows up as well as a
  // missing one.
  std::vector<Mgmt::Defaults::HashAlgorithm> seen;
};

TEST(AttributeOp, TheGenericSetCallsTheVirtualSetter) {
  Ptr<OwnDefaults> d = Vok::adoptCreated(new OwnDefaults(Vok::Name("d")));
  // The pointer is turned into one to Config first, so the interface knows the entity by its base
  // type. Only virtual dispatch can then lead to the override.
  Ptr<GenericIf> i = Dovrin::entityGenericIf(Ptr<Mgmt::Defaults::Config>(d.ptr()), false);
  // The table shows sha512 as the value of a fresh Config, so md5 is a real change.
  auto const md5 = Mgmt::Defaults::HashAlgorithm::md5;
  // A scalar set that succeeds answers a null interface, as the none() rows of the table expect.
  EXPECT_FALSE(i->attributeOp(Op(258, Op::set), nullptr,
                              wrap(Mgmt::Defaults::_fwkType_HashAlgorithm(), md5)));
  // Exactly one call, with the value given: a set that went straight to Config's own setter would
  // leave seen empty.
  EXPECT_EQ(d->seen, std::vector<Mgmt::Defaults::HashAlgorithm>{md5});
  // Shows that the base setter ran as well; without the forwarding call in the override this would
  // still be sha512.
  EXPECT_EQ(d->hashAlgorithm(), md5);
}

}  // namespace
