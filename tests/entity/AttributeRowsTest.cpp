// Every entity type's attribute rows, walked one by one: a scalar's default is no change, any
// other value is one version step and one call of its callback, which reports the row's id
// when it throws; a collection's keyed callback and key slot, and its store or creation and
// its delete, each one version step and one callback reporting the row's id, with the
// short-cuts of its kind; the ids of every row.
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "support/ScalarTable.h"
#include "support/TypeLists.h"
#include "tests/entity/Recorders.h"

namespace {

using testsupport::callbackOf;
using testsupport::CallLog;

// A value that differs from v, so that writing it is a change.
bool otherThan(bool v) { return !v; }
template <class T>
requires std::is_arithmetic_v<T> T otherThan(T v) { return static_cast<T>(v + 1); }
template <class E>
requires std::is_enum_v<E> E otherThan(E v) { return static_cast<E>(static_cast<int>(v) + 1); }
Vok::String8 otherThan(Vok::String8 const& v) { return v + "x"; }
L3::VrfName otherThan(L3::VrfName const& v) { return L3::VrfName(v + "x"); }
Quelm::Port otherThan(Quelm::Port v) { return Quelm::Port(v.value() + 1); }
Mgmt::Ssh::ServerPort otherThan(Mgmt::Ssh::ServerPort v) {
  return Mgmt::Ssh::ServerPort(v.value() + 1);
}
template <class T>
requires std::is_base_of_v<Dovrin::TimeoutSeconds<T>, T> T otherThan(T const& v) {
  return T(v.timeout() + 1.0);
}

// A value other than the default of its type, for collections.
template <class V>
V aValue() {
  if constexpr (std::is_same_v<V, bool>) {
    return true;
  } else if constexpr (std::is_same_v<V, Quelm::IpAddr>) {
    return Quelm::IpAddr(0x0a000001);
  } else if constexpr (std::is_same_v<V, Quelm::Ip6Addr>) {
    return Quelm::Ip6Addr(0x20010db8, 0, 0, 1);
  } else if constexpr (std::is_same_v<V, Quelm::IntfId>) {
    return Quelm::IntfId(Vok::String8("et1"));
  } else if constexpr (std::is_same_v<V, Mgmt::Ssh::KnownHost>) {
    return Mgmt::Ssh::KnownHost("h", Mgmt::Ssh::KeyType::ed25519, "AAAA");
  } else if constexpr (std::is_same_v<V, Vok::String8>) {
    return Vok::String8("x");
  } else {
    return V(1.5);
  }
}

// Collects each row's name and id; with Exercise, also checks what the row's kind promises.
template <class R, bool Exercise>
struct RowWalker {
  using X = typename R::Entity;

  template <class T, class P>
  void scalar(char const* name, Vok::AttributeId id, T (X::*get)() const, void (X::*set)(P)) {
    seen(name, id);
    if (!Exercise) return;
    SCOPED_TRACE(name);
    CallLog log;
    Vok::Ptr<X> e = Dovrin::newEntity<X>("e");
    Vok::Ptr<R> r = Vok::adoptCreated(new R(&log, "r"));
    r->attach(e);
    r->throws = true;
    T const initial = ((*e).*get)();
    ((*e).*set)(initial);
    EXPECT_EQ(e->version(), 0u);
    EXPECT_TRUE(log.empty());
    T const other = otherThan(initial);
    ((*e).*set)(other);
    EXPECT_TRUE(((*e).*get)() == other);
    EXPECT_EQ(e->version(), 1u);
    EXPECT_EQ(log, (CallLog{"r:" + callbackOf(name), "r:exception " + std::to_string(id)}));
    ((*e).*set)(other);
    EXPECT_EQ(e->version(), 1u);
    EXPECT_EQ(log.size(), 2u);
  }

