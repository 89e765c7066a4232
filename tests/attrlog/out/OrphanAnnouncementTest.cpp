// The orphan announcement of every state adapter: one record to entity 1:0 under id 136 that
// names the entity's type, its name and the adapter's entity id, then the framework's next
// step; written whole whatever the adapter's flags and the log's room. The type names are
// those of the goldens.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/Console.h"
#include "attrlog/DovrinSystem.h"
#include "attrlog/MgmtDefaults.h"
#include "attrlog/NetworkUrl.h"
#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "attrlog/Time.h"
#include "entity/Modules.h"
#include "support/LogPeers.h"
#include "tests/attrlog/golden/Goldens.h"

namespace {

namespace g = golden::attrlog;
using testsupport::LogPeers;

// Mounts a new entity of the name with the bits and announces it twice.
using Announce = std::function<Vok::Ptr<Vok::Entity::VokNboAttrLogSa>(
    LogPeers&, std::string const& name, std::uint32_t bits)>;

template <class X>
Announce announce() {
  return [](LogPeers& peers, std::string const& name, std::uint32_t bits) {
    auto e = Dovrin::newEntity<X>(Vok::Name(name.c_str()));
    Vok::Ptr<Vok::Entity::VokNboAttrLogSa> sa = peers.mount(e, bits);
    Vok::StreamAdapter& base = *sa;
    base.doSerializeOrphan();
    EXPECT_EQ(sa->doThisCalls(), 1u);
    base.doSerializeOrphan();
    EXPECT_EQ(sa->doThisCalls(), 2u);
    return sa;
  };
}

struct OrphanCase {
  char const* typeName;
  Announce run;
};

// Every entity type of the modules' lists, by its qualified name, which the goldens give as the
// type its orphan announcement names.
#define ORPHAN_ROW(KIND, ...) DOVRIN_ON_ENTITY(ORPHAN_CASE, KIND, __VA_ARGS__)
#define ORPHAN_CASE(X, X_ATTRIBUTES) {#X, announce<X>()},
std::vector<OrphanCase> const cases = {DOVRIN_ALL_TYPES(ORPHAN_ROW)};
#undef ORPHAN_CASE
#undef ORPHAN_ROW

TEST(OrphanAnnouncement, TheAnnouncedTypeNamesAreTheGoldens) {
  std::set<std::string_view> named;
  for (OrphanCase const& c : cases) EXPECT_TRUE(named.insert(c.typeName).second) << c.typeName;
  std::set<std::string_view> golden;
  for (g::ModuleGolden const& m : g::modules) {
    for (g::LoggedEntity const& e : m.entities) golden.insert(e.typeName);
  }
  EXPECT_EQ(named, golden);
}

TEST(OrphanAnnouncement, EveryTypeNamesItselfItsEntityAndItsAdaptersId) {
  struct Mount {
    char const* what;
    std::string name;
    std::uint32_t bits;
    std::uint32_t freeBytes;
  };
  // clang-format off
  std::vector<Mount> const mounts = {
      {"writable, room",                    "tunnel1", LogPeers::writable,              0x10000},
      {"empty name",                        "",        LogPeers::writable,              0x10000},
      {"applying, read-only, closed, full", "e",       0x10 | 0x4 | 0x20 | 0x100000,    0},
  };
  // clang-format on
  for (OrphanCase const& c : cases) {
    for (Mount const& m : mounts) {
      SCOPED_TRACE(std::string(c.typeName) + ", " + m.what);
      LogPeers peers;
      peers.out()->freeBytesIs(m.freeBytes);
      // A second adapter first, so that the announced one's id is not the first.
      peers.mount(Dovrin::newEntity<Mgmt::Console::Config>(Vok::Name("other")));
      auto sa = c.run(peers, m.name, m.bits);
      std::uint32_t const flags = sa->vok_bitSet().value();
      peers.out()->freeBytesIs(0x10000);
      auto records = peers.records();
      ASSERT_EQ(records.size(), 2u);
      for (auto const& r : records) {
        EXPECT_EQ(r.entityLow, 1u);
        EXPECT_EQ(r.entityHigh, 0u);
        EXPECT_EQ(r.attributeId, 136);
        EXPECT_EQ(r.sizeFlag, 1);
        EXPECT_EQ(r.fixedSize, 0u);
        EXPECT_EQ(r.kind, 0u);
        EXPECT_EQ(r.last, 0);
        EXPECT_EQ(r.openToken, 1);
        EXPECT_EQ(r.closeToken, 3);
        testsupport::Payload p(r.payload);
        EXPECT_EQ(p.u8(), 1);
        EXPECT_EQ(p.string(), c.typeName);
        EXPECT_EQ(p.u8(), 3);
        EXPECT_EQ(p.string(), m.name);
        EXPECT_EQ(p.u8(), 4);
        EXPECT_EQ(p.u32(), sa->entityId().low);
        EXPECT_EQ(p.u32(), sa->entityId().high);
        EXPECT_TRUE(p.atEnd());
      }
      EXPECT_NE(sa->entityId().low, 1u);
      EXPECT_EQ(records[0].payload, records[1].payload);
      EXPECT_EQ(sa->vok_bitSet().value(), flags) << "no flag is read or changed";
      EXPECT_EQ(sa->flowOut(), nullptr) << "nothing marked owed";
    }
  }
}

TEST(OrphanAnnouncement, AnAdapterWithoutLogOrEntityAnnouncesNothing) {
  auto e = Mgmt::Ssh::tunnelStatusFactory(Vok::Name("t"));
  auto noLog = Vok::adoptCreated(new Mgmt::Ssh::TunnelStatus::VokNboAttrLogSa(
      Vok::PtrInterface::NotifieeConst::Vok_BitSet(LogPeers::writable), e, 1, nullptr, nullptr));
  noLog->doSerializeOrphan();
  EXPECT_EQ(noLog->doThisCalls(), 0u);

  LogPeers peers;
  auto sa = peers.mount(e);
  sa->notifierIs(nullptr);
  sa->doSerializeOrphan();
  EXPECT_TRUE(peers.records().empty());
  EXPECT_EQ(sa->doThisCalls(), 0u);
}

}  // namespace
