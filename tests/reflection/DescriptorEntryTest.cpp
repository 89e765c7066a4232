// The entity descriptors' entry points that hand out reflective interfaces: from an entity
// (genericIf_) and from the text form of a reference, on all 22 entity types, with the
// operations each kind leaves to the framework base. The list path is ListConstructorTest's,
// the value descriptors' ValueDescriptorTest's.
#include <string>

#include <gtest/gtest.h>

#include <vok/TextForm.h>
#include <vok/VokType.h>

#include "entity/Console.h"
#include "entity/DovrinSystem.h"
#include "entity/Factory.h"
#include "entity/MgmtDefaults.h"
#include "entity/NetworkUrl.h"
#include "entity/Ssh.h"
#include "entity/Telnet.h"
#include "entity/Time.h"
#include "reflection/EntityGolden.h"
#include "support/Refusal.h"
#include "support/Support.h"
#include "support/TypeLists.h"

using testsupport::refs;
using testsupport::refused;

namespace {

using Vok::GenericIf;
using Vok::GenericIfEntity;
using Vok::Ptr;

// No entity type of the library is one of these.
class Foreign : public Vok::Entity {
 public:
  using Entity::Entity;
};

template <class X>
Vok::Name uniqueName() {
  static int n = 0;
  return Vok::Name(Vok::format("entry-%s-%d", typeid(X).name(), ++n));
}

GenericIfEntity const& entityInterface(Ptr<GenericIf> const& i) {
  auto const* e = dynamic_cast<GenericIfEntity const*>(i.ptr());
  EXPECT_TRUE(e) << "not an entity interface";
  return *e;
}

template <class X>
class DescriptorEntry : public ::testing::Test {
 protected:
  static Vok::VokType const* descriptor() { return X::_fwkType(); }
  static Ptr<GenericIf> fromObject(Vok::PtrInterface* o, bool readOnly) {
    return descriptor()->genericIf_(o, readOnly);
  }
  static Ptr<GenericIf> fromText(std::string const& t, bool readOnly) {
    return descriptor()->genericIf(Vok::String8(std::string_view(t)), readOnly);
  }
};

using EntityTypes = DOVRIN_TEST_TYPES(DOVRIN_ALL_TYPES(DOVRIN_TEST_ENTITY_ROW));
TYPED_TEST_SUITE(DescriptorEntry, EntityTypes);

TYPED_TEST(DescriptorEntry, AnEntityGivesANewInterfaceOnItEachTime) {
  Ptr<TypeParam> const e = Dovrin::newEntity<TypeParam>(uniqueName<TypeParam>());
  Ptr<GenericIf> const a = this->fromObject(e.ptr(), false);
  Ptr<GenericIf> const b = this->fromObject(e.ptr(), false);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.ptr(), b.ptr());
  EXPECT_EQ(entityInterface(a).obj(), e.ptr());
  EXPECT_EQ(entityInterface(b).obj(), e.ptr());
  EXPECT_EQ(a->type(), this->descriptor());
  EXPECT_FALSE(a->readOnly());
  EXPECT_EQ(refs(e), 3u) << "each interface holds the entity, the call nothing";
  EXPECT_EQ(refs(a), 1u) << "the caller is the interface's only holder";
  EXPECT_TRUE(this->fromObject(e.ptr(), true)->readOnly());
}

// A failed cast is not reported: the interface is on no entity, as for no object at all.
TYPED_TEST(DescriptorEntry, NoObjectOrAForeignOneGivesAnInterfaceOnNoEntity) {
  Ptr<Foreign> const other = Vok::adoptCreated(new Foreign(uniqueName<Foreign>()));
  for (Vok::PtrInterface* o :
       {static_cast<Vok::PtrInterface*>(nullptr), static_cast<Vok::PtrInterface*>(other.ptr())}) {
    Ptr<GenericIf> const i = this->fromObject(o, true);
    ASSERT_TRUE(i);
    EXPECT_EQ(entityInterface(i).obj(), nullptr);
    EXPECT_TRUE(i->readOnly());
    EXPECT_EQ(i->type(), this->descriptor());
  }
  EXPECT_EQ(refs(other), 1u);
}

TYPED_TEST(DescriptorEntry, TheTextOfAReferenceGivesAnInterfaceOnThatEntity) {
  Ptr<TypeParam> const e = Dovrin::newEntity<TypeParam>(uniqueName<TypeParam>());
  std::string const text(Vok::valueToStrep(e).view());
  Ptr<GenericIf> const i = this->fromText(text, true);
  ASSERT_TRUE(i);
  EXPECT_EQ(entityInterface(i).obj(), e.ptr());
  EXPECT_TRUE(i->readOnly());
  EXPECT_EQ(refs(e), 2u) << "the parsed reference is released";
  EXPECT_EQ(std::string(i->strRep().view()), text);

  Ptr<GenericIf> const none = this->fromText("null", false);
  ASSERT_TRUE(none);
  EXPECT_EQ(entityInterface(none).obj(), nullptr);
  EXPECT_FALSE(none->readOnly());
}

TYPED_TEST(DescriptorEntry, TheTextPathPassesTheReadersRefusals) {
  Ptr<Foreign> const other = Vok::adoptCreated(new Foreign(uniqueName<Foreign>()));
  std::string const foreign(Vok::valueToStrep(other).view());
  EXPECT_TRUE(refused<Vok::ConversionException>([&] { this->fromText(foreign, false); }));
  EXPECT_EQ(refs(other), 1u);

  Ptr<TypeParam> const e = Dovrin::newEntity<TypeParam>(uniqueName<TypeParam>());
  // The column is the blank's: the first byte the reader left.
  std::string const junk = std::string(Vok::valueToStrep(e).view()) + " x";
  std::string const expected =
      "junk at column " + std::to_string(junk.size() - 2) + " deserializing " + junk;
  EXPECT_EQ(testsupport::refusalText<Vok::RangeException>([&] { this->fromText(junk, false); }),
            expected);
  EXPECT_EQ(refs(e), 1u) << "a refused text leaves no interface on the entity";
}

// An entity descriptor leaves the interface of a value at an address to the framework base.
TYPED_TEST(DescriptorEntry, AnAddressIsTheFrameworkBasesBusiness) {
  std::string const expected =
      std::string(this->descriptor()->name().view()) + ": genericIf of a value not supported";
  EXPECT_EQ(testsupport::refusalText<Vok::Exception>(
                [&] { this->descriptor()->genericIf(static_cast<void const*>(nullptr), false); }),
            expected);
}

TEST(DescriptorEntry, AnEntityOfAnotherTypeOfTheLibraryIsForeignToo) {
  Ptr<System::NetStatus> const status = System::netStatusFactory(Vok::Name("entry-status"));
  Ptr<GenericIf> const i = System::NetConfig::_fwkType()->genericIf_(status.ptr(), false);
  ASSERT_TRUE(i);
  EXPECT_EQ(entityInterface(i).obj(), nullptr);
  EXPECT_EQ(refs(status), 1u);
}

// A value descriptor leaves the interface of an existing object to the framework base.
TEST(DescriptorEntry, AValueTypesObjectPathIsTheFrameworkBasesBusiness) {
  for (Vok::VokType const* d :
       {static_cast<Vok::VokType const*>(System::NameServerId::_fwkType()),
        static_cast<Vok::VokType const*>(Mgmt::Ssh::KnownHost::_fwkType())}) {
    EXPECT_EQ(testsupport::refusalText<Vok::Exception>([&] { d->genericIf_(nullptr, false); }),
              std::string(d->name().view()) + ": genericIf_ not supported");
  }
}

}  // namespace
