// What each state adapter owes its log: the logged attributes of every type against the
// goldens, with their bits, kinds and headers, and the FlowOut built owing from a start id.
#include <cstdint>

#include <gtest/gtest.h>

#include "attrlog/Console.h"
#include "attrlog/DovrinSystem.h"
#include "attrlog/MgmtDefaults.h"
#include "attrlog/NetworkUrl.h"
#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "attrlog/Time.h"
#include "support/LogPeers.h"
#include "support/TypeLists.h"
#include "tests/attrlog/golden/Goldens.h"

namespace {

namespace al = Dovrin::attrlog;
namespace g = golden::attrlog;

// Folds the goldens' finer kinds into the library's: piecedString becomes string, and keyed and
// keyedByHost both become keyed. A golden kind without a case here falls to the default and is
// compared as scalar, so a new kind needs its own case.
al::LogKind libraryKind(g::LogKind k) {
  switch (k) {
    case g::LogKind::piecedString:
      return al::LogKind::string;
    case g::LogKind::keyed:
    case g::LogKind::keyedByHost:
      return al::LogKind::keyed;
    case g::LogKind::children:
      return al::LogKind::children;
    case g::LogKind::singleChild:
      return al::LogKind::single;
    case g::LogKind::queue:
      return al::LogKind::queue;
    default:
      return al::LogKind::scalar;
  }
}

// Decides which way round expectedWord reads a bit. queue and singleChild are not collections
// here, so their bits follow the rule for values: set means owed.
bool isCollection(g::LogKind k) {
  return k == g::LogKind::keyed || k == g::LogKind::keyedByHost || k == g::LogKind::children;
}

// Instantiated once per entity type in Types. Within one test, peers and sa are shared by all
// calls of flowOut, while each test starts with a fresh pair.
template <class X>
class EveryFlowOut : public ::testing::Test {
 protected:
  using Sa = typename X::VokNboAttrLogSa;
  using Rows = typename Sa::Rows;
  using FlowOut = typename Sa::FlowOut;

  static g::LoggedEntity const& golden() { return g::entityGolden(Sa::fullName); }

  // A FlowOut of an adapter of a new entity, built from start as the framework builds it.
  Vok::Ptr<FlowOut> flowOut(Vok::AttributeId start) {
    // The first call mounts the adapter and later calls reuse it, so a test can build many
    // FlowOuts from different start ids and compare streamAdapter() with the same sa.
    if (!sa) sa = peers.mount(Dovrin::newEntity<X>(Vok::Name("e")));
    Vok::ConnectDesc desc(Vok::EntityUriPath(Vok::String8("")),
                          Vok::EntityUriPath(Vok::String8("")));
    auto fo = sa->flowOutIs(peers.out(), desc, false, start);
    // flowOutIs hands back a more general pointer; the cast reaches the entity's own FlowOut type,
    // which has the dirty word.
    return Vok::Ptr<FlowOut>(static_cast<FlowOut*>(fo.ptr()));
  }

  // The word the golden gives for a start id: the values at or above it, and the collections
  // below it, whose has-synced bit stays set.
  static std::uint32_t expectedWord(Vok::AttributeId start) {
    // Worked for start 271: a collection at 270 is below it and gets its bit (synced), one at 271
    // does not (owed whole); a value at 271 gets its bit (owed), one at 270 does not.
    std::uint32_t w = 0;
    for (g::LoggedAttribute const& a : golden().attributes) {
      auto const s = static_cast<std::uint32_t>(start);
      auto const id = static_cast<std::uint32_t>(a.id);
      if (isCollection(a.kind) ? s > id : s <= id) w |= 1u << a.bit;
    }
    return w;
  }

