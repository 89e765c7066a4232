// The flow-out driver: handleAttrFlowOut sends the pending aborts, then writes what the FlowOut
// owes in ascending attribute id from its start, and answers where the next call begins (0 when
// nothing is left); the blocked bit is cleared on entry and the handling flag put back on exit.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "attrlog/Time.h"
#include "support/LogPeers.h"
#include "tests/attrlog/golden/DovrinSystem.h"
#include "tests/attrlog/golden/Goldens.h"

namespace {

namespace g = golden::attrlog;
constexpr std::uint32_t markerKind = 0x98;
constexpr std::uint32_t handlingFlag = g::flag::handlingScheduledFlowOut;
constexpr std::uint8_t blockedBit = g::flowOutBlocked;
constexpr Vok::AttributeId owesNothing = 0x7fffffff;

template <class X>
using Mounted = testsupport::MountedEntity<X>;

// "abort 263", or "+258" for a value or piece record.
std::vector<std::string> said(std::vector<testsupport::LogRecord> const& records) {
  std::vector<std::string> out;
  for (auto const& r : records) {
    if (r.kind == markerKind) {
      testsupport::Payload p(r.payload);
      char const* names[] = {"begin ", "abort ", "end "};
      out.push_back(names[p.u8()] + std::to_string(r.attributeId));
    } else {
      out.push_back((r.attributeId > 0 ? "+" : "") + std::to_string(r.attributeId));
    }
  }
  return out;
}

// The bytes of one attribute's piece records, joined; a gap or overlap fails.
std::string joined(std::vector<testsupport::LogRecord> const& records, Vok::AttributeId id) {
  std::string s;
  for (auto const& r : records) {
    if (r.attributeId != id || r.kind == markerKind) continue;
    testsupport::Payload p(r.payload);
    testsupport::Piece piece = p.piece();
    EXPECT_EQ(piece.offset, s.size());
    s += piece.bytes;
  }
  return s;
}

std::uint32_t bitOf(golden::attrlog::LoggedAttribute const* rows, std::size_t n,
                    Vok::AttributeId id) {
  for (std::size_t i = 0; i < n; ++i) {
    if (rows[i].id == id) return std::uint32_t{1} << rows[i].bit;
  }
  ADD_FAILURE() << "no logged attribute " << id;
  return 0;
}
std::uint32_t netBit(Vok::AttributeId id) {
  return bitOf(golden::attrlog::netConfigLogged, std::size(golden::attrlog::netConfigLogged), id);
}

std::string const domain(100000, 'd');

Vok::Ptr<System::NetConfig> netConfig() {
  auto e = System::netConfigFactory(Vok::Name("net"));
  e->hostnameIs(Vok::String8("box"));
  e->domainNameIs(Vok::String8(domain));
  e->nameServerIs(System::NameServerId(2), Quelm::IpAddr(0x0a000002));
  return e;
}

struct Net : Mounted<System::NetConfig> {
  Net() : MountedEntity(netConfig()) {
    // Owes hostname, domainName and nameServer key 2; every collection synced.
    auto fo = owe(owesNothing);
    fo->vokDirtyBitSet0().vokIsHostnameDirtyIs(true);
    fo->vokDirtyBitSet0().vokIsDomainNameDirtyIs(true);
    fo->vokIsNameServerDirtyIs(System::NameServerId(2), true);
  }
};

TEST(FlowOutDriver, TheWorkedOrderOfANetConfigStopsInsideTheStringAndResumesThere) {
  Net n;
  EXPECT_EQ(n.word(),
            netBit(258) | netBit(263) | netBit(259) | netBit(260) | netBit(268) | netBit(270));
  n.peers.out()->freeBytesIs(40000);
  EXPECT_EQ(n.sa->handleAttrFlowOut(0), 263);
  auto first = n.peers.records();
  std::vector<std::string> s = said(first);
  ASSERT_GE(s.size(), 3u);
  EXPECT_EQ(s[0], "+258");
  EXPECT_EQ(s[1], "+259");
  for (std::size_t i = 2; i < s.size(); ++i) EXPECT_EQ(s[i], "+263");
  EXPECT_EQ(joined(first, 258), "box");
  EXPECT_EQ(n.word() & (netBit(258) | netBit(263)), netBit(263));
  EXPECT_EQ(n.sa->flowOut()->dirtyKeyState(Dovrin::attrlog::IdTag<259>()).map().count(), 0u);
  EXPECT_NE(n.sa->flowOut()->valueIter(), nullptr);

  n.peers.out()->capacityIs(0x100000);
  n.peers.out()->freeBytesIs(0x100000);
  EXPECT_EQ(n.sa->handleAttrFlowOut(263), 0);
  auto rest = n.peers.records();
  for (auto const& r : rest) EXPECT_EQ(r.attributeId, 263);
  first.insert(first.end(), rest.begin(), rest.end());
  EXPECT_EQ(joined(first, 263), domain);
  EXPECT_EQ(n.word() & netBit(263), 0u);
  EXPECT_EQ(n.sa->flowOut()->valueIter(), nullptr);
}

TEST(FlowOutDriver, AStopAfterADoneStepAnswersTheNextIdWhileSomethingIsOwed) {
  Net n;
  // The base step's ask and the hostname piece's ask pass; the ask after the step does not.
  n.peers.out()->flowBudgetIs(2);
  EXPECT_EQ(n.sa->handleAttrFlowOut(0), 259);
  EXPECT_EQ(said(n.peers.records()), std::vector<std::string>{"+258"});

  // With nothing owed any more, a string step stopped after is the end: 0.
  Mounted<System::BannerConfig> b(System::bannerConfigFactory(Vok::Name("b")));
  b.owe(owesNothing)->vokDirtyBitSet0().vokIsLoginBannerDirtyIs(true);
  b.peers.out()->flowBudgetIs(1);
  EXPECT_EQ(b.sa->handleAttrFlowOut(258), 0);
  EXPECT_EQ(said(b.peers.records()), std::vector<std::string>{"+258"});
}

// Where a call begins and what it answers, on types with a single logged attribute.
TEST(FlowOutDriver, TheStartIdChoosesTheBaseStepALoggedStepOrTheEnd) {
  struct Case {
    char const* what;
    Vok::AttributeId start;
    std::int32_t budget;
    Vok::AttributeId result;
    std::size_t records;
  };
  Case const cases[] = {
      {"below the first id: base step, then mode", 258, -1, 0, 1},
      {"at mode: no base step", 259, -1, 0, 1},
      {"above the last id", 260, -1, 0, 0},
      {"base step, then no flow: the first logged id", 0, 0, 259, 0},
      {"at mode without flow: mode is written without asking", 259, 0, 0, 1},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    std::uint32_t const modeBit = g::dirtyBit("System::CoredumpControlConfig", "mode");
    Mounted<System::CoredumpControlConfig> m(
        System::coredumpControlConfigFactory(Vok::Name("core")));
    m.owe(0);
    EXPECT_EQ(m.word(), modeBit);
    m.peers.out()->flowBudgetIs(c.budget);
    EXPECT_EQ(m.sa->handleAttrFlowOut(c.start), c.result);
    auto records = m.peers.records();
    EXPECT_EQ(records.size(), c.records);
    for (auto const& r : records) EXPECT_EQ(r.attributeId, 259);
    EXPECT_EQ(m.word(), c.records ? 0u : modeBit);
  }
}

TEST(FlowOutDriver, PendingAbortsGoFirstWhateverTheStartAndTheConstantsIdsEndTheCall) {
  for (Vok::AttributeId start : {0, 261, 266, 267, 272}) {
    SCOPED_TRACE(start);
    Net n;
    auto fo = n.sa->flowOut();
    fo->pendingAbortIs(263, true);
    fo->pendingAbortIs(258, false);
    n.peers.out()->freeBytesIs(0x100000);
    n.peers.out()->capacityIs(0x100000);
    Vok::AttributeId const r = n.sa->handleAttrFlowOut(start);
    std::vector<std::string> s = said(n.peers.records());
    ASSERT_GE(s.size(), 2u);
    EXPECT_EQ(s[0], "abort 258");
    EXPECT_EQ(s[1], "abort 263");
    EXPECT_TRUE(fo->pendingAborts().empty());
    EXPECT_EQ(r, 0);
    if (start != 0) {
      EXPECT_EQ(s.size(), 2u) << "no attribute visited";
      EXPECT_EQ(n.word() & netBit(258), netBit(258));
    }
  }
}

TEST(FlowOutDriver, AScalarStepThenNoFlowAnswersTheNextIdAndThatCallWritesNothing) {
  Net n;
  n.sa->flowOut()->vokDirtyBitSet0().wordIs(n.word() & ~(netBit(258) | netBit(263)));
  n.sa->flowOut()->vokIsNameServerDirtyDel(System::NameServerId(2));
  n.e->externalDnsProxyIs(true);
  n.peers.records();
  n.sa->flowOut()->vokDirtyBitSet0().vokIsExternalDnsProxyDirtyIs(true);
  // Asks: the one after 259, the one after 260; the one after 262 finds the budget spent.
  n.peers.out()->flowBudgetIs(2);
  EXPECT_EQ(n.sa->handleAttrFlowOut(259), 263);
  EXPECT_EQ(said(n.peers.records()), std::vector<std::string>{"+262"});
  n.peers.out()->flowBudgetIs(-1);
  EXPECT_EQ(n.sa->handleAttrFlowOut(263), 0);
  EXPECT_TRUE(n.peers.records().empty());
}

TEST(FlowOutDriver, NothingOwedVisitsEveryStepWritesNothingAndEnds) {
  Net n;
  n.sa->flowOut()->vokDirtyBitSet0().wordIs(n.word() & ~(netBit(258) | netBit(263)));
  n.sa->flowOut()->vokIsNameServerDirtyDel(System::NameServerId(2));
  n.sa->flowOut()->vokDataBitsIs(blockedBit | 0x1);
  EXPECT_EQ(n.sa->handleAttrFlowOut(0), 0);
  EXPECT_TRUE(n.peers.records().empty());
  EXPECT_EQ(n.sa->flowOut()->vokDataBits(), 0x1) << "the blocked bit alone is cleared";
  EXPECT_EQ(n.sa->flowOut()->attrId(), 271) << "the last step was hostnameTimeout's";
}

TEST(FlowOutDriver, TheHandlingFlagIsSetForTheCallAndPutBack) {
  Mounted<Time::Zone::Config> z(Time::Zone::configFactory(Vok::Name("z")));
  EXPECT_EQ(z.sa->handleAttrFlowOut(0), 0) << "without a FlowOut";
  z.e->zoneIs(Vok::String8(std::string(100000, 'z')));
  z.peers.records();
  ASSERT_TRUE(z.sa->flowOut());
  EXPECT_EQ(z.sa->vok_bitSet().value() & handlingFlag, 0u);
  // Only inside a flow-out does the string writer finish its saved piece.
  z.peers.out()->flowBudgetIs(1);
  EXPECT_EQ(z.sa->handleAttrFlowOut(258), 258) << "the last step, not done";
  EXPECT_EQ(said(z.peers.records()), std::vector<std::string>{"+258"});
  EXPECT_EQ(z.sa->vok_bitSet().value() & handlingFlag, 0u);

  z.sa->flags().bitIs(handlingFlag, true);
  z.peers.out()->flowBudgetIs(-1);
  z.peers.out()->capacityIs(0x100000);
  z.peers.out()->freeBytesIs(0x100000);
  EXPECT_EQ(z.sa->handleAttrFlowOut(258), 0);
  EXPECT_EQ(z.sa->vok_bitSet().value() & handlingFlag, handlingFlag);
}

// A string changed while another's saved piece is held is not written from that piece.
TEST(FlowOutDriver, ASavedPieceIsFinishedByItsOwnAttributeOnly) {
  Mounted<System::EmailConfig> m(System::emailConfigFactory(Vok::Name("mail")));
  std::string const user(100000, 'u');
  m.e->userIs(Vok::String8(user));
  auto records = m.peers.records();
  ASSERT_TRUE(m.sa->flowOut());
  ASSERT_NE(m.sa->flowOut()->valueIter(), nullptr);
  m.e->fromUserIs(Vok::String8("me"));
  EXPECT_TRUE(m.peers.records().empty()) << "owed while the adapter owes";

  m.peers.out()->capacityIs(0x100000);
  m.peers.out()->freeBytesIs(0x100000);
  EXPECT_EQ(m.sa->handleAttrFlowOut(0), 258) << "fromUser waited for the piece";
  auto rest = m.peers.records();
  EXPECT_EQ(joined(rest, 258), "");
  records.insert(records.end(), rest.begin(), rest.end());
  EXPECT_EQ(joined(records, 261), user);

  EXPECT_EQ(m.sa->handleAttrFlowOut(258), 0);
  auto last = m.peers.records();
  EXPECT_EQ(said(last), std::vector<std::string>{"+258"});
  EXPECT_EQ(joined(last, 258), "me");
  EXPECT_EQ(m.word() & g::dirtyBit("System::EmailConfig", "fromUser"), 0u);
}

TEST(FlowOutDriver, TheRunnerOfTheFrameworkFinishesEverythingOwed) {
  Net n;
  n.peers.out()->freeBytesIs(40000);
  auto all = n.peers.records();
  for (int i = 0; i < 10 && n.sa->flowOut(); ++i) {
    n.sa->runFlowOut();
    auto got = n.peers.records();
    all.insert(all.end(), got.begin(), got.end());
    n.peers.out()->freeBytesIs(40000);
  }
  EXPECT_EQ(joined(all, 263), domain);
  EXPECT_EQ(joined(all, 258), "box");
}

// A hostname piece saved in synchronous mode, a later change owed to the flow-out, and a
// resume id at or above that change: the change waits for the piece, so the flow-out must
// finish the piece and then the change within a few calls, never answer the waiting id again
// and again.
enum class Owed { byDomainNameChange, byDomainListBit, byDomainListChange };
struct WaitCase {
  char const* what;
  Owed owed;
  Vok::AttributeId resume;
};

void savedPieceThenWaiter(WaitCase const& c) {
  SCOPED_TRACE(c.what);
  constexpr std::uint32_t synchronous = g::flag::synchronisedMode;
  std::string const longName(100000, 'h');
  Mounted<System::NetConfig> n(System::netConfigFactory(Vok::Name("net")),
                               testsupport::LogPeers::writable | synchronous);
  n.peers.out()->capacityIs(0x100000);
  n.peers.out()->freeBytesIs(0x100000);
  if (c.owed == Owed::byDomainListBit) n.e->domainListEnq(Vok::String8("lab"));
  n.e->hostnameIs(Vok::String8(longName));
  auto all = n.peers.records();
  auto fo = n.sa->flowOut();
  ASSERT_TRUE(fo);
  ASSERT_NE(fo->valueIter(), nullptr);
  ASSERT_EQ(fo->attrId(), 258);
  Vok::AttributeId const waiter = c.owed == Owed::byDomainNameChange ? 263 : 265;
  // No room now: a change is owed to the flow-out.
  n.peers.out()->freeBytesIs(100);
  switch (c.owed) {
    case Owed::byDomainNameChange:
      n.e->domainNameIs(Vok::String8("lab"));
      break;
    case Owed::byDomainListBit:
      fo->vokDirtyBitSet0().bitIs(netBit(265), true);
      break;
    case Owed::byDomainListChange:
      n.e->domainListEnq(Vok::String8("lab"));
      break;
  }
  auto more = n.peers.records();
  all.insert(all.end(), more.begin(), more.end());
  ASSERT_NE(n.word() & netBit(waiter), 0u);
  fo->resumeIdIs(c.resume);

  n.peers.out()->freeBytesIs(0x100000);
  for (int i = 0; i < 8 && n.sa->flowOut(); ++i) {
    n.sa->runFlowOut();
    auto got = n.peers.records();
    all.insert(all.end(), got.begin(), got.end());
    n.peers.out()->freeBytesIs(0x100000);
  }
  EXPECT_EQ(n.sa->flowOut(), nullptr) << "the flow-out never settled";
  std::string const hostname = joined(all, 258);
  EXPECT_EQ(hostname.size(), longName.size());
  EXPECT_TRUE(hostname == longName);
  if (waiter == 263) {
    EXPECT_EQ(joined(all, 263), "lab");
  } else {
    std::vector<std::string> const s = said(all);
    EXPECT_NE(std::find(s.begin(), s.end(), "+265"), s.end());
  }
}

TEST(FlowOutDriver, ACallStartingAboveASavedPiecesOwnerFinishesThePieceThenWhatWaited) {
  WaitCase const cases[] = {
      {"a string waits at the resume id", Owed::byDomainNameChange, 263},
      {"the domain list waits at the resume id", Owed::byDomainListBit, 265},
      {"the domain list waits above the resume id", Owed::byDomainListBit, 263},
  };
  for (auto const& c : cases) savedPieceThenWaiter(c);
}

// The domain-list writer, owing an entry in synchronous mode while the hostname's piece is
// saved, leaves the piece to its owner: the hostname finishes and then the queue goes.
TEST(FlowOutDriver, ADomainListChangeOwedInSynchronousModeKeepsTheSavedPiecesOwner) {
  savedPieceThenWaiter({"the domain list changed", Owed::byDomainListChange, 0});
}

}  // namespace
