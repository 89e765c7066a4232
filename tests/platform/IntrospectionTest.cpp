// The stand-in's type system: the introspection reactor, descriptors with their queues and
// attribute scopes, the type objects of the framework's and the sibling libraries' types, and
// the recording reactor of the test support.
#include <vok/Builtin.h>
#include <vok/Dir.h>
#include <vok/Exception.h>
#include <vok/GenericIf.h>
#include <vok/IntrospectionReactor.h>

#include <functional>
#include <string>
#include <vector>

#include <acl/ServiceAclTypeVrfMap.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <l3/VrfName.h>
#include <quelm/Quelm.h>

#include "support/RecordingIntrospectionReactor.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Vok::Name;
using Vok::Ptr;
using Vok::VokAttr;
using Vok::VokType;

namespace {

// A descriptor that lives for one test; never named with typeNodeIs.
Ptr<VokType> type(char const* name, VokType* base = nullptr) {
  return Vok::adoptCreated(new VokType(Name(name), nullptr, base));
}

// A descriptor that lives for the process, as type objects do.
VokType* lasting(char const* name) {
  auto* t = new VokType(Name(name));
  t->referencesLeak();
  return t;
}

// Runs f and answers the message of the framework exception it throws ("" when none).
std::string refusal(std::function<void()> const& f) {
  try {
    f();
  } catch (Vok::Exception const& e) {
    return std::string(e.message().view());
  }
  return "";
}

std::vector<std::string> names(VokType::AttributeQueue const& q) {
  std::vector<std::string> r;
  for (VokType::AttributeQueue::IteratorConst it(&q, nullptr); !it.atEnd(); it.advance()) {
    r.emplace_back(it->ptr()->name().view());
  }
  return r;
}

constexpr VokAttr::AttrFlags settable{0x220143, 0x1000400};

TEST(IntrospectionReactor, GlobalIsNeverNullAndActiveOnlyWithASetActivityByte) {
  Ptr<Vok::IntrospectionReactor> fallback = Vok::IntrospectionReactor::global();
  ASSERT_TRUE(fallback);
  EXPECT_FALSE(fallback->isActive());
  Vok::IntrospectionReactor::Activity activity;
  auto r = Vok::adoptCreated(new Vok::IntrospectionReactor(&activity));
  Vok::IntrospectionReactor::globalIs(r);
  EXPECT_EQ(Vok::IntrospectionReactor::global().ptr(), r.ptr());
  EXPECT_FALSE(r->isActive());
  activity.active = 1;
  EXPECT_TRUE(r->isActive());
  r->activityIs(nullptr);
  EXPECT_FALSE(r->isActive());
  Vok::IntrospectionReactor::globalIs(nullptr);
  EXPECT_EQ(Vok::IntrospectionReactor::global().ptr(), fallback.ptr());
}

TEST(IntrospectionReactor, ScopesNestAndCloseInnermostFirst) {
  Vok::IntrospectionReactor r;
  Ptr<VokType> config = type("CoredumpControlConfig");
  Ptr<VokType> nested = type("CoredumpConfigEnum");
  r.handleNameSpace("System");
  r.handleType(config, nullptr);
  r.handleType(nested, nullptr);
  EXPECT_THAT(r.openScopes(), ElementsAre("System", "CoredumpControlConfig", "CoredumpConfigEnum"));
  r.handleScopeExit();
  EXPECT_THAT(r.openScopes(), ElementsAre("System", "CoredumpControlConfig"));
  r.handleScopeExit();
  r.handleScopeExit();
  EXPECT_THAT(r.openScopes(), IsEmpty());
  EXPECT_EQ(refusal([&] { r.handleScopeExit(); }), "handleScopeExit: no scope open");
  EXPECT_EQ(refusal([&] { r.handleType(nullptr, nullptr); }), "handleType: no type");
  EXPECT_EQ(refusal([&] { r.handleNameSpace(""); }), "handleNameSpace: empty name");
  EXPECT_EQ(refusal([&] { r.handleAttr(nullptr); }), "handleAttr: no attribute");
  EXPECT_THAT(r.openScopes(), IsEmpty());
}

TEST(IntrospectionReactor, DeclaredAttributeIsInItsOwnersScopeAtOnceAndAtTheQueueTail) {
  Vok::IntrospectionReactor r;
  Ptr<VokType> owner = type("Config");
  VokType* timeout = Vok::Builtin<double>::_fwkType();
  r.defNoninstantiatingAttr(owner, Name("idleTimeout"), timeout, nullptr, settable, 2, 258);
  Ptr<VokAttr> found = owner->attrScope()->attr(Name("idleTimeout"));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->owner(), owner.ptr());
  EXPECT_EQ(found->valueType(), timeout);
  EXPECT_EQ(found->keyType(), nullptr);
  EXPECT_EQ(found->flags(), settable);
  EXPECT_EQ(found->introspectionFlags(), 2u);
  EXPECT_EQ(found->id(), 258);
  EXPECT_EQ(owner->attributeQ().tail()->ptr(), found.ptr());

