// The replay of one change to a state adapter of every entity type: each logged id of the
// golden runs its own writer, a collection's for its id or the negation with the key given,
// through the adapter's virtual table; constants, negated values, the single child's negation
// and the framework's ids do nothing.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/Console.h"
#include "attrlog/DovrinSystem.h"
#include "attrlog/MgmtDefaults.h"
#include "attrlog/NetworkUrl.h"
#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "attrlog/Time.h"
#include "entity/Modules.h"
#include "support/LogPeers.h"
#include "support/LogScalarCases.h"
#include "tests/attrlog/golden/Goldens.h"

namespace {

using golden::attrlog::LogKind;
using testsupport::Bytes;
using testsupport::string;
using testsupport::u32;
using testsupport::operator+;
using Vok::Name;
using Vok::String8;

// One entity of a type mounted on this end's log.
struct Mounted {
  // Declared first and so destroyed last: the adapter and the entity are released while the log
  // they were mounted on still exists.
  testsupport::LogPeers peers;
  Vok::Ptr<Vok::Entity> entity;
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> sa;
};

// Hides the entity type behind one signature. X is deduced from the factory's return type; each
// call makes a new entity named "e", mounts it and keeps the adapter as a pointer to the common
// base, so one loop can drive every type.
template <class X>
std::function<void(Mounted&)> mounter(Vok::Ptr<X> (*factory)(Vok::Name)) {
  return [factory](Mounted& m) {
    auto e = factory(Name("e"));
    m.sa = Vok::Ptr<Vok::Entity::VokNboAttrLogSa>(m.peers.mount(e));
    m.entity = e;
  };
}

// Each entity type of the modules' lists, by its qualified name.
#define MOUNTER_ROW(KIND, ...) DOVRIN_ON_ENTITY(MOUNTER, KIND, __VA_ARGS__)
// The stringized type is the map key and has to match the golden's typeName letter for letter,
// because the lookup uses at(), which throws for a missing name. The string_view keys stay valid
// since they refer to string literals.
#define MOUNTER(X, X_ATTRIBUTES) {#X, mounter(&Dovrin::factoryMade<X>)},
std::map<std::string_view, std::function<void(Mounted&)>> const mounters = {
    DOVRIN_ALL_TYPES(MOUNTER_ROW)};
#undef MOUNTER
#undef MOUNTER_ROW

// Decides by exclusion: a kind that is not listed here counts as a value, so a new LogKind is
// expected to write one record for its id and nothing for the negation until it is added to this
// list.
bool isValue(LogKind k) {
  return k != LogKind::keyed && k != LogKind::keyedByHost && k != LogKind::children &&
         k != LogKind::singleChild && k != LogKind::queue;
}

// A key of each key type that no entity holds, and how its deletion record begins.
struct AbsentKey {
  std::string_view type;
  // The address with its type erased, as doNotification takes it. The object behind it must really
  // be of the type named above, since nothing checks the match.
  void const* key;
  Bytes payload;
};

// The table below stores only the addresses of these keys, so they are objects with static
// lifetime and not temporaries.
Mgmt::Ssh::KeyType const keyType = Mgmt::Ssh::KeyType::ecdsa_nistp521;
Mgmt::NetworkUrl::Protocol const protocol = Mgmt::NetworkUrl::Protocol::tftp;
String8 const host("absent");
System::NameServerId const slot(2);
L3::VrfName const vrf("absent");
// The table expects this address low byte first, 0x0a000001 as 1, 0, 0, 10, while the v6 words
// below go high byte first, 0x20010db8 as 0x20, 0x01, 0x0d, 0xb8.
Quelm::IpAddr const v4(0x0a000001);
Quelm::Ip6Addr const v6(0x20010db8, 0, 0, 1);

// clang-format off
std::vector<AbsentKey> const absentKeys = {
    {"Mgmt::Ssh::KeyType",         &keyType,  u32(4)},
    {"Mgmt::NetworkUrl::Protocol", &protocol, u32(3)},
    {"Vok::String8",               &host,     string("absent")},
    {"System::NameServerId",       &slot,     {2}},
    {"L3::VrfName",                &vrf,      string("absent")},
    {"Quelm::IpAddr",              &v4,       {1, 0, 0, 10}},
    {"Quelm::Ip6Addr",             &v6,       {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
};
// clang-format on

AbsentKey const& absentKey(std::string_view type) {
  for (AbsentKey const& k : absentKeys) {
    if (k.type == type) return k;
  }
  // A golden key type without a row stops the test here, before a pointer to an object of another
  // type could reach a writer.
  throw std::logic_error("no absent key of this type");
}

// The writer of a value, a string or the keyed entry of an absent key writes one record.
TEST(NotificationReplay, EachLoggedValueAndKeyedIdRunsItsOwnWriter) {
  for (golden::attrlog::ModuleGolden const& module : golden::attrlog::modules) {
    for (golden::attrlog::LoggedEntity const& type : module.entities) {
      Mounted m;
      mounters.at(type.typeName)(m);
      for (auto const& a : type.attributes) {
        std::string const what = std::string(type.typeName) + " " + std::string(a.name);
        if (isValue(a.kind)) {
          m.sa->doNotification(a.id, nullptr);
          // Reading the records also takes them out of the log, so the check after the negated id
          // sees that id's output alone.
          auto records = m.peers.records();
          ASSERT_EQ(records.size(), 1u) << what;
          EXPECT_EQ(records[0].attributeId, a.id) << what;
          m.sa->doNotification(-a.id, nullptr);
          EXPECT_TRUE(m.peers.records().empty()) << what << ": a value's negated id";
        } else if (a.kind == LogKind::keyed || a.kind == LogKind::keyedByHost) {
          AbsentKey const& k = absentKey(a.key);
          // Both signs must end in the same record. The writer goes by whether the key is held,
          // not by the sign: with an id of 259 and an absent key, 259 and -259 both give a record
          // under -259.
          for (int id : {a.id, -a.id}) {
            m.sa->doNotification(id, const_cast<void*>(k.key));
            auto records = m.peers.records();
            ASSERT_EQ(records.size(), 1u) << what << " " << id;
            EXPECT_EQ(records[0].attributeId, -a.id) << what << ": the absent key's deletion";
            Bytes const& p = records[0].payload;
            // Guards the iterator arithmetic below, which would run past the end of a shorter
            // payload.
            ASSERT_GE(p.size(), k.payload.size()) << what;
            EXPECT_EQ(Bytes(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(k.payload.size())),
                      k.payload)
                << what << ": the key unchanged";
          }
        }
      }
      for (auto const& c : type.constants) {
        m.sa->doNotification(c.id, nullptr);
        EXPECT_TRUE(m.peers.records().empty()) << type.typeName << " " << c.name;
      }
      // 136 is the id under which the orphan announcement is written, yet replaying it as a change
      // must write nothing.
      for (int id : {0, 135, 136, 144, -144, 300}) {
        m.sa->doNotification(id, nullptr);
        EXPECT_TRUE(m.peers.records().empty()) << type.typeName << " " << id;
      }
    }
  }
}

TEST(NotificationReplay, TheConsolesTimeoutReplaysAsItsChangeWould) {
  testsupport::LogPeers changed;
  auto a = Mgmt::Console::configFactory(Name("console"));
  auto sa = changed.mount(a);
  a->idleTimeoutIs(Mgmt::SessionTimeout::IdleSessionTimeout(42.0));
  testsupport::LogPeers replayed;
  auto b = Mgmt::Console::configFactory(Name("console"));
  // Set before the mount, so this change has no adapter to log it. After the mount it would write
  // its own record, and the replay's record would then be the second.
  b->idleTimeoutIs(Mgmt::SessionTimeout::IdleSessionTimeout(42.0));
  auto sb = replayed.mount(b);
  sb->doNotification(258, nullptr);
  auto one = changed.records();
  auto two = replayed.records();
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(one[0].attributeId, two[0].attributeId);
  EXPECT_EQ(one[0].sizeFlag, two[0].sizeFlag);
  EXPECT_EQ(one[0].payload, two[0].payload);
}

TEST(NotificationReplay, AKnownHostHeldReplaysItsAddition) {
  testsupport::LogPeers peers;
  auto e = Mgmt::Ssh::vrfConfigFactory(Name("red"));
  auto sa = peers.mount(e);
  e->knownHostIs(Mgmt::Ssh::KnownHost(String8("h"), Mgmt::Ssh::KeyType::dsa, String8("key")));
  // Drops the record of the addition itself, which was logged because the adapter was already
  // mounted; the one counted below is the replay's.
  peers.records();
  String8 const h("h");
  sa->doNotification(259, const_cast<String8*>(&h));
  auto records = peers.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, 259);
  EXPECT_EQ(testsupport::Payload(records[0].payload).string(), "h");
}

TEST(NotificationReplay, AStringKeyKeepsItsReferenceCount) {
  testsupport::LogPeers peers;
  auto e = Mgmt::Ssh::configFactory(Name("ssh"));
  auto sa = peers.mount(e);
  String8 const h("some-host");
  // The copy shares the string's storage, which makes the count 2. Equal counts before and after
  // the replay show that whatever reference the writer took through the untyped pointer was given
  // back.
  String8 const other = h;
  std::uint32_t const count = h.data()->references();
  sa->doNotification(-271, const_cast<String8*>(&h));
  EXPECT_EQ(h.data()->references(), count);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(peers.records().size(), 1u);
}

TEST(NotificationReplay, AChildsNegatedIdDeletesAMissingChildAndMountsAPresentOne) {
  testsupport::LogPeers peers;
  auto e = Mgmt::Telnet::configFactory(Name("telnet"));
  auto blue = e->vrfConfigIs(Name("blue"));
  auto sa = peers.mount(e);
  peers.records();
  Name const red("red");
  sa->doNotification(-261, const_cast<Name*>(&red));
  auto records = peers.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, -261);
  EXPECT_EQ(testsupport::Payload(records[0].payload).string(), "red");

  Vok::Ptr<Vok::NboAttrLog::Out const> const log(peers.out().ptr());
  // Checked before the replay so that the adapter found afterwards can only come from it.
  ASSERT_FALSE(blue->vokNboAttrLogSa(log));
  Name const b("blue");
  // The same negative id as for "red", but this child exists, so it gains an adapter on the log.
  sa->doNotification(-261, const_cast<Name*>(&b));
  EXPECT_TRUE(blue->vokNboAttrLogSa(log));
}

// Records the writers that a replay reaches, in a class derived from the adapter.
template <class Base>
class WriterLog : public Base {
 public:
  using Base::Base;
  std::vector<std::string> called;
};
// The override takes the place of the real writer and notes the call. The override keyword makes
// the build fail if the base has no virtual method of that name and signature.
#define LOGGED_WRITER(CALLBACK) \
  void on##CALLBACK() override { called.push_back("on" #CALLBACK); }
#define LOGGED_KEYED_WRITER(CALLBACK, KEY)                        \
  void on##CALLBACK(KEY k) override {                             \
    called.push_back("on" #CALLBACK " " + std::string(k.view())); \
  }

class SshConfigWriters : public WriterLog<Mgmt::Ssh::Config::VokNboAttrLogSa> {
 public:
  using WriterLog::WriterLog;
  LOGGED_KEYED_WRITER(Tunnel, Vok::Name)
  LOGGED_KEYED_WRITER(VrfConfig, Vok::Name)
  LOGGED_KEYED_WRITER(KnownHost, Vok::String8)
  LOGGED_WRITER(ServiceAclTypeVrfMap)
};

class TelnetWriters : public WriterLog<Mgmt::Telnet::Config::VokNboAttrLogSa> {
 public:
  using WriterLog::WriterLog;
  LOGGED_KEYED_WRITER(VrfConfig, Vok::Name)
  LOGGED_WRITER(ServiceAclTypeVrfMap)
};

class SshStatusWriters : public WriterLog<Mgmt::Ssh::Status::VokNboAttrLogSa> {
 public:
  using WriterLog::WriterLog;
  LOGGED_KEYED_WRITER(Tunnel, Vok::Name)
  LOGGED_KEYED_WRITER(VrfStatus, Vok::Name)
};

// Builds the adapter by hand, because peers.mount would create the entity type's own adapter and
// not the derived one whose overrides are being watched. A is named by the caller and X is deduced
// from the entity.
template <class A, class X>
Vok::Ptr<A> mountAs(testsupport::LogPeers& peers, Vok::Ptr<X> const& e) {
  return Vok::adoptCreated(new A(Vok::PtrInterface::NotifieeConst::Vok_BitSet(peers.writable), e, 1,
                                 peers.out(), nullptr));
}

TEST(NotificationReplay, ChildIdsReachTheWriterOverriddenInADerivedAdapter) {
  testsupport::LogPeers peers;
  Name const red("red");
  String8 const h("h");

  auto ssh = mountAs<SshConfigWriters>(peers, Mgmt::Ssh::configFactory(Name("ssh")));
  // Seven ids give six calls: 270 and 278 reach their writer with either sign, 287 only with the
  // positive one, and 271 takes a string key. The pointer is chosen by id because the untyped
  // argument must point to the key type that id expects.
  for (int id : {270, -270, 278, -278, 287, -287, 271}) {
    ssh->doNotification(id, id == 271 ? static_cast<void*>(const_cast<String8*>(&h))
                                      : static_cast<void*>(const_cast<Name*>(&red)));
  }
  EXPECT_EQ(ssh->called, (std::vector<std::string>{"onTunnel red", "onTunnel red",
                                                   "onVrfConfig red", "onVrfConfig red",
                                                   "onServiceAclTypeVrfMap", "onKnownHost h"}))
      << "-287 does nothing";

  auto telnet = mountAs<TelnetWriters>(peers, Mgmt::Telnet::configFactory(Name("telnet")));
  // Only -261 and 264 leave an entry. -264 negates a single child, and 258 and 262 reach neither
  // of the overridden writers.
  for (int id : {-261, 264, -264, 258, 262}) {
    telnet->doNotification(id, const_cast<Name*>(&red));
  }
  EXPECT_EQ(telnet->called,
            (std::vector<std::string>{"onVrfConfig red", "onServiceAclTypeVrfMap"}));

  auto status = mountAs<SshStatusWriters>(peers, Mgmt::Ssh::statusFactory(Name("status")));
  // Ids belong to their entity type: 261 is a tunnel here, while in the Telnet configuration it is
  // a VRF child.
  for (int id : {261, -262}) status->doNotification(id, const_cast<Name*>(&red));
  EXPECT_EQ(status->called, (std::vector<std::string>{"onTunnel red", "onVrfStatus red"}));
}

}  // namespace
