// Synchronisation modes, flow-out creation and resynchronisation state of the state adapters
// of every entity type: the transactions that syncModeIs and construction open (mode 2) or
// close on each collection, in order, and when they do not; the FlowOut that flowOutIs makes;
// and what freeResyncState drops for each current attribute.
#include <algorithm>
#include <ostream>
#include <stdexcept>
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
#include "attrlog/in/InputFixture.h"
#include "entity/Factory.h"
#include "support/Support.h"
#include "support/TypeLists.h"
#include "tests/attrlog/golden/Goldens.h"

namespace {

using namespace inputtest;
using testsupport::refs;
using Vok::Name;
using Vok::String8;
using Mode = Vok::StreamAdapter::SyncMode;

constexpr std::uint32_t begin = 0;
constexpr std::uint32_t end = 2;

// The key a resume key is a copy of.
enum class Key { name, string, keyType, protocol };

struct ResumeKey {
  int id;
  Key key;
};

// Per type: its collections in the order their markers go.
struct Collections {
  std::string_view type;
  std::vector<int> ids;
};

// clang-format off
std::vector<Collections> const collections = {
    {"System::HostAddr",              {258, 259}},
    {"System::NetConfig",             {259, 260, 265, 268, 270}},
    {"System::NetStatus",             {259, 260, 263, 266}},
    {"System::EmailConfig",           {}},
    {"System::BannerConfig",          {}},
    {"System::CoredumpControlConfig", {}},
    {"System::CoredumpControlStatus", {}},
    {"System::TraceControlConfig",    {}},
    {"Time::Zone::Config",            {}},
    {"Time::Zone::Status",            {}},
    {"Mgmt::Telnet::Config",          {261, 264}},
    {"Mgmt::Telnet::VrfConfig",       {}},
    {"Mgmt::Ssh::Config",             {270, 271, 278, 287}},
    {"Mgmt::Ssh::VrfConfig",          {258, 259}},
    {"Mgmt::Ssh::TunnelConfig",       {}},
    {"Mgmt::Ssh::Status",             {258, 259, 261, 262}},
    {"Mgmt::Ssh::VrfStatus",          {259}},
    {"Mgmt::Ssh::TunnelStatus",       {}},
    {"Mgmt::Ssh::ConfigReq",          {258}},
    {"Mgmt::Console::Config",         {}},
    {"Mgmt::NetworkUrl::Config",      {258}},
    {"Mgmt::Defaults::Config",        {}},
};
// clang-format on

// Per type: the attributes whose resume key freeResyncState drops, and those whose saved string
// position it drops.
struct Resync {
  std::string_view type;
  std::vector<ResumeKey> resumeKeys;
  std::vector<int> stringPositions;
};

// clang-format off
std::vector<Resync> const resync = {
    {"Time::Zone::Config",       {},                                                                         {258}},
    {"Time::Zone::Status",       {},                                                                         {258}},
    {"Mgmt::Telnet::Config",     {{261, Key::name}},                                                         {}},
    {"Mgmt::Telnet::VrfConfig",  {},                                                                         {}},
    {"Mgmt::Ssh::Config",        {{270, Key::name}, {271, Key::string}, {278, Key::name}},                   {262, 264, 266, 268}},
    {"Mgmt::Ssh::VrfConfig",     {{258, Key::name}, {259, Key::string}},                                     {}},
    {"Mgmt::Ssh::TunnelConfig",  {},                                                                         {261, 262, 263}},
    {"Mgmt::Ssh::Status",        {{258, Key::keyType}, {259, Key::keyType}, {261, Key::name}, {262, Key::name}}, {}},
    {"Mgmt::Ssh::VrfStatus",     {{259, Key::name}},                                                         {}},
    {"Mgmt::Ssh::TunnelStatus",  {},                                                                         {264}},
    {"Mgmt::Ssh::ConfigReq",     {{258, Key::keyType}},                                                      {}},
    {"Mgmt::Console::Config",    {},                                                                         {}},
    {"Mgmt::NetworkUrl::Config", {{258, Key::protocol}},                                                     {}},
    {"Mgmt::Defaults::Config",   {},                                                                         {}},
};
// clang-format on

template <class Row>
Row const& rowOf(std::vector<Row> const& table, std::string_view type) {
  auto it = std::find_if(table.begin(), table.end(), [&](Row const& r) { return r.type == type; });
  if (it == table.end()) throw std::logic_error("no golden row");
  return *it;
}

struct Marker {
  int id;
  std::uint32_t type;
  bool operator==(Marker const&) const = default;
};

std::ostream& operator<<(std::ostream& os, Marker const& m) {
  return os << "{" << m.id << ", " << m.type << "}";
}

std::vector<Marker> markers(std::vector<int> const& ids, std::uint32_t type) {
  std::vector<Marker> m;
  for (int id : ids) m.push_back({id, type});
  return m;
}

// The markers the framework's base was given since the mark.
struct BaseMarkers {
  Vok::StreamAdapter const& sa;
  std::size_t from = sa.baseTransactionCalls().size();
  std::vector<Marker> taken() {
    std::vector<Marker> m;
    auto const& calls = sa.baseTransactionCalls();
    for (std::size_t i = from; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].argument, 0u);
      m.push_back({calls[i].id, calls[i].value});
    }
    from = calls.size();
    return m;
  }
};

