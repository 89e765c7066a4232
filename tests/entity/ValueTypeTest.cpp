// The value types: range checks with their texts, and equality.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "entity/DovrinSystem.h"
#include "entity/SessionTimeout.h"
#include "entity/Ssh.h"
#include "support/TypeLists.h"

namespace {

// The text of the range exception that f raises, or "" when it raises none.
template <class F>
std::string refusal(F f) {
  // Only a range exception is caught. One of another type leaves this function and fails the
  // calling test.
  try {
    f();
  } catch (Vok::RangeException const& e) {
    // The id is checked here, so each test that gets a text back has checked it too.
    EXPECT_TRUE(e.ids().has(Vok::Exception::rangeExceptionId));
    return e.what();
  }
  return "";
}

class NameServerIdRange : public ::testing::TestWithParam<int> {};

TEST_P(NameServerIdRange, OneToThree) {
  // Parameters must stay within 0 to 255: 256 would be narrowed to 0 and test the wrong value.
  unsigned char const v = static_cast<unsigned char>(GetParam());
  // The inner check runs only if the constructor accepts v, so one call covers both the refusal
  // and the stored value.
  std::string text = refusal([v] { EXPECT_EQ(System::NameServerId(v).value(), v); });
  if (v >= 1 && v <= 3) {
    EXPECT_EQ(text, "");
  } else {
    EXPECT_EQ(text, "NameServerId::value < NameServerId::min or > NameServerId::max not allowed");
  }
}

// Both ends of the range, 1 and 3, their outer neighbours 0 and 4, and the largest unsigned char.
INSTANTIATE_TEST_SUITE_P(Slots, NameServerIdRange, ::testing::Values(0, 1, 2, 3, 4, 255));

TEST(NameServerId, DefaultIsMinAndHashIsTheValue) {
  EXPECT_EQ(System::NameServerId().value(), System::NameServerId::min);
  EXPECT_EQ(System::NameServerId(3).hash(), 3);
  EXPECT_EQ(System::NameServerId(2), System::NameServerId(2));
  EXPECT_FALSE(System::NameServerId(2) == System::NameServerId(3));
}

class ServerPortRange : public ::testing::TestWithParam<int> {};

// The lower bound is ServerPort::invalid, so 0 is accepted although ServerPort::min is 1.
TEST_P(ServerPortRange, ZeroTo32767) {
  unsigned short const v = static_cast<unsigned short>(GetParam());
  std::string text = refusal([v] { EXPECT_EQ(Mgmt::Ssh::ServerPort(v).value(), v); });
  if (v <= 32767) {
    EXPECT_EQ(text, "");
  } else {
    EXPECT_EQ(text, "ServerPort::value < ServerPort::invalid or > ServerPort::max not allowed");
  }
}

// 32767 and 32768 stand on either side of the upper bound; read as a signed 16-bit number, 32768
// would turn negative and slip under it.
INSTANTIATE_TEST_SUITE_P(Ports, ServerPortRange, ::testing::Values(0, 1, 22, 32767, 32768, 65535));

TEST(ServerPort, EqualityAndConstants) {
  using Mgmt::Ssh::ServerPort;
  EXPECT_TRUE(ServerPort(22) == ServerPort(ServerPort::defaultPort));
  EXPECT_TRUE(ServerPort(22) != ServerPort(23));
  EXPECT_EQ(ServerPort().value(), ServerPort::invalid);
  EXPECT_EQ(ServerPort::min, 1);
  EXPECT_EQ(ServerPort::max, 32767);
}

// The typed test below runs once for each type in the list, with TypeParam standing for that type.
template <class T>
class Timeout : public ::testing::Test {};
using Timeouts = DOVRIN_TEST_TYPES(DOVRIN_SESSION_TIMEOUT_TYPES(DOVRIN_TEST_VALUE_ROW));
TYPED_TEST_SUITE(Timeout, Timeouts);

// Equality has to compare the doubles as numbers. A bytewise comparison would find two equal NaNs
// and would tell 0.0 from -0.0, the reverse of what is expected here.
TYPED_TEST(Timeout, IeeeEquality) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(TypeParam(nan) == TypeParam(nan));
  EXPECT_TRUE(TypeParam(nan) != TypeParam(nan));
  EXPECT_TRUE(TypeParam(0.0) == TypeParam(-0.0));
  EXPECT_FALSE(TypeParam(0.0) != TypeParam(-0.0));
  EXPECT_TRUE(TypeParam(-5.0) != TypeParam(5.0));
  EXPECT_EQ(TypeParam().timeout(), TypeParam::defaultTimeout);
}

TEST(Timeout, Defaults) {
  EXPECT_EQ(Mgmt::SessionTimeout::IdleSessionTimeout::defaultTimeout, 0.0);
  EXPECT_EQ(Mgmt::SessionTimeout::SuccessfulLoginTimeout::defaultTimeout, 120.0);
}

// Each unequal object differs from a in just one field, so leaving any of the three out of the
// comparison fails a line.
TEST(KnownHost, EqualFieldByFieldByContent) {
  using Mgmt::Ssh::KeyType;
  using Mgmt::Ssh::KnownHost;
  KnownHost a("h", KeyType::rsa, "AAAA");
  EXPECT_TRUE(a == KnownHost(Vok::String8("h"), KeyType::rsa, Vok::String8("AAAA")));
  EXPECT_FALSE(a == KnownHost("h", KeyType::ed25519, "AAAA"));
  EXPECT_TRUE(a != KnownHost("h", KeyType::ed25519, "AAAA"));
  EXPECT_TRUE(a != KnownHost("g", KeyType::rsa, "AAAA"));
  EXPECT_TRUE(a != KnownHost("h", KeyType::rsa, "BBBB"));
}

// M(1, 3) differs only in the second word and M(0, 2) only in the first, so each word is shown to
// count by itself.
TEST(DomainListMetadata, EqualOnlyWhenBothWordsAre) {
  using M = System::NetConfig::DomainListMetadata;
  EXPECT_TRUE(M(1, 2) == M(1, 2));
  EXPECT_TRUE(M(1, 2) != M(1, 3));
  EXPECT_TRUE(M(0, 2) != M(1, 2));
  EXPECT_TRUE(M() == M(0, 0));
}

}  // namespace
