// The equality short-cut of the scalar setters, kind by kind, and how strings are stored.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/entity/Recorders.h"

namespace {

using testsupport::CallLog;

// Two witnesses tell a change from a short-cut: the entity's version rises with each real change,
// and the weakly attached recorder logs each callback. A write equal to the stored value moves
// neither.
class Setter : public ::testing::Test {
 protected:
  void SetUp() override { r->attach(e, true); }

  CallLog log;
  Vok::Ptr<System::NetConfig> e = System::netConfigFactory("e");
  Vok::Ptr<recorders::NetConfig> r = Vok::adoptCreated(new recorders::NetConfig(&log, "r"));
};

TEST_F(Setter, ANaNIsAlwaysAChange) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  e->hostnameTimeoutIs(nan);
  // NaN compares unequal even to itself, so the same write counts again and the version reaches 2.
  e->hostnameTimeoutIs(nan);
  EXPECT_TRUE(std::isnan(e->hostnameTimeout()));
  EXPECT_EQ(e->version(), 2u);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Setter, MinusZeroEqualsPlusZeroAndTheStoredSignStays) {
  e->hostnameTimeoutIs(0.0);
  // The two zeros compare equal, so the setter returns before storing and the positive sign stays.
  e->hostnameTimeoutIs(-0.0);
  EXPECT_FALSE(std::signbit(e->hostnameTimeout()));
  EXPECT_EQ(e->version(), 1u);

  e->hostnameTimeoutIs(1.0);
  e->hostnameTimeoutIs(-0.0);
  e->hostnameTimeoutIs(0.0);
  EXPECT_TRUE(std::signbit(e->hostnameTimeout()));
  // 1.0 and then -0.0 are changes, the final 0.0 is not: 1 + 2 = 3, with the negative sign kept.
  EXPECT_EQ(e->version(), 3u);
}

TEST_F(Setter, StringsCompareByContentAndAreStoredBySharing) {
  Vok::String8 a("router");
  e->hostnameIs(a);
  EXPECT_EQ(e->hostname().data(), a.data());
  Vok::String8 same("router");
  // The checks below mean something only if the equal texts lie in separate buffers, hence an
  // assertion that stops the test.
  ASSERT_NE(same.data(), a.data());
  e->hostnameIs(same);
  EXPECT_EQ(e->hostname().data(), a.data());
  EXPECT_EQ(e->version(), 1u);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Setter, VrfNamesCompareByContent) {
  e->vrfNameIs(L3::VrfName("default"));
  // A new entity already holds "default", so writing an equal name built separately is no change.
  EXPECT_EQ(e->version(), 0u);
  e->vrfNameIs(L3::VrfName("mgmt"));
  EXPECT_EQ(e->vrfName(), "mgmt");
  EXPECT_EQ(e->version(), 1u);
}

TEST(SetterKinds, AnEnumerationValueOutsideTheEnumeratorsIsStoredAndNotifies) {
  CallLog log;
  auto e = System::coredumpControlConfigFactory("c");
  auto r = Vok::adoptCreated(new recorders::CoredumpControlConfig(&log, "r"));
  r->attach(e, true);
  // The setter does no range check on enumerations: the value is stored as given and announced
  // like a listed one.
  auto const odd = static_cast<System::CoredumpControlConfig::CoredumpConfigEnum>(7);
  e->modeIs(odd);
  EXPECT_EQ(e->mode(), odd);
  EXPECT_EQ(log, (CallLog{"r:onMode"}));
}

TEST(SetterKinds, APortComparesItsValue) {
  auto e = System::emailConfigFactory("m");
  e->portIs(Quelm::Port(25));
  EXPECT_EQ(e->version(), 0u);
  e->portIs(Quelm::Port(587));
  EXPECT_EQ(e->port(), Quelm::Port(587));
  EXPECT_EQ(e->version(), 1u);
}

TEST(SetterKinds, ANaNTimeoutIsAlwaysAChange) {
  using Mgmt::SessionTimeout::IdleSessionTimeout;
  auto c = Mgmt::Console::configFactory("c");
  IdleSessionTimeout const nan(std::numeric_limits<double>::quiet_NaN());
  c->idleTimeoutIs(nan);
  c->idleTimeoutIs(nan);
  EXPECT_EQ(c->version(), 2u);
  c->idleTimeoutIs(IdleSessionTimeout(-0.0));
  c->idleTimeoutIs(IdleSessionTimeout(0.0));
  // Two NaN writes and -0.0 make three changes; 0.0 equals the stored -0.0 and adds none.
  EXPECT_EQ(c->version(), 3u);
}

TEST(SetterKinds, AServerPortComparesItsValue) {
  using Mgmt::Ssh::ServerPort;
  auto t = Mgmt::Ssh::tunnelConfigFactory("t");
  t->sshServerPortIs(ServerPort(ServerPort::defaultPort));
  EXPECT_EQ(t->version(), 0u);
  t->sshServerPortIs(ServerPort(2222));
  EXPECT_EQ(t->sshServerPort(), ServerPort(2222));
  EXPECT_EQ(t->version(), 1u);
}

// Overrides one callback and is templated on the owner, so a single typed test serves both entity
// types.
template <class X>
struct DscpRecorder : testsupport::RecordingReactor<X> {
  using testsupport::RecordingReactor<X>::RecordingReactor;
  RECORDING_ON(DscpValue)
};

template <class X>
class DscpValue : public ::testing::Test {};
using DscpOwners = ::testing::Types<Mgmt::Telnet::Config, Mgmt::Ssh::Config>;
TYPED_TEST_SUITE(DscpValue, DscpOwners);

TYPED_TEST(DscpValue, AcceptsUpTo63AndRefusesAboveChangingNothing) {
  CallLog log;
  Vok::Ptr<TypeParam> c = Dovrin::newEntity<TypeParam>("c");
  auto r = Vok::adoptCreated(new DscpRecorder<TypeParam>(&log, "r"));
  r->attach(c, true);
  c->dscpValueIs(63);
  EXPECT_EQ(c->dscpValue(), 63u);
  // 64 is the first value past the limit. 0xffffffff is what -1 becomes as an unsigned int, and a
  // signed comparison against 63 would let it through.
  for (unsigned int refused : {64u, 0xffffffffu}) {
    try {
      c->dscpValueIs(refused);
      ADD_FAILURE() << refused << " accepted";
    } catch (Vok::RangeException const& e) {
      // One text fits both owners because each class is itself called Config.
      EXPECT_STREQ(e.what(), "Config::dscpValue < 0 or > 63 not allowed");
    }
  }
  EXPECT_EQ(c->dscpValue(), 63u);
  EXPECT_EQ(c->version(), 1u);
  EXPECT_EQ(log, (CallLog{"r:onDscpValue"}));
}

TEST(SetterKinds, ReadsAreCountedWritesAreNot) {
  auto e = System::netConfigFactory("e");
  e->hostnameIs("a");
  // Reading the counter or the version is not counted; the two attribute reads below are.
  EXPECT_EQ(e->readCount(), 0u);
  (void)e->hostname();
  (void)e->externalDnsProxy();
  EXPECT_EQ(e->readCount(), 2u);
}

}  // namespace