  template <class K, class Slot>
  void collection(char const* name, Vok::AttributeId id, void (X::NotifieeConst::*byKey)(K),
                  Slot X::NotifieeConst::*slot) {
    seen(name, id);
    if (!Exercise) return;
    SCOPED_TRACE(name);
    using Key = std::remove_cvref_t<K>;
    CallLog log;
    Vok::Ptr<R> r = Vok::adoptCreated(new R(&log, "r"));
    typename X::NotifieeConst& base = *r;
    (base.*byKey)(Key{});
    EXPECT_EQ(log, (CallLog{"r:" + callbackOf(name) + "(key)"}));
    EXPECT_TRUE((base.*slot).key == Key{});
    EXPECT_EQ((base.*slot).pending, 0u);
  }

  // A value stored under a key that is not held, and stored again, then deleted twice.
  template <class K, class V, class Get, class Store, class Del>
  void keyed(char const* name, Vok::AttributeId id, Get get, Store store, Del del) {
    if (!Exercise) return;
    SCOPED_TRACE(name);
    Fresh f;
    V const value = aValue<V>();
    K key{};
    if constexpr (requires { K(value.host()); }) key = value.host();
    EXPECT_TRUE(del(*f.e, key) == get(*f.e, key));
    EXPECT_EQ(f.e->version(), 0u);
    EXPECT_EQ(f.e->readCount(), 1u);
    store(*f.e, key, value);
    store(*f.e, key, value);
    EXPECT_TRUE(get(*f.e, key) == value);
    EXPECT_EQ(f.e->version(), 1u);
    EXPECT_TRUE(del(*f.e, key) == value);
    EXPECT_EQ(f.e->version(), 2u);
    CallLog const once{"r:" + callbackOf(name) + "(key)", "r:exception " + std::to_string(id)};
    EXPECT_EQ(f.log, twice(once));
  }

  // A child created, created again (a version step, no callback) and deleted.
  template <class Get, class Is, class Del>
  void children(char const* name, Vok::AttributeId id, Get get, Is is, Del del) {
    if (!Exercise) return;
    SCOPED_TRACE(name);
    Fresh f;
    Vok::Ptr<Vok::Entity> c = is(*f.e, "c");
    EXPECT_EQ(c->parentAttrId(), id);
    EXPECT_EQ(c->parent().ptr(), f.e.ptr());
    EXPECT_EQ(is(*f.e, "c").ptr(), c.ptr());
    EXPECT_EQ(f.e->version(), 2u);
    EXPECT_EQ(del(*f.e, "c").ptr(), c.ptr());
    EXPECT_FALSE(c->parent());
    EXPECT_FALSE(get(*f.e, "c"));
    EXPECT_EQ(f.e->version(), 3u);
    CallLog const once{"r:" + callbackOf(name) + "(key)", "r:exception " + std::to_string(id)};
    EXPECT_EQ(f.log, twice(once));
  }

  // The single child: created, asked for again by its name, deleted.
  template <class Get, class Is, class Del>
  void child(char const* name, Vok::AttributeId id, Get get, Is is, Del del) {
    seen(name, id);
    if (!Exercise) return;
    SCOPED_TRACE(name);
    Fresh f;
    EXPECT_FALSE(get(*f.e));
    Vok::Ptr<Vok::Entity> c = is(*f.e, "c");
    EXPECT_EQ(c->parentAttrId(), id);
    EXPECT_EQ(is(*f.e, "c").ptr(), c.ptr());
    EXPECT_EQ(f.e->version(), 2u);
    EXPECT_EQ(del(*f.e).ptr(), c.ptr());
    EXPECT_FALSE(c->parent());
    EXPECT_FALSE(get(*f.e));
    EXPECT_EQ(f.e->version(), 3u);
    CallLog const once{"r:" + callbackOf(name), "r:exception " + std::to_string(id)};
    EXPECT_EQ(f.log, twice(once));
  }

