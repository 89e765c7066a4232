// The delivery of an input's records wherever the ring's end splits them, and to the adapter
// that holds a record's entity id when that record comes, also when adapters leave or take ids
// while one delivery runs.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <vok/NboAttrLogDemuxer.h>
#include "support/LogLink.h"

#include "support/LogRecords.h"
#include "support/VokRefusal.h"

namespace {

using Vok::AttributeId;
using Vok::EntityId;
using Vok::NboAttrLog::In;
using Link = testsupport::LogLink;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;
using testsupport::PayloadBuilder;

struct Call {
  std::string who;
  AttributeId id;
  std::uint32_t value;
  std::uint32_t size;
  bool operator==(Call const&) const = default;
};

// Keeps what delivery hands it in a log shared by all receivers; a record of attribute 300
// makes it leave its demultiplexer, and hand its id to the receiver named as its heir.
class Receiver : public Vok::Entity::VokNboAttrLogSa {
 public:
  Receiver(Link::End& end, std::string name, std::vector<Call>& log)
      : VokNboAttrLogSa(Bits(0x4000000), 1, end.out, nullptr), name_(std::move(name)), log_(log) {}
  void handleAttrDeserialization(AttributeId id, DeserializationOptions, unsigned size,
                                 Vok::Ptr<In> const&) override {
    std::uint32_t const value = size >= 4 ? nboAttrLogOut()->reverseLog()->nextU32() : 0;
    log_.push_back(Call{name_, id, value, size});
    if (id != 300) return;
    EntityId const mine = entityId();
    Vok::Ptr<Vok::NboAttrLog::Demuxer> const d(streamDemuxer());
    d->reactorDel(mine);
    if (heir) heir->entityIdIs(mine);
  }
  Receiver* heir = nullptr;

