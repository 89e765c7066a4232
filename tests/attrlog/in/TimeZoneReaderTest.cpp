// The readers of the two time-zone entities: the zone (258) as a string in pieces, in both
// ways, and every other id to the framework.
#include <gtest/gtest.h>

#include "attrlog/Time.h"
#include "attrlog/in/InputFixture.h"
#include "support/TypeLists.h"

namespace {

using namespace inputtest;
using Vok::Name;
using Vok::String8;

// Each test body runs once for the configuration entity and once for the status entity, and gets
// its entity from make(). The template has no general definition of make(), so a type added to the
// list needs a specialisation of its own before the tests build.
template <class X>
class TimeZoneReader : public ::testing::Test {
 public:
  static Vok::Ptr<X> make();
};
template <>
Vok::Ptr<Time::Zone::Config> TimeZoneReader<Time::Zone::Config>::make() {
  return Time::Zone::configFactory(Name("tz"));
}
template <>
Vok::Ptr<Time::Zone::Status> TimeZoneReader<Time::Zone::Status>::make() {
  return Time::Zone::statusFactory(Name("tz"));
}
using Types = DOVRIN_TEST_TYPES(DOVRIN_TIME_TYPES(DOVRIN_TEST_ENTITY_ROW));
TYPED_TEST_SUITE(TimeZoneReader, Types);

TYPED_TEST(TimeZoneReader, AWholeZoneIsAppliedAtOnceWithoutAFlowInOrAnEcho) {
  Receiver r(this->make());
  r.update(258, whole("Europe/Oslo"));
  EXPECT_EQ(r.e->zone(), String8("Europe/Oslo"));
  EXPECT_FALSE(r.flowIn());
  EXPECT_TRUE(r.written().empty());
  EXPECT_EQ(r.entry->mode(), 1u);
  EXPECT_FALSE(r.applyingSet());
}

TYPED_TEST(TimeZoneReader, AZoneInTwoRecordsWaitsInAFlowInForItsSecond) {
  Receiver r(this->make());
  String8 const before = r.e->zone();
  // The arguments are the whole size, the offset and the bytes: 8 bytes of 16 leave the string
  // open, and the piece at offset 8 completes it.
  r.update(258, piece(16, 0, "America/"));
  EXPECT_EQ(r.e->zone(), before);
  ASSERT_TRUE(r.flowIn());
  EXPECT_EQ(r.flowIn()->aid(), 258);
  ASSERT_NE(r.flowIn()->iter(), nullptr);
  EXPECT_EQ(r.flowIn()->iter()->position(), 8) << "the first piece's 8 bytes, of 16";
  r.update(258, piece(16, 8, "New_York"));
  EXPECT_EQ(r.e->zone(), String8("America/New_York"));
  EXPECT_FALSE(r.flowIn());
}

TYPED_TEST(TimeZoneReader, ASizeOfZeroWithoutAFlowInAppliesTheEmptyZone) {
  Receiver r(this->make());
  r.e->zoneIs(String8("UTC"));
  r.written();
  // No payload at all counts as a string of size zero. The zone starts as UTC so that its clearing
  // shows.
  r.update(258, Bytes{});
  EXPECT_EQ(r.e->zone(), String8(""));
}

TYPED_TEST(TimeZoneReader, AReadRequestReadsNothingAndWritesTheEntitysZone) {
  Receiver r(this->make());
  r.e->zoneIs(String8("Asia/Tokyo"));
  // Takes away what the local set wrote, so that the single record counted below is the answer to
  // the request.
  r.written();
  auto in = r.request(258, whole("Europe/Oslo"));
  // The 11 characters of the zone and 12 further bytes of its payload all stay in the input.
  EXPECT_EQ(in->unread(), 23u);
  EXPECT_EQ(r.e->zone(), String8("Asia/Tokyo"));
  EXPECT_EQ(r.entry->mode(), 1u);
  auto records = r.written();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, 258);
  EXPECT_EQ(testsupport::Payload(records[0].payload).piece().bytes, "Asia/Tokyo");
}

TYPED_TEST(TimeZoneReader, TheEntitysOwnZoneChangesNothing) {
  Receiver r(this->make());
  r.e->zoneIs(String8("UTC"));
  r.written();
  std::uint32_t const version = r.e->version();
  r.update(258, whole("UTC"));
  // The version shows that the entity itself was not changed, which an absent echo alone would not
  // prove.
  EXPECT_EQ(r.e->version(), version);
  EXPECT_TRUE(r.written().empty());
}

TYPED_TEST(TimeZoneReader, OtherIdsGoToTheFramework) {
  Receiver r(this->make());
  for (Vok::AttributeId id : {259, -258, 144}) {
    r.update(id, whole("UTC"));
    EXPECT_EQ(r.sa->lastBaseMessage().id, id);
  }
  EXPECT_EQ(r.sa->baseMessages(), 3u);
}

}  // namespace
