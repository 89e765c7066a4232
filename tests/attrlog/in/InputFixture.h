// An entity mounted on this end's log of a link, fed records as its peer would send them: a
// write-update is a record put into the log's reverse input and delivered by its
// demultiplexer; a read request hands the record's payload to the adapter in a stream of the
// framework's own. The records are built by the tests' own writer (support/LogRecords.h)
// from the record layout, never by the library.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <vok/MsgChannel.h>
#include <vok/NboAttrLog.h>

#include "support/LogPeers.h"
#include "support/LogRecords.h"
#include "tests/attrlog/golden/AttrLogGolden.h"

namespace inputtest {

using Bytes = std::vector<std::uint8_t>;
using testsupport::PayloadBuilder;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;
constexpr std::uint32_t writable = testsupport::LogPeers::writable;
constexpr std::uint32_t applying = golden::attrlog::flag::applying;

inline void feed(Vok::NboAttrLog::In& in, Bytes const& bytes) {
  ASSERT_TRUE(in.received(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
}

template <class X>
struct Receiver {
  testsupport::LogPeers peers;
  Vok::Ptr<X> e;
  Vok::Ptr<Vok::MsgChannel::Constrainer::VokEntry> entry =
      Vok::makeCounted<Vok::MsgChannel::Constrainer::VokEntry>();
  Vok::Ptr<typename X::VokNboAttrLogSa> sa;

  explicit Receiver(Vok::Ptr<X> entity, std::uint32_t bits = writable) : e(std::move(entity)) {
    sa = Vok::ptr_cast<typename X::VokNboAttrLogSa>(
        Vok::Ptr<Vok::Entity::VokNboAttrLogSa>(e->vokNboAttrLogSaIs(
            Vok::PtrInterface::NotifieeConst::Vok_BitSet(bits), 1, peers.out(), entry.ptr())));
  }
  // Mounted through an adapter A derived from X's, made here as the mount hook makes X's; the
  // test reaches it as adapter<A>().
  template <class A>
  Receiver(Vok::Ptr<X> entity, std::type_identity<A>) : e(std::move(entity)) {
    sa = Vok::adoptCreated<typename X::VokNboAttrLogSa>(
        new A(Bits(writable), e, 1, peers.out(), entry.ptr()));
    sa->hasNotificationActiveIs(true);
  }
  template <class A>
  A& adapter() {
    return static_cast<A&>(*sa);
  }

  Vok::NboAttrLog::In& reverse() { return *peers.link.a().in; }
  Vok::NboAttrLog::Demuxer& demuxer() { return peers.demuxer(); }

  // A write-update: the record through the log's reverse input.
  void update(Vok::AttributeId id, Bytes const& payload) {
    feed(reverse(), testsupport::encodeRecord(sa->entityId(), id, payload));
    demuxer().deliver();
  }
  void update(Vok::AttributeId id, PayloadBuilder const& p) { update(id, p.payload()); }
  void marker(Vok::AttributeId id, std::uint8_t type) {
    feed(reverse(), testsupport::encodeMarker(sa->entityId(), id, type));
    demuxer().deliver();
  }

  // A read request; the stream, to see what was read of it.
  Vok::Ptr<Vok::NboAttrLog::In> request(Vok::AttributeId id, Bytes const& payload) {
    auto in = Vok::makeCounted<Vok::NboAttrLog::In>(0x1000);
    feed(*in, payload);
    sa->handleAttrDeserialization(id, {}, static_cast<unsigned>(payload.size()), in);
    return in;
  }
  Vok::Ptr<Vok::NboAttrLog::In> request(Vok::AttributeId id, PayloadBuilder const& p) {
    return request(id, p.payload());
  }

  // What the adapter wrote to its log since last asked.
  std::vector<testsupport::LogRecord> written() { return peers.records(); }
  bool applyingSet() const { return sa->vok_bitSet().bit(applying); }
  Vok::Ptr<Vok::NboAttrLog::FlowIn> flowIn() { return demuxer().flowIn(sa->entityId()); }
};

template <class X>
Receiver(Vok::Ptr<X>) -> Receiver<X>;
template <class X, class A>
Receiver(Vok::Ptr<X>, std::type_identity<A>) -> Receiver<X>;
template <class X>
Receiver(Vok::Ptr<X>, std::uint32_t) -> Receiver<X>;

// One write-update of a type's record table and the state it leaves.
template <class X>
struct RecordCase {
  char const* what;
  Vok::AttributeId id;
  PayloadBuilder payload;
  std::function<bool(X&)> applied;
};

// Feeds each record of the table as a write-update to one entity, in order: each is read whole
// by a case of the type's own and nothing is echoed.
template <class X>
void expectTable(Vok::Ptr<X> e, std::vector<RecordCase<X>> const& table) {
  Receiver r(std::move(e));
  for (auto const& c : table) {
    std::uint32_t const base = r.sa->baseMessages();
    r.update(c.id, c.payload);
    EXPECT_TRUE(c.applied(*r.e)) << c.what;
    EXPECT_EQ(r.sa->baseMessages(), base) << c.what << " has a case of its own";
    EXPECT_EQ(r.reverse().unread(), 0u) << c.what << " is read whole";
    EXPECT_FALSE(r.applyingSet()) << c.what;
  }
  EXPECT_TRUE(r.written().empty());
}

// The bytes of one piece that starts at offset of a string of total bytes.
inline PayloadBuilder piece(std::uint32_t total, std::uint32_t offset, std::string const& bytes) {
  return PayloadBuilder().piece(total, offset, bytes);
}
inline PayloadBuilder whole(std::string const& s) { return PayloadBuilder().piece(s); }

}  // namespace inputtest
