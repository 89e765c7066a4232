// The framework's side of a state adapter: joining the demultiplexer of its log and leaving
// it, FlowOut creation, the flow-out run, the immediate-transmission and continuation answers,
// transaction markers, and the flow-out templates' resume slots.
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>
#include "support/LogLink.h"

#include "support/LogRecords.h"
#include "support/Support.h"
#include "support/VokRefusal.h"

namespace {

using Vok::AttributeId;
using Vok::NboAttrLog::FlowOut;
using Link = testsupport::LogLink;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;

// An adapter whose flow-out answers from a script and that records what the framework asks.
class Adapter : public Vok::Entity::VokNboAttrLogSa {
 public:
  // The throw comes after the base is complete, so the language runs the base's destructor but not
  // Adapter's. Whatever the base has set up by then must be undone by the base itself.
  Adapter(Link::End& end, std::uint32_t bits = 0x4000000, bool fail = false)
      : VokNboAttrLogSa(Bits(bits), 1, end.out, nullptr) {
    if (fail) throw std::runtime_error("construction failed");
  }
  // Takes the next scripted answer from the front. Once the script is used up it answers 0, which
  // tells the framework that nothing is left to send.
  AttributeId handleAttrFlowOut(AttributeId start) override {
    starts.push_back(start);
    if (answers.empty()) return 0;
    AttributeId r = answers.front();
    answers.erase(answers.begin());
    return r;
  }
  // Frees whatever a half-done flow-out left in its slots. The bookmark is deleted as an int, so a
  // test may leave only an int there when this runs; an empty slot is fine, as deleting null does
  // nothing. Setting it to null keeps it from being freed twice. The value iterator is dequeued
  // just to release it, and the result is dropped.
  void freeResyncState(Vok::Ptr<FlowOut> const& fo) override {
    ++freed;
    delete static_cast<int*>(fo->bookmark());
    fo->bookmarkIs(nullptr);
    if (fo->valueIter()) Vok::NboAttrLog::vokFlowOutValueDeq<Vok::String8::IteratorConst>(fo);
  }
  // The start argument of the handleAttrFlowOut calls in the order they came, which shows where a
  // run resumed.
  std::vector<AttributeId> starts;
  std::vector<AttributeId> answers;
  // Counts calls, including those that found both slots empty.
  int freed = 0;
};

Vok::ConnectDesc const none{Vok::EntityUriPath(Vok::String8("")),
                            Vok::EntityUriPath(Vok::String8(""))};

TEST(NboAttrLogDemuxer, AnAdapterJoinsTheDemuxerOfItsLogWithAnIdOfItsOwn) {
  Link link;
  Vok::Ptr<Adapter> a = Vok::makeCounted<Adapter>(link.a());
  Vok::Ptr<Adapter> b = Vok::makeCounted<Adapter>(link.a());
  Vok::NboAttrLog::Demuxer* d = link.a().demuxer.ptr();
  EXPECT_EQ(a->streamDemuxer(), d);
  EXPECT_EQ(Vok::demuxFor(Vok::Ptr<Vok::NboAttrLog::In const>(link.a().in)).ptr(), d);
  EXPECT_EQ(a->entityId().low & 1u, 1u);
  // Adapters of one log share the high half of the id and differ in the low half. The other end of
  // the link has a high half of its own.
  EXPECT_NE(a->entityId(), b->entityId());
  EXPECT_EQ(a->entityId().high, b->entityId().high);
  EXPECT_NE(a->entityId().high, Vok::makeCounted<Adapter>(link.b())->entityId().high);
  EXPECT_EQ(d->reactor(a->entityId()), a.ptr());
  // One reference is ours and one is the demultiplexer's: unlike a raw list, its table keeps an
  // adapter alive.
  EXPECT_EQ(testsupport::refs(a), 2u);
  EXPECT_EQ(a->vok_bitSet().value(), 0x4000000u);

  // Leaving undoes both directions: the table no longer finds the id, and the adapter no longer
  // points to a demultiplexer.
  Vok::Ptr<Vok::StreamAdapter> gone = d->reactorDel(a->entityId());
  EXPECT_EQ(gone, a);
  EXPECT_EQ(d->reactor(a->entityId()), nullptr);
  EXPECT_EQ(a->streamDemuxer(), nullptr);
  EXPECT_EQ(testsupport::refs(a), 2u) << "ours and the result's";
}

// An id another adapter holds is never taken over; the id an adapter leaves, by moving or by
// leaving the table, takes its FlowIn with it.
TEST(NboAttrLogDemuxer, AnIdStaysWithItsAdapterAndItsFlowInGoesWithIt) {
  Link link;
  Vok::Ptr<Adapter> a = Vok::makeCounted<Adapter>(link.a());
  Vok::Ptr<Adapter> b = Vok::makeCounted<Adapter>(link.a());
  Vok::NboAttrLog::Demuxer* d = link.a().demuxer.ptr();
  Vok::EntityId const held = a->entityId();
  Vok::EntityId const from = b->entityId();
  // The refusal must come before anything changes, so afterwards both ids still lead to their own
  // adapters and b has kept its id.
  EXPECT_EQ(testsupport::rangeText([&] { b->entityIdIs(held); }), "entity id in use");
  EXPECT_EQ(d->reactor(held), a.ptr());
  EXPECT_EQ(b->entityId(), from);
  EXPECT_EQ(d->reactor(from), b.ptr());

  // A FlowIn is found by entity id, so one left behind under the old id could be taken for that of
  // a later adapter with this id.
  d->flowInIs(from)->aidIs(258);
  Vok::EntityId const to{from.low + 0x100, from.high};
  b->entityIdIs(to);
  EXPECT_EQ(d->reactor(to), b.ptr());
  EXPECT_FALSE(d->flowIn(from)) << "moved: the old id's FlowIn went";
  // The move did not carry the FlowIn along, so the new id needs one of its own before leaving can
  // be checked.
  d->flowInIs(to)->aidIs(258);
  d->reactorDel(to);
  EXPECT_FALSE(d->flowIn(to)) << "left: its FlowIn went";
  // The same rule for an adapter that never moved.
  d->flowInIs(held)->aidIs(259);
  d->reactorDel(held);
  EXPECT_FALSE(d->flowIn(held));
}

TEST(NboAttrLogDemuxer, AFailedConstructionLeavesNothingAndALogWithoutInputJoinsNone) {
  Link link;
  // Built directly, without a Ptr, so that the exception leaves the constructor itself. A count of
  // 0 shows that no entry for the half-built adapter stays in the table.
  EXPECT_THROW(Adapter(link.a(), 0, true), std::runtime_error);
  EXPECT_EQ(link.a().demuxer->reactorCount(), 0u);

  // This end has an output but neither an input nor a demultiplexer. The adapter still constructs,
  // and its id keeps the default value.
  Link::End lone{Vok::makeCounted<Vok::NboAttrLog::Out>(), nullptr, nullptr};
  Vok::Ptr<Adapter> a = Vok::makeCounted<Adapter>(lone);
  EXPECT_EQ(a->streamDemuxer(), nullptr);
  EXPECT_EQ(a->entityId(), Vok::EntityId{});
}

TEST(NboAttrLogDemuxer, CreateFlowOutMakesOneAndKeepsWhatItOwes) {
  Link link;
  Vok::Ptr<Adapter> a = Vok::makeCounted<Adapter>(link.a());
  link.a().demuxer->createFlowOut(a, none, false, 0x7fffffff);
  Vok::Ptr<FlowOut> fo = a->flowOut();
  ASSERT_TRUE(fo);
  EXPECT_EQ(fo->start(), 0x7fffffff);
  EXPECT_EQ(fo->out(), link.a().out);
  EXPECT_EQ(fo->streamAdapter(), a.ptr());
  // An owed abort marks this FlowOut, so that its loss in the second call would show.
  fo->pendingAbortIs(260, true);
  // A second call with another start finds the FlowOut already there and must not replace it, or
  // the abort owed for 260 would be forgotten.
  link.a().demuxer->createFlowOut(a, none, false, 258);
  EXPECT_EQ(a->flowOut(), fo);
  EXPECT_TRUE(fo->hasDirtyAttributes());
}

// Held in id order whatever the order they come in, once each; a value false still counts.
TEST(NboAttrLogDemuxer, PendingAbortsAreOneEachInIdOrder) {
  Link link;
  Vok::Ptr<Adapter> a = Vok::makeCounted<Adapter>(link.a());
  link.a().demuxer->createFlowOut(a, none, false, 0x7fffffff);
  Vok::Ptr<FlowOut> fo = a->flowOut();
  EXPECT_FALSE(fo->hasDirtyAttributes());
  // Five calls name three different ids. Only 270 gets the value false, and it is listed like the
  // others.
  for (AttributeId id : {300, 258, 300, 270, 258}) fo->pendingAbortIs(id, id != 270);
  EXPECT_EQ(fo->pendingAborts(), (std::vector<AttributeId>{258, 270, 300}));
  // Deleting answers whether the id was there: 299 never was, and 270 is found the first time
  // only.
  EXPECT_FALSE(fo->pendingAbortDel(299));
  EXPECT_TRUE(fo->pendingAbortDel(270));
  EXPECT_FALSE(fo->pendingAbortDel(270));
  EXPECT_EQ(fo->pendingAborts(), (std::vector<AttributeId>{258, 300}));
  EXPECT_TRUE(fo->hasDirtyAttributes());
  EXPECT_TRUE(fo->pendingAbortDel(300));
  EXPECT_TRUE(fo->pendingAbortDel(258));
  EXPECT_TRUE(fo->pendingAborts().empty());
  // The FlowOut is dirty just as long as an abort is owed, so deleting the last one clears it.
  EXPECT_FALSE(fo->hasDirtyAttributes());
}

TEST(NboAttrLogDemuxer, TheFlowOutRunResumesWhereTheLastCallStoppedAndThenGivesUp) {
  Link link;
  Vok::Ptr<Adapter> a = Vok::makeCounted<Adapter>(link.a());
  link.a().demuxer->createFlowOut(a, none, false, 0x7fffffff);
  Vok::Ptr<FlowOut> fo = a->flowOut();
  // The first run starts at 0 and is told 263, so the second starts there. That one answers 0
  // while an abort is owed, so the FlowOut stays and the third run starts again at 0. With the
  // abort gone, its answer 0 ends the flow-out.
  a->answers = {263, 0, 0};
  link.a().demuxer->flowOutRun();
  fo->pendingAbortIs(260, true);
  link.a().demuxer->flowOutRun();
  EXPECT_EQ(a->flowOut(), fo) << "it owes an abort still";
  fo->pendingAbortDel(260);
  link.a().demuxer->flowOutRun();
  EXPECT_EQ(a->starts, (std::vector<AttributeId>{0, 263, 0}));
  EXPECT_EQ(a->flowOut(), nullptr) << "a call from 0 that answers 0 is the end";
  EXPECT_EQ(a->freed, 1);
}

TEST(NboAttrLogDemuxer, LeavingTheDemuxerGivesUpTheFlowOutAndItsResumeState) {
  // Held by pointer so that the test can destroy the link while the adapter lives on.
  auto link = std::make_unique<Link>();
  Vok::Ptr<Adapter> a = Vok::makeCounted<Adapter>(link->a());
  link->a().demuxer->createFlowOut(a, none, false, 0x7fffffff);
  // Allocates an int in the bookmark slot, which freeResyncState must get the chance to free
  // before the FlowOut goes.
  Vok::NboAttrLog::vokFlowOutBookmarkEnq<int>(a->flowOut(), 5);
  link.reset();
  EXPECT_EQ(a->flowOut(), nullptr);
  EXPECT_EQ(a->freed, 1);
  // The demultiplexer has given back its reference too, so only ours is left.
  EXPECT_EQ(testsupport::refs(a), 1u);
}

TEST(NboAttrLogAdapter, PrepareImmediateTransmissionAnswersRoomAndLeavesAFlowOutWhenNot) {
  Link link;
  Vok::Ptr<Adapter> a = Vok::makeCounted<Adapter>(link.a());
  // With false as the second argument the answer is yes and no FlowOut is made. With true it is
  // no, and a FlowOut is left to send the attribute later; asking again reuses that one.
  EXPECT_TRUE(a->prepareImmediateTransmission(260, false));
  EXPECT_EQ(a->flowOut(), nullptr);
  EXPECT_FALSE(a->prepareImmediateTransmission(260, true));
  Vok::Ptr<FlowOut> fo = a->flowOut();
  ASSERT_TRUE(fo);
  EXPECT_EQ(fo->start(), 0x7fffffff);
  EXPECT_FALSE(a->prepareImmediateTransmission(260, true));
  EXPECT_EQ(a->flowOut(), fo);

  // A changed string whose old value is partly written starts again, after an abort.
  fo->attrIdIs(258);
  // Position 1 of "old" means that one character is already out and two are still to come.
  Vok::NboAttrLog::vokFlowOutValueEnq(fo, Vok::String8::IteratorConst(Vok::String8("old"), 1));
  EXPECT_TRUE(a->prepareImmediateTransmission(259, false));
  EXPECT_EQ(a->freed, 0) << "another attribute's piece stays";
  EXPECT_TRUE(a->prepareImmediateTransmission(258, false));
  EXPECT_EQ(a->freed, 1);
  EXPECT_EQ(fo->valueIter(), nullptr);
  // The receiver may hold the first piece of the old value, so an abort for 258 is owed before the
  // new one can start.
  EXPECT_EQ(fo->pendingAborts(), std::vector<AttributeId>{258});
}

TEST(NboAttrLogAdapter, ContinueFlowOutNeedsRoomAndBudget) {
  Link link;
  Vok::Ptr<Adapter> a = Vok::makeCounted<Adapter>(link.a());
  // No budget has been set yet, so room alone decides. A budget of 2 then allows two yes answers
  // and refuses the third.
  EXPECT_TRUE(a->continueFlowOut());
  link.a().out->flowBudgetIs(2);
  EXPECT_TRUE(a->continueFlowOut());
  EXPECT_TRUE(a->continueFlowOut());
  EXPECT_FALSE(a->continueFlowOut());
  // -1 lifts the limit, so the answers below depend on room alone: 32767 free bytes are one too
  // few and 32768 are enough. A closed log refuses whatever room it has.
  link.a().out->flowBudgetIs(-1);
  link.a().out->freeBytesIs(32767);
  EXPECT_FALSE(a->continueFlowOut());
  link.a().out->freeBytesIs(32768);
  EXPECT_TRUE(a->continueFlowOut());
  link.a().out->openIs(false);
  EXPECT_FALSE(a->continueFlowOut());
}

// A budget is spent only by answers that had room, and holds while the room changes under it.
TEST(NboAttrLogAdapter, TheFlowBudgetHoldsThroughEveryChangeOfRoom) {
  Link link;
  Vok::Ptr<Adapter> a = Vok::makeCounted<Adapter>(link.a());
  Vok::NboAttrLog::Out& out = *link.a().out;
  out.flowBudgetIs(2);
  out.freeBytesIs(32767);
  EXPECT_FALSE(a->continueFlowOut());
  EXPECT_EQ(out.flowBudget(), 2) << "no room spends nothing";
  // Setting the capacity brings the room back after freeBytesIs took it away, so this yes is the
  // first to spend from the budget of 2.
  out.capacityIs(Vok::Connection::Out::defaultCapacity);
  EXPECT_TRUE(a->continueFlowOut());
  // A buffer that grows and sheds its bytes moves the room mark, not the budget.
  std::vector<std::uint8_t> const bytes(4096, 1);
  out.writeBytes(bytes.data(), bytes.size());
  // Spends the second and last unit, although the 4096 bytes written just before changed the room.
  EXPECT_TRUE(a->continueFlowOut());
  EXPECT_FALSE(a->continueFlowOut());
  EXPECT_EQ(out.flowBudget(), 0);
  out.openIs(false);
  out.openIs(true);
  EXPECT_FALSE(a->continueFlowOut()) << "reopened, still spent";
  out.flowBudgetIs(-1);
  EXPECT_TRUE(a->continueFlowOut());
  // An unlimited budget is not counted down, or it would stop being -1 after the first answer.
  EXPECT_EQ(out.flowBudget(), -1);
}

TEST(NboAttrLogAdapter, ATransactionMarkerIsARecordOfItsOwn) {
  Link link;
  Vok::Ptr<Adapter> a = Vok::makeCounted<Adapter>(link.a());
  a->sendTransactionMarker(259, Vok::StreamAdapter::transactionEnd, 0);
  auto records = testsupport::takeRecords(*link.a().out);
  ASSERT_EQ(records.size(), 1u);
  auto const& r = records[0];
  EXPECT_EQ(r.entityLow, a->entityId().low);
  EXPECT_EQ(r.entityHigh, a->entityId().high);
  EXPECT_EQ(r.attributeId, 259);
  EXPECT_EQ(r.sizeFlag, 1);
  EXPECT_EQ(r.fixedSize, 0u);
  EXPECT_EQ(r.kind, 0x98u);
  testsupport::Payload p(r.payload);
  // The marker byte is read first although it is written last: in the bytes checked by the next
  // test, the 32-bit value stands before it.
  EXPECT_EQ(p.u8(), 2);
  EXPECT_EQ(p.u32(), 0u);
  EXPECT_TRUE(p.atEnd());
}

// Byte for byte, and as any record where another is left unfinished or the log refuses it.
TEST(NboAttrLogAdapter, ATransactionMarkersBytesAndItsRefusal) {
  Link link;
  Vok::Ptr<Adapter> a = Vok::makeCounted<Adapter>(link.a());
  auto& out = *link.a().out;
  Vok::EntityId const id = a->entityId();
  // Splits a number into four bytes, highest first: 0x01020304 becomes 1, 2, 3, 4.
  auto be = [](std::uint32_t v) {
    return std::vector<std::uint8_t>{
        static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
        static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  };
  // The length word does not count itself: 24 bytes of header and 5 of payload make 29, so the
  // whole record takes 33 bytes.
  std::vector<std::uint8_t> expected;
  for (auto const& part :
       {be(29), be(id.low), be(id.high), be(261), std::vector<std::uint8_t>{1}, be(0), be(0x98),
        std::vector<std::uint8_t>{0, 1, 1}, be(0x01020304), std::vector<std::uint8_t>{3}}) {
    expected.insert(expected.end(), part.begin(), part.end());
  }

  a->sendTransactionMarker(261, Vok::StreamAdapter::transactionAbort, 0x01020304);
  EXPECT_EQ(out.bytes(), expected);
  EXPECT_EQ(out.sealedLength(), expected.size());
  // Empties the log so that the next comparison sees only what is written after it.
  out.sealedBytesDel(out.sealedLength());

  // An unfinished record is dropped for it.
  Vok::NboAttrLog::MsgHeader h;
  // Begins a record for another attribute and leaves it open with four bytes of payload. Nothing
  // of it may remain in front of the marker, or the comparison with the expected bytes would fail.
  h.attributeId = 300;
  out.recordBegin(h);
  out.writeU32(7);
  a->sendTransactionMarker(261, Vok::StreamAdapter::transactionAbort, 0x01020304);
  EXPECT_EQ(out.bytes(), expected);
  EXPECT_FALSE(out.recordOpen());
  out.sealedBytesDel(out.sealedLength());

  // A refused one writes nothing; the next goes.
  out.recordsRefusedIs(1);
  EXPECT_THROW(a->sendTransactionMarker(261, Vok::StreamAdapter::transactionAbort, 0x01020304),
               Vok::AttrLogRecordException);
  EXPECT_TRUE(out.bytes().empty());
  a->sendTransactionMarker(261, Vok::StreamAdapter::transactionAbort, 0x01020304);
  EXPECT_EQ(out.bytes(), expected);
}

TEST(NboAttrLogAdapter, IncomingDataOfAnAttributeAndTheReadOnlyAnswers) {
  Link link;
  Vok::Ptr<Adapter> a = Vok::makeCounted<Adapter>(link.a());
  EXPECT_FALSE(a->handlingFlowInFor(258));
  // The answer comes from the FlowIn held under the adapter's own id: without one it is no, and
  // with one only the attribute it names gets a yes.
  link.a().demuxer->flowInIs(a->entityId())->aidIs(258);
  EXPECT_TRUE(a->handlingFlowInFor(258));
  EXPECT_FALSE(a->handlingFlowInFor(259));
  EXPECT_FALSE(a->convertedToWritable(false));
  // The argument stays false in both calls, so the changed answer comes from this setting.
  a->writableConversionIs(true);
  EXPECT_TRUE(a->convertedToWritable(false));
  EXPECT_THROW(a->doThrowReadOnly(nullptr), Vok::ReadOnlyException);
}

TEST(NboAttrLogTemplates, ResumeSlotsHoldOneCopyEachAndGiveDefaultsWhenEmpty) {
  Link link;
  Vok::Ptr<Adapter> a = Vok::makeCounted<Adapter>(link.a());
  link.a().demuxer->createFlowOut(a, none, false, 0x7fffffff);
  Vok::Ptr<FlowOut> fo = a->flowOut();
  using namespace Vok::NboAttrLog;

  // An empty slot answers with a default value instead of failing, so a caller can dequeue without
  // checking first.
  EXPECT_EQ(vokFlowOutBookmarkDeq<Vok::Name>(fo), Vok::Name());
  vokFlowOutBookmarkEnq(fo, Vok::Name("h1"));
  // A full slot refuses a second value rather than overwriting it, which would lose the resume
  // point. The dequeue that follows still finds "h1".
  EXPECT_THROW(vokFlowOutBookmarkEnq(fo, Vok::Name("h2")), Vok::InternalException);
  EXPECT_EQ(vokFlowOutBookmarkDeq<Vok::Name>(fo), Vok::Name("h1"));
  // Dequeuing empties the slot. That matters here because Adapter's freeResyncState would delete a
  // leftover Name as an int.
  EXPECT_EQ(fo->bookmark(), nullptr);

  // The default iterator is at position 0 and already at its end, so a caller resuming from it has
  // nothing to write.
  auto empty = vokFlowOutValueDeq<Vok::String8::IteratorConst>(fo);
  EXPECT_EQ(empty.position(), 0);
  EXPECT_TRUE(empty.eot());
  Vok::String8 s("partly");
  vokFlowOutValueEnq(fo, Vok::String8::IteratorConst(s, 3));
  EXPECT_THROW(vokFlowOutValueEnq(fo, Vok::String8::IteratorConst(s, 0)), Vok::InternalException);
  // The string is replaced while its iterator waits in the slot. Resuming must go on with the old
  // text: position 3 of "partly" leaves "tly".
  s = Vok::String8("changed");
  auto back = vokFlowOutValueDeq<Vok::String8::IteratorConst>(fo);
  EXPECT_EQ(back.position(), 3);
  EXPECT_EQ(Vok::String8(back), Vok::String8("tly")) << "the copy keeps the old string";
  EXPECT_EQ(fo->valueIter(), nullptr);

  vokFlowOutValueKeyEnq(fo, 9u);
  EXPECT_THROW(vokFlowOutValueKeyEnq(fo, 10u), Vok::InternalException);
  EXPECT_EQ(*static_cast<unsigned*>(fo->valueIterKey()), 9u);
  // The key is read and freed through the raw pointer, so the test must name the type that was
  // stored, unsigned from 9u. Clearing the slot afterwards leaves no dangling pointer in the
  // FlowOut.
  delete static_cast<unsigned*>(fo->valueIterKey());
  fo->valueIterKeyIs(nullptr);
}

}  // namespace
