// Every entity type's attribute rows, walked one by one: a scalar's default is no change, any
// other value is one version step and one call of its callback, which reports the row's id
// when it throws; a collection's keyed callback and key slot; the ids of every row.
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "support/ScalarTable.h"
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

  void other(char const* name, Vok::AttributeId id) { seen(name, id); }

  void seen(char const* name, Vok::AttributeId id) {
    names.push_back(name);
    ids.push_back(id);
  }
  std::vector<std::string> names;
  std::vector<Vok::AttributeId> ids;
};

template <class R>
class AttributeRows : public ::testing::Test {};

using AllEntityTypes = ::testing::Types<
    recorders::HostAddr, recorders::NetConfig, recorders::NetStatus, recorders::EmailConfig,
    recorders::BannerConfig, recorders::CoredumpControlConfig, recorders::CoredumpControlStatus,
    recorders::TraceControlConfig, recorders::ZoneConfig, recorders::ZoneStatus,
    recorders::TelnetConfig, recorders::TelnetVrfConfig, recorders::SshConfig,
    recorders::SshVrfConfig, recorders::SshTunnelConfig, recorders::SshConfigReq,
    recorders::SshStatus, recorders::SshVrfStatus, recorders::SshTunnelStatus,
    recorders::ConsoleConfig, recorders::NetworkUrlConfig, recorders::DefaultsConfig>;

struct TypeNames {
  template <class R>
  static std::string GetName(int) {
    return R::typeName;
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

}  // namespace