template <class X>
class SyncModes : public ::testing::Test {
 protected:
  void SetUp() override { Vok::StreamAdapter::baseTransactionCallsKeptIs(true); }
  void TearDown() override { Vok::StreamAdapter::baseTransactionCallsKeptIs(false); }
  static std::string_view type() { return X::VokNboAttrLogSa::fullName; }
  static Collections const& golden() { return rowOf(collections, type()); }
};
using Types = DOVRIN_TEST_TYPES(DOVRIN_ALL_TYPES(DOVRIN_TEST_ENTITY_ROW));
TYPED_TEST_SUITE(SyncModes, Types);

TYPED_TEST(SyncModes, ModeTwoBeginsAndAnyOtherModeEndsEachCollectionInOrder) {
  auto const& g = this->golden();
  Receiver r(Dovrin::newEntity<TypeParam>(Name("e")));
  BaseMarkers base{*r.sa};
  r.sa->flags().bitIs(applying, true);
  struct Step {
    std::uint32_t mode;
    std::uint32_t marker;
  };
  // Twice 2 begins twice; between two modes other than 2 the end is sent again.
  for (Step s :
       {Step{2, begin}, Step{2, begin}, Step{0, end}, Step{1, end}, Step{2, begin}, Step{1, end}}) {
    r.sa->syncModeIs(Mode{s.mode});
    EXPECT_EQ(r.sa->syncMode(), s.mode);
    EXPECT_EQ(base.taken(), markers(g.ids, s.marker)) << "mode " << s.mode;
  }
  EXPECT_TRUE(r.sa->vok_bitSet().bit(applying)) << "the caller's bit is left as it was";
}

TYPED_TEST(SyncModes, WithoutApplyingOrWithoutAnIdleDemuxerOnlyTheModeChanges) {
  auto const& g = this->golden();
  struct Case {
    char const* what;
    bool applying;
    std::uint32_t stateWord;
    bool demuxer;
    bool opens;
  };
  for (Case c :
       {Case{"applying clear", false, 0, true, false}, Case{"state word 1", true, 1, true, true},
        Case{"state word 2", true, 2, true, false},
        Case{"state word 0xffffffff", true, 0xffffffff, true, false},
        Case{"no demultiplexer", true, 0, false, false}}) {
    Receiver r(Dovrin::newEntity<TypeParam>(Name("e")));
    r.demuxer().stateWordIs(c.stateWord);
    Vok::Ptr<Vok::StreamAdapter> held;
    if (!c.demuxer) held = r.demuxer().reactorDel(r.sa->entityId());
    ASSERT_EQ(r.sa->streamDemuxer() != nullptr, c.demuxer);
    r.sa->flags().bitIs(applying, c.applying);
    BaseMarkers base{*r.sa};
    r.sa->syncModeIs(Mode{2});
    EXPECT_EQ(r.sa->syncMode(), 2u) << c.what;
    EXPECT_EQ(base.taken(), c.opens ? markers(g.ids, begin) : std::vector<Marker>{}) << c.what;
  }
}