  // A second declaration of the name takes the first one's place in the scope.
  r.defNoninstantiatingAttr(owner, Name("idleTimeout"), timeout, nullptr, settable, 2, 259);
  EXPECT_EQ(owner->attrScope()->attr(Name("idleTimeout"))->id(), 259);

  EXPECT_EQ(
      refusal([&] { r.defNoninstantiatingAttr(nullptr, Name("a"), timeout, nullptr, {}, 0, 1); }),
      "defNoninstantiatingAttr a: no owner");
  EXPECT_EQ(
      refusal([&] { r.defNoninstantiatingAttr(owner, Name("a"), nullptr, nullptr, {}, 0, 1); }),
      "defNoninstantiatingAttr a: no value type");
  EXPECT_EQ(
      refusal([&] { r.defNoninstantiatingAttr(owner, Name(""), timeout, nullptr, {}, 0, 1); }),
      "defNoninstantiatingAttr: empty name");
}

TEST(TypeObjects, EntityDescriptorQueuesTheInheritedAttributes) {
  VokType* entity = Vok::Entity::_fwkType();
  EXPECT_THAT(names(entity->attributeQ()), ElementsAre("name", "vokNboAttrLogSaForMsgChannel"));
  struct Row {
    char const* name;
    Vok::AttributeId id;
    VokType* valueType;
  } const rows[] = {{"name", 1, Name::_fwkType()}, {"vokNboAttrLogSaForMsgChannel", 2, entity}};
  for (Row const& row : rows) {
    Ptr<VokAttr const> a = entity->attrScope()->attr(Name(row.name));
    ASSERT_TRUE(a) << row.name;
    EXPECT_EQ(a->id(), row.id);
    EXPECT_EQ(a->valueType(), row.valueType);
  }
}

TEST(VokAttr, InheritedAttrForEntersItsCopyInTheNewOwnersScopeOnly) {
  VokType* entity = Vok::Entity::_fwkType();
  Ptr<VokType> config = type("Config", entity);
  for (VokType::AttributeQueue::IteratorConst it(&entity->attributeQ(), nullptr); !it.atEnd();
       it.advance()) {
    VokAttr* inherited = it->ptr();
    Ptr<VokAttr> copy = inherited->inheritedAttrFor(config);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.ptr(), inherited);
    EXPECT_EQ(copy->owner(), config.ptr());
    EXPECT_EQ(copy->id(), inherited->id());
    EXPECT_EQ(copy->valueType(), inherited->valueType());
    EXPECT_EQ(config->attrScope()->attr(copy->name()).ptr(), copy.ptr());
    EXPECT_EQ(entity->attrScope()->attr(copy->name()).ptr(), inherited);
  }
  // Enqueuing is the caller's step.
  EXPECT_THAT(names(config->attributeQ()), IsEmpty());
  EXPECT_THAT(names(entity->attributeQ()), ElementsAre("name", "vokNboAttrLogSaForMsgChannel"));
  VokAttr* first = entity->attributeQ().head()->ptr();
  EXPECT_EQ(refusal([&] { first->inheritedAttrFor(nullptr); }), "inheritedAttrFor name: no owner");
}

