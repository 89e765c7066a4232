// The value types' descriptors' entry points from an address and from the text form, on all
// five value types through their real type objects, and what the interfaces they hand out
// answer to: type, held copy, clones, cross-type refusals, text form, read-only flag.
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reflection/DovrinSystem.h"
#include "reflection/SessionTimeout.h"
#include "reflection/Ssh.h"
#include "support/Refusal.h"
#include "support/Support.h"
#include "support/TypeLists.h"

using testsupport::refs;
using testsupport::refusalText;
using testsupport::refused;

namespace {

using Mgmt::SessionTimeout::IdleSessionTimeout;
using Mgmt::SessionTimeout::SuccessfulLoginTimeout;
using Mgmt::Ssh::KeyType;
using Mgmt::Ssh::KnownHost;
using Mgmt::Ssh::ServerPort;
using System::NameServerId;
using Vok::GenericIf;
using Vok::Ptr;

std::string text(Vok::String8 const& s) { return std::string(s.view()); }
Vok::String8 bytes(std::string const& s) { return Vok::String8(std::string_view(s)); }

// A text the reader refuses, and the refusal: the whole text of a range refusal, or "field "
// and the field a number reader's refusal names.
struct TextRefusal {
  std::string text;
  std::string refusal;
};

std::string const nameServerIdRange =
    "NameServerId::value < NameServerId::min or > NameServerId::max not allowed";
std::string const serverPortRange =
    "ServerPort::value < ServerPort::invalid or > ServerPort::max not allowed";
std::string const knownHostHead = "Value('Mgmt::Ssh::KnownHost', ** {";

// Per type: its short name, what a null address gives and its text form, two other values
// and the text form of the first, and the texts its descriptor refuses.
template <class X>
struct Golden {
  std::string shortName;
  X nullDefault;
  std::string nullText;
  X a;
  X b;
  std::string aText;
  std::vector<TextRefusal> refusals;
};

template <class X>
Golden<X> const& golden();

template <>
Golden<NameServerId> const& golden() {
  static Golden<NameServerId> const g{"NameServerId",
                                      NameServerId(1),
                                      "1",
                                      NameServerId(3),
                                      NameServerId(2),
                                      "3",
                                      {{"0", nameServerIdRange},
                                       {"4", nameServerIdRange},
                                       {"257", nameServerIdRange},
                                       {"x", "field value"},
                                       {"2 2", "junk at column 1 deserializing 2 2"}}};
  return g;
}

template <>
Golden<IdleSessionTimeout> const& golden() {
  static Golden<IdleSessionTimeout> const g{
      "IdleSessionTimeout",
      IdleSessionTimeout(0.0),
      text(Vok::valueToStrep(0.0)),
      IdleSessionTimeout(45.5),
      IdleSessionTimeout(-1.0),
      text(Vok::valueToStrep(45.5)),
      {{"x", "field timeout"}, {"1e999", "field timeout"}, {"", "field timeout"}}};
  return g;
}

template <>
Golden<SuccessfulLoginTimeout> const& golden() {
  static Golden<SuccessfulLoginTimeout> const g{
      "SuccessfulLoginTimeout",
      SuccessfulLoginTimeout(120.0),
      text(Vok::valueToStrep(120.0)),
      SuccessfulLoginTimeout(0.25),
      SuccessfulLoginTimeout(3600.0),
      text(Vok::valueToStrep(0.25)),
      {{"'1'", "field timeout"}, {"1 x", "junk at column 1 deserializing 1 x"}}};
  return g;
}

template <>
Golden<ServerPort> const& golden() {
  static Golden<ServerPort> const g{"ServerPort",
                                    ServerPort(22),
                                    "22",
                                    ServerPort(32767),
                                    ServerPort(0),
                                    "32767",
                                    {{"32768", serverPortRange},
                                     {"-1", serverPortRange},
                                     {"22x", "junk at column 2 deserializing 22x"},
                                     {"-", "field value"}}};
  return g;
}

template <>
Golden<KnownHost> const& golden() {
  static Golden<KnownHost> const g{
      "KnownHost",
      KnownHost(Vok::String8(""), KeyType::rsa, {}),
      "Value('Mgmt::Ssh::KnownHost', ** {'host': '', 'type': 'rsa', 'publicKey': ''})",
      KnownHost(Vok::String8("example.net"), KeyType::ed25519, Vok::String8("AAAA C3")),
      KnownHost(Vok::String8("10.0.0.9"), KeyType::dsa, {}),
      "Value('Mgmt::Ssh::KnownHost', ** {'host': 'example.net', 'type': 'ed25519', "
      "'publicKey': 'AAAA C3'})",
      {{knownHostHead, "premature end of value type KnownHost"},
       {knownHostHead + "'host': 'h'", "premature end of value type KnownHost"},
       {knownHostHead + "'port': 22})", "KnownHost has no such attribute: port"},
       {knownHostHead + "'type': 'RSA'})", "field type"}}};
  return g;
}

template <class X>
Ptr<GenericIf> fromAddress(X const* value, bool readOnly) {
  return X::_fwkType()->genericIf(static_cast<void const*>(value), readOnly);
}

template <class X>
Ptr<GenericIf> fromText(std::string const& s, bool readOnly) {
  return X::_fwkType()->genericIf(bytes(s), readOnly);
}

template <class X>
X const& held(GenericIf const& i) {
  return *static_cast<X const*>(i.voidPtrIs(Ptr<Vok::VokType const>(X::_fwkType())));
}

// The refusal of voidPtrIs with the type t, or "(no refusal)".
std::string typeRefusal(GenericIf const& i, Vok::VokType* t) {
  auto e = refused<Vok::TypeException>([&] { i.voidPtrIs(Ptr<Vok::VokType const>(t)); });
  return e ? text(e->text()) : "(no refusal)";
}

template <class X>
class ValueDescriptor : public ::testing::Test {};
using ValueTypes = DOVRIN_TEST_TYPES(DOVRIN_ALL_TYPES(DOVRIN_TEST_VALUE_ROW));
TYPED_TEST_SUITE(ValueDescriptor, ValueTypes);

TYPED_TEST(ValueDescriptor, ANullAddressGivesTheTypesDefault) {
  Golden<TypeParam> const& g = golden<TypeParam>();
  for (bool readOnly : {false, true}) {
    Ptr<GenericIf> i = fromAddress<TypeParam>(nullptr, readOnly);
    ASSERT_TRUE(i);
    EXPECT_EQ(refs(i), 1u);
    EXPECT_EQ(i->readOnly(), readOnly);
    EXPECT_TRUE(i->notificationActive());
    EXPECT_EQ(i->type(), TypeParam::_fwkType());
    EXPECT_TRUE(held<TypeParam>(*i) == g.nullDefault);
    EXPECT_EQ(text(i->strRep()), g.nullText);
  }
}

TYPED_TEST(ValueDescriptor, AnAddressGivesAnIndependentCopyOfTheValue) {
  Golden<TypeParam> const& g = golden<TypeParam>();
  TypeParam v = g.a;
  Ptr<GenericIf> i = fromAddress(&v, true);
  EXPECT_TRUE(i->readOnly());
  EXPECT_EQ(text(i->strRep()), g.aText);
  EXPECT_NE(&held<TypeParam>(*i), &v);
  v = g.b;
  EXPECT_TRUE(held<TypeParam>(*i) == g.a);
  // Two calls, two interfaces.
  Ptr<GenericIf> j = fromAddress(&v, false);
  EXPECT_NE(j.ptr(), i.ptr());
  EXPECT_FALSE(j->readOnly());
  EXPECT_TRUE(held<TypeParam>(*j) == g.b);
}

// The interface classes are the library's own, so valIs is out of reach here: a clone is
// shown a copy by the address of what it holds (the probes of the template test valIs).
TYPED_TEST(ValueDescriptor, ClonesKeepTheFlagAndHoldCopiesOfTheirOwn) {
  Golden<TypeParam> const& g = golden<TypeParam>();
  TypeParam const v = g.a;
  for (bool readOnly : {false, true}) {
    Ptr<GenericIf> i = fromAddress(&v, readOnly);
    Ptr<GenericIf> clone = i->clone();
    Ptr<GenericIf const> constClone = static_cast<GenericIf const&>(*i).clone();
    for (GenericIf const* c : {static_cast<GenericIf const*>(clone.ptr()), constClone.ptr()}) {
      EXPECT_NE(c, i.ptr());
      EXPECT_EQ(c->readOnly(), readOnly);
      EXPECT_TRUE(c->notificationActive());
      EXPECT_EQ(c->type(), TypeParam::_fwkType());
      EXPECT_NE(&held<TypeParam>(*c), &held<TypeParam>(*i));
      EXPECT_TRUE(held<TypeParam>(*c) == g.a);
      EXPECT_EQ(text(c->strRep()), g.aText);
    }
    EXPECT_EQ(refs(clone), 1u);
    i = nullptr;
    EXPECT_TRUE(held<TypeParam>(*clone) == g.a);
  }
}

TYPED_TEST(ValueDescriptor, TheInterfaceAnswersToItsOwnTypeObjectOnly) {
  Ptr<GenericIf> i = fromAddress<TypeParam>(nullptr, true);
  std::string const own = golden<TypeParam>().shortName;
  for (Vok::VokType* other :
       {NameServerId::_fwkType(), IdleSessionTimeout::_fwkType(),
        SuccessfulLoginTimeout::_fwkType(), ServerPort::_fwkType(), KnownHost::_fwkType(),
        Mgmt::Ssh::_fwkType_KeyType(), static_cast<Vok::VokType*>(nullptr)}) {
    if (other == TypeParam::_fwkType()) {
      EXPECT_EQ(typeRefusal(*i, other), "(no refusal)");
    } else {
      EXPECT_EQ(typeRefusal(*i, other), own) << (other ? text(other->name()) : "null");
    }
  }
}

TYPED_TEST(ValueDescriptor, TheTextPathReadsThePrintedFormWhole) {
  Golden<TypeParam> const& g = golden<TypeParam>();
  for (bool readOnly : {false, true}) {
    Ptr<GenericIf> i = fromText<TypeParam>(g.aText, readOnly);
    ASSERT_TRUE(i);
    EXPECT_EQ(refs(i), 1u);
    EXPECT_EQ(i->readOnly(), readOnly);
    EXPECT_TRUE(i->notificationActive());
    EXPECT_EQ(i->type(), TypeParam::_fwkType());
    EXPECT_TRUE(held<TypeParam>(*i) == g.a);
    EXPECT_EQ(text(i->strRep()), g.aText);
  }
  EXPECT_TRUE(held<TypeParam>(*fromText<TypeParam>(g.nullText, false)) == g.nullDefault);
}

TYPED_TEST(ValueDescriptor, TheTextPathPassesTheReadersRefusals) {
  for (TextRefusal const& c : golden<TypeParam>().refusals) {
    SCOPED_TRACE(c.text);
    auto const read = [&] { fromText<TypeParam>(c.text, false); };
    if (c.refusal.rfind("field ", 0) == 0) {
      auto e = refused<Vok::DeserializeAttrException>(read);
      ASSERT_TRUE(e);
      EXPECT_EQ("field " + text(e->attribute()), c.refusal);
    } else {
      EXPECT_EQ(refusalText<Vok::RangeException>(read), c.refusal);
    }
  }
}

// The address path copies what it finds: a number outside the type's range is held and
// printed as read.
TEST(ValueDescriptorAddress, NumbersOutsideTheRangeAreWrappedUnchecked) {
  auto const port = std::bit_cast<ServerPort>(static_cast<unsigned short>(65535));
  EXPECT_EQ(text(fromAddress(&port, false)->strRep()), "65535");
  EXPECT_EQ(held<ServerPort>(*fromAddress(&port, false)).value(), 65535);
  auto const slot = std::bit_cast<NameServerId>(static_cast<unsigned char>(200));
  EXPECT_EQ(text(fromAddress(&slot, true)->strRep()), "200");
  IdleSessionTimeout const nan(std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(held<IdleSessionTimeout>(*fromAddress(&nan, false)).timeout()));
}

TEST(ValueDescriptorAddress, AKnownHostsStringsAreCopiedWhole) {
  std::string const nul("a\0b", 3);
  KnownHost const h(bytes(nul), KeyType::ecdsa_nistp521, bytes(std::string(300, 'k')));
  Ptr<GenericIf> i = fromAddress(&h, false);
  EXPECT_EQ(held<KnownHost>(*i), h);
  EXPECT_EQ(held<KnownHost>(*fromText<KnownHost>(text(i->strRep()), false)), h);
}

}  // namespace