TYPED_TEST(SyncModes, AnAdapterMadeWhileApplyingTakesItsStartingModeToItsCollections) {
  auto const& g = this->golden();
  struct Case {
    std::uint32_t joiningMode;
    std::uint32_t bits;
    std::uint32_t stateWord;
    std::vector<Marker> expected;
  };
  std::vector<Case> const cases = {
      {2, writable | applying, 0, markers(g.ids, begin)},
      {0, writable | applying, 0, markers(g.ids, end)},
      {1, writable | applying, 1, markers(g.ids, end)},
      {2, writable, 0, {}},
      {2, writable | applying, 2, {}},
  };
  for (Case const& c : cases) {
    testsupport::LogPeers peers;
    peers.demuxer().joiningSyncModeIs(Mode{c.joiningMode});
    peers.demuxer().stateWordIs(c.stateWord);
    auto sa = peers.mount(Dovrin::newEntity<TypeParam>(Name("e")), c.bits);
    EXPECT_EQ(sa->syncMode(), c.joiningMode);
    EXPECT_EQ((BaseMarkers{*sa, 0}.taken()), c.expected)
        << "mode " << c.joiningMode << ", bits " << c.bits << ", state word " << c.stateWord;
  }
}

TYPED_TEST(SyncModes, FlowOutIsMakesTheTypesRecordOwingFromItsStart) {
  testsupport::LogPeers peers;
  auto sa = peers.mount(Dovrin::newEntity<TypeParam>(Name("e")));
  EXPECT_EQ(sa->flowOut(), nullptr);
  Vok::ConnectDesc const desc{Vok::EntityUriPath(), Vok::EntityUriPath()};

  auto none = sa->flowOutIs(peers.out(), desc, true, 0x7fffffff);
  ASSERT_TRUE(dynamic_cast<typename TypeParam::VokNboAttrLogSa::FlowOut*>(none.ptr()));
  EXPECT_EQ(refs(none), 1u);
  EXPECT_EQ(none->out(), peers.out());
  EXPECT_EQ(none->streamAdapter(), sa.ptr());
  EXPECT_TRUE(none->flag());
  EXPECT_EQ(none->start(), 0x7fffffff);
  EXPECT_FALSE(none->hasDirtyAttributes()) << "owes nothing, every collection counts as sent";
  auto all = sa->flowOutIs(peers.out(), desc, false, 258);
  EXPECT_FALSE(all->flag());
  EXPECT_TRUE(all->hasDirtyAttributes());
  EXPECT_EQ(sa->flowOut(), nullptr) << "the adapter keeps neither";

  peers.demuxer().createFlowOut(sa, desc, false, 258);
  auto held = sa->flowOut();
  ASSERT_TRUE(held);
  EXPECT_EQ(held.ptr(),
            Vok::Ptr<Vok::NboAttrLog::FlowOut>(sa->Vok::StreamAdapter::flowOut()).ptr());
}

// Leaves a resume key of the kind in fo; the name or string whose data it shares, if any.
String8 saveKey(Vok::Ptr<Vok::NboAttrLog::FlowOut> const& fo, Key key) {
  using namespace Vok::NboAttrLog;
  switch (key) {
    case Key::name: {
      Name const n("tunnel-1");
      vokFlowOutBookmarkEnq(fo, n);
      return n;
    }
    case Key::string: {
      String8 const s("host-1");
      vokFlowOutBookmarkEnq(fo, s);
      return s;
    }
    case Key::keyType:
      vokFlowOutBookmarkEnq(fo, Mgmt::Ssh::KeyType(2));
      return {};
    case Key::protocol:
      vokFlowOutBookmarkEnq(fo, Mgmt::NetworkUrl::Protocol(1));
      return {};
  }
  return {};
}

template <class X>
class ResyncState : public ::testing::Test {
 protected:
  static std::string_view type() { return X::VokNboAttrLogSa::fullName; }
  static Resync const& golden() { return rowOf(resync, type()); }
};
// The system types' resume state is checked on its own (StateAdapter).
using ManagementTypes = DOVRIN_TEST_TYPES(
    DOVRIN_TIME_TYPES(DOVRIN_TEST_ENTITY_ROW) DOVRIN_TELNET_TYPES(DOVRIN_TEST_ENTITY_ROW)
        DOVRIN_SSH_TYPES(DOVRIN_TEST_ENTITY_ROW) DOVRIN_CONSOLE_TYPES(DOVRIN_TEST_ENTITY_ROW)
            DOVRIN_NETWORK_URL_TYPES(DOVRIN_TEST_ENTITY_ROW)
                DOVRIN_MGMT_DEFAULTS_TYPES(DOVRIN_TEST_ENTITY_ROW));