TEST(VokAttr, AttrIsMakesTheChildAttributeThatAttrDelTakesOutAgain) {
  Ptr<VokType> owner = type("NetConfig", Vok::Entity::_fwkType());
  Ptr<VokType> element = type("HostAddr");
  Ptr<VokAttr> key = Vok::Entity::_fwkType()->attributeQ().head()->ptr()->inheritedAttrFor(owner);
  VokAttr::AttrFlags const child{0x9a20143, 0x11000400};
  Ptr<VokAttr> a =
      owner->attrScope()->attrIs(Name("hostAddr"), element, key.ptr(), nullptr, child, 268);
  EXPECT_EQ(a->owner(), owner.ptr());
  EXPECT_EQ(a->valueType(), element.ptr());
  EXPECT_EQ(a->keyAttr(), key.ptr());
  EXPECT_EQ(a->peerAttr(), nullptr);
  EXPECT_EQ(a->flags(), child);
  EXPECT_EQ(a->id(), 268);
  EXPECT_EQ(owner->attrScope()->attr(Name("hostAddr")).ptr(), a.ptr());

  a->keyTypeIs(Name::_fwkType());
  a->childArgNameIs(Name("name"));
  a->childArgTypeIs(Name("Vok::Name"));
  a->keyNameIs(Name("name"));
  a->keyPositionIs(0);
  a->collectionFlagsIs(0x22);
  EXPECT_EQ(a->keyType(), Name::_fwkType());
  EXPECT_EQ(a->childArgName(), Name("name"));
  EXPECT_EQ(a->childArgType(), Name("Vok::Name"));
  EXPECT_EQ(a->keyName(), Name("name"));
  EXPECT_EQ(a->collectionFlags(), 0x22u);

  EXPECT_EQ(owner->attrScope()->attrDel(Name("hostAddr")).ptr(), a.ptr());
  EXPECT_FALSE(owner->attrScope()->attr(Name("hostAddr")));
  EXPECT_FALSE(owner->attrScope()->attrDel(Name("hostAddr")));
  EXPECT_EQ(
      refusal([&] { owner->attrScope()->attrIs(Name("x"), nullptr, nullptr, nullptr, {}, 1); }),
      "attrIs x: no element type");
}

TEST(VokType, DerivedTypesStandInEnqueueOrder) {
  Ptr<VokType> base = type("Base");
  Ptr<VokType> a = type("A", base.ptr()), b = type("B", base.ptr()), c = type("C", base.ptr());
  for (VokType* t : {b.ptr(), a.ptr(), c.ptr()}) base->derivedTypeQEnq(t);
  std::vector<VokType*> order;
  std::vector<unsigned> indices;
  for (VokType::DerivedTypeQueue::IteratorConst it(&base->derivedTypeQ(), nullptr); !it.atEnd();
       it.advance()) {
    order.push_back(it->ptr());
    indices.push_back(it->fwkQkey());
  }
  EXPECT_THAT(order, ElementsAre(b.ptr(), a.ptr(), c.ptr()));
  EXPECT_THAT(indices, ElementsAre(0u, 1u, 2u));
  EXPECT_EQ(refusal([&] { base->derivedTypeQEnq(nullptr); }),
            "Base: derivedTypeQEnq without a type");
}

TEST(VokType, BaseAndScopeReadsCountOneReadEach) {
  Ptr<VokType> base = type("Base");
  Ptr<VokType> t = type("T", base.ptr());
  std::uint32_t reads = t->readCount();
  EXPECT_EQ(t->base(), base.ptr());
  VokType const& view = *t;
  EXPECT_EQ(view.attrScope(), t->attrScope());
  EXPECT_EQ(t->readCount(), reads + 3);
}

TEST(VokType, TypeNodeNamesOneDescriptorForGood) {
  VokType* named = lasting("Named");
  Ptr<VokType> other = type("Other");  // never named, so it may end
  VokType::typeNodeIs(named, Name("Test::Named"));
  VokType::typeNodeIs(named, Name("Test::Named"));
  EXPECT_EQ(VokType::typeNode(Name("Test::Named")), named);
  EXPECT_EQ(named->typeNodeName(), Name("Test::Named"));
  EXPECT_EQ(refusal([&] { VokType::typeNodeIs(other.ptr(), Name("Test::Named")); }),
            "typeNodeIs Test::Named: names another type");
  EXPECT_EQ(refusal([&] { VokType::typeNodeIs(named, Name("Test::Renamed")); }),
            "typeNodeIs Test::Renamed: type is named Test::Named");
  EXPECT_EQ(VokType::typeNode(Name("Test::Renamed")), nullptr);
  EXPECT_EQ(refusal([&] { VokType::typeNodeIs(nullptr, Name("Test::None")); }),
            "typeNodeIs Test::None: no type");
  EXPECT_EQ(refusal([&] { VokType::typeNodeIs(other.ptr(), Name()); }), "typeNodeIs: empty name");
  EXPECT_EQ(VokType::typeNode(Name("Test::Never")), nullptr);
}

