// What the state adapters of the SSH, console, network-URL and defaults entities owe their log:
// their logged attributes against the golden, the FlowOut built owing from a start
// id, the named bit setters, the dirty-key maps of each key kind, and the test for anything
// owed.
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/Console.h"
#include "attrlog/MgmtDefaults.h"
#include "attrlog/NetworkUrl.h"
#include "attrlog/Ssh.h"
#include "support/LogPeers.h"
#include "support/TypeLists.h"
#include "tests/attrlog/golden/Console.h"
#include "tests/attrlog/golden/MgmtDefaults.h"
#include "tests/attrlog/golden/NetworkUrl.h"
#include "tests/attrlog/golden/Ssh.h"

namespace {

namespace al = Dovrin::attrlog;
namespace g = golden::attrlog;

g::LoggedEntity const& goldenOf(std::string_view typeName) {
  auto find = [&](std::span<g::LoggedEntity const> es) -> g::LoggedEntity const* {
    for (auto const& e : es) {
      if (e.typeName == typeName) return &e;
    }
    return nullptr;
  };
  for (auto es : {std::span<g::LoggedEntity const>(g::sshLogged),
                  std::span<g::LoggedEntity const>(g::consoleLogged),
                  std::span<g::LoggedEntity const>(g::networkUrlLogged),
                  std::span<g::LoggedEntity const>(g::mgmtDefaultsLogged)}) {
    if (auto const* e = find(es)) return *e;
  }
  throw std::runtime_error("no golden table of " + std::string(typeName));
}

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

bool isCollection(g::LogKind k) {
  return k == g::LogKind::keyed || k == g::LogKind::keyedByHost || k == g::LogKind::children;
}

template <class X>
class MgmtFlowOut : public ::testing::Test {
 protected:
  using Sa = typename X::VokNboAttrLogSa;
  using Rows = typename Sa::Rows;
  using FlowOut = typename Sa::FlowOut;

  g::LoggedEntity const& golden() { return goldenOf(Sa::fullName); }

  // A FlowOut of an adapter of a new entity, built from start as the framework builds it.
  Vok::Ptr<FlowOut> flowOut(Vok::AttributeId start) {
    if (!sa) sa = peers.mount(Dovrin::newEntity<X>(Vok::Name("e")));
    Vok::ConnectDesc desc(Vok::EntityUriPath(Vok::String8("")),
                          Vok::EntityUriPath(Vok::String8("")));
    auto fo = sa->flowOutIs(peers.out(), desc, false, start);
    return Vok::Ptr<FlowOut>(static_cast<FlowOut*>(fo.ptr()));
  }

  // The word the golden table gives for a start id.
  std::uint32_t expectedWord(Vok::AttributeId start) {
    std::uint32_t w = 0;
    for (g::LoggedAttribute const& a : golden().attributes) {
      auto const s = static_cast<std::uint32_t>(start);
      auto const id = static_cast<std::uint32_t>(a.id);
      if (isCollection(a.kind) ? s > id : s <= id) w |= 1u << a.bit;
    }
    return w;
  }