TYPED_TEST_SUITE(ResyncState, ManagementTypes);

TYPED_TEST(ResyncState, FreeResyncStateDropsOnlyWhatTheCurrentAttributeOwns) {
  using namespace Vok::NboAttrLog;
  auto const& g = this->golden();
  auto const& logged = golden::attrlog::entityGolden(this->type());
  testsupport::LogPeers peers;
  auto sa = peers.mount(Dovrin::newEntity<TypeParam>(Name("e")));
  Vok::ConnectDesc const desc{Vok::EntityUriPath(), Vok::EntityUriPath()};
  Vok::Ptr<FlowOut> fo = sa->flowOutIs(peers.out(), desc, false, 0x7fffffff);
  String8 const text("abcdef");

  std::vector<int> ids = {0, 154, 300};
  for (auto const& a : logged.attributes) ids.push_back(a.id);
  for (auto const& c : logged.constants) ids.push_back(c.id);
  for (int id : ids) {
    auto const key = std::find_if(g.resumeKeys.begin(), g.resumeKeys.end(),
                                  [&](ResumeKey const& k) { return k.id == id; });
    bool const dropsKey = key != g.resumeKeys.end();
    bool const dropsPosition = std::find(g.stringPositions.begin(), g.stringPositions.end(), id) !=
                               g.stringPositions.end();
    fo->attrIdIs(id);

    // Nothing saved: nothing to drop, nothing raised.
    sa->freeResyncState(fo);
    EXPECT_EQ(fo->bookmark(), nullptr);
    EXPECT_EQ(fo->valueIter(), nullptr);

    String8 const shared = dropsKey ? saveKey(fo, key->key) : String8();
    if (!dropsKey) vokFlowOutBookmarkEnq(fo, 7u);
    vokFlowOutValueEnq(fo, String8::IteratorConst(text, 2));
    std::uint32_t const textRefs = text.data()->references();
    std::uint32_t const keyRefs = shared.data() ? shared.data()->references() : 0;
    std::uint32_t const word =
        static_cast<typename TypeParam::VokNboAttrLogSa::FlowOut&>(*fo).vokDirtyBitSet0().word();

    sa->freeResyncState(fo);
    EXPECT_EQ(fo->bookmark() == nullptr, dropsKey) << id;
    EXPECT_EQ(fo->valueIter() == nullptr, dropsPosition) << id;
    EXPECT_EQ(fo->attrId(), id);
    EXPECT_EQ(
        static_cast<typename TypeParam::VokNboAttrLogSa::FlowOut&>(*fo).vokDirtyBitSet0().word(),
        word);
    EXPECT_EQ(text.data()->references(), textRefs - (dropsPosition ? 1 : 0)) << id;
    if (shared.data()) {
      EXPECT_EQ(shared.data()->references(), keyRefs - 1) << "the key's reference, " << id;
    }

    if (!dropsKey) {
      EXPECT_EQ(vokFlowOutBookmarkDeq<unsigned>(fo), 7u);
    }
    if (!dropsPosition) vokFlowOutValueDeq<String8::IteratorConst>(fo);
  }
}

}  // namespace

// Outside a test that asks for them, the base keeps no list of the markers it was given: a
// long-lived adapter that hears a marker on every resynchronisation would grow it without end.
TEST(BaseTransactionCalls, AreKeptOnlyWhileAsked) {
  testsupport::LogPeers peers;
  auto sa = peers.mount(Dovrin::newEntity<Mgmt::Ssh::Config>(Name("e")), writable);
  for (int i = 0; i < 3; ++i) sa->Vok::StreamAdapter::handleAttrTransaction(0x7fff, {}, 0);
  EXPECT_EQ(sa->baseTransactions(), 3u);
  EXPECT_TRUE(sa->baseTransactionCalls().empty());
  Vok::StreamAdapter::baseTransactionCallsKeptIs(true);
  sa->Vok::StreamAdapter::handleAttrTransaction(0x7fff, {}, 0);
  Vok::StreamAdapter::baseTransactionCallsKeptIs(false);
  sa->Vok::StreamAdapter::handleAttrTransaction(0x7fff, {}, 0);
  EXPECT_EQ(sa->baseTransactionCalls().size(), 1u);
}