TEST(VokType, AnEnumerationHoldsItsValueAttributeWhileItIsOne) {
  Ptr<VokType> e = type("Protocol");
  e->isEnumTypeIs(true);
  Ptr<VokAttr> value = e->attrScope()->attr(Name("value"));
  ASSERT_TRUE(value);
  EXPECT_EQ(value->id(), 1);
  EXPECT_EQ(value->valueType(), e.ptr());
  e->valAttrIs(value.ptr());
  EXPECT_EQ(e->valAttr(), value.ptr());
  e->valAttrIs(nullptr);
  EXPECT_EQ(e->valAttr(), nullptr);
  e->isEnumTypeIs(false);
  EXPECT_FALSE(e->attrScope()->attr(Name("value")));
}

// (The attribute-log operations refuse alike; their streams are not part of this stand-in yet.)
TEST(VokType, OverridableOperationsRefuseInTheBase) {
  Ptr<VokType> t = type("Probe");
  auto dir = Vok::adoptCreated(new Vok::Dir(Name("dir")));
  struct Case {
    std::function<void()> call;
    char const* message;
  } const cases[] = {
      {[&] { t->newEntity(Name("e"), dir.ptr()); }, "Probe: newEntity not supported"},
      {[&] { t->genericIf(static_cast<void const*>(nullptr), false); },
       "Probe: genericIf of a value not supported"},
      {[&] { t->genericIf(static_cast<Vok::GenericIf const*>(nullptr), false); },
       "Probe: genericIf of an argument list not supported"},
      {[&] { t->genericIf(Vok::String8("x"), false); }, "Probe: genericIf of a text not supported"},
      {[&] { t->genericIf_(dir.ptr(), false); }, "Probe: genericIf_ not supported"},
      {[&] { VokType::genericIf(static_cast<Vok::PtrInterface*>(dir.ptr()), false); },
       "genericIf: object without a type"},
  };
  for (Case const& c : cases) EXPECT_EQ(refusal(c.call), c.message);
}

TEST(TypeObjects, EachAccessorAnswersOneObjectNamedForTheFramework) {
  constexpr auto value = VokType::isValueBit | VokType::hasGenericIfSupportBit;
  constexpr auto entity = VokType::isEntityBit | VokType::hasGenericIfSupportBit;
  struct Row {
    VokType* (*accessor)();
    char const* fullName;
    char const* shortName;
    VokType::VokTypeFlags flags;
    unsigned size;
  } const rows[] = {
      {&Vok::Builtin<bool>::_fwkType, "Vok::Builtin<bool>", "bool", value, sizeof(bool)},
      {&Vok::Builtin<unsigned char>::_fwkType, "Vok::Builtin<unsigned char>", "unsigned char",
       value, 1},
      {&Vok::Builtin<unsigned short>::_fwkType, "Vok::Builtin<unsigned short>", "unsigned short",
       value, 2},
      {&Vok::Builtin<unsigned int>::_fwkType, "Vok::Builtin<unsigned int>", "unsigned int", value,
       4},
      {&Vok::Builtin<double>::_fwkType, "Vok::Builtin<double>", "double", value, 8},
      {&Vok::Builtin<Vok::String8>::_fwkType, "Vok::Builtin<Vok::String8>", "String8", value,
       sizeof(Vok::String8)},
      {&Name::_fwkType, "Vok::Name", "Name", value, sizeof(Name)},
      {&Vok::Entity::_fwkType, "Vok::Entity", "Entity", entity, sizeof(Vok::Entity)},
      {&Quelm::IpAddr::_fwkType, "Quelm::IpAddr", "IpAddr", value, 4},
      {&Quelm::Ip6Addr::_fwkType, "Quelm::Ip6Addr", "Ip6Addr", value, 16},
      {&Quelm::IntfId::_fwkType, "Quelm::IntfId", "IntfId", value, sizeof(Quelm::IntfId)},
      {&Quelm::Port::_fwkType, "Quelm::Port", "Port", value, 2},
      {&L3::VrfName::_fwkType, "L3::VrfName", "VrfName", value, sizeof(L3::VrfName)},
      {&Acl::ServiceAclTypeVrfMap::_fwkType, "Acl::ServiceAclTypeVrfMap", "ServiceAclTypeVrfMap",
       entity, sizeof(Acl::ServiceAclTypeVrfMap)},
  };
  for (Row const& row : rows) {
    VokType* t = row.accessor();
    EXPECT_EQ(row.accessor(), t) << row.fullName;
    EXPECT_EQ(VokType::typeNode(Name(row.fullName)), t) << row.fullName;
    EXPECT_EQ(t->name(), Name(row.shortName)) << row.fullName;
    EXPECT_EQ(t->typeFlags(), row.flags) << row.fullName;
    EXPECT_EQ(t->size(), row.size) << row.fullName;
  }
}

