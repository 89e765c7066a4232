// The readers of a DSCP value, in the Telnet and the SSH configuration alike: a value above 63
// is the setter's refusal, which leaves the entity's value and the applying flag as they were;
// a read request answers with the entity's value, unchecked.
#include <gtest/gtest.h>

#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "attrlog/in/InputFixture.h"
#include "entity/Factory.h"
#include "support/VokRefusal.h"
#include "tests/attrlog/golden/Goldens.h"

namespace {

using namespace inputtest;
namespace g = golden::attrlog;

template <class X>
class DscpValueReader : public ::testing::Test {
 protected:
  static Vok::AttributeId id() {
    return g::attributeGolden(X::VokNboAttrLogSa::fullName, "dscpValue").id;
  }
};
using Types = ::testing::Types<Mgmt::Telnet::Config, Mgmt::Ssh::Config>;
TYPED_TEST_SUITE(DscpValueReader, Types);

TYPED_TEST(DscpValueReader, AValueAbove63IsTheSettersRefusalAndARequestAnswersTheEntitys) {
  Vok::AttributeId const id = TestFixture::id();
  Receiver r(Dovrin::newEntity<TypeParam>(Vok::Name("e")));
  auto refuse64 = [&] {
    EXPECT_EQ(testsupport::rangeText([&] { r.update(id, PayloadBuilder().u32(64)); }),
              "Config::dscpValue < 0 or > 63 not allowed");
  };
  refuse64();
  EXPECT_EQ(r.e->dscpValue(), 0u);
  EXPECT_FALSE(r.applyingSet());

  r.update(id, PayloadBuilder().u32(46));
  EXPECT_EQ(r.e->dscpValue(), 46u);
  refuse64();
  EXPECT_EQ(r.e->dscpValue(), 46u);
  EXPECT_FALSE(r.applyingSet());

  r.request(id, PayloadBuilder().u32(64));
  auto records = r.written();
  ASSERT_EQ(records.size(), 1u) << "a request answers unchecked";
  EXPECT_EQ(records[0].attributeId, id);
  EXPECT_EQ(testsupport::Payload(records[0].payload).u32(), 46u);
}

}  // namespace
