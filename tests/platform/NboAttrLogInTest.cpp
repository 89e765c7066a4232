// The framework's input side of the attribute log: the read position put back, the flow-in
// templates' partial string and pending index, the demultiplexer manager and its
// iterator, the message channel's entity-id anchor, directory entries, the synchronisation
// modes, and the delivery of an input's records to the adapters they address.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <vok/Dir.h>
#include <vok/MsgChannel.h>
#include <vok/NboAttrLogDemuxerManager.h>
#include <vok/NboAttrLogFlowIn.h>
#include "support/LogLink.h"

#include "support/LogRecords.h"
#include "support/VokRefusal.h"

namespace {

using Vok::AttributeId;
using Vok::EntityId;
using Vok::NboAttrLog::FlowIn;
using Vok::NboAttrLog::In;
using Link = testsupport::LogLink;
using Iter = Vok::String8::Iterator;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;
using testsupport::PayloadBuilder;

// The ASSERT ends this helper alone when the ring has no room for the bytes: the calling test goes
// on without them, so later failures may stem from here.
void feed(In& in, std::vector<std::uint8_t> const& bytes) {
  ASSERT_TRUE(in.received(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
}

TEST(InReadPosition, PuttingThePositionBackReadsTheSameBytesAgain) {
  Vok::Ptr<In> in = Vok::makeCounted<In>(16);
  feed(*in, PayloadBuilder().entityId(7, 9).u8(1).payload());
  // The id takes 8 bytes and the flag one, 9 of the ring's 16. The nextU8 at the end finds its 1
  // only if the second read of the id moved the position by exactly 8 again.
  std::uint32_t const at = in->readPosition();
  EXPECT_EQ(in->nextEntityId(), (EntityId{7, 9}));
  in->readPositionIs(at);
  EXPECT_EQ(in->nextEntityId(), (EntityId{7, 9}));
  EXPECT_EQ(in->nextU8(), 1u);
}

TEST(FlowInPartialString, ExistingOnlyFindsNoneAndAFreshOneServesTheGivenId) {
  Vok::Ptr<FlowIn> f = Vok::makeCounted<FlowIn>(EntityId{3, 1});
  f->aidIs(260);
  // With true as the last argument nothing is made: the answer is null, and the 260 set beforehand
  // shows that the attribute id is left alone.
  EXPECT_EQ(Vok::NboAttrLog::vokFlowInIterator<Iter>(f.ptr(), 258, true), nullptr);
  EXPECT_EQ(f->aid(), 260) << "untouched";
  EXPECT_EQ(f->iter(), nullptr);

  // With false a missing partial string is made, empty and at position 0, and the flow-in takes
  // over the given attribute id.
  Iter* it = Vok::NboAttrLog::vokFlowInIterator<Iter>(f.ptr(), 258, false);
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(f->iter(), it);
  EXPECT_EQ(f->aid(), 258);
  EXPECT_EQ(it->position(), 0);
  EXPECT_EQ(Vok::String8(*it), Vok::String8(""));

  EXPECT_EQ(Vok::NboAttrLog::vokFlowInIterator<Iter>(f.ptr(), 262, false), it)
      << "the partial string is found whatever attribute it serves";
  // The 262 is not taken over, so a caller that needs to know which attribute the string serves
  // has to ask aid().
  EXPECT_EQ(f->aid(), 258);
}

TEST(FlowInPartialString, AStoredCopySharesTheStringAndASecondIsRefused) {
  Vok::Ptr<FlowIn> f = Vok::makeCounted<FlowIn>(EntityId{3, 1});
  Vok::String8 const text("Europe/Oslo");
  // Position 6 lies just after "Europe", as if that much of the 11 bytes had arrived.
  Iter const local(text, 6);
  Vok::NboAttrLog::vokFlowInIteratorIs(f.ptr(), 258, local);
  ASSERT_NE(f->iter(), nullptr);
  EXPECT_EQ(f->aid(), 258);
  EXPECT_EQ(f->iter()->position(), 6);
  EXPECT_EQ(f->iter()->data(), local.data()) << "the same string data, counted once more";
  // The refusal comes before any change: aid stays 258 instead of becoming 259. The stored string
  // has to be dropped before another can be kept.
  EXPECT_EQ(
      testsupport::internalText([&] { Vok::NboAttrLog::vokFlowInIteratorIs(f.ptr(), 259, local); }),
      "!rrc->iter()");
  EXPECT_EQ(f->aid(), 258);

  // The id given here is not compared with the stored 258: 999 drops the partial string all the
  // same, and the attribute id goes back to 0.
  Vok::NboAttrLog::vokFlowInIteratorDel<Iter>(f.ptr(), 999);
  EXPECT_EQ(f->iter(), nullptr);
  EXPECT_EQ(f->aid(), 0);
}

TEST(FlowInPartialString, DroppingNoneLeavesTheAttributeId) {
  Vok::Ptr<FlowIn> f = Vok::makeCounted<FlowIn>(EntityId{3, 1});
  f->aidIs(265);
  // With no partial string held the drop changes nothing, even though the id matches; aid is reset
  // only along with a string.
  Vok::NboAttrLog::vokFlowInIteratorDel<Iter>(f.ptr(), 265);
  EXPECT_EQ(f->aid(), 265);
}

TEST(FlowInPendingIndex, TakenOnceThenZeroAndASecondStoreIsRefused) {
  Vok::Ptr<FlowIn> f = Vok::makeCounted<FlowIn>(EntityId{3, 1});
  // An empty slot answers 0, just as a stored 0 would; idx() is what tells whether an index is
  // pending.
  EXPECT_EQ(Vok::NboAttrLog::vokFlowInIdxDeq<unsigned>(f), 0u);
  Vok::NboAttrLog::vokFlowInIdxEnq<unsigned>(f, 41u);
  EXPECT_EQ(testsupport::internalText([&] { Vok::NboAttrLog::vokFlowInIdxEnq<unsigned>(f, 42u); }),
            "!rrc->idx()");
  EXPECT_EQ(Vok::NboAttrLog::vokFlowInIdxDeq<unsigned>(f), 41u);
  EXPECT_EQ(f->idx(), nullptr);
  EXPECT_EQ(Vok::NboAttrLog::vokFlowInIdxDeq<unsigned>(f), 0u);
}

TEST(DemuxerFlowIn, ALookupCreatesNothing) {
  Link link;
  Vok::NboAttrLog::Demuxer& d = *link.a().demuxer;
  // A first miss that left an entry behind would show up in the second lookup.
  EXPECT_EQ(d.flowIn(EntityId{5, 1}), nullptr);
  EXPECT_EQ(d.flowIn(EntityId{5, 1}), nullptr);
  Vok::Ptr<FlowIn> made = d.flowInIs(EntityId{5, 1});
  EXPECT_EQ(d.flowIn(EntityId{5, 1}), made);
  EXPECT_EQ(d.flowIn(EntityId{5, 2}), nullptr) << "both words of the id count";
  d.flowInDel(EntityId{5, 1});
  EXPECT_EQ(d.flowIn(EntityId{5, 1}), nullptr);
}

// A demultiplexer of another kind than the attribute log's.
class OtherDemuxer : public Vok::BaseDemuxer {
 public:
  // The name is enough for the manager to find the demultiplexer; the tests below make no call of
  // their own to register it.
  explicit OtherDemuxer(char const* name) : BaseDemuxer(Vok::Name(Vok::String8(name))) {}
};

std::vector<Vok::NboAttrLog::Demuxer*> walk() {
  std::vector<Vok::NboAttrLog::Demuxer*> seen;
  for (auto it = Vok::globalNboAttrLogDemuxerManager()->nboDemuxerIterator(); it; ++it) {
    seen.push_back(it.ptr());
  }
  return seen;
}

TEST(DemuxerManager, OnlyDemuxersOfOtherKindsLeaveTheIteratorAtItsEnd) {
  // The two names sort on either side of "nboAttrLog.", so entries of another kind before or after
  // that place must not stop the walk or be handed out.
  Vok::Ptr<OtherDemuxer> x = Vok::makeCounted<OtherDemuxer>("msgChannel.a");
  Vok::Ptr<OtherDemuxer> y = Vok::makeCounted<OtherDemuxer>("zz.other");
  EXPECT_EQ(Vok::globalNboAttrLogDemuxerManager()->demuxer(Vok::Name(Vok::String8("zz.other"))),
            y.ptr());
  EXPECT_TRUE(walk().empty());
}

TEST(DemuxerManager, TheWalkVisitsEachLogDemuxerOnceAndToleratesOneLeavingMeanwhile) {
  // By its name this one could pass for a log demultiplexer, but its kind decides: two links with
  // two ends each give 4 in the walk, not 5.
  Vok::Ptr<OtherDemuxer> between = Vok::makeCounted<OtherDemuxer>("nboAttrLog.");
  Link one;
  Link two;
  std::vector<Vok::NboAttrLog::Demuxer*> const all = walk();
  ASSERT_EQ(all.size(), 4u);
  for (Link* l : {&one, &two}) {
    EXPECT_EQ(std::count(all.begin(), all.end(), l->a().demuxer.ptr()), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), l->b().demuxer.ptr()), 1);
  }

  // The current one and the next one leave between two steps.
  std::vector<Vok::NboAttrLog::Demuxer*> seen;
  // The iterator stands on all[0] while all[0] and all[1] close, so the next step has to get from
  // an entry that is gone to all[2]. The links still hold the closed demultiplexers, which keeps
  // the pointers good for comparing.
  auto it = Vok::globalNboAttrLogDemuxerManager()->nboDemuxerIterator();
  seen.push_back(it.ptr());
  Vok::NboAttrLog::Demuxer* gone = all[1];
  it.ptr()->close();
  gone->close();
  for (++it; it; ++it) seen.push_back(it.ptr());
  EXPECT_EQ(seen, (std::vector<Vok::NboAttrLog::Demuxer*>{all[0], all[2], all[3]}));
}

// Anchors nest: each puts back the id and parent it found. The first is made before this test sets
// a constrainer, so it has nothing to lend to and must simply come and go.
TEST(DeserializingEidAnchor, LendsTheIdAndParentToTheConstrainerAndGivesThemBack) {
  Vok::Ptr<Vok::Entity> parent = Vok::makeCounted<Vok::Dir>(Vok::Name(Vok::String8("p")));
  { Vok::MsgChannel::DeserializingEidAnchor none(EntityId{9, 9}, parent.ptr()); }

  auto c = Vok::makeCounted<Vok::MsgChannel::Constrainer>();
  Vok::MsgChannel::constrainerIs(c);
  c->deserializingEidIs(EntityId{1, 2});
  {
    Vok::MsgChannel::DeserializingEidAnchor outer(EntityId{5, 7}, parent.ptr());
    EXPECT_EQ(c->deserializingEid(), (EntityId{5, 7}));
    EXPECT_EQ(c->deserializingInParent(), parent.ptr());
    {
      // A null parent is lent like any other value: it hides the outer parent instead of leaving
      // it in place.
      Vok::MsgChannel::DeserializingEidAnchor inner(EntityId{11, 7}, nullptr);
      EXPECT_EQ(c->deserializingEid(), (EntityId{11, 7}));
      EXPECT_EQ(c->deserializingInParent(), nullptr);
    }
    EXPECT_EQ(c->deserializingEid(), (EntityId{5, 7}));
    EXPECT_EQ(c->deserializingInParent(), parent.ptr());
  }
  EXPECT_EQ(c->deserializingEid(), (EntityId{1, 2}));
  EXPECT_EQ(c->deserializingInParent(), nullptr);
  // The constrainer is global and would outlast this test, so it is taken away for the tests that
  // run after it.
  Vok::MsgChannel::constrainerIs(nullptr);
}

TEST(DirEntry, HoldsItsEntityAndTheStateItIsGiven) {
  Vok::Ptr<Vok::Dir> dir = Vok::makeCounted<Vok::Dir>(Vok::Name(Vok::String8("d")));
  Vok::Ptr<Vok::Entity> e = Vok::makeCounted<Vok::Dir>(Vok::Name(Vok::String8("e")));
  // Creating an entity named "e" does not enter it in the directory; the name is found only after
  // entryIs.
  EXPECT_EQ(dir->entry(Vok::Name(Vok::String8("e"))), nullptr);
  Vok::Ptr<Vok::Dir::Entry> entry = dir->entryIs(Vok::Name(Vok::String8("e")), e);
  EXPECT_EQ(dir->entry(Vok::Name(Vok::String8("e"))), entry);
  EXPECT_EQ(entry->entity(), e);
  EXPECT_EQ(entry->state(), 0u);
  entry->stateIs(3);
  EXPECT_EQ(entry->state(), 3u);
}

TEST(SyncModeInstance, ModesZeroToTwoAndNoOther) {
  for (unsigned m : {0u, 1u, 2u}) EXPECT_EQ(Vok::StreamAdapter::SyncModeInstance(m), m);
  EXPECT_EQ(testsupport::rangeText([] { Vok::StreamAdapter::SyncModeInstance(3); }), "SyncMode");
}

TEST(ValidStateAdapterPointer, NullIsRefused) {
  EXPECT_EQ(
      testsupport::rangeText([] {
        // The construction itself throws, so a ValidPtr holding null never comes into being.
        Vok::ValidPtr<Vok::Entity::VokNboAttrLogSa> p{Vok::Ptr<Vok::Entity::VokNboAttrLogSa>()};
      }),
      "null ValidPtr");
}

// An adapter that keeps what delivery hands it, reading the u32 that each record carries.
class Receiver : public Vok::Entity::VokNboAttrLogSa {
 public:
  // size is the payload's length as delivery states it, and readableAfter is what the read limit
  // still allows once the u32 is taken, so the two differ by 4.
  struct Call {
    AttributeId id;
    std::uint32_t size;
    std::uint32_t value;
    std::uint32_t readableAfter;
    bool withInput;
    bool operator==(Call const&) const = default;
  };
  explicit Receiver(Link::End& end) : VokNboAttrLogSa(Bits(0x4000000), 1, end.out, nullptr) {}
  void handleAttrDeserialization(AttributeId id, DeserializationOptions, unsigned size,
                                 Vok::Ptr<In> const& in) override {
    // Thrown before a byte is read, so the whole payload is still unread when the exception leaves
    // the adapter.
    if (id == 999) throw std::runtime_error("refused");
    // The bytes come from the input paired with the adapter's own out; the in argument is null in
    // the deliveries checked below.
    Vok::Ptr<In> r = nboAttrLogOut()->reverseLog();
    std::uint32_t const v = r->nextU32();
    calls.push_back(Call{id, size, v, r->readable(), static_cast<bool>(in)});
  }
  void handleAttrTransaction(AttributeId id, AttrTransactionType type, unsigned arg) override {
    markers.push_back({id, static_cast<int>(type), static_cast<int>(arg)});
  }
  std::vector<Call> calls;
  std::vector<std::vector<int>> markers;
};

TEST(DemuxerDelivery, EachRecordReachesItsAdapterAsAWriteUpdateBoundedByItsPayload) {
  Link link;
  Vok::Ptr<Receiver> r = Vok::makeCounted<Receiver>(link.a());
  EntityId const id = r->entityId();
  In& in = *link.a().in;
  // The payload is 6 bytes. The adapter reads 4 and sees 2 left, not 3: the limit ends before the
  // record's closing token.
  feed(in, testsupport::encodeRecord(id, 259, PayloadBuilder().u32(7).u16(1).payload()));
  feed(in, testsupport::encodeRecord(EntityId{99, 99}, 258, PayloadBuilder().u32(1).payload()));
  feed(in, testsupport::encodeMarker(id, 261, 2, 0x55));
  feed(in, testsupport::encodeRecord(id, -260, PayloadBuilder().u32(8).payload()));

  // Four records went in. The one for {99, 99} has no adapter and is counted as unaddressed
  // instead; the marker counts like the two others.
  EXPECT_EQ(link.a().demuxer->deliver(), 3u);
  EXPECT_EQ(r->calls, (std::vector<Receiver::Call>{{259, 6, 7, 2, false}, {-260, 4, 8, 0, false}}))
      << "the bytes the first adapter left unread are skipped";
  EXPECT_EQ(r->markers, (std::vector<std::vector<int>>{{261, 2, 0x55}}));
  EXPECT_EQ(link.a().demuxer->unaddressedRecords(), 1u);
  EXPECT_EQ(in.unread(), 0u);
}

TEST(DemuxerDelivery, ARefusedRecordIsSkippedAndTheNextCallGoesOn) {
  Link link;
  Vok::Ptr<Receiver> r = Vok::makeCounted<Receiver>(link.a());
  In& in = *link.a().in;
  feed(in, testsupport::encodeRecord(r->entityId(), 999, PayloadBuilder().u32(1).payload()));
  feed(in, testsupport::encodeRecord(r->entityId(), 258, PayloadBuilder().u32(2).payload()));
  // The exception ends this call while the second record still waits. The limit is widened again
  // from the refused payload to the write position, or the next call could not reach that record.
  EXPECT_THROW(link.a().demuxer->deliver(), std::runtime_error);
  EXPECT_EQ(in.readLimit(), in.writePosition());
  EXPECT_EQ(link.a().demuxer->deliver(), 1u);
  ASSERT_EQ(r->calls.size(), 1u);
  EXPECT_EQ(r->calls[0].value, 2u);
}

TEST(DemuxerDelivery, AMarkerTooShortForItsTypeAndArgumentIsRefusedAndSkipped) {
  // Payloads of none to four bytes, the last one a marker that ends at the ring's end.
  for (std::uint32_t n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    Link link;
    Vok::Ptr<Receiver> r = Vok::makeCounted<Receiver>(link.a());
    In& in = *link.a().in;
    // A record without payload takes 28 bytes: a 4-byte length, 22 bytes of header and two tokens.
    // A marker with n payload bytes placed here ends on the ring's last byte, so the position
    // after it is 0.
    std::uint32_t const markerAt = in.bufferSize() - 28 - n;
    // Filler of markerAt bytes in all. No adapter has its id, so delivery passes over it, answers
    // 0 and leaves the read position at markerAt.
    feed(in, testsupport::encodeRecord(EntityId{99, 99}, 258,
                                       std::vector<std::uint8_t>(markerAt - 28, 0)));
    EXPECT_EQ(link.a().demuxer->deliver(), 0u);
    ASSERT_EQ(in.readPosition(), markerAt);
    // A full marker payload is a type byte and a 4-byte argument. With n = 4 just the argument's
    // last byte is missing, and the closing token behind it must not be taken in its place.
    std::vector<std::uint8_t> const bytes = PayloadBuilder().u8(2).u32(0x55).payload();
    feed(in, testsupport::encodeRecord(r->entityId(), 261, {bytes.begin(), bytes.begin() + n},
                                       Vok::NboAttrLog::Out::markerKind));
    feed(in, testsupport::encodeMarker(r->entityId(), 262, 1, 7));
    // The next marker already lies behind this one, so the ring does hold more bytes; the refusal
    // comes from the limit at the payload's end.
    EXPECT_EQ(testsupport::rangeText([&] { link.a().demuxer->deliver(); }),
              "read past the end of the input");
    EXPECT_TRUE(r->markers.empty());
    EXPECT_EQ(in.readPosition(), 0u);
    EXPECT_EQ(in.readLimit(), in.writePosition());
    EXPECT_EQ(link.a().demuxer->deliver(), 1u);
    EXPECT_EQ(r->markers, (std::vector<std::vector<int>>{{262, 1, 7}}));
    EXPECT_EQ(in.unread(), 0u);
  }
}

TEST(DemuxerDelivery, ALengthThatHoldsNoHeaderDiscardsTheInput) {
  Link link;
  Vok::Ptr<Receiver> r = Vok::makeCounted<Receiver>(link.a());
  In& in = *link.a().in;
  // The length word says 5, while even an empty record has 24 bytes after its length. Such a
  // length gives no start for the next record, so all input goes, the well-formed record for r
  // included.
  feed(in, PayloadBuilder().u32(5).u32(0).u32(0).payload());
  feed(in, testsupport::encodeRecord(r->entityId(), 258, PayloadBuilder().u32(2).payload()));
  EXPECT_EQ(testsupport::rangeText([&] { link.a().demuxer->deliver(); }),
            "malformed attribute record");
  EXPECT_EQ(in.unread(), 0u);
  EXPECT_TRUE(r->calls.empty());
}

TEST(DemuxerDelivery, AnInputThatEndsFirstLeavesItsDemuxerServingNone) {
  Vok::Ptr<In> in = Vok::makeCounted<In>(64);
  // The demultiplexer does not keep its input alive. Once the test lets go of it, the waiting
  // record is neither delivered nor counted, and close still works.
  Vok::Ptr<Vok::NboAttrLog::Demuxer> d = Vok::makeCounted<Vok::NboAttrLog::Demuxer>(in);
  feed(*in, testsupport::encodeRecord(EntityId{99, 99}, 258, PayloadBuilder().u32(1).payload()));
  in = nullptr;
  EXPECT_EQ(d->deliver(), 0u);
  EXPECT_EQ(d->unaddressedRecords(), 0u);
  d->close();
}

TEST(DemuxerEphemeralCheck, KeepsTheArgumentsAndAnswersAsSet) {
  Link link;
  Vok::NboAttrLog::Demuxer& d = *link.a().demuxer;
  Vok::Ptr<Vok::Entity> e = Vok::makeCounted<Vok::Dir>(Vok::Name(Vok::String8("e")));
  // The answer is false until it is set and does not depend on the arguments. Each call is
  // counted, but the latest arguments replace those before them.
  EXPECT_FALSE(d.checkEphemeralEntityDeletion(e.ptr(), EntityId{3, 4}, true));
  d.ephemeralEntityDeletionIs(true);
  EXPECT_TRUE(d.checkEphemeralEntityDeletion(nullptr, EntityId{5, 6}, false));
  EXPECT_EQ(d.ephemeralChecks(), 2u);
  EXPECT_EQ(d.lastEphemeralCheck().existing, nullptr);
  EXPECT_EQ(d.lastEphemeralCheck().entityId, (EntityId{5, 6}));
  EXPECT_FALSE(d.lastEphemeralCheck().flag);
}

}  // namespace