 private:
  std::string name_;
  std::vector<Call>& log_;
};

void feed(In& in, std::vector<std::uint8_t> const& bytes) {
  ASSERT_TRUE(in.received(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
}

std::vector<std::uint8_t> record(EntityId id, AttributeId attribute, std::uint32_t value) {
  return testsupport::encodeRecord(id, attribute, PayloadBuilder().u32(value).u16(9).payload());
}

TEST(DemuxerDeliveryAtTheRingsEnd, RecordsReachTheirAdapterWhereverTheEndSplitsThem) {
  // From a record that starts k bytes before the end: the length word, the header, the payload
  // and the end of each of the three records are each split somewhere, or meet the end.
  for (std::uint32_t k = 1; k <= 101; ++k) {
    SCOPED_TRACE(k);
    Link link;
    std::vector<Call> log;
    Vok::Ptr<Receiver> r = Vok::makeCounted<Receiver>(link.a(), "r", log);
    In& in = *link.a().in;
    // An unaddressed record brings the read position to k bytes before the end.
    std::uint32_t const filler = in.bufferSize() - k - 28;
    feed(in, testsupport::encodeRecord(
                 EntityId{99, 99}, 258,
                 PayloadBuilder().bytes(std::vector<std::uint8_t>(filler)).payload()));
    EXPECT_EQ(link.a().demuxer->deliver(), 0u);
    ASSERT_EQ(in.readPosition(), in.bufferSize() - k);
    feed(in, record(r->entityId(), 259, 0x01020304));
    feed(in, testsupport::encodeMarker(r->entityId(), 261, 2, 5));
    feed(in, record(r->entityId(), -260, 0xa0b0c0d0));
    EXPECT_EQ(link.a().demuxer->deliver(), 3u);
    EXPECT_EQ(log, (std::vector<Call>{{"r", 259, 0x01020304, 6}, {"r", -260, 0xa0b0c0d0, 6}}));
    EXPECT_EQ(in.unread(), 0u);
    EXPECT_EQ(in.readLimit(), in.writePosition());
  }
}

TEST(DemuxerDeliveryOfLengthWords, EachIsTakenAwaitedOrRefusedWhereverItsRecordLies) {
  enum Result { handed, waits, malformed };
  struct Case {
    char const* what;
    std::uint32_t length;  // below the ring's size, or that much less than it
    bool belowSize;
    std::uint32_t fed;
    Result result;
  };
  Case const cases[] = {
      {"a length that holds no header", 23, false, 27, malformed},
      {"the least length: a header and no payload", 24, false, 28, handed},
      {"the least length, a byte short", 24, false, 27, waits},
      {"a byte of payload, its header received", 25, false, 28, waits},
      {"the most the ring can hold, partly received", 5, true, 28, waits},
      {"more than the ring can hold", 4, true, 28, malformed},
  };
  // Where the record starts: at the ring's start, or so many bytes before its end (the length
  // word split, the header split, the record ending at the end).
  std::uint32_t const befores[] = {0, 2, 12, 28};
  for (Case const& c : cases) {
    for (std::uint32_t before : befores) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << before << " before the end");
      Link link;
      std::vector<Call> log;
      Vok::Ptr<Receiver> r = Vok::makeCounted<Receiver>(link.a(), "r", log);
      In& in = *link.a().in;
      if (before != 0) {
        feed(in, testsupport::encodeRecord(
                     EntityId{99, 99}, 258,
                     PayloadBuilder()
                         .bytes(std::vector<std::uint8_t>(in.bufferSize() - before - 28))
                         .payload()));
        EXPECT_EQ(link.a().demuxer->deliver(), 0u);
      }
      std::uint32_t const at = in.readPosition();
      std::vector<std::uint8_t> bytes = testsupport::encodeRecord(r->entityId(), 259, {});
      std::uint32_t const length = c.belowSize ? in.bufferSize() - c.length : c.length;
      for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
      bytes.resize(c.fed);
      feed(in, bytes);
      if (c.result == malformed) {
        EXPECT_EQ(testsupport::rangeText([&] { link.a().demuxer->deliver(); }),
                  "malformed attribute record");
        EXPECT_EQ(in.unread(), 0u);
      } else {
        EXPECT_EQ(link.a().demuxer->deliver(), c.result == handed ? 1u : 0u);
        EXPECT_EQ(in.readPosition(), c.result == handed ? in.writePosition() : at);
      }
      std::vector<Call> const expected =
          c.result == handed ? std::vector<Call>{{"r", 259, 0, 0}} : std::vector<Call>{};
      EXPECT_EQ(log, expected);
      EXPECT_EQ(in.readLimit(), in.writePosition());
    }
  }
}

TEST(DemuxerDeliveryToTheHolder, EachRecordGoesToWhoHoldsItsIdWhenItComes) {
  struct Case {
    char const* what;
    bool heir;
    std::vector<Call> expected;
    std::uint32_t handed;
    std::uint32_t unaddressed;
  };
  Case const cases[] = {
      {"an adapter that leaves gets none of its later records", false, {{"a", 300, 1, 6}}, 1, 2},
      {"an adapter that takes the id gets the records that follow",
       true,
       {{"a", 300, 1, 6}, {"b", 259, 2, 6}, {"b", 259, 3, 6}},
       3,
       0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    Link link;
    std::vector<Call> log;
    Vok::Ptr<Receiver> a = Vok::makeCounted<Receiver>(link.a(), "a", log);
    Vok::Ptr<Receiver> b = Vok::makeCounted<Receiver>(link.a(), "b", log);
    if (c.heir) a->heir = b.ptr();
    EntityId const id = a->entityId();
    In& in = *link.a().in;
    feed(in, record(id, 300, 1));
    feed(in, record(id, 259, 2));
    feed(in, record(id, 259, 3));
    EXPECT_EQ(link.a().demuxer->deliver(), c.handed);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(link.a().demuxer->unaddressedRecords(), c.unaddressed);
    EXPECT_EQ(in.unread(), 0u);
  }
}

}  // namespace
