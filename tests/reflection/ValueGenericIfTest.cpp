// The value and enumeration interface templates, on every value type and enumeration, each
// bound here to a type object of the test's own: what an interface holds, what it answers to,
// its attribute, its clones and switches, and the enumeration descriptors' entry points.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reflection/DovrinSystem.h"
#include "reflection/MgmtDefaults.h"
#include "reflection/NetworkUrl.h"
#include "reflection/SessionTimeout.h"
#include "reflection/Ssh.h"
#include "reflection/ValueGenericIf.h"
#include "support/Refusal.h"
#include "support/Support.h"
#include "support/TypeLists.h"

using testsupport::refs;
using testsupport::refused;

namespace {

using Vok::GenericIf;
using Vok::Ptr;
using Op = Vok::GenericIf::AttributeOp;

std::string text(Vok::String8 const& s) { return std::string(s.view()); }

template <class Probe>
Vok::VokType const* probeType() {
  static Vok::VokType* const type = [] {
    auto* t = new Vok::VokType(Vok::Name(Probe::shortName));
    t->referencesLeak();
    return t;
  }();
  return type;
}

template <class E>
class EnumProbe final : public Dovrin::EnumerationGenericIf<EnumProbe<E>, E> {
 public:
  static constexpr char const* shortName = enumerationText(E{}).shortName;
  static Vok::VokType const* typeObject() { return probeType<EnumProbe>(); }
  EnumProbe(E v, bool readOnly) : Dovrin::EnumerationGenericIf<EnumProbe, E>(v, readOnly) {}
};

template <class T>
class ValueProbe final : public Dovrin::ValueGenericIf<ValueProbe<T>, T> {
 public:
  static char const* const shortName;
  static Vok::VokType const* typeObject() { return probeType<ValueProbe>(); }
  ValueProbe(Dovrin::ValueParam<T> v, bool readOnly)
      : Dovrin::ValueGenericIf<ValueProbe, T>(v, readOnly) {}
};
template <>
char const* const ValueProbe<System::NameServerId>::shortName = "NameServerId";
template <>
char const* const ValueProbe<Mgmt::SessionTimeout::IdleSessionTimeout>::shortName =
    "IdleSessionTimeout";
template <>
char const* const ValueProbe<Mgmt::SessionTimeout::SuccessfulLoginTimeout>::shortName =
    "SuccessfulLoginTimeout";
template <>
char const* const ValueProbe<Mgmt::Ssh::ServerPort>::shortName = "ServerPort";
template <>
char const* const ValueProbe<Mgmt::Ssh::KnownHost>::shortName = "KnownHost";

// A type object that is not the probe's: that of another probe.
using Foreign = EnumProbe<Mgmt::Ssh::KeyType>;
using ForeignOfKeyType = EnumProbe<Mgmt::Ssh::LogLevel>;

template <class Probe>
Ptr<Vok::VokType const> foreignType() {
  if constexpr (std::is_same_v<Probe, Foreign>) {
    return Ptr<Vok::VokType const>(ForeignOfKeyType::typeObject());
  } else {
    return Ptr<Vok::VokType const>(Foreign::typeObject());
  }
}

template <class Probe>
std::string typeRefusal(Probe const& i, Ptr<Vok::VokType const> const& t) {
  auto e = refused<Vok::TypeException>([&] { i.voidPtrIs(t); });
  return e ? text(e->text()) : "(no refusal)";
}

// What every value and enumeration interface does, on two values a and b of its type.
template <class Probe>
void checkHeldCopy(typename Probe::Value const& a, typename Probe::Value const& b) {
  Ptr<Probe> ro = Probe::make(a, true);
  EXPECT_EQ(refs(ro), 1u);
  EXPECT_TRUE(ro->readOnly());
  EXPECT_TRUE(ro->notificationActive());
  EXPECT_TRUE(ro->isRegisteredNotifiee());
  EXPECT_FALSE(ro->vokMarkedForDeletion());
  EXPECT_EQ(ro->notifier(), nullptr);
  EXPECT_EQ(ro->type(), Probe::typeObject());
  EXPECT_FALSE(Probe::make(a, false)->readOnly());

  EXPECT_EQ(ro->voidPtrIs(Ptr<Vok::VokType const>(Probe::typeObject())), &ro->value());
  EXPECT_EQ(typeRefusal(*ro, foreignType<Probe>()), Probe::shortName);
  EXPECT_EQ(typeRefusal(*ro, Ptr<Vok::VokType const>()), Probe::shortName);

  EXPECT_EQ(text(ro->strRep()), text(valueToStrep(a)));

  // Clones keep the flag and are copies: valIs reaches neither way, and ignores the flag.
  Ptr<GenericIf> clone = ro->clone();
  Ptr<GenericIf const> constClone = static_cast<GenericIf const&>(*ro).clone();
  EXPECT_NE(clone.ptr(), ro.ptr());
  EXPECT_TRUE(clone->readOnly());
  EXPECT_TRUE(constClone->readOnly());
  ro->valIs(b);
  EXPECT_TRUE(ro->value() == b);
  EXPECT_TRUE(dynamic_cast<Probe&>(*clone).value() == a);
  dynamic_cast<Probe&>(*clone).valIs(b);
  EXPECT_TRUE(dynamic_cast<Probe const&>(*constClone).value() == a);

  // The switches change flags only; off and on again leaves it registered.
  ro->hasNotificationActiveIs(false);
  EXPECT_FALSE(ro->notificationActive());
  ro->hasNotificationActiveIs(true);
  EXPECT_TRUE(ro->notificationActive());
  EXPECT_TRUE(ro->isRegisteredNotifiee());
  EXPECT_TRUE(ro->vok_bitSet().bit(0x80000));
  ro->vokDoZombieReactors(false);
  EXPECT_FALSE(ro->vokMarkedForDeletion());
  ro->vokDoZombieReactors(true);
  EXPECT_TRUE(ro->vokMarkedForDeletion());
  EXPECT_TRUE(ro->notificationActive());
  ro->vokDoZombieReactors(false);
  EXPECT_FALSE(ro->vokMarkedForDeletion());
}

// --- Enumerations ----------------------------------------------------------------------------

template <class E>
class EnumerationGenericIf : public ::testing::Test {};
using Enumerations = DOVRIN_TEST_TYPES(DOVRIN_ALL_TYPES(DOVRIN_TEST_ENUMERATION_ROW));
TYPED_TEST_SUITE(EnumerationGenericIf, Enumerations);

TYPED_TEST(EnumerationGenericIf, HoldsItsOwnCopy) {
  checkHeldCopy<EnumProbe<TypeParam>>(static_cast<TypeParam>(1), static_cast<TypeParam>(0));
  // A value without a name is held and printed like any other.
  checkHeldCopy<EnumProbe<TypeParam>>(static_cast<TypeParam>(7), static_cast<TypeParam>(-1));
}

TYPED_TEST(EnumerationGenericIf, ItsOneAttributeIsValueIdOne) {
  auto i = EnumProbe<TypeParam>::make(static_cast<TypeParam>(1), false);
  EXPECT_EQ(i->attributeId("value"), 1);
  std::string const enumerator(Dovrin::enumerators<TypeParam>[0]);
  for (std::string const& name : {std::string("Value"), std::string("value "), enumerator}) {
    EXPECT_TRUE(refused<Vok::UnknownAttrException>([&] { i->attributeId(Vok::String8(name)); }))
        << name;
  }
}

// Every kind on id 1, a read-only interface too, answers a new writable copy and changes
// nothing; any other id is refused with the short name.
TYPED_TEST(EnumerationGenericIf, AttributeOpAnswersAWritableCopyOfTheValue) {
  using Probe = EnumProbe<TypeParam>;
  auto const held = static_cast<TypeParam>(2);
  Ptr<Probe> ro = Probe::make(held, true);
  Ptr<GenericIf> other = Probe::make(static_cast<TypeParam>(0), false);
  for (Op::OpId kind :
       {Op::get, Op::memberCount, Op::modificationStamp, Op::containsKey, Op::valueEquals, Op::set,
        Op::del, Op::enq, Op::deq, static_cast<Op::OpId>(-5)}) {
    Ptr<GenericIf> r = ro->attributeOp(Op(1, kind), other, other);
    ASSERT_TRUE(r);
    EXPECT_NE(r.ptr(), ro.ptr());
    EXPECT_FALSE(r->readOnly());
    EXPECT_EQ(dynamic_cast<Probe&>(*r).value(), held);
    EXPECT_EQ(ro->value(), held);
    EXPECT_EQ(refs(r), 1u);
  }
  for (Vok::AttributeId id : {0, 2, -1, 258}) {
    auto e = refused<Vok::UnknownAttrException>(
        [&] { ro->attributeOp(Op(id, Op::get), nullptr, nullptr); });
    ASSERT_TRUE(e) << id;
    EXPECT_EQ(text(e->text()), Probe::shortName);
  }
}

TYPED_TEST(EnumerationGenericIf, TheDescriptorWrapsTheValueAtAnAddressUnchecked) {
  using Probe = EnumProbe<TypeParam>;
  Ptr<GenericIf> none = Dovrin::enumerationGenericIf<Probe>(nullptr, false);
  EXPECT_EQ(dynamic_cast<Probe&>(*none).value(), static_cast<TypeParam>(0));
  EXPECT_FALSE(none->readOnly());
  EXPECT_EQ(refs(none), 1u);
  for (int v : {2, 7, -1}) {
    auto const e = static_cast<TypeParam>(v);
    Ptr<GenericIf> i = Dovrin::enumerationGenericIf<Probe>(&e, true);
    EXPECT_EQ(dynamic_cast<Probe&>(*i).value(), e);
    EXPECT_TRUE(i->readOnly());
    EXPECT_TRUE(i->notificationActive());
    EXPECT_NE(Dovrin::enumerationGenericIf<Probe>(&e, true).ptr(), i.ptr());
  }
}

TYPED_TEST(EnumerationGenericIf, TheDescriptorReadsEveryEnumeratorsText) {
  using Probe = EnumProbe<TypeParam>;
  for (std::size_t v = 0; v < Dovrin::enumerators<TypeParam>.size(); ++v) {
    auto const e = static_cast<TypeParam>(v);
    Ptr<GenericIf> i = Dovrin::enumerationGenericIf<Probe>(valueToStrep(e), false);
    EXPECT_EQ(dynamic_cast<Probe&>(*i).value(), e);
    EXPECT_FALSE(i->readOnly());
  }
  Vok::String8 const first = valueToStrep(static_cast<TypeParam>(0));
  EXPECT_EQ(testsupport::refusalText<Vok::RangeException>(
                [] { Dovrin::enumerationGenericIf<Probe>(Vok::String8("'none'"), false); }),
            Probe::shortName);
  EXPECT_EQ(
      testsupport::refusalText<Vok::RangeException>(
          [&] { Dovrin::enumerationGenericIf<Probe>(first + " ", true); }),
      "junk at column " + std::to_string(first.length()) + " deserializing " + text(first) + " ");
}

TEST(EnumerationGenericIf, PrintsTheQuotedNameOrTheFallbackForm) {
  using Probe = EnumProbe<Mgmt::Defaults::HashAlgorithm>;
  EXPECT_EQ(text(Probe::make(Mgmt::Defaults::HashAlgorithm::sha512, false)->strRep()), "'sha512'");
  EXPECT_EQ(text(Probe::make(static_cast<Mgmt::Defaults::HashAlgorithm>(9), false)->strRep()),
            "'HashAlgorithm(9)'");
  EXPECT_EQ(
      text(EnumProbe<System::ServerState>::make(System::ServerState::enabled, true)->strRep()),
      "'enabled'");
}

// --- Value types -----------------------------------------------------------------------------

TEST(ValueGenericIf, EachValueTypeHoldsItsOwnCopy) {
  using Mgmt::Ssh::KeyType;
  using Mgmt::Ssh::KnownHost;
  checkHeldCopy<ValueProbe<System::NameServerId>>(System::NameServerId(2), System::NameServerId(3));
  checkHeldCopy<ValueProbe<Mgmt::SessionTimeout::IdleSessionTimeout>>(
      Mgmt::SessionTimeout::IdleSessionTimeout(0.5), Mgmt::SessionTimeout::IdleSessionTimeout());
  checkHeldCopy<ValueProbe<Mgmt::SessionTimeout::SuccessfulLoginTimeout>>(
      Mgmt::SessionTimeout::SuccessfulLoginTimeout(),
      Mgmt::SessionTimeout::SuccessfulLoginTimeout(-1.0));
  checkHeldCopy<ValueProbe<Mgmt::Ssh::ServerPort>>(Mgmt::Ssh::ServerPort(22),
                                                   Mgmt::Ssh::ServerPort(0));
  checkHeldCopy<ValueProbe<KnownHost>>(
      KnownHost(Vok::String8("h"), KeyType::dsa, Vok::String8("k")), KnownHost());
}

// Both timeouts hold a double; neither answers to the other's type object.
TEST(ValueGenericIf, TimeoutsOfTheOtherKindAreRefused) {
  using Idle = ValueProbe<Mgmt::SessionTimeout::IdleSessionTimeout>;
  using Login = ValueProbe<Mgmt::SessionTimeout::SuccessfulLoginTimeout>;
  auto idle = Idle::make(Mgmt::SessionTimeout::IdleSessionTimeout(), false);
  EXPECT_EQ(typeRefusal(*idle, Ptr<Vok::VokType const>(Login::typeObject())), "IdleSessionTimeout");
}

TEST(ValueGenericIf, PrintsTheValuesTextForm) {
  using Mgmt::Ssh::KnownHost;
  EXPECT_EQ(
      text(ValueProbe<Mgmt::Ssh::ServerPort>::make(Mgmt::Ssh::ServerPort(22), true)->strRep()),
      "22");
  EXPECT_EQ(text(ValueProbe<System::NameServerId>::make(System::NameServerId(2), true)->strRep()),
            "2");
  std::string const host = text(ValueProbe<KnownHost>::make(KnownHost(), false)->strRep());
  EXPECT_EQ(host.rfind("Value('Mgmt::Ssh::KnownHost', ** {'host': ", 0), 0u) << host;
}

// An unchecked valIs can hold what no constructor makes; it prints unchanged.
TEST(ValueGenericIf, ValIsIsUncheckedAndTheKnownHostsStringsAreShared) {
  using Mgmt::Ssh::KnownHost;
  Vok::String8 const key("AAAAB3Nza");
  KnownHost const h(Vok::String8("h"), Mgmt::Ssh::KeyType::rsa, key);
  auto i = ValueProbe<KnownHost>::make(h, true);
  EXPECT_EQ(i->value().publicKey().data(), key.data());
  i->valIs(KnownHost());
  EXPECT_EQ(i->value(), KnownHost());
}

}  // namespace