  // The queue: an append at index 0, then its delete.
  template <class V, class Enq, class Del>
  void queue(char const* name, Vok::AttributeId id, Enq enq, Del del) {
    if (!Exercise) return;
    SCOPED_TRACE(name);
    Fresh f;
    V const value = aValue<V>();
    enq(*f.e, value);
    EXPECT_EQ(f.e->version(), 1u);
    EXPECT_TRUE(del(*f.e, 0u) == value);
    EXPECT_EQ(f.e->version(), 2u);
    CallLog const once{"r:" + callbackOf(name) + "(key)", "r:exception " + std::to_string(id)};
    EXPECT_EQ(f.log, twice(once));
  }

  // The metadata has no short-cut and no version step: every write is announced.
  template <class Set>
  void queueMetadata(char const* name, Vok::AttributeId id, Set set) {
    seen(name, id);
    if (!Exercise) return;
    SCOPED_TRACE(name);
    Fresh f;
    set(*f.e, 0u, 0u);
    EXPECT_EQ(f.e->version(), 0u);
    EXPECT_EQ(f.log, (CallLog{"r:" + callbackOf(name), "r:exception " + std::to_string(id)}));
  }

  void other(char const* name, Vok::AttributeId id) { seen(name, id); }

  // A new entity with a registered reactor whose every callback throws.
  struct Fresh {
    CallLog log;
    Vok::Ptr<X> e = Dovrin::newEntity<X>("e");
    Vok::Ptr<R> r = Vok::adoptCreated(new R(&log, "r"));
    Fresh() {
      r->attach(e);
      r->throws = true;
    }
  };
  static CallLog twice(CallLog const& once) {
    CallLog r = once;
    r.insert(r.end(), once.begin(), once.end());
    return r;
  }

  void seen(char const* name, Vok::AttributeId id) {
    names.push_back(name);
    ids.push_back(id);
  }
  std::vector<std::string> names;
  std::vector<Vok::AttributeId> ids;
};

template <class R>
class AttributeRows : public ::testing::Test {};

// Each entity type's recorder, from the modules' type lists.
#define RECORDER_OF(KIND, ...) DOVRIN_ON_ENTITY(RECORDER_PICK, KIND, __VA_ARGS__)
#define RECORDER_PICK(X, X_ATTRIBUTES) testsupport::Pick<recorders::Recorder<X>>,
using AllEntityTypes = DOVRIN_TEST_TYPES(DOVRIN_ALL_TYPES(RECORDER_OF));

struct TypeNames {
  template <class R>
  static std::string GetName(int) {
    std::string name = R::typeName;
    for (std::size_t at; (at = name.find("::")) != std::string::npos;) name.replace(at, 2, "_");
    return name;
  }
};

TYPED_TEST_SUITE(AttributeRows, AllEntityTypes, TypeNames);

TYPED_TEST(AttributeRows, EachRowBehavesAsItsKindSays) {
  RowWalker<TypeParam, true> walker;
  TypeParam::visitRows(walker);
}

// Ids run from 258 in declaration order, constants and collections included.
TYPED_TEST(AttributeRows, IdsRunFrom258WithoutGapsAndTheTableHoldsEveryRow) {
  RowWalker<TypeParam, false> walker;
  TypeParam::visitRows(walker);
  auto const& table = TypeParam::Entity::attributeTable;
  ASSERT_EQ(table.size(), walker.ids.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(walker.names[i]);
    EXPECT_EQ(walker.ids[i], static_cast<Vok::AttributeId>(258 + i));
    EXPECT_EQ(table[i].id, walker.ids[i]);
    EXPECT_EQ(table[i].name, walker.names[i]);
  }
}

// Fills every collection of an entity: two children in each child collection, the single
// child, an entry in each keyed collection, two queue members. It keeps the children.
template <class R>
struct Filler {
  using X = typename R::Entity;
  X& e;
  std::vector<Vok::Ptr<Vok::Entity>> made;

