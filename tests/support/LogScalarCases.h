// A table of logged scalars, one case per attribute: a mounted entity, a change of the
// attribute and the record it must give (id, dirty bit, size flag and fixed size, payload
// bytes), with the checks that every table runs: written at once with room, owed without and
// written by the flow-out later.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogPeers.h"

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

inline Bytes u16(std::uint16_t v) {
  return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}
inline Bytes u32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}
inline Bytes operator+(Bytes a, Bytes const& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline Bytes string(std::string const& s) {
  return u32(static_cast<std::uint32_t>(s.size())) + Bytes(s.begin(), s.end());
}
inline Bytes seconds(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  return u32(static_cast<std::uint32_t>(bits >> 32)) + u32(static_cast<std::uint32_t>(bits));
}

// One mounted entity of a case: its adapter, a change of the case's attribute, its read and
// version counters and its FlowOut's word (0 without one).
struct Mounted {
  Vok::Ptr<Vok::Entity::VokNboAttrLogSa> sa;
  std::function<void()> change;
  std::function<std::uint32_t()> reads;
  std::function<std::uint32_t()> version;
  std::function<std::uint32_t()> word;
};

struct LogScalarCase {
  char const* name;
  Vok::AttributeId id;
  std::uint32_t bit;
  std::uint8_t sizeFlag;
  std::uint32_t fixedSize;
  Bytes payload;
  std::function<Mounted(LogPeers&, std::uint32_t bits)> mount;
};

template <class X, class Set>
std::function<Mounted(LogPeers&, std::uint32_t)> on(Vok::Ptr<X> (*factory)(Vok::Name), Set set) {
  return [factory, set](LogPeers& peers, std::uint32_t bits) {
    Vok::Ptr<X> e = factory(Vok::Name("e"));
    auto sa = peers.mount(e, bits);
    return Mounted{sa, [e, set] { set(*e); }, [e] { return e->readCount(); },
                   [e] { return e->version(); },
                   [sa] {
                     auto fo = sa->flowOut();
                     return fo ? fo->vokDirtyBitSet0().word() : 0u;
                   }};
  };
}

// With room: one record of the change, the value read once; a replay writes it again and
// leaves the entity's version alone.
inline void expectWrittenAtOnce(std::vector<LogScalarCase> const& cases) {
  for (LogScalarCase const& c : cases) {
    LogPeers peers;
    Mounted m = c.mount(peers, LogPeers::writable);
    std::uint32_t const reads = m.reads();
    m.change();
    std::uint32_t const version = m.version();
    auto records = peers.records();
    ASSERT_EQ(records.size(), 1u) << c.name;
    auto const& r = records[0];
    EXPECT_EQ(r.entityLow, m.sa->entityId().low) << c.name;
    EXPECT_EQ(r.entityHigh, m.sa->entityId().high) << c.name;
    EXPECT_EQ(r.attributeId, c.id) << c.name;
    EXPECT_EQ(r.sizeFlag, c.sizeFlag) << c.name;
    EXPECT_EQ(r.fixedSize, c.fixedSize) << c.name;
    EXPECT_EQ(r.kind, 0u) << c.name;
    EXPECT_EQ(r.last, 0) << c.name;
    EXPECT_EQ(r.openToken, 1) << c.name;
    EXPECT_EQ(r.closeToken, 3) << c.name;
    EXPECT_EQ(r.payload, c.payload) << c.name;
    EXPECT_EQ(m.reads(), reads + 1) << c.name << ": the value is read once, through the entity";
    EXPECT_EQ(m.sa->flowOut(), nullptr) << c.name;

    m.sa->doNotification(c.id, nullptr);
    records = peers.records();
    ASSERT_EQ(records.size(), 1u) << c.name;
    EXPECT_EQ(records[0].payload, c.payload) << c.name;
    EXPECT_EQ(m.version(), version) << c.name;
  }
}

// Without room: nothing written or read, the bit set; the flow-out then writes the value and
// clears the bit.
inline void expectOwedThenFlowed(std::vector<LogScalarCase> const& cases) {
  for (LogScalarCase const& c : cases) {
    LogPeers peers;
    Mounted m = c.mount(peers, LogPeers::writable);
    peers.out()->freeBytesIs(100);
    std::uint32_t const reads = m.reads();
    m.change();
    EXPECT_TRUE(peers.records().empty()) << c.name;
    ASSERT_TRUE(m.sa->flowOut()) << c.name;
    EXPECT_EQ(m.word() & c.bit, c.bit) << c.name;
    EXPECT_EQ(m.reads(), reads) << c.name;

    peers.out()->freeBytesIs(0x10000);
    {
      Vok::Entity::VokNboAttrLogSa::HandlingScheduledFlowOutAnchor flowing(m.sa, true);
      m.sa->doNotification(c.id, nullptr);
    }
    auto records = peers.records();
    ASSERT_EQ(records.size(), 1u) << c.name;
    EXPECT_EQ(records[0].attributeId, c.id) << c.name;
    EXPECT_EQ(records[0].payload, c.payload) << c.name;
    EXPECT_EQ(m.word() & c.bit, 0u) << c.name;
  }
}

}  // namespace testsupport
