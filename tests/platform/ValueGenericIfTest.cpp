// The value interfaces that the sibling libraries' type objects hand out: network values and
// VRF names, each through its own type object.
#include <l3/VrfName.h>
#include <quelm/Quelm.h>
#include <vok/Builtin.h>
#include <vok/Exception.h>
#include <vok/GenericIf.h>

#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "support/Refusal.h"
#include "support/Support.h"

using testsupport::refs;
using testsupport::refused;

namespace {

using Quelm::Ip6Addr;
using Quelm::IpAddr;
using Vok::GenericIf;
using Vok::Ptr;
using Vok::VokType;

std::string text(Vok::String8 const& s) { return std::string(s.view()); }

// Offers the interface a type object and gives back the text of the TypeException that results. A
// call that goes through yields a fixed string instead, so a comparison with a type name fails
// with a readable message.
std::string typeRefusal(GenericIf const& i, VokType const* t) {
  auto e = refused<Vok::TypeException>([&] { i.voidPtrIs(Ptr<VokType const>(t)); });
  return e ? text(e->text()) : "(no refusal)";
}

template <class T>
struct Case {
  T value;
  char const* strRep;
  char const* defaultStrRep;  // of the value a null address stands for
  // Unqualified, such as "Port": it must equal both the type object's name and the text of a
  // refusal.
  char const* shortName;
};

// Passing T's own type object is what makes the cast from the untyped address valid. The reference
// points into the interface's storage, so it must not outlive the interface.
template <class T>
T const& held(GenericIf const& i) {
  return *static_cast<T const*>(i.voidPtrIs(Ptr<VokType const>(T::_fwkType())));
}

// Every value passed in must differ from T(), since the checks overwrite one copy with T() and
// then look for the old value in another.
template <class T>
void checkType(Case<T> const& c) {
  SCOPED_TRACE(c.shortName);
  VokType const* type = T::_fwkType();
  ASSERT_EQ(text(type->name()), c.shortName);
  for (bool readOnly : {false, true}) {
    T source = c.value;
    Ptr<GenericIf> i = type->genericIf(static_cast<void const*>(&source), readOnly);
    ASSERT_TRUE(i);
    EXPECT_EQ(refs(i), 1u);
    EXPECT_TRUE(i->notificationActive());
    EXPECT_EQ(i->type(), type);
    EXPECT_EQ(i->readOnly(), readOnly);
    EXPECT_EQ(text(i->strRep()), c.strRep);
    // It holds a copy: the source may go on changing without it.
    EXPECT_NE(i->voidPtrIs(Ptr<VokType const>(type)), static_cast<void const*>(&source));
    // If the interface shared the source's storage, a Port of 22 would now read as 0.
    source = T();
    EXPECT_TRUE(held<T>(*i) == c.value);

    // A clone is a second copy with the same flag and type.
    Ptr<GenericIf> clone = i->clone();
    ASSERT_TRUE(clone);
    EXPECT_NE(clone.ptr(), i.ptr());
    EXPECT_EQ(refs(clone), 1u);
    EXPECT_EQ(clone->readOnly(), readOnly);
    EXPECT_EQ(clone->type(), type);
    EXPECT_NE(&held<T>(*clone), &held<T>(*i));
    // The cast writes straight into the first interface's storage, even when it is read-only, so a
    // clone sharing that storage would lose its value.
    const_cast<T&>(held<T>(*i)) = T();
    EXPECT_TRUE(held<T>(*clone) == c.value);
    EXPECT_EQ(text(clone->strRep()), c.strRep);
  }
  Ptr<GenericIf> none = type->genericIf(static_cast<void const*>(nullptr), true);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->readOnly());
  EXPECT_TRUE(held<T>(*none) == T());
  EXPECT_EQ(text(none->strRep()), c.defaultStrRep);