  // Declared before sa, so that on destruction the adapter's pointer is released first and the
  // peers it was mounted on go after it.
  testsupport::LogPeers peers;
  Vok::Ptr<Sa> sa;
};

using Types = DOVRIN_TEST_TYPES(DOVRIN_ALL_TYPES(DOVRIN_TEST_ENTITY_ROW));
TYPED_TEST_SUITE(EveryFlowOut, Types);

// Checks the rows by two routes, the ids and kinds arrays and the forEach visit, because either
// could fall out of step with the goldens without the other.
TYPED_TEST(EveryFlowOut, TheLoggedAttributesAreTheGoldensWithTheirBitsKindsAndHeaders) {
  using Rows = typename TestFixture::Rows;
  g::LoggedEntity const& e = TestFixture::golden();
  // An ASSERT, because the loops below index one side by the other's position and must not run
  // past the shorter one.
  ASSERT_EQ(Rows::count, e.attributes.size());
  for (std::size_t i = 0; i < e.attributes.size(); ++i) {
    g::LoggedAttribute const& a = e.attributes[i];
    EXPECT_EQ(Rows::ids[i], a.id) << a.name;
    EXPECT_EQ(Rows::kinds[i], libraryKind(a.kind)) << a.name;
    EXPECT_EQ(Rows::bitOf(a.id), 1u << a.bit) << a.name;
  }
  // Counts logged rows alone: forEach also visits rows of kind none, which have no golden entry,
  // so the index moves on inside the kind check and not once per visit.
  std::size_t i = 0;
  Rows::forEach([&](auto row) {
    using R = decltype(row);
    if constexpr (R::kind != al::LogKind::none) {
      g::LoggedAttribute const& a = e.attributes[i++];
      EXPECT_EQ(R::id, a.id) << a.name;
      EXPECT_EQ(R::kind, libraryKind(a.kind)) << a.name;
      EXPECT_EQ(Rows::bitOf(R::id), 1u << a.bit) << a.name;
      // The visitor is compiled for each row type, and this branch is dropped for the other kinds,
      // so ScalarSize is not asked about a type that is no scalar.
      if constexpr (R::kind == al::LogKind::scalar) {
        EXPECT_EQ(al::ScalarSize<typename R::Type>::flag, a.flagByte) << a.name;
        EXPECT_EQ(al::ScalarSize<typename R::Type>::fixed, a.widthWord) << a.name;
      }
    }
  });
  EXPECT_EQ(Rows::dirtyMask, e.dirtyMask);
  EXPECT_EQ(Rows::syncedMask, g::syncedBits(e.typeName));
  // Constants that have an id but no log row: bitOf must answer 0 for them, so that no attribute's
  // bit is taken for theirs.
  for (g::UnloggedConstant const& c : e.constants) {
    EXPECT_FALSE(Rows::logs(c.id)) << c.name;
    EXPECT_EQ(Rows::bitOf(c.id), 0u) << c.name;
  }
}

TYPED_TEST(EveryFlowOut, FromAStartIdEveryAttributeAtOrAboveItIsOwed) {
  g::LoggedEntity const& e = TestFixture::golden();

  // Nothing owed: every has-synced bit set; the framework's own owed state alone answers.
  auto none = this->flowOut(0x7fffffff);
  // This start is above every id, so each collection counts as synced and no value is owed. The
  // word can therefore be nonzero while hasDirtyAttributes() is false.
  EXPECT_EQ(none->vokDirtyBitSet0().word(), g::syncedBits(e.typeName));
  EXPECT_EQ(none->vokDirtyBitSet0().word(), this->expectedWord(0x7fffffff));
  EXPECT_FALSE(none->hasDirtyAttributes());
  none->pendingAbortIs(e.attributes[0].id, true);
  EXPECT_TRUE(none->hasDirtyAttributes()) << "the framework's own owed state";

  // Everything owed, from 0 as from the first logged id.
  for (Vok::AttributeId start : {0, 1, 258, e.attributes.front().id}) {
    auto fo = this->flowOut(start);
    EXPECT_EQ(fo->vokDirtyBitSet0().word(), this->expectedWord(start)) << start;
    // From start 0 every value sets its bit, so a clear bit 0 shows that no value sits there.
    EXPECT_EQ(fo->vokDirtyBitSet0().word() & 1u, 0u) << start;
    EXPECT_TRUE(fo->hasDirtyAttributes()) << start << ": an empty collection is owed too";
    EXPECT_EQ(fo->start(), start);
    EXPECT_EQ(fo->streamAdapter(), this->sa.ptr());
  }

  // At each id, and one above it.
  for (g::LoggedAttribute const& a : e.attributes) {
    // The two sides of the boundary: at a.id the attribute is still owed, at a.id + 1 it is not.
    // For a collection that means its bit goes from clear to set.
    for (Vok::AttributeId start : {a.id, a.id + 1}) {
      EXPECT_EQ(this->flowOut(start)->vokDirtyBitSet0().word(), this->expectedWord(start)) << start;
    }
  }
  for (g::UnloggedConstant const& c : e.constants) {
    EXPECT_EQ(this->flowOut(c.id)->vokDirtyBitSet0().word(),
              this->flowOut(c.id + 1)->vokDirtyBitSet0().word())
        << c.name << ": an unlogged constant starts as the next id";
  }
}

// The expected names mix two meanings: values from 263 on are listed because they are owed,
// collections below it, such as nameServer (259), because they are synced. A collection above it,
// such as sourceIntf (270), is owed and so missing from the list.
TEST(FlowOutStart, NetConfigFromDomainNameOwesItsLaterValuesAndTheLaterCollectionsWhole) {
  testsupport::LogPeers peers;
  auto sa = peers.mount(System::netConfigFactory(Vok::Name("net")));
  Vok::ConnectDesc desc(Vok::EntityUriPath(Vok::String8("")), Vok::EntityUriPath(Vok::String8("")));
  Vok::Ptr<System::NetConfig::VokNboAttrLogSa::FlowOut> fo(
      static_cast<System::NetConfig::VokNboAttrLogSa::FlowOut*>(
          sa->flowOutIs(peers.out(), desc, false, 263).ptr()));
  // The values from 263 on; the collections below it synced, those above owed whole.
  EXPECT_EQ(fo->vokDirtyBitSet0().word(),
            g::dirtyBits("System::NetConfig",
                         {"domainName", "domainListMetadata", "domainList", "vrfName",
                          "hostnameTimeout", "nameServer", "v6NameServer"}));
  EXPECT_EQ(fo->start(), 263);
  EXPECT_EQ(fo->streamAdapter(), sa.ptr());
}

// tunnel is listed because 271 > 270 marks it synced; knownHost is not, because 271 > 271 is false
// and its clear bit is what makes it owed.
TEST(FlowOutStart, SshConfigFromKnownHostOwesTheLaterValuesAndCollectionsWhole) {
  testsupport::LogPeers peers;
  auto sa = peers.mount(Mgmt::Ssh::configFactory(Vok::Name("ssh")));
  Vok::ConnectDesc desc(Vok::EntityUriPath(Vok::String8("")), Vok::EntityUriPath(Vok::String8("")));
  Vok::Ptr<Mgmt::Ssh::Config::VokNboAttrLogSa::FlowOut> fo(
      static_cast<Mgmt::Ssh::Config::VokNboAttrLogSa::FlowOut*>(
          sa->flowOutIs(peers.out(), desc, false, 271).ptr()));
  auto const& bits = fo->vokDirtyBitSet0();
  // 272..287: enforceCheckHostKeys to serviceAclTypeVrfMap, but for vrfConfig, which with
  // knownHost (271) is owed whole; tunnel (270) synced.
  EXPECT_EQ(bits.word(),
            g::dirtyBits("Mgmt::Ssh::Config",
                         {"enforceCheckHostKeys", "serverPort", "serverState", "logLevel",
                          "permitEmptyPasswords", "rekeyDataAmount", "rekeyDataUnit", "dscpValue",
                          "serviceAclTypeVrfMap", "tunnel"}));
  EXPECT_TRUE(fo->hasDirtyAttributes());

  auto tunnelCfg = peers.mount(Mgmt::Ssh::tunnelConfigFactory(Vok::Name("t")));
  Vok::Ptr<Mgmt::Ssh::TunnelConfig::VokNboAttrLogSa::FlowOut> tfo(
      static_cast<Mgmt::Ssh::TunnelConfig::VokNboAttrLogSa::FlowOut*>(
          tunnelCfg->flowOutIs(peers.out(), desc, false, 266).ptr()));
  // Compares the whole word, so a value below 266 that was wrongly owed would show up as an extra
  // bit.
  EXPECT_EQ(tfo->vokDirtyBitSet0().word(),
            g::dirtyBits("Mgmt::Ssh::TunnelConfig", {"serverAliveInterval", "serverAliveMaxLost"}));
}

}  // namespace
