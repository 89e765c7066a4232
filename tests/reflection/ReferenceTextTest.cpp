// The readers of references to each of the 22 entity types: the entity's own type or a type
// derived from it reads back, null reads as null, another type is a conversion error, and
// text after the reference is junk.
#include <string>

#include <gtest/gtest.h>

#include <vok/TextForm.h>

#include "entity/Console.h"
#include "entity/DovrinSystem.h"
#include "entity/MgmtDefaults.h"
#include "entity/NetworkUrl.h"
#include "entity/Ssh.h"
#include "entity/Telnet.h"
#include "entity/Time.h"
#include "support/Refusal.h"
#include "support/Support.h"
#include "support/TypeLists.h"

using testsupport::refusalText;
using testsupport::refused;

namespace {

// No entity type of the library is one of these.
class Foreign : public Vok::Entity {
 public:
  using Entity::Entity;
};

template <class X>
Vok::Ptr<X> readAs(Vok::String8 const& text) {
  return Vok::strepToValue(text, static_cast<Vok::Ptr<X>*>(nullptr));
}

// A name no other test's entity has: the reader refuses a name that two live entities share.
template <class X>
Vok::Name uniqueName() {
  static int n = 0;
  return Vok::Name(Vok::format("ref-%s-%d", typeid(X).name(), ++n));
}

template <class X>
class ReferenceText : public ::testing::Test {};

using EntityTypes = DOVRIN_TEST_TYPES(DOVRIN_ALL_TYPES(DOVRIN_TEST_ENTITY_ROW));
TYPED_TEST_SUITE(ReferenceText, EntityTypes);

TYPED_TEST(ReferenceText, AnEntityOfTheTypeReadsBackAsItself) {
  Vok::Ptr<TypeParam> e = Dovrin::newEntity<TypeParam>(uniqueName<TypeParam>());
  Vok::String8 const text = Vok::valueToStrep(e);
  EXPECT_EQ(readAs<TypeParam>(text), e);
  EXPECT_EQ(readAs<TypeParam>(" " + text), e);
}

TYPED_TEST(ReferenceText, NullReadsAsNull) {
  EXPECT_EQ(readAs<TypeParam>(Vok::String8("null")), nullptr);
  EXPECT_EQ(readAs<TypeParam>(Vok::valueToStrep(Vok::Ptr<TypeParam>())), nullptr);
}

TYPED_TEST(ReferenceText, AnEntityOfAnotherTypeIsAConversionError) {
  Vok::Ptr<Foreign> other = Vok::adoptCreated(new Foreign(uniqueName<Foreign>()));
  Vok::String8 const text = Vok::valueToStrep(other);
  auto e = refused<Vok::ConversionException>([&] { readAs<TypeParam>(text); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->column(), static_cast<std::int32_t>(text.length()));
  EXPECT_EQ(testsupport::refs(other), 1u) << "the refused reference is released";
}

TYPED_TEST(ReferenceText, TextAfterTheReferenceIsJunk) {
  Vok::Ptr<TypeParam> e = Dovrin::newEntity<TypeParam>(uniqueName<TypeParam>());
  std::string const text = std::string(Vok::valueToStrep(e).view());
  struct Junk {
    std::string text;
    std::size_t column;
  };
  for (Junk const& j :
       {Junk{text + "x", text.size()}, Junk{text + " ", text.size()}, Junk{"null null", 4}}) {
    EXPECT_EQ(refusalText<Vok::RangeException>([&] { readAs<TypeParam>(Vok::String8(j.text)); }),
              "junk at column " + std::to_string(j.column) + " deserializing " + j.text);
  }
  EXPECT_EQ(testsupport::refs(e), 1u) << "the reference read before the junk is released";
}

TEST(ReferenceText, ANetConfigIsNoNetStatusAndAStatusNoConfig) {
  Vok::Ptr<System::NetConfig> net = System::netConfigFactory("ref-net");
  EXPECT_EQ(readAs<System::NetConfig>(Vok::valueToStrep(net)), net);
  EXPECT_TRUE(refused<Vok::ConversionException>(
      [&] { readAs<System::NetStatus>(Vok::valueToStrep(net)); }));
  Vok::Ptr<Mgmt::Ssh::Status> status = Mgmt::Ssh::statusFactory("ref-status");
  EXPECT_TRUE(refused<Vok::ConversionException>(
      [&] { readAs<Mgmt::Ssh::Config>(Vok::valueToStrep(status)); }));
}

// The type test is dynamic: a class derived from an entity type reads as that type.
TEST(ReferenceText, ADerivedEntityReadsAsItsBaseType) {
  class Derived : public Mgmt::Defaults::Config {
   public:
    using Config::Config;
  };
  Vok::Ptr<Derived> d = Vok::adoptCreated(new Derived(Vok::Name("ref-derived")));
  EXPECT_EQ(readAs<Mgmt::Defaults::Config>(Vok::valueToStrep(d)), d);
}

}  // namespace