  testsupport::LogPeers peers;
  Vok::Ptr<Sa> sa;
};

using Types = DOVRIN_TEST_TYPES(DOVRIN_SSH_TYPES(DOVRIN_TEST_ENTITY_ROW)
                                    DOVRIN_CONSOLE_TYPES(DOVRIN_TEST_ENTITY_ROW)
                                        DOVRIN_NETWORK_URL_TYPES(DOVRIN_TEST_ENTITY_ROW)
                                            DOVRIN_MGMT_DEFAULTS_TYPES(DOVRIN_TEST_ENTITY_ROW));
TYPED_TEST_SUITE(MgmtFlowOut, Types);

TYPED_TEST(MgmtFlowOut, TheLoggedAttributesAreTheGoldensWithTheirBitsKindsAndHeaders) {
  using Rows = typename TestFixture::Rows;
  g::LoggedEntity const& e = this->golden();
  ASSERT_EQ(Rows::count, e.attributes.size());
  std::size_t i = 0;
  Rows::forEach([&](auto row) {
    using R = decltype(row);
    if constexpr (R::kind != al::LogKind::none) {
      g::LoggedAttribute const& a = e.attributes[i++];
      EXPECT_EQ(R::id, a.id) << a.name;
      EXPECT_EQ(R::kind, libraryKind(a.kind)) << a.name;
      EXPECT_EQ(Rows::bitOf(R::id), 1u << a.bit) << a.name;
      if constexpr (R::kind == al::LogKind::scalar) {
        EXPECT_EQ(al::ScalarSize<typename R::Type>::flag, a.flagByte) << a.name;
        EXPECT_EQ(al::ScalarSize<typename R::Type>::fixed, a.widthWord) << a.name;
      }
    }
  });
  EXPECT_EQ(Rows::dirtyMask, e.dirtyMask);
  for (g::UnloggedConstant const& c : e.constants) {
    EXPECT_FALSE(Rows::logs(c.id)) << c.name;
    EXPECT_EQ(Rows::bitOf(c.id), 0u) << c.name;
  }
}

TYPED_TEST(MgmtFlowOut, FromAStartIdEveryAttributeAtOrAboveItIsOwed) {
  g::LoggedEntity const& e = this->golden();

  auto none = this->flowOut(0x7fffffff);
  EXPECT_EQ(none->vokDirtyBitSet0().word(), this->expectedWord(0x7fffffff));
  EXPECT_FALSE(none->hasDirtyAttributes());
  none->pendingAbortIs(e.attributes[0].id, true);
  EXPECT_TRUE(none->hasDirtyAttributes()) << "the framework's own owed state";

  for (Vok::AttributeId start : {0, 1, 258}) {
    auto fo = this->flowOut(start);
    EXPECT_EQ(fo->vokDirtyBitSet0().word(), this->expectedWord(start)) << start;
    EXPECT_EQ(fo->vokDirtyBitSet0().word() & 1u, 0u) << start;
    EXPECT_TRUE(fo->hasDirtyAttributes()) << start << ": an empty collection is owed too";
    EXPECT_EQ(fo->start(), start);
    EXPECT_EQ(fo->streamAdapter(), this->sa.ptr());
  }
  for (g::LoggedAttribute const& a : e.attributes) {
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

TEST(MgmtFlowOut, SshConfigFromKnownHostOwesTheLaterValuesAndCollectionsWhole) {
  testsupport::LogPeers peers;
  auto sa = peers.mount(Mgmt::Ssh::configFactory(Vok::Name("ssh")));
  Vok::ConnectDesc desc(Vok::EntityUriPath(Vok::String8("")), Vok::EntityUriPath(Vok::String8("")));
  Vok::Ptr<Mgmt::Ssh::Config::VokNboAttrLogSa::FlowOut> fo(
      static_cast<Mgmt::Ssh::Config::VokNboAttrLogSa::FlowOut*>(
          sa->flowOutIs(peers.out(), desc, false, 271).ptr()));
  auto const& bits = fo->vokDirtyBitSet0();
  // 272..287: enforceCheckHostKeys to serviceAclTypeVrfMap, but for the synced vrfConfig bit;
  // tunnel (270) synced; knownHost (271) and vrfConfig (278) owed whole.
  EXPECT_EQ(bits.word(), 0x1f7800u | 0x200u);
  EXPECT_TRUE(fo->hasDirtyAttributes());

  auto tunnelCfg = peers.mount(Mgmt::Ssh::tunnelConfigFactory(Vok::Name("t")));
  Vok::Ptr<Mgmt::Ssh::TunnelConfig::VokNboAttrLogSa::FlowOut> tfo(
      static_cast<Mgmt::Ssh::TunnelConfig::VokNboAttrLogSa::FlowOut*>(
          tunnelCfg->flowOutIs(peers.out(), desc, false, 266).ptr()));
  EXPECT_EQ(tfo->vokDirtyBitSet0().word(), 0x200u | 0x400u);
}

// Each named setter against the bit its golden gives it.
template <class Bits>
struct Setter {
  void (Bits::*set)(bool);
  std::uint32_t mask;
  char const* name;
};

template <class Sa, class Bits>
void checkSetters(std::vector<Setter<Bits>> const& setters) {
  testsupport::LogPeers peers;
  auto sa = peers.mount(Dovrin::newEntity<typename Sa::Observed>(Vok::Name("e")));
  peers.demuxer().createFlowOut(sa, Vok::ConnectDesc(Vok::EntityUriPath(), Vok::EntityUriPath()),
                                false, 0x7fffffff);
  auto fo = sa->flowOut();
  Bits& bits = fo->vokDirtyBitSet0();
  std::uint32_t const synced = bits.word();
  for (auto const& s : setters) {
    (bits.*s.set)(!(synced & s.mask));
    EXPECT_EQ(bits.word(), synced ^ s.mask) << s.name;
    (bits.*s.set)(!(synced & s.mask));
    EXPECT_EQ(bits.word(), synced ^ s.mask) << s.name << ": twice";
    EXPECT_TRUE(fo->hasDirtyAttributes()) << s.name;
    (bits.*s.set)((synced & s.mask) != 0);
    EXPECT_EQ(bits.word(), synced) << s.name;
  }
  EXPECT_FALSE(fo->hasDirtyAttributes());
}

TEST(MgmtFlowOut, EachBitSetterTouchesItsOwnBit) {
  using SshConfig = Mgmt::Ssh::Config::VokNboAttrLogSa;
  using C = SshConfig::FlowOut::VokDirtyBitSet0;
  // clang-format off
  checkSetters<SshConfig, C>({
      {&C::vokIsIdleTimeoutDirtyIs, 0x2, "idleTimeout"},
      {&C::vokIsSuccessfulLoginTimeoutDirtyIs, 0x4, "successfulLoginTimeout"},
      {&C::vokIsAuthenticationModeDirtyIs, 0x8, "authenticationMode"},
      {&C::vokIsCipherDirtyIs, 0x10, "cipher"},
      {&C::vokIsKexDirtyIs, 0x20, "kex"},
      {&C::vokIsMacDirtyIs, 0x40, "mac"},
      {&C::vokIsHostkeyDirtyIs, 0x80, "hostkey"},
      {&C::vokIsFipsRestrictionsDirtyIs, 0x100, "fipsRestrictions"},
      {&C::vokTunnelHasSyncedIs, 0x200, "tunnel"},
      {&C::vokKnownHostHasSyncedIs, 0x400, "knownHost"},
      {&C::vokIsEnforceCheckHostKeysDirtyIs, 0x800, "enforceCheckHostKeys"},
      {&C::vokIsServerPortDirtyIs, 0x1000, "serverPort"},
      {&C::vokIsServerStateDirtyIs, 0x2000, "serverState"},
      {&C::vokIsLogLevelDirtyIs, 0x4000, "logLevel"},
      {&C::vokVrfConfigHasSyncedIs, 0x8000, "vrfConfig"},
      {&C::vokIsPermitEmptyPasswordsDirtyIs, 0x10000, "permitEmptyPasswords"},
      {&C::vokIsRekeyDataAmountDirtyIs, 0x20000, "rekeyDataAmount"},
      {&C::vokIsRekeyDataUnitDirtyIs, 0x40000, "rekeyDataUnit"},
      {&C::vokIsDscpValueDirtyIs, 0x80000, "dscpValue"},
      {&C::vokIsServiceAclTypeVrfMapDirtyIs, 0x100000, "serviceAclTypeVrfMap"},
  });
  using TunnelConfig = Mgmt::Ssh::TunnelConfig::VokNboAttrLogSa;
  using T = TunnelConfig::FlowOut::VokDirtyBitSet0;
  checkSetters<TunnelConfig, T>({
      {&T::vokIsEnableDirtyIs, 0x2, "enable"},
      {&T::vokIsLocalPortDirtyIs, 0x4, "localPort"},
      {&T::vokIsRemotePortDirtyIs, 0x8, "remotePort"},
      {&T::vokIsRemoteHostDirtyIs, 0x10, "remoteHost"},
      {&T::vokIsSshServerUsernameDirtyIs, 0x20, "sshServerUsername"},
      {&T::vokIsSshServerAddressDirtyIs, 0x40, "sshServerAddress"},
      {&T::vokIsSshServerPortDirtyIs, 0x80, "sshServerPort"},
      {&T::vokIsUnlimitedRestartsDirtyIs, 0x100, "unlimitedRestarts"},
      {&T::vokIsServerAliveIntervalDirtyIs, 0x200, "serverAliveInterval"},
      {&T::vokIsServerAliveMaxLostDirtyIs, 0x400, "serverAliveMaxLost"},
  });
  using TunnelStatus = Mgmt::Ssh::TunnelStatus::VokNboAttrLogSa;
  using S = TunnelStatus::FlowOut::VokDirtyBitSet0;
  checkSetters<TunnelStatus, S>({
      {&S::vokIsEnabledDirtyIs, 0x2, "enabled"},
      {&S::vokIsFullyConfiguredDirtyIs, 0x4, "fullyConfigured"},
      {&S::vokIsActiveDirtyIs, 0x8, "active"},
      {&S::vokIsEstablishedDirtyIs, 0x10, "established"},
      {&S::vokIsRestartCountDirtyIs, 0x20, "restartCount"},
      {&S::vokIsLastRestartTimeDirtyIs, 0x40, "lastRestartTime"},
      {&S::vokIsLastRestartCauseDirtyIs, 0x80, "lastRestartCause"},
  });
  using Status = Mgmt::Ssh::Status::VokNboAttrLogSa;
  using St = Status::FlowOut::VokDirtyBitSet0;
  checkSetters<Status, St>({
      {&St::vokSshKeyResetProcessedHasSyncedIs, 0x2, "sshKeyResetProcessed"},
      {&St::vokSshKeygenInProgressHasSyncedIs, 0x4, "sshKeygenInProgress"},
      {&St::vokIsEnabledDirtyIs, 0x8, "enabled"},
      {&St::vokTunnelHasSyncedIs, 0x10, "tunnel"},
      {&St::vokVrfStatusHasSyncedIs, 0x20, "vrfStatus"},
  });
  using VrfConfig = Mgmt::Ssh::VrfConfig::VokNboAttrLogSa;
  using V = VrfConfig::FlowOut::VokDirtyBitSet0;
  checkSetters<VrfConfig, V>({
      {&V::vokTunnelHasSyncedIs, 0x2, "tunnel"},
      {&V::vokKnownHostHasSyncedIs, 0x4, "knownHost"},
      {&V::vokIsServerStateDirtyIs, 0x8, "serverState"},
  });
  using VrfStatus = Mgmt::Ssh::VrfStatus::VokNboAttrLogSa;
  using VS = VrfStatus::FlowOut::VokDirtyBitSet0;
  checkSetters<VrfStatus, VS>({
      {&VS::vokIsEnabledDirtyIs, 0x2, "enabled"},
      {&VS::vokTunnelHasSyncedIs, 0x4, "tunnel"},
  });
  using ConfigReq = Mgmt::Ssh::ConfigReq::VokNboAttrLogSa;
  using R = ConfigReq::FlowOut::VokDirtyBitSet0;
  checkSetters<ConfigReq, R>({{&R::vokSshKeyResetRequestHasSyncedIs, 0x2, "sshKeyResetRequest"}});
  using Console = Mgmt::Console::Config::VokNboAttrLogSa;
  using Co = Console::FlowOut::VokDirtyBitSet0;
  checkSetters<Console, Co>({{&Co::vokIsIdleTimeoutDirtyIs, 0x2, "idleTimeout"}});
  using NetworkUrl = Mgmt::NetworkUrl::Config::VokNboAttrLogSa;
  using N = NetworkUrl::FlowOut::VokDirtyBitSet0;
  checkSetters<NetworkUrl, N>({{&N::vokSrcIntfNameHasSyncedIs, 0x2, "srcIntfName"}});
  using Defaults = Mgmt::Defaults::Config::VokNboAttrLogSa;
  using D = Defaults::FlowOut::VokDirtyBitSet0;
  checkSetters<Defaults, D>({{&D::vokIsHashAlgorithmDirtyIs, 0x2, "hashAlgorithm"}});
  // clang-format on
}

// One dirty-key map: the key twice is one node, deleted once; a key alone makes the synced
// FlowOut owe.
template <class X, Vok::AttributeId Id, class K>
void checkKeys(void (X::VokNboAttrLogSa::FlowOut::*is)(Dovrin::Param<K>, bool),
               bool (X::VokNboAttrLogSa::FlowOut::*del)(Dovrin::Param<K>), K const& key,
               K const& other, char const* name) {
  testsupport::LogPeers peers;
  auto sa = peers.mount(Dovrin::newEntity<X>(Vok::Name("e")));
  peers.demuxer().createFlowOut(sa, Vok::ConnectDesc(Vok::EntityUriPath(), Vok::EntityUriPath()),
                                false, 0x7fffffff);
  auto fo = sa->flowOut();
  auto& f = *fo;
  ASSERT_FALSE(f.hasDirtyAttributes()) << name;
  (f.*is)(key, true);
  (f.*is)(key, true);
  EXPECT_EQ(f.dirtyKeyState(al::IdTag<Id>()).map().count(), 1u) << name;
  EXPECT_TRUE(f.hasDirtyAttributes()) << name << ": with every bit of a value clear";
  EXPECT_FALSE((f.*del)(other)) << name;
  EXPECT_TRUE((f.*del)(key)) << name;
  EXPECT_FALSE((f.*del)(key)) << name;
  EXPECT_EQ(f.dirtyKeyState(al::IdTag<Id>()).map().count(), 0u) << name;
  EXPECT_FALSE(f.hasDirtyAttributes()) << name;
  EXPECT_EQ(f.vokDirtyBitSet0().word() & 1u, 0u) << name;
}

TEST(MgmtFlowOut, DirtyKeysOfEveryKeyKind) {
  using Config = Mgmt::Ssh::Config::VokNboAttrLogSa::FlowOut;
  using VrfConfig = Mgmt::Ssh::VrfConfig::VokNboAttrLogSa::FlowOut;
  using Status = Mgmt::Ssh::Status::VokNboAttrLogSa::FlowOut;
  using VrfStatus = Mgmt::Ssh::VrfStatus::VokNboAttrLogSa::FlowOut;
  using ConfigReq = Mgmt::Ssh::ConfigReq::VokNboAttrLogSa::FlowOut;
  using NetworkUrl = Mgmt::NetworkUrl::Config::VokNboAttrLogSa::FlowOut;
  using Mgmt::NetworkUrl::Protocol;
  using Mgmt::Ssh::KeyType;
  Vok::Name const a("a"), b("b");
  Vok::String8 const host("host1"), otherHost("host2");
  checkKeys<Mgmt::Ssh::Config, 270>(&Config::vokIsTunnelDirtyIs, &Config::vokIsTunnelDirtyDel, a, b,
                                    "Config tunnel");
  checkKeys<Mgmt::Ssh::Config, 271>(&Config::vokIsKnownHostDirtyIs, &Config::vokIsKnownHostDirtyDel,
                                    host, otherHost, "Config knownHost");
  checkKeys<Mgmt::Ssh::Config, 278>(&Config::vokIsVrfConfigDirtyIs, &Config::vokIsVrfConfigDirtyDel,
                                    a, b, "Config vrfConfig");
  checkKeys<Mgmt::Ssh::VrfConfig, 258>(&VrfConfig::vokIsTunnelDirtyIs,
                                       &VrfConfig::vokIsTunnelDirtyDel, a, b, "VrfConfig tunnel");
  checkKeys<Mgmt::Ssh::VrfConfig, 259>(&VrfConfig::vokIsKnownHostDirtyIs,
                                       &VrfConfig::vokIsKnownHostDirtyDel, host, otherHost,
                                       "VrfConfig knownHost");
  checkKeys<Mgmt::Ssh::Status, 258>(&Status::vokIsSshKeyResetProcessedDirtyIs,
                                    &Status::vokIsSshKeyResetProcessedDirtyDel, KeyType::ed25519,
                                    KeyType::rsa, "Status sshKeyResetProcessed");
  checkKeys<Mgmt::Ssh::Status, 259>(&Status::vokIsSshKeygenInProgressDirtyIs,
                                    &Status::vokIsSshKeygenInProgressDirtyDel, KeyType::dsa,
                                    KeyType::ecdsa_nistp521, "Status sshKeygenInProgress");
  checkKeys<Mgmt::Ssh::Status, 261>(&Status::vokIsTunnelDirtyIs, &Status::vokIsTunnelDirtyDel, a, b,
                                    "Status tunnel");
  checkKeys<Mgmt::Ssh::Status, 262>(&Status::vokIsVrfStatusDirtyIs, &Status::vokIsVrfStatusDirtyDel,
                                    a, b, "Status vrfStatus");
  checkKeys<Mgmt::Ssh::VrfStatus, 259>(&VrfStatus::vokIsTunnelDirtyIs,
                                       &VrfStatus::vokIsTunnelDirtyDel, a, b, "VrfStatus tunnel");
  checkKeys<Mgmt::Ssh::ConfigReq, 258>(&ConfigReq::vokIsSshKeyResetRequestDirtyIs,
                                       &ConfigReq::vokIsSshKeyResetRequestDirtyDel, KeyType::rsa,
                                       KeyType::dsa, "ConfigReq sshKeyResetRequest");
  checkKeys<Mgmt::NetworkUrl::Config, 258>(&NetworkUrl::vokIsSrcIntfNameDirtyIs,
                                           &NetworkUrl::vokIsSrcIntfNameDirtyDel, Protocol::tftp,
                                           Protocol::http, "NetworkUrl srcIntfName");
}

TEST(MgmtFlowOut, AnEnumerationKeyHashesToItsValue) {
  // Keys of one bucket walk in bucket order: the bit-reversed value's top bits.
  testsupport::LogPeers peers;
  auto sa = peers.mount(Mgmt::NetworkUrl::configFactory(Vok::Name("url")));
  peers.demuxer().createFlowOut(sa, Vok::ConnectDesc(Vok::EntityUriPath(), Vok::EntityUriPath()),
                                false, 0x7fffffff);
  auto fo = sa->flowOut();
  for (auto p : {Mgmt::NetworkUrl::Protocol::telnet, Mgmt::NetworkUrl::Protocol::ftp,
                 Mgmt::NetworkUrl::Protocol::ssh}) {
    fo->vokIsSrcIntfNameDirtyIs(p, true);
  }
  auto fresh = fo->newVokIsSrcIntfNameDirty(Mgmt::NetworkUrl::Protocol::http, true);
  EXPECT_EQ(fresh->vokHashKey(), Mgmt::NetworkUrl::Protocol::http);
  std::vector<int> order;
  using Map = Mgmt::NetworkUrl::Config::VokNboAttrLogSa::FlowOut::SrcIntfNameDirtyMap;
  for (Map::Iterator it(&fo->dirtyKeyState(al::IdTag<258>()).map()); !it.atEnd(); it.advance()) {
    order.push_back(static_cast<int>(it->vokHashKey()));
  }
  // Values 0 ftp, 1 http, 2 ssh, 4 telnet; bit-reversed, 0 first, then 2 (0x40000000),
  // 1 (0x80000000) and 4 (0x20000000) by their top bits.
  EXPECT_EQ(order, (std::vector<int>{0, 4, 2, 1}));
}

}  // namespace