  template <class K, class V, class Get, class Store, class Del>
  void keyed(char const*, Vok::AttributeId, Get, Store store, Del) {
    V const value = aValue<V>();
    K key{};
    if constexpr (requires { K(value.host()); }) key = value.host();
    store(e, key, value);
  }
  template <class Get, class Is, class Del>
  void children(char const*, Vok::AttributeId, Get, Is is, Del) {
    for (char const* n : {"a", "b"}) made.push_back(is(e, n));
  }
  template <class Get, class Is, class Del>
  void child(char const*, Vok::AttributeId, Get, Is is, Del) {
    made.push_back(is(e, "acl"));
  }
  template <class V, class Enq, class Del>
  void queue(char const*, Vok::AttributeId, Enq enq, Del) {
    enq(e, aValue<V>());
    enq(e, aValue<V>());
  }
  template <class... A>
  void scalar(A...) {}
  template <class... A>
  void collection(A...) {}
  template <class... A>
  void queueMetadata(A...) {}
  void other(char const*, Vok::AttributeId) {}
};

// What the seven owner types tell a reactor still registered when their destructor runs, in
// order; each child collection here holds two children. The other types tell nothing.
std::vector<std::string> const* ownerEnd(std::string const& type) {
  static std::map<std::string, std::vector<std::string>> const ends{
      {"System::NetConfig", {"onHostAddr(key)", "onHostAddr(key)"}},
      {"System::NetStatus", {"onHostAddr(key)", "onHostAddr(key)"}},
      {"Mgmt::Telnet::Config", {"onVrfConfig(key)", "onVrfConfig(key)", "onServiceAclTypeVrfMap"}},
      {"Mgmt::Ssh::Config",
       {"onTunnel(key)", "onTunnel(key)", "onVrfConfig(key)", "onVrfConfig(key)",
        "onServiceAclTypeVrfMap"}},
      {"Mgmt::Ssh::VrfConfig", {"onTunnel(key)", "onTunnel(key)"}},
      {"Mgmt::Ssh::Status",
       {"onTunnel(key)", "onTunnel(key)", "onVrfStatus(key)", "onVrfStatus(key)"}},
      {"Mgmt::Ssh::VrfStatus", {"onTunnel(key)", "onTunnel(key)"}},
  };
  auto it = ends.find(type);
  return it == ends.end() ? nullptr : &it->second;
}

// The end of life first (onZeroReferences), then the destructor: children leave with
// notification in list order, keyed entries and queue members silently. The reactor holds
// the entity weakly, asks its name and takes a reference in every callback; the entity still
// ends once, and every child, those the test holds too, is left without parent.
TYPED_TEST(AttributeRows, TheEndRemovesTheChildrenInListOrderAndNothingElseIsHeard) {
  using X = typename TypeParam::Entity;
  CallLog log;
  std::vector<std::string> names;
  Vok::Ptr<TypeParam> r = Vok::adoptCreated(new TypeParam(&log, "r"));
  std::vector<Vok::Ptr<Vok::Entity>> children;
  {
    Vok::Ptr<X> e = Dovrin::newEntity<X>("e");
    Filler<TypeParam> filler{*e, {}};
    TypeParam::visitRows(filler);
    children = std::move(filler.made);
    r->attach(e, true);
    r->hook = [&] {
      names.push_back(std::string(r->name().view()));
      Vok::Ptr<X const> held(r->notifier());
    };
  }
  CallLog heard{"r:onZeroReferences"};
  if (auto const* end = ownerEnd(TypeParam::typeName)) {
    for (auto const& c : *end) heard.push_back("r:" + c);
  }
  EXPECT_EQ(log, heard);
  EXPECT_EQ(names, std::vector<std::string>(heard.size(), "e"));
  EXPECT_EQ(r->notifier(), nullptr);
  EXPECT_EQ(r->vokListLink(), nullptr);
  for (auto const& c : children) {
    EXPECT_FALSE(c->parent());
    EXPECT_EQ(c->references(), 1u);
  }
}

}  // namespace