  // Only its own type object: another value type's, a built-in's, or none is refused.
  std::vector<VokType const*> others{Vok::Builtin<unsigned int>::_fwkType(),
                                     Vok::Builtin<Vok::String8>::_fwkType(), nullptr};
  // The list names all five value types, so the type under test is skipped by address. Four
  // remain, which with the two built-ins and null makes seven refusals.
  for (VokType const* o : {IpAddr::_fwkType(), Ip6Addr::_fwkType(), Quelm::IntfId::_fwkType(),
                           Quelm::Port::_fwkType(), L3::VrfName::_fwkType()}) {
    if (o != type) others.push_back(o);
  }
  // The refusal names the interface's own type, not the one offered: a Port interface offered
  // IpAddr answers "Port".
  for (VokType const* o : others) EXPECT_EQ(typeRefusal(*none, o), c.shortName);
}

TEST(SiblingValueType, GenericIfWrapsACopyOfTheValue) {
  // The highest byte comes first: c0, a8, 01, fe give 192, 168, 1, 254.
  checkType(Case<IpAddr>{IpAddr(0xc0a801feu), "192.168.1.254", "0.0.0.0", "IpAddr"});
  checkType(Case<Ip6Addr>{Ip6Addr(0x20010db8u, 0, 0, 1), "2001:db8::1", "::", "Ip6Addr"});
  checkType(
      Case<Quelm::IntfId>{Quelm::IntfId(Vok::String8("Ethernet1")), "Ethernet1", "", "IntfId"});
  checkType(Case<Quelm::Port>{Quelm::Port(22), "22", "0", "Port"});
  checkType(Case<L3::VrfName>{L3::VrfName("it's"), "'it\\'s'", "''", "VrfName"});
}

// Each interface's text of the value.
std::string strRep(auto const& v) {
  using T = std::remove_cvref_t<decltype(v)>;
  // The text is copied into a std::string before the temporary interface is released at the end of
  // the statement.
  return text(T::_fwkType()->genericIf(static_cast<void const*>(&v), true)->strRep());
}

TEST(SiblingValueType, IpAddrIsDottedDecimal) {
  EXPECT_EQ(strRep(IpAddr(0)), "0.0.0.0");
  EXPECT_EQ(strRep(IpAddr(0x0a000001u)), "10.0.0.1");
  EXPECT_EQ(strRep(IpAddr(0xffffffffu)), "255.255.255.255");
  EXPECT_EQ(strRep(IpAddr(0x01020304u)), "1.2.3.4");
}

// Each 32-bit word supplies two groups, high half first. The fourth row spells fe80, 0, 0, 0, 0,
// abcd, ef01, 0: the run of four becomes "::" and the last zero is written out.
TEST(SiblingValueType, Ip6AddrCompressesTheFirstLongestZeroRun) {
  struct {
    Ip6Addr value;
    char const* strRep;
  } const cases[] = {
      {Ip6Addr(), "::"},
      {Ip6Addr(0, 0, 0, 1), "::1"},
      {Ip6Addr(0x00010000u, 0, 0, 0), "1::"},
      {Ip6Addr(0xfe800000u, 0, 0x0000abcdu, 0xef010000u), "fe80::abcd:ef01:0"},
      // A lone zero group stays.
      {Ip6Addr(0x20010db8u, 0x00000001u, 0x00010001u, 0x00010001u), "2001:db8:0:1:1:1:1:1"},
      // The longer run wins; of two equal ones, the first.
      {Ip6Addr(0x20010000u, 0x00000001u, 0, 0x00000001u), "2001:0:0:1::1"},
      {Ip6Addr(0x20010db8u, 0, 0x00010000u, 0x00000001u), "2001:db8::1:0:0:1"},
      {Ip6Addr(0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu),
       "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"},
      {Ip6Addr(0x00ab0cdeu, 0, 0, 0x0000f000u), "ab:cde::f000"},
  };
  for (auto const& c : cases) EXPECT_EQ(strRep(c.value), c.strRep);
}

// Only the VRF name is quoted and escaped: a backslash is doubled, and a newline becomes a
// backslash followed by the letter n.
TEST(SiblingValueType, PortIntfIdAndVrfNameTexts) {
  EXPECT_EQ(strRep(Quelm::Port(65535)), "65535");
  EXPECT_EQ(strRep(Quelm::IntfId(Vok::String8("Management1/1"))), "Management1/1");
  EXPECT_EQ(strRep(L3::defaultVrfName()), "'default'");
  EXPECT_EQ(strRep(L3::VrfName("a\\b\n")), "'a\\\\b\\n'");
}

}  // namespace
