// Lookup by name and the iterators, rule by rule: a name that a type's scope holds gives its
// id, for entity and value interfaces alike, reading the type descriptor once and the found
// descriptor once; a removed child stays reachable through the iterator that stands on it;
// clones and releases give back every member reference they took.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vok/Builtin.h>
#include <vok/Exception.h>
#include <vok/GenericIf.h>
#include <vok/VokType.h>

#include "entity/DovrinSystem.h"
#include "entity/Factory.h"
#include "entity/SessionTimeout.h"
#include "entity/Ssh.h"
#include "reflection/EntityInterface.h"
#include "support/Refusal.h"

namespace {

using Vok::GenericIf;
using Vok::Ptr;
using Record = GenericIf::AttributeIteratorConst;

std::string text(Vok::String8 const& s) { return std::string(s.view()); }

// The name that a child's key interface holds.
Vok::Name nameOf(Ptr<GenericIf const> const& key) {
  return *static_cast<Vok::Name const*>(
      key->voidPtrIs(Ptr<Vok::VokType const>(Vok::Name::_fwkType())));
}

template <class X>
Ptr<GenericIf> entityInterface() {
  return Ptr<GenericIf>(Dovrin::entityGenericIf(Dovrin::newEntity<X>(Vok::Name("e")), true).ptr());
}

template <class V>
Ptr<GenericIf> valueInterface() {
  V const v{};
  return V::_fwkType()->genericIf(&v, true);
}

// A name as the type's registration declares it, with its id (transcribed from the tables).
struct Declared {
  std::string type;
  std::function<Vok::VokType*()> typeObject;
  std::function<Ptr<GenericIf>()> iface;
  std::string name;
  Vok::AttributeId id;
};

// clang-format off
std::vector<Declared> const declared = {
  {"NetConfig",          System::NetConfig::_fwkType,      entityInterface<System::NetConfig>,     "hostname",       258},
  {"Ssh::Config",        Mgmt::Ssh::Config::_fwkType,      entityInterface<Mgmt::Ssh::Config>,     "knownHost",      271},
  {"Ssh::Status",        Mgmt::Ssh::Status::_fwkType,      entityInterface<Mgmt::Ssh::Status>,     "vrfStatus",      262},
  {"NameServerId",       System::NameServerId::_fwkType,   valueInterface<System::NameServerId>,   "hash",           5},
  {"IdleSessionTimeout", Mgmt::SessionTimeout::IdleSessionTimeout::_fwkType,
                         valueInterface<Mgmt::SessionTimeout::IdleSessionTimeout>,                  "defaultTimeout", 3},
  {"ServerPort",         Mgmt::Ssh::ServerPort::_fwkType,  valueInterface<Mgmt::Ssh::ServerPort>,  "defaultPort",    6},
  {"KnownHost",          Mgmt::Ssh::KnownHost::_fwkType,   valueInterface<Mgmt::Ssh::KnownHost>,   "publicKey",      4},
};
// clang-format on

// The row entered in its type's scope as registration enters it, and taken out again.
class ScopeName : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    attr = type->attrScope()->attrIs(Vok::Name(d.name.c_str()),
                                     Ptr<Vok::VokType>(Vok::Builtin<unsigned int>::_fwkType()),
                                     nullptr, nullptr, {}, d.id);
  }
  void TearDown() override {
    attr = nullptr;
    type->attrScope()->attrDel(Vok::Name(d.name.c_str()));
  }

  Declared const& d = declared[GetParam()];
  Vok::VokType* type = d.typeObject();
  Ptr<GenericIf> iface = d.iface();
  Ptr<Vok::VokAttr> attr;
};

TEST_P(ScopeName, IsFoundWithItsIdReadingEachDescriptorOnce) {
  SCOPED_TRACE(d.type + "." + d.name);
  std::uint32_t const typeReads = type->readCount();
  std::uint32_t const attrReads = attr->readCount();
  EXPECT_EQ(iface->attributeId(Vok::String8(d.name.c_str())), d.id);
  EXPECT_EQ(type->readCount(), typeReads + 1);
  EXPECT_EQ(attr->readCount(), attrReads + 1);
}

// Matching is exact: another case is the framework base's to answer.
TEST_P(ScopeName, AnotherCaseGoesToTheBase) {
  SCOPED_TRACE(d.type + "." + d.name);
  std::string other = d.name;
  other[0] = static_cast<char>(other[0] - 'a' + 'A');
  auto const e = testsupport::refused<Vok::UnknownAttrException>(
      [&] { iface->attributeId(Vok::String8(other.c_str())); });
  ASSERT_TRUE(e);
  EXPECT_EQ(text(e->text()), other);
}

INSTANTIATE_TEST_SUITE_P(Tables, ScopeName, ::testing::Range<std::size_t>(0, declared.size()));

Ptr<Mgmt::Ssh::Config> sshConfig() { return Dovrin::newEntity<Mgmt::Ssh::Config>(Vok::Name("s")); }

// The child leaves its parent while the iterator stands on it: its name and its own live
// interface stay, and the walk goes on with the members after it.
TEST(ChildIterator, ARemovedChildIsStillItsOwnInterface) {
  Ptr<Mgmt::Ssh::Config> e = sshConfig();
  for (char const* n : {"a", "b", "c"}) e->tunnelIs(Vok::Name(n));
  Ptr<Vok::GenericIfEntity> iface = Dovrin::entityGenericIf(e, false);
  std::vector<Vok::Name> order;
  for (Record it = iface->attributeIteratorConst(270); it.nonNull(); it.advance())
    order.push_back(nameOf(it.key()));
  ASSERT_EQ(order.size(), 3u);

  Record it = iface->attributeIteratorConst(270);
  it.advance();
  Vok::Name const name = order[1];
  Ptr<Mgmt::Ssh::TunnelConfig> const child(e->tunnel(name));
  e->tunnelDel(name);
  ASSERT_FALSE(e->tunnel(name));
  EXPECT_EQ(nameOf(it.key()), order[1]);
  Ptr<GenericIf> obj = iface->attributeIterator_iterObj(it);
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->voidPtrIs(Ptr<Vok::VokType const>(Vok::Entity::_fwkType())), child.ptr());
  EXPECT_FALSE(obj->readOnly());
  it.advance();
  ASSERT_TRUE(it.nonNull());
  EXPECT_EQ(nameOf(it.key()), order[2]);
  it.advance();
  EXPECT_FALSE(it.nonNull());
}

// A clone takes one reference of the member it stands on, and each release gives back what
// its state held: afterwards the member has the references it had before.
TEST(ChildIterator, ClonesAndReleasesGiveBackEveryMemberReference) {
  Ptr<Mgmt::Ssh::Config> e = sshConfig();
  e->tunnelIs(Vok::Name("a"));
  Ptr<Mgmt::Ssh::TunnelConfig> const child(e->tunnel(Vok::Name("a")));
  std::uint32_t const before = child->references();
  Ptr<Vok::GenericIfEntity> iface = Dovrin::entityGenericIf(e, false);
  {
    Record it = iface->attributeIteratorConst(270);
    EXPECT_EQ(child->references(), before + 1);
    Record clone(it.owner(), it.attributeId(), iface->attributeIterator_iterClone(it));
    EXPECT_EQ(child->references(), before + 2);
    clone.advance();
    EXPECT_FALSE(clone.nonNull());
    EXPECT_TRUE(it.nonNull());
    EXPECT_EQ(child->references(), before + 1);
  }
  EXPECT_EQ(child->references(), before);
}

}  // namespace
