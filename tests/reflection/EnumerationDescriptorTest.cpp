// The enumeration descriptors' reflective entry points, and the interfaces they hand out, on
// all ten enumerations through their type objects: from an address (null, named and unnamed
// values), from the text form, and what each interface answers to.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reflection/DovrinSystem.h"
#include "reflection/MgmtDefaults.h"
#include "reflection/NetworkUrl.h"
#include "reflection/Ssh.h"
#include "support/Refusal.h"
#include "support/Support.h"

using testsupport::refs;
using testsupport::refusalText;
using testsupport::refused;

namespace {

using Vok::GenericIf;
using Vok::Ptr;
using Op = Vok::GenericIf::AttributeOp;

// Copies the characters, so the result outlives a temporary such as the one strRep() returns.
std::string text(Vok::String8 const& s) { return std::string(s.view()); }

// The golden of one enumeration. The tests derive every expected text from it through quoted().
struct DescriptorCase {
  // Doubles as the refusal text and as the suffix of the test's name, so it must be unique and
  // hold only letters, digits and underscores.
  std::string shortName;
  // Kept as a function and called inside the tests, so listing the cases does not touch the type
  // objects.
  Vok::VokType* (*accessor)();
  // The position is the enumerator's value, so order matters and the values must run from 0
  // without gaps.
  std::vector<std::string> names;
  std::string fallback;  // the prefix of "...(%d)"
  // GoogleTest finds this by argument-dependent lookup and prints the name instead of the object's
  // raw bytes.
  friend void PrintTo(DescriptorCase const& c, std::ostream* os) { *os << c.shortName; }
};

// The text form of v by the golden: the quoted name, or the quoted fallback form.
std::string quoted(DescriptorCase const& c, int v) {
  // The sign is tested first so that -1 never becomes an index. For ServerState, 2 gives
  // 'globalDefault' and 7 gives 'ServerState(7)'.
  if (v >= 0 && v < static_cast<int>(c.names.size())) return "'" + c.names[v] + "'";
  return "'" + c.fallback + "(" + std::to_string(v) + ")'";
}

// The cast picks the overload that takes an address over the one that takes text. Passing a plain
// int lets the tests hand over values that no enumerator has.
Ptr<GenericIf> at(DescriptorCase const& c, int const* v, bool readOnly) {
  return c.accessor()->genericIf(static_cast<void const*>(v), readOnly);
}

// Holds no state: everything a test needs comes from its parameter.
class EnumerationDescriptor : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(EnumerationDescriptor, WrapsTheValueAtAnAddressUnchecked) {
  DescriptorCase const& c = GetParam();
  // A null address is accepted and reads as value 0, so ServerState gives 'disabled'.
  Ptr<GenericIf> none = at(c, nullptr, false);
  ASSERT_TRUE(none);
  EXPECT_EQ(text(none->strRep()), quoted(c, 0));
  EXPECT_FALSE(none->readOnly());
  // The returned pointer is the only owner of a new interface.
  EXPECT_EQ(refs(none), 1u);
  EXPECT_EQ(none->type(), c.accessor());
  // 2 has a name except in AuthenticationMode and HashAlgorithm, which have two enumerators each;
  // 7 has one only in LogLevel, 'debug2'; -1 has none anywhere. Each must be wrapped without a
  // refusal.
  for (int v : {2, 7, -1}) {
    Ptr<GenericIf> i = at(c, &v, true);
    EXPECT_EQ(text(i->strRep()), quoted(c, v));
    EXPECT_TRUE(i->readOnly());
    EXPECT_TRUE(i->notificationActive());
    // Compares the value behind the pointer, not the address.
    EXPECT_EQ(*static_cast<int const*>(i->voidPtrIs(Ptr<Vok::VokType const>(c.accessor()))), v);
    // Each call makes a new interface. The first is still held here, so its address cannot be
    // reused and the comparison is meaningful.
    EXPECT_NE(at(c, &v, true).ptr(), i.ptr());
  }
}

TEST_P(EnumerationDescriptor, ReadsTheTextFormOfEveryEnumerator) {
  DescriptorCase const& c = GetParam();
  for (std::size_t v = 0; v < c.names.size(); ++v) {
    std::string const t = quoted(c, static_cast<int>(v));
    // The text form includes the quotes, so what strRep() prints can be read back unchanged.
    Ptr<GenericIf> i = c.accessor()->genericIf(Vok::String8(std::string_view(t)), false);
    EXPECT_EQ(text(i->strRep()), t);
    EXPECT_FALSE(i->readOnly());
  }
  // Well-formed text with an unknown name: the refusal carries only the enumeration's short name.
  EXPECT_EQ(refusalText<Vok::RangeException>(
                [&] { c.accessor()->genericIf(Vok::String8("'nothing'"), false); }),
            c.shortName);
  // A valid text with one character too many. Columns count from 0, so the column is the length
  // less one: 'enabled'x has 10 characters and its junk is at column 9.
  std::string const junk = quoted(c, 1) + "x";
  EXPECT_EQ(refusalText<Vok::RangeException>(
                [&] { c.accessor()->genericIf(Vok::String8(std::string_view(junk)), true); }),
            "junk at column " + std::to_string(junk.size() - 1) + " deserializing " + junk);
  // A correct name without its quotes is refused as well; only the exception type is checked here.
  EXPECT_TRUE(refused<Vok::RangeException>(
      [&] { c.accessor()->genericIf(Vok::String8(std::string_view(c.names[0])), true); }));
}

TEST_P(EnumerationDescriptor, TheInterfaceAnswersToItsOwnTypeAndAttributeOnly) {
  DescriptorCase const& c = GetParam();
  int const v = 1;
  Ptr<GenericIf> i = at(c, &v, true);
  // The foreign type must not be the one under test, so KeyType is checked against LogLevel and
  // all others against KeyType.
  Vok::VokType* const other =
      c.shortName == "KeyType" ? Mgmt::Ssh::_fwkType_LogLevel() : Mgmt::Ssh::_fwkType_KeyType();
  auto e = refused<Vok::TypeException>([&] { i->voidPtrIs(Ptr<Vok::VokType const>(other)); });
  // Fatal, because the refusal is dereferenced next.
  ASSERT_TRUE(e);
  EXPECT_EQ(text(e->text()), c.shortName);
  EXPECT_EQ(i->attributeId("value"), 1);
  // Setting through a read-only interface does not throw: it returns a writable interface that
  // still reads 1, the value of i, not the 0 passed in.
  Ptr<GenericIf> copy = i->attributeOp(Op(1, Op::set), nullptr, at(c, nullptr, false));
  EXPECT_FALSE(copy->readOnly());
  EXPECT_EQ(text(copy->strRep()), quoted(c, 1));
  // Attribute 0 is not the value's id, 1, so even a get is refused.
  auto u =
      refused<Vok::UnknownAttrException>([&] { i->attributeOp(Op(0, Op::get), nullptr, nullptr); });
  ASSERT_TRUE(u);
  EXPECT_EQ(text(u->text()), c.shortName);
  // A clone stays read-only, unlike the result of the set above.
  EXPECT_TRUE(i->clone()->readOnly());
}

// Each names list is in value order. The fallback equals the short name except for the two
// coredump enumerations, where it also carries the enclosing class, as in
// CoredumpControlConfig::CoredumpConfigEnum(7). The closing lambda names each test by its short
// name instead of its index.
INSTANTIATE_TEST_SUITE_P(
    All, EnumerationDescriptor,
    ::testing::Values(DescriptorCase{"ServerState",
                                     &System::_fwkType_ServerState,
                                     {"disabled", "enabled", "globalDefault"},
                                     "ServerState"},
                      DescriptorCase{"CoredumpConfigEnum",
                                     &System::CoredumpControlConfig::_fwkType_CoredumpConfigEnum,
                                     {"defercompress", "compressed", "disabled"},
                                     "CoredumpControlConfig::CoredumpConfigEnum"},
                      DescriptorCase{"CoredumpStatusEnum",
                                     &System::CoredumpControlStatus::_fwkType_CoredumpStatusEnum,
                                     {"compressedDeferred", "compressed", "disabled"},
                                     "CoredumpControlStatus::CoredumpStatusEnum"},
                      DescriptorCase{"AuthenticationMode",
                                     &Mgmt::Ssh::_fwkType_AuthenticationMode,
                                     {"password", "keyboardInteractive"},
                                     "AuthenticationMode"},
                      DescriptorCase{"KeyType",
                                     &Mgmt::Ssh::_fwkType_KeyType,
                                     {"rsa", "dsa", "ed25519", "ecdsa_nistp256", "ecdsa_nistp521"},
                                     "KeyType"},
                      DescriptorCase{"RekeyUnit",
                                     &Mgmt::Ssh::_fwkType_RekeyUnit,
                                     {"kbytes", "mbytes", "gbytes"},
                                     "RekeyUnit"},
                      DescriptorCase{"LogLevel",
                                     &Mgmt::Ssh::_fwkType_LogLevel,
                                     {"quiet", "fatal", "error", "info", "verbose", "debug",
                                      "debug1", "debug2", "debug3"},
                                     "LogLevel"},
                      DescriptorCase{"PermitEmptyPasswords",
                                     &Mgmt::Ssh::_fwkType_PermitEmptyPasswords,
                                     {"automatic", "permit", "deny"},
                                     "PermitEmptyPasswords"},
                      DescriptorCase{"Protocol",
                                     &Mgmt::NetworkUrl::_fwkType_Protocol,
                                     {"ftp", "http", "ssh", "tftp", "telnet"},
                                     "Protocol"},
                      DescriptorCase{"HashAlgorithm",
                                     &Mgmt::Defaults::_fwkType_HashAlgorithm,
                                     {"md5", "sha512"},
                                     "HashAlgorithm"}),
    [](auto const& info) { return info.param.shortName; });

// A plain test with literal texts, so it holds independently of quoted() and the case table.
TEST(EnumerationDescriptor, ServerStateTwoReadOnlyIsGlobalDefault) {
  int const two = 2;
  Ptr<GenericIf> i =
      System::_fwkType_ServerState()->genericIf(static_cast<void const*>(&two), true);
  EXPECT_EQ(text(i->strRep()), "'globalDefault'");
  EXPECT_TRUE(i->readOnly());
}

}  // namespace