TEST(TypeObjects, TheAccessControlTypeIsAnEntityTypeEnrolledOnce) {
  VokType* acl = Acl::ServiceAclTypeVrfMap::_fwkType();
  EXPECT_EQ(acl->base(), Vok::Entity::_fwkType());
  int seen = 0;
  auto const& derived = Vok::Entity::_fwkType()->derivedTypeQ();
  for (VokType::DerivedTypeQueue::IteratorConst it(&derived, nullptr); !it.atEnd(); it.advance()) {
    seen += it->ptr() == acl;
  }
  EXPECT_EQ(seen, 1);
}

class RecordingReactor : public ::testing::Test {
 protected:
  RecordingReactor() { recorder_.install(); }
  testsupport::RecordingIntrospectionReactor recorder_;
};

TEST_F(RecordingReactor, LogsEachCallWithDescriptorsByFullName) {
  VokType* kind = lasting("Kind");
  VokType::typeNodeIs(kind, Name("Test::Recorded::Kind"));
  Ptr<VokType> config = type("Config", Vok::Entity::_fwkType());
  Ptr<VokType> loose = type("Loose");
  recorder_.handleNameSpace("Test");
  recorder_.handleType(config, Vok::Entity::_fwkType());
  config->sizeIs(12);
  config->hasGenericIfSupportIs(true);
  config->constructorArgNameQEnq(Name("name"));
  recorder_.defNoninstantiatingAttr(config, Name("kind"), kind, loose, {0x1a20143, 0x1000400}, 2,
                                    258);
  Ptr<VokAttr> key = config->attrScope()->attr(Name("kind"));
  Ptr<VokAttr> child = config->attrScope()->attrIs(Name("part"), loose, key.ptr(), nullptr,
                                                   {0x8220143, 0x11000400}, 259);
  child->collectionFlagsIs(2);
  config->attributeQEnq(child);
  recorder_.handleAttr(child);
  recorder_.handleAttrContextExit();
  recorder_.handleScopeExit();
  recorder_.handleScopeExit();
  EXPECT_THAT(
      recorder_.log(),
      ElementsAre("typeNodeIs Kind Test::Recorded::Kind", "handleNameSpace Test",
                  "handleType Test::Config base Vok::Entity", "sizeIs Test::Config 12",
                  "hasGenericIfSupportIs Test::Config true",
                  "typeFlagsDoEmbeddedWriteConstraints Test::Config",
                  "constructorArgNameQEnq Test::Config name",
                  "defNoninstantiatingAttr Test::Config kind value Test::Recorded::Kind key "
                  "?Loose flags 0x1a20143/0x1000400 introspection 2 id 258",
                  "attr Test::Config kind",
                  "attrIs Test::Config part element ?Loose key Test::Config::kind peer null "
                  "flags 0x8220143/0x11000400 id 259",
                  "collectionFlagsIs Test::Config::part 0x2",
                  "attributeQEnq Test::Config Test::Config::part", "handleAttr Test::Config::part",
                  "handleAttrContextExit", "handleScopeExit", "handleScopeExit"));
}

TEST_F(RecordingReactor, InactiveItRecordsNothingWhileItsHookHearsEveryCall) {
  std::vector<std::string> heard;
  recorder_.beforeCall = [&](auto&, std::string const& call) { heard.push_back(call); };
  recorder_.activeIs(false);
  Ptr<VokType> t = type("Quiet");
  t->sizeIs(4);
  t->attrScope()->attr(Name("name"));
  EXPECT_EQ(recorder_.logSize(), 0u);
  EXPECT_THAT(heard, ElementsAre("sizeIs ?Quiet 4", "attr ?Quiet name"));
}

TEST_F(RecordingReactor, ARefusedCallTakesNoEffect) {
  Ptr<VokType> t = type("Refused");
  recorder_.throwAt = 1;
  t->sizeIs(4);
  EXPECT_EQ(refusal([&] { t->sizeIs(8); }), "introspection call 1 refused");
  EXPECT_EQ(t->size(), 4u);
  recorder_.throwAt = 2;
  EXPECT_EQ(refusal([&] { recorder_.handleNameSpace("Mgmt"); }), "introspection call 2 refused");
  EXPECT_THAT(recorder_.openScopes(), IsEmpty());
  EXPECT_THAT(recorder_.log(),
              ElementsAre("sizeIs ?Refused 4", "sizeIs ?Refused 8", "handleNameSpace Mgmt"));
}

}  // namespace
