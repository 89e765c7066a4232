// The collection iterators of the entity interfaces: every collection of the golden
// iteration tables walked through its owner's interface (empty, members in the collection's
// own order, starts at a key, removal and growth while walking, clones, steps at the end, the
// refusals), then the cases that belong to one shape: the queue's start at an index, the
// bucket order of name-server slots, value copies and live children, foreign ids and records.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <l3/VrfName.h>
#include <quelm/Quelm.h>
#include <vok/Builtin.h>
#include <vok/Exception.h>
#include <vok/GenericIf.h>
#include <vok/VokType.h>

#include "entity/DovrinSystem.h"
#include "entity/Factory.h"
#include "entity/NetworkUrl.h"
#include "entity/Ssh.h"
#include "entity/Telnet.h"
#include "reflection/EntityInterface.h"
#include "support/Refusal.h"

namespace {

using Vok::GenericIf;
using Vok::Ptr;
using Record = GenericIf::AttributeIteratorConst;
using Type = Vok::VokType* (*)();

// Copies the characters out of the view, so the result can be kept after a temporary String8, such
// as the one strRep() hands back, is gone.
std::string text(Vok::String8 const& s) { return std::string(s.view()); }
std::string number(int i) { return std::to_string(i); }

// The subject of a reflective refusal: the text its raising function was given.
template <class E, class F>
std::string subject(F&& f) {
  // The callable is run by refused<E>, whose result tests false when there is no E to report. The
  // placeholder text then makes the comparison fail with a readable message instead of
  // dereferencing an empty result.
  auto e = testsupport::refused<E>(f);
  return e ? std::string(e->text().view()) : std::string("(no refusal)");
}

// The i-th key and value of each key and value type of the tables.
template <class T>
T nth(int i);
// Slots start at 1, so i = 0, 1, 2 gives the slots 1, 2, 3, the three that the capacity in the
// table allows for.
template <>
System::NameServerId nth(int i) {
  return System::NameServerId(static_cast<unsigned char>(i + 1));
}
// A plain cast with no range check: i has to stay below the capacity given for this key type in
// the table.
template <>
Mgmt::Ssh::KeyType nth(int i) {
  return static_cast<Mgmt::Ssh::KeyType>(i);
}
template <>
Mgmt::NetworkUrl::Protocol nth(int i) {
  return static_cast<Mgmt::NetworkUrl::Protocol>(i);
}
template <>
Quelm::IpAddr nth(int i) {
  return Quelm::IpAddr(0x0a000001u + static_cast<unsigned>(i));
}
// Only the last word varies, starting at 1: i = 0 gives 2001:db8::1.
template <>
Quelm::Ip6Addr nth(int i) {
  return Quelm::Ip6Addr(0x20010db8u, 0, 0, static_cast<unsigned>(i) + 1);
}
template <>
L3::VrfName nth(int i) {
  return L3::VrfName(Vok::String8(("vrf" + number(i)).c_str()));
}
template <>
Vok::Name nth(int i) {
  return Vok::Name(("n" + number(i)).c_str());
}
template <>
Vok::String8 nth(int i) {
  return Vok::String8(("host" + number(i)).c_str());
}
template <>
unsigned int nth(int i) {
  return static_cast<unsigned>(i);
}
// Used for values, where repeats do no harm: even i gives true and odd i gives false. As a key it
// would give only two distinct members.
template <>
bool nth(int i) {
  return i % 2 == 0;
}
template <>
double nth(int i) {
  return i + 0.5;
}
template <>
Quelm::IntfId nth(int i) {
  return Quelm::IntfId(Vok::String8(("eth" + number(i)).c_str()));
}
// The host is the same string that nth<Vok::String8>(i) returns. That lets the table remove or
// look up the i-th known host by its string alone.
template <>
Mgmt::Ssh::KnownHost nth(int i) {
  return Mgmt::Ssh::KnownHost(nth<Vok::String8>(i), Mgmt::Ssh::KeyType::rsa,
                              Vok::String8(("key" + number(i)).c_str()));
}

// One collection of the iteration tables, transcribed (type, id, attribute, key and object
// descriptors, missing-key text), with how the test fills it and walks it itself.
struct Collection {
  // More than a label: the part after the last colon is the text expected when a walk is started
  // on an interface that has no entity.
  std::string owner;
  // Unique only within one owner. For instance 259 is ip6Addr on HostAddr but nameServer on
  // NetConfig.
  Vok::AttributeId id;
  std::string attribute;
  Type keyType;
  Type valueType;  // null: the child's own interface
  // The text expected in the TypeException when a start at a key is asked for with a null key.
  std::string nullKey;
  // Also decides the suites: only collections with 0 here take part in the growth test, which adds
  // 40 keys.
  int capacity;  // how many keys the key type has; 0: as many as wanted
  std::function<Ptr<Vok::Entity>()> make = {};
  // The flag is readOnly. The entity may be null, which gives an interface without an entity for
  // the refusal test.
  std::function<Ptr<Vok::GenericIfEntity>(Ptr<Vok::Entity> const&, bool)> iface = {};
  // add and del take the same i and must agree on its key, since tests add member i and later
  // remove it by that number.
  std::function<void(Vok::Entity&, int)> add = {};
  std::function<void(Vok::Entity&, int)> del = {};
  std::function<Ptr<GenericIf const>(int)> key = {};  // the i-th key's interface
  // The keys as the collection walks itself.
  std::function<std::vector<std::string>(Vok::Entity&)> ownOrder = {};
  // Set only for collections of children and empty for the others, so it may be called only where
  // valueType is null.
  std::function<Vok::Entity*(Vok::Entity&, int)> child = {};
};

// An unchecked downcast. It holds because a Collection's functions are only given entities made by
// the same Collection's make.
template <class X>
X& as(Vok::Entity& e) {
  return static_cast<X&>(e);
}

// Callers pass temporaries and go on using the interface after k is gone, so the result must not
// depend on the lifetime of k.
template <class K>
Ptr<GenericIf const> keyInterface(Type keyType, K const& k) {
  return keyType()->genericIf(&k, true);
}

// Builds the part that all shapes share, from the entity type X and the key type K. The callers
// still have to set add, del and ownOrder, and child where members are entities, because those
// need the attribute's own method names.
template <class X, class K>
Collection collection(std::string owner, Vok::AttributeId id, std::string attribute, Type keyType,
                      Type valueType, std::string nullKey, int capacity) {
  // Aggregate initialization goes by position, so these seven values must keep the order of the
  // struct's fields. The function fields after them start empty.
  Collection c{std::move(owner),   id,      std::move(attribute), keyType, valueType,
               std::move(nullKey), capacity};
  c.make = [] { return Ptr<Vok::Entity>(Dovrin::newEntity<X>(Vok::Name("e")).ptr()); };
  // A null entity passes through the cast as null, so this also serves to build an interface that
  // has no entity.
  c.iface = [](Ptr<Vok::Entity> const& e, bool readOnly) {
    return Dovrin::entityGenericIf<X>(Ptr<X>(static_cast<X*>(e.ptr())), readOnly);
  };
  // The descriptor function is captured by value because the lambda outlives this call: it is
  // stored in the table for the whole run.
  c.key = [keyType](int i) { return keyInterface(keyType, nth<K>(i)); };
  return c;
}

// The walk of the collection's own iterator, keys as their interfaces print them.
#define OWN_ORDER(X, NAME, KEY_OF)                                          \
  [keyType = c.keyType](Vok::Entity& e) {                                   \
    std::vector<std::string> r;                                             \
    for (auto it = as<X>(e).NAME##IteratorConst(); it.ptr(); it.advance())  \
      r.push_back(text(keyInterface(keyType, it.ptr()->KEY_OF)->strRep())); \
    return r;                                                               \
  }

// A lambda called on the spot, so that several statements can stand as one element of the
// initializer list. NAME is pasted into the setter, remover and iterator names and also becomes
// the attribute text: ipAddr gives ipAddrIs, ipAddrDel, ipAddrIteratorConst and "ipAddr". The
// local must be called c, since OWN_ORDER reads c.keyType.
#define KEYED(X, OWNER, ID, NAME, K, V, KEY_TYPE, VALUE_TYPE, CAPACITY)                  \
  [] {                                                                                   \
    Collection c =                                                                       \
        collection<X, K>(OWNER, ID, #NAME, KEY_TYPE, VALUE_TYPE, "vok_index", CAPACITY); \
    c.add = [](Vok::Entity& e, int i) { as<X>(e).NAME##Is(nth<K>(i), nth<V>(i)); };      \
    c.del = [](Vok::Entity& e, int i) { as<X>(e).NAME##Del(nth<K>(i)); };                \
    c.ownOrder = OWN_ORDER(X, NAME, vokHashKey());                                       \
    return c;                                                                            \
  }()

// Here the value carries its own key, so the setter takes just the value, while removal and lookup
// go by the host string. KEYED does not fit because it passes key and value separately.
#define KNOWN_HOSTS(X, OWNER, ID)                                                                 \
  [] {                                                                                            \
    Collection c =                                                                                \
        collection<X, Vok::String8>(OWNER, ID, "knownHost", Vok::Builtin<Vok::String8>::_fwkType, \
                                    Mgmt::Ssh::KnownHost::_fwkType, "host", 0);                   \
    c.add = [](Vok::Entity& e, int i) { as<X>(e).knownHostIs(nth<Mgmt::Ssh::KnownHost>(i)); };    \
    c.del = [](Vok::Entity& e, int i) { as<X>(e).knownHostDel(nth<Vok::String8>(i)); };           \
    c.ownOrder = OWN_ORDER(X, knownHost, vokHashKey());                                           \
    return c;                                                                                     \
  }()

// The null value type marks members that are entities themselves. It puts the collection in the
// child suite and keeps it out of the value suite. The setter takes only a name, and the own walk
// reads the key from the child's name().
#define CHILDREN(X, OWNER, ID, NAME)                                                         \
  [] {                                                                                       \
    Collection c =                                                                           \
        collection<X, Vok::Name>(OWNER, ID, #NAME, Vok::Name::_fwkType, nullptr, "name", 0); \
    c.add = [](Vok::Entity& e, int i) { as<X>(e).NAME##Is(nth<Vok::Name>(i)); };             \
    c.del = [](Vok::Entity& e, int i) { as<X>(e).NAME##Del(nth<Vok::Name>(i)); };            \
    c.ownOrder = OWN_ORDER(X, NAME, name());                                                 \
    c.child = [](Vok::Entity& e, int i) -> Vok::Entity* {                                    \
      return as<X>(e).NAME(nth<Vok::Name>(i)).ptr();                                         \
    };                                                                                       \
    return c;                                                                                \
  }()

// Written out by hand because the collection's own iterator yields its key through vokIndex(), not
// through the vokHashKey() that KEYED expects.
Collection domainList() {
  using X = System::NetConfig;
  Collection c = collection<X, unsigned int>("NetConfig", 265, "domainList",
                                             Vok::Builtin<unsigned int>::_fwkType,
                                             Vok::Builtin<Vok::String8>::_fwkType, "vok_index", 0);
  // The index is given explicitly, so member i sits at index i with a matching text: i = 2 stores
  // "d2" at index 2.
  c.add = [](Vok::Entity& e, int i) {
    as<X>(e).domainListIs(nth<unsigned int>(i), Vok::String8(("d" + number(i)).c_str()));
  };
  c.del = [](Vok::Entity& e, int i) { as<X>(e).domainListDel(nth<unsigned int>(i)); };
  c.ownOrder = OWN_ORDER(X, domainList, vokIndex());
  return c;
}

using Ip4 = Quelm::IpAddr;
using Ip6 = Quelm::Ip6Addr;
using Slot = System::NameServerId;
using KeyType = Mgmt::Ssh::KeyType;

// Built on the first call, so it is ready even when the suite instantiations below ask for its
// size during static initialization. Test parameters are positions in this vector and fixtures
// keep references into it, so it must not change afterwards. Inserting a row shifts the parameter
// of each row after it.
std::vector<Collection> const& collections() {
  // clang-format off
  static std::vector<Collection> const all = {
    KEYED(System::HostAddr,   "HostAddr",  258, ipAddr,       Ip4,  bool,          Ip4::_fwkType,  Vok::Builtin<bool>::_fwkType, 0),
    KEYED(System::HostAddr,   "HostAddr",  259, ip6Addr,      Ip6,  bool,          Ip6::_fwkType,  Vok::Builtin<bool>::_fwkType, 0),
    KEYED(System::NetConfig,  "NetConfig", 259, nameServer,   Slot, Ip4,           Slot::_fwkType, Ip4::_fwkType, 3),
    KEYED(System::NetConfig,  "NetConfig", 260, v6NameServer, Slot, Ip6,           Slot::_fwkType, Ip6::_fwkType, 3),
    domainList(),
    CHILDREN(System::NetConfig, "NetConfig", 268, hostAddr),
    KEYED(System::NetConfig,  "NetConfig", 270, sourceIntf,   L3::VrfName, Quelm::IntfId, L3::VrfName::_fwkType, Quelm::IntfId::_fwkType, 0),
    KEYED(System::NetStatus,  "NetStatus", 259, nameServer,   Slot, Ip4,           Slot::_fwkType, Ip4::_fwkType, 3),
    KEYED(System::NetStatus,  "NetStatus", 260, v6NameServer, Slot, Ip6,           Slot::_fwkType, Ip6::_fwkType, 3),
    CHILDREN(System::NetStatus, "NetStatus", 263, hostAddr),
    KEYED(System::NetStatus,  "NetStatus", 266, sourceIntf,   L3::VrfName, Quelm::IntfId, L3::VrfName::_fwkType, Quelm::IntfId::_fwkType, 0),
    CHILDREN(Mgmt::Telnet::Config, "Telnet::Config", 261, vrfConfig),
    CHILDREN(Mgmt::Ssh::VrfConfig, "Ssh::VrfConfig", 258, tunnel),
    KNOWN_HOSTS(Mgmt::Ssh::VrfConfig, "Ssh::VrfConfig", 259),
    CHILDREN(Mgmt::Ssh::VrfStatus, "Ssh::VrfStatus", 259, tunnel),
    CHILDREN(Mgmt::Ssh::Config, "Ssh::Config", 270, tunnel),
    KNOWN_HOSTS(Mgmt::Ssh::Config, "Ssh::Config", 271),
    CHILDREN(Mgmt::Ssh::Config, "Ssh::Config", 278, vrfConfig),
    KEYED(Mgmt::Ssh::ConfigReq, "Ssh::ConfigReq", 258, sshKeyResetRequest, KeyType, double, Mgmt::Ssh::_fwkType_KeyType, Vok::Builtin<double>::_fwkType, 5),
    KEYED(Mgmt::Ssh::Status, "Ssh::Status", 258, sshKeyResetProcessed, KeyType, double, Mgmt::Ssh::_fwkType_KeyType, Vok::Builtin<double>::_fwkType, 5),
    KEYED(Mgmt::Ssh::Status, "Ssh::Status", 259, sshKeygenInProgress,  KeyType, bool,   Mgmt::Ssh::_fwkType_KeyType, Vok::Builtin<bool>::_fwkType, 5),
    CHILDREN(Mgmt::Ssh::Status, "Ssh::Status", 261, tunnel),
    CHILDREN(Mgmt::Ssh::Status, "Ssh::Status", 262, vrfStatus),
    KEYED(Mgmt::NetworkUrl::Config, "NetworkUrl::Config", 258, srcIntfName, Mgmt::NetworkUrl::Protocol, Vok::String8, Mgmt::NetworkUrl::_fwkType_Protocol, Vok::Builtin<Vok::String8>::_fwkType, 5),
  };
  // clang-format on
  return all;
}

// What a walk through the interface sees: each key as printed, from where the iterator stands.
std::vector<std::string> walk(Record const& it) {
  // Uses the record up: advance() works on a const record, so the caller's iterator stands at the
  // end afterwards. Keys already passed are not in the result, which is how tests check the rest
  // of a walk.
  std::vector<std::string> r;
  for (; it.nonNull(); it.advance()) r.push_back(text(it.key()->strRep()));
  return r;
}

// The parameter is a position in collections(). Each test gets a fresh entity and a writable
// interface on it. The three members are initialized in the order they are declared and each needs
// the one before, so that order must stay.
class EveryCollection : public ::testing::TestWithParam<std::size_t> {
 protected:
  // The test parameter is only a number, so the trace adds the owner and attribute to failure
  // messages. It is held in an optional member because it has to be created here and last through
  // the test body.
  void SetUp() override { trace_.emplace(__FILE__, __LINE__, c.owner + "." + c.attribute); }
  Collection const& c = collections()[GetParam()];
  Ptr<Vok::Entity> entity = c.make();
  Ptr<Vok::GenericIfEntity> iface = c.iface(entity, false);

  void fill(int n) {
    // Adds the keys 0 to n - 1. For a key type with a capacity, n must not exceed it.
    for (int i = 0; i < n; ++i) c.add(*entity, i);
  }
  // The whole capacity where there is one, else 3. With the table as it stands this gives at least
  // 3, which the tests need that remove the second member and expect others to remain.
  int few() const { return c.capacity ? c.capacity : 3; }
  std::string keyText(int i) const { return text(c.key(i)->strRep()); }

 private:
  std::optional<::testing::ScopedTrace> trace_;
};

// Key types with room for a table to double; values that come out as copies; children.
class EveryGrowableCollection : public EveryCollection {};
class EveryValueCollection : public EveryCollection {};
class EveryChildCollection : public EveryCollection {};

TEST_P(EveryCollection, EmptyStartsAtTheEndAndStaysThere) {
  Record it = iface->attributeIteratorConst(c.id);
  EXPECT_EQ(it.owner(), iface);
  EXPECT_EQ(it.attributeId(), c.id);
  EXPECT_FALSE(it.nonNull());
  EXPECT_FALSE(it.key());
  // There is no current member, so asking for its object gives null instead of a refusal.
  EXPECT_FALSE(iface->attributeIterator_iterObj(it));
  it.advance();
  it.advance();
  EXPECT_FALSE(it.nonNull());
}

TEST_P(EveryCollection, WalksEachMemberOnceInTheCollectionsOwnOrder) {
  fill(few());
  std::vector<std::string> const seen = walk(iface->attributeIteratorConst(c.id));
  // The expected order comes from the typed iterator on the same entity, so no order is fixed
  // here. The size check below catches a member that both walks lose or repeat alike.
  EXPECT_EQ(seen, c.ownOrder(*entity));
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(few()));
}

TEST_P(EveryCollection, AStepPastTheLastMemberStaysAtTheEnd) {
  fill(1);
  Record it = iface->attributeIteratorConst(c.id);
  ASSERT_TRUE(it.nonNull());
  // The first step leaves the only member; the other two are taken at the end already.
  for (int i = 0; i < 3; ++i) it.advance();
  EXPECT_FALSE(it.nonNull());
  EXPECT_FALSE(it.key());
  c.add(*entity, 1);  // a changed collection: the step at the end re-finds nothing either
  it.advance();
  EXPECT_FALSE(it.nonNull());
}

TEST_P(EveryCollection, KeysAreReadOnlyInterfacesOfTheKeyType) {
  fill(1);
  Record it = iface->attributeIteratorConst(c.id);
  Ptr<GenericIf const> k = it.key();
  ASSERT_TRUE(k);
  // Descriptors are compared by address, so this expects the very descriptor of the table and not
  // merely an equal one.
  EXPECT_EQ(k->type(), c.keyType());
  EXPECT_TRUE(k->readOnly());
  EXPECT_EQ(text(k->strRep()), keyText(0));
  EXPECT_NE(k, it.key());  // each call a new interface
}

TEST_P(EveryCollection, AStartAtAPresentKeyGoesOnThroughTheRest) {
  fill(few());
  std::vector<std::string> const order = c.ownOrder(*entity);
  for (std::size_t at = 0; at < order.size(); ++at) {
    // The order is known only as printed text, so the number of the key is found by printing each
    // candidate. With the slots walked as 2, 1, 3, position 1 has the text "1", which is i = 0,
    // and the rest expected is 1, 3.
    int const i = [&] {
      for (int j = 0; j < few(); ++j)
        if (keyText(j) == order[at]) return j;
      return -1;
    }();
    std::vector<std::string> const rest(order.begin() + static_cast<long>(at), order.end());
    EXPECT_EQ(walk(iface->attributeIteratorKeyConst(c.id, c.key(i))), rest) << order[at];
  }
}

TEST_P(EveryCollection, AStartAtAnAbsentKeyIsTheEnd) {
  fill(few());
  // Other members remain, so a start that fell through to a neighbouring key would show up as an
  // iterator that is not at its end.
  c.del(*entity, 1);
  Record it = iface->attributeIteratorKeyConst(c.id, c.key(1));
  EXPECT_FALSE(it.nonNull());
  EXPECT_FALSE(it.key());
  it.advance();
  EXPECT_FALSE(it.nonNull());
}

TEST_P(EveryCollection, AStartWithoutAKeyIsRefusedWithItsText) {
  EXPECT_EQ(subject<Vok::TypeException>(
                [&] { iface->attributeIteratorKeyConst(c.id, Ptr<GenericIf const>()); }),
            c.nullKey);
}

TEST_P(EveryCollection, AStartKeyOfAnotherTypeIsRefusedByTheKey) {
  bool const flag = true;
  // No collection in the table has bool keys, so this key is of the wrong type for each of them.
  // The refusal names the type of the key that was offered, not the type that was wanted.
  Ptr<GenericIf const> other = Vok::Builtin<bool>::_fwkType()->genericIf(&flag, true);
  EXPECT_EQ(subject<Vok::TypeException>([&] { iface->attributeIteratorKeyConst(c.id, other); }),
            "bool");
}

TEST_P(EveryCollection, TheCurrentMemberRemovedStaysReadableAndTheWalkGoesOn) {
  fill(few());
  std::vector<std::string> const order = c.ownOrder(*entity);
  Record it = iface->attributeIteratorConst(c.id);
  // Moves to the second member, so that there is one member before the removed one and at least
  // one after it.
  it.advance();
  // Kept as a string before the removal, to compare with what the iterator still reports
  // afterwards.
  std::string const current = text(it.key()->strRep());
  ASSERT_EQ(current, order[1]);
  for (int i = 0; i < few(); ++i)
    if (keyText(i) == current) c.del(*entity, i);
  EXPECT_TRUE(it.nonNull());
  EXPECT_EQ(text(it.key()->strRep()), current);
  // Only copied values are checked for after the removal. For children the test makes no demand on
  // the object, only on the key and on the rest of the walk.
  if (c.valueType) {
    EXPECT_TRUE(iface->attributeIterator_iterObj(it));
  }
  it.advance();
  // The removed member was order[1], so the next step must land on order[2], neither skipping it
  // nor starting over.
  std::vector<std::string> const rest(order.begin() + 2, order.end());
  EXPECT_EQ(walk(it), rest);
}

// Members added behind the walk (the table grows meanwhile) never bring one back twice, and
// every member that was there throughout is seen.
TEST_P(EveryGrowableCollection, GrowthWhileWalkingSeesEveryMemberOnce) {
  fill(3);
  std::vector<std::string> seen;
  Record it = iface->attributeIteratorConst(c.id);
  seen.push_back(text(it.key()->strRep()));
  // Adds 37 members while the iterator stands on the first one, so the next step has to find its
  // place in a collection that has changed a good deal.
  for (int i = 3; i < 40; ++i) c.add(*entity, i);
  it.advance();
  for (auto const& k : walk(it)) seen.push_back(k);
  // Sorting a copy brings equal keys together, so adjacent_find detects any repeat.
  std::vector<std::string> sorted = seen;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  // Only the first three are required. A member added during the walk may land before the current
  // position, and then it is rightly not seen.
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(std::find(seen.begin(), seen.end(), keyText(i)), seen.end());
}

TEST_P(EveryCollection, AClonedIteratorStepsAlone) {
  fill(few());
  Record it = iface->attributeIteratorConst(c.id);
  std::string const first = text(it.key()->strRep());
  {
    // The clone names the same owner and id but has a state of its own. The inner block ends its
    // life before the original goes on, so its release is covered as well as its steps.
    Record clone(it.owner(), it.attributeId(), iface->attributeIterator_iterClone(it));
    EXPECT_EQ(text(clone.key()->strRep()), first);
    while (clone.nonNull()) clone.advance();
    EXPECT_TRUE(it.nonNull());
    EXPECT_EQ(text(it.key()->strRep()), first);
  }
  // The original has not moved, so its walk still gives the full order from the first member.
  EXPECT_EQ(walk(it), c.ownOrder(*entity));
}

TEST_P(EveryCollection, ReleasedByTheCallerIsReleasedOnce) {
  fill(1);
  Record it = iface->attributeIteratorConst(c.id);
  // Releasing by hand must empty the record's state, so that nothing is left to release when the
  // record itself goes out of scope. An emptied record then reads as one at its end.
  EXPECT_FALSE(iface->attributeIterator_iterDel(it));
  EXPECT_FALSE(it.state());
  EXPECT_FALSE(it.nonNull());
}

TEST_P(EveryCollection, StartsOnAnInterfaceWithoutAnEntityAreRefusedAsItsType) {
  Ptr<Vok::GenericIfEntity> none = c.iface(nullptr, false);
  // Keeps what follows the last colon: "Ssh::VrfConfig" gives "VrfConfig", while "NetConfig" has
  // no colon and stays whole.
  std::string const type =
      c.owner.substr(c.owner.rfind(':') == std::string::npos ? 0 : c.owner.rfind(':') + 1);
  EXPECT_EQ(subject<Vok::TypeException>([&] { none->attributeIteratorConst(c.id); }), type);
  EXPECT_EQ(subject<Vok::TypeException>([&] { none->attributeIteratorKeyConst(c.id, c.key(0)); }),
            type);
  // The missing key is refused first.
  EXPECT_EQ(subject<Vok::TypeException>(
                [&] { none->attributeIteratorKeyConst(c.id, Ptr<GenericIf const>()); }),
            c.nullKey);
}

// A value comes out as a copy with the owner's flag: a later change of the member leaves it.
TEST_P(EveryValueCollection, ValuesAreCopiesCarryingTheOwnersFlag) {
  fill(1);
  // The flag must come from the interface that is asked for the object. Keys are read-only either
  // way, so they say nothing about it.
  for (bool readOnly : {false, true}) {
    Ptr<Vok::GenericIfEntity> owner = c.iface(entity, readOnly);
    Record it = owner->attributeIteratorConst(c.id);
    Ptr<GenericIf> value = owner->attributeIterator_iterObj(it);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type(), c.valueType());
    EXPECT_EQ(value->readOnly(), readOnly);
    // The cast to const picks the const overload, which must agree with the other one in flag and
    // printed value.
    Ptr<GenericIf const> viaConst =
        static_cast<GenericIf const&>(*owner).attributeIterator_iterObj(it);
    ASSERT_TRUE(viaConst);
    EXPECT_EQ(viaConst->readOnly(), readOnly);
    EXPECT_EQ(text(viaConst->strRep()), text(value->strRep()));
  }
}

// Whether the descriptors hand out entity interfaces (Vok::VokType::genericIf of an entity).
bool childInterfaces(Vok::Entity& e) {
  try {
    // The result is dropped, since only whether the call throws matters. Exceptions other than
    // Vok::Exception are not caught and fail the test that asked.
    Vok::VokType::genericIf(&e, true);
    return true;
  } catch (Vok::Exception const&) {
    return false;
  }
}

TEST_P(EveryChildCollection, ChildrenComeOutAsTheirOwnLiveInterfaces) {
  fill(1);
  Vok::Entity* child = c.child(*entity, 0);
  ASSERT_TRUE(child);
  if (!childInterfaces(*child)) GTEST_SKIP() << "the entity descriptors make no interfaces yet";
  for (bool readOnly : {false, true}) {
    Ptr<Vok::GenericIfEntity> owner = c.iface(entity, readOnly);
    Record it = owner->attributeIteratorConst(c.id);
    Ptr<GenericIf> obj = owner->attributeIterator_iterObj(it);
    ASSERT_TRUE(obj);
    // Compares addresses: the interface must stand for the very child the entity holds, so a copy
    // with equal contents would fail.
    EXPECT_EQ(obj->voidPtrIs(Ptr<Vok::VokType const>(Vok::Entity::_fwkType())), child);
    EXPECT_EQ(obj->readOnly(), readOnly);
  }
}

// Returns positions instead of collections, so the narrower suites can use the same fixture and
// the same kind of parameter as the full one. They come out in table order.
std::vector<std::size_t> collectionsWhere(bool (*pick)(Collection const&)) {
  std::vector<std::size_t> r;
  for (std::size_t i = 0; i < collections().size(); ++i)
    if (pick(collections()[i])) r.push_back(i);
  return r;
}

// The range excludes its upper bound, so it covers exactly the valid positions.
INSTANTIATE_TEST_SUITE_P(Golden, EveryCollection,
                         ::testing::Range<std::size_t>(0, collections().size()));
INSTANTIATE_TEST_SUITE_P(Golden, EveryGrowableCollection,
                         ::testing::ValuesIn(collectionsWhere([](Collection const& c) {
                           return c.capacity == 0;
                         })));
// This condition and the next are opposites, so each collection is in exactly one of the value and
// child suites.
INSTANTIATE_TEST_SUITE_P(Golden, EveryValueCollection,
                         ::testing::ValuesIn(collectionsWhere([](Collection const& c) {
                           return c.valueType != nullptr;
                         })));
INSTANTIATE_TEST_SUITE_P(Golden, EveryChildCollection,
                         ::testing::ValuesIn(collectionsWhere([](Collection const& c) {
                           return c.valueType == nullptr;
                         })));

// --- One shape at a time.

Ptr<System::NetConfig> netConfig() { return Dovrin::newEntity<System::NetConfig>(Vok::Name("n")); }

// Reads each index as a number from the key's storage instead of its printed form. Like walk, it
// leaves the record at the end.
std::vector<unsigned> indices(Record const& it) {
  std::vector<unsigned> r;
  for (; it.nonNull(); it.advance())
    r.push_back(*static_cast<unsigned const*>(
        it.key()->voidPtrIs(Ptr<Vok::VokType const>(Vok::Builtin<unsigned>::_fwkType()))));
  return r;
}

Ptr<GenericIf const> indexKey(unsigned i) {
  return Vok::Builtin<unsigned>::_fwkType()->genericIf(&i, true);
}

TEST(QueueIterator, StartsAtAnIndexItHoldsAndNowhereElse) {
  Ptr<System::NetConfig> e = netConfig();
  // The gaps are deliberate: 4 lies between two members and 10 after the last, the two kinds of
  // absent index tried below.
  for (unsigned i : {3u, 5u, 9u}) e->domainListIs(i, Vok::String8("d"));
  Ptr<Vok::GenericIfEntity> iface = Dovrin::entityGenericIf(e, false);
  EXPECT_EQ(indices(iface->attributeIteratorConst(265)), (std::vector<unsigned>{3, 5, 9}));
  EXPECT_EQ(indices(iface->attributeIteratorKeyConst(265, indexKey(5))),
            (std::vector<unsigned>{5, 9}));
  // An absent index does not round up to the next member: a start at 4 gives nothing, although 5
  // and 9 follow.
  EXPECT_EQ(indices(iface->attributeIteratorKeyConst(265, indexKey(4))), std::vector<unsigned>{});
  EXPECT_EQ(indices(iface->attributeIteratorKeyConst(265, indexKey(10))), std::vector<unsigned>{});
}

TEST(QueueIterator, AfterItsMemberLeavesGoesOnAtTheNextIndex) {
  Ptr<System::NetConfig> e = netConfig();
  for (unsigned i : {3u, 5u, 9u}) e->domainListIs(i, Vok::String8("d"));
  Ptr<Vok::GenericIfEntity> iface = Dovrin::entityGenericIf(e, false);
  Record it = iface->attributeIteratorKeyConst(265, indexKey(5));
  // The iterator stands on 5 when 5 is removed, and 7 is then added between it and 9.
  e->domainListDel(5);
  e->domainListIs(7, Vok::String8("d"));
  // The removed 5 is still read first as the current member. The step from it then finds 7,
  // although 7 was added after the iterator was made, and 9 follows.
  EXPECT_EQ(indices(it), (std::vector<unsigned>{5, 7, 9}));
}

// Slots hash to their value; the bucket is the top bits of its mirror, so four buckets order
// 1, 2, 3 as 2 (bucket 1), 1 (bucket 2), 3 (bucket 3).
TEST(HashMapIterator, NameServerSlotsComeInBucketOrder) {
  Ptr<System::NetConfig> e = netConfig();
  for (unsigned char s : {1, 2, 3}) e->nameServerIs(System::NameServerId(s), Quelm::IpAddr(s));
  Ptr<Vok::GenericIfEntity> iface = Dovrin::entityGenericIf(e, false);
  std::vector<std::string> seen = walk(iface->attributeIteratorConst(259));
  // With two mirrored bits, 1 becomes 10, 2 becomes 01 and 3 becomes 11, so the buckets are 2, 1
  // and 3.
  EXPECT_EQ(seen, (std::vector<std::string>{"2", "1", "3"}));
}

TEST(HashMapIterator, AValueObjectIsDetachedFromTheCollection) {
  Ptr<System::NetConfig> e = netConfig();
  e->nameServerIs(System::NameServerId(1), Quelm::IpAddr(0x01020304));
  Ptr<Vok::GenericIfEntity> iface = Dovrin::entityGenericIf(e, false);
  Record it = iface->attributeIteratorConst(259);
  Ptr<GenericIf> value = iface->attributeIterator_iterObj(it);
  // Overwrites the same slot while both the iterator and the object taken from it are still held.
  e->nameServerIs(System::NameServerId(1), Quelm::IpAddr(0x05060708));
  EXPECT_EQ(text(value->strRep()), "1.2.3.4");
  // The same record, not advanced, gives the new value when asked again: the object is made from
  // the member as it is at the time of the call.
  EXPECT_EQ(text(iface->attributeIterator_iterObj(it)->strRep()), "5.6.7.8");
}

// The interface moved to another entity while its iterator runs: the walk keeps the first
// entity's collection alive to its end.
TEST(HashMapIterator, OutlivesTheMoveOfItsInterface) {
  Ptr<System::NetConfig> first = netConfig();
  for (unsigned char s : {1, 2, 3}) first->nameServerIs(System::NameServerId(s), Quelm::IpAddr(s));
  // The single queued name takes index 0, which is what the walk of the domains expects below. It
  // brings the queue shape into the test beside the hash map.
  first->domainListEnq(Vok::String8("a"));
  Ptr<Vok::GenericIfEntity> iface = Dovrin::entityGenericIf(first, false);
  Record slots = iface->attributeIteratorConst(259);
  Record domains = iface->attributeIteratorConst(265);
  iface->notifierIs(Ptr<Vok::PtrInterface const>(netConfig().ptr()));
  // Drops the test's own reference after the interface has moved on, so from here the two
  // iterators have to keep what they walk alive.
  first = nullptr;
  EXPECT_EQ(walk(slots), (std::vector<std::string>{"2", "1", "3"}));
  EXPECT_EQ(indices(domains), std::vector<unsigned>{0});
}

TEST(ForeignIds, GoToTheFrameworkBase) {
  Ptr<Vok::GenericIfEntity> iface = Dovrin::entityGenericIf(netConfig(), false);
  // The id 258 is a collection on HostAddr but not on NetConfig, so ids are judged by the owner's
  // type and the refusal carries the number.
  EXPECT_EQ(subject<Vok::UnknownAttrException>([&] { iface->attributeIteratorConst(258); }), "258");
  // The key is null as well, yet the unknown id is what gets reported: here the id is checked
  // before the key.
  EXPECT_EQ(subject<Vok::UnknownAttrException>(
                [&] { iface->attributeIteratorKeyConst(261, Ptr<GenericIf const>()); }),
            "261");
  Ptr<Vok::GenericIfEntity> status =
      Dovrin::entityGenericIf(Dovrin::newEntity<Mgmt::Ssh::Status>(Vok::Name("s")), false);
  // The id 260 lies between the collections 259 and 261 of this type, so a simple range check on
  // ids would wrongly accept it.
  EXPECT_EQ(subject<Vok::UnknownAttrException>([&] { status->attributeIteratorConst(260); }),
            "260");
  // A record of an id that is no collection of the type: the base's, at its end.
  Record const r(Ptr<GenericIf const>(status.ptr()), 260, GenericIf::IteratorState());
  EXPECT_FALSE(status->attributeIterator_nonNull(r));
  EXPECT_FALSE(status->attributeIterator_iterKey(r));
  EXPECT_FALSE(status->attributeIterator_iterObj(r));
}

TEST(ForeignIds, TypesWithoutCollectionsIterateNothing) {
  Ptr<Vok::GenericIfEntity> tunnel =
      Dovrin::entityGenericIf(Dovrin::newEntity<Mgmt::Ssh::TunnelConfig>(Vok::Name("t")), false);
  // This type has no collections of its own, so an id that other types do use is still refused as
  // unknown.
  EXPECT_EQ(subject<Vok::UnknownAttrException>([&] { tunnel->attributeIteratorConst(258); }),
            "258");
}

// A record handed to an interface that did not make it is its owner's to serve.
TEST(ForeignRecords, AreServedByTheirOwner) {
  Ptr<System::NetConfig> e = netConfig();
  e->nameServerIs(System::NameServerId(2), Quelm::IpAddr(2));
  Ptr<Vok::GenericIfEntity> owner = Dovrin::entityGenericIf(e, false);
  Ptr<Vok::GenericIfEntity> other =
      Dovrin::entityGenericIf(Dovrin::newEntity<System::HostAddr>(Vok::Name("h")), false);
  // The id 259 means nameServer to the owner but ip6Addr to the other interface. Serving the
  // record by id alone would read it as the wrong collection, so the owner stored in the record
  // has to decide.
  Record it = owner->attributeIteratorConst(259);
  EXPECT_TRUE(other->attributeIterator_nonNull(it));
  EXPECT_EQ(text(other->attributeIterator_iterKey(it)->strRep()), "2");
  EXPECT_EQ(text(other->attributeIterator_iterObj(it)->strRep()), "0.0.0.2");
  // The clone is made through the other interface but names the true owner, so it can step and be
  // released like any record of that owner.
  Record clone(owner, 259, other->attributeIterator_iterClone(it));
  // Steps the original past its only member. The clone has its own state and must still stand on
  // slot 2.
  other->attributeIterator_iterInc(it);
  EXPECT_FALSE(it.nonNull());
  EXPECT_TRUE(clone.nonNull());
  other->attributeIterator_iterDel(clone);
  EXPECT_FALSE(clone.state());
}

}  // namespace
