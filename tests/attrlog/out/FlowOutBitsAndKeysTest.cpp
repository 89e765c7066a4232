// The FlowOut's owed state piece by piece: each named bit setter of every type against the bit
// its golden gives it, the dirty-key map of every collection, and the test for anything owed.
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/Console.h"
#include "attrlog/DovrinSystem.h"
#include "attrlog/MgmtDefaults.h"
#include "attrlog/NetworkUrl.h"
#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "attrlog/Time.h"
#include "support/LogPeers.h"
#include "tests/attrlog/golden/Goldens.h"

namespace {

namespace al = Dovrin::attrlog;
namespace g = golden::attrlog;

// The word mixes two polarities. An attribute with an IsDirty setter is owed while its bit is set,
// but a collection with a HasSynced setter is owed whole while its bit is clear. The test moves
// bits of both sorts and compares the whole word after each batch, so a setter that reached a
// neighbour's bit would show.
TEST(FlowOutBits, NetConfigSettersTouchTheirOwnBitOnly) {
  testsupport::LogPeers peers;
  auto sa = peers.mount(System::netConfigFactory(Vok::Name("net")));
  // With 0x7fffffff as the last argument the FlowOut starts owing no attribute, so the word below
  // holds only the synced bits and each later change stands out.
  peers.demuxer().createFlowOut(sa, Vok::ConnectDesc(Vok::EntityUriPath(), Vok::EntityUriPath()),
                                false, 0x7fffffff);
  auto fo = sa->flowOut();
  auto& bits = fo->vokDirtyBitSet0();
  // A FlowOut with nothing owed does not have a zero word, because the bits of its synced
  // collections are set. This value is the baseline the test leaves and returns to.
  std::uint32_t const synced = g::syncedBits("System::NetConfig");
  ASSERT_EQ(bits.word(), synced);
  bits.vokIsHostnameDirtyIs(true);
  // The repeat shows that the setter stores a state and does not flip the bit: a toggle would
  // leave hostname clear here.
  bits.vokIsHostnameDirtyIs(true);
  bits.vokIsHostnameTimeoutDirtyIs(true);
  bits.vokIsDomainListDirtyIs(true);
  bits.vokNameServerHasSyncedIs(false);
  // One bit goes down and three come up. nameServer is masked out because false clears its synced
  // bit, while the dirty bits of hostname, hostnameTimeout and domainList are added.
  EXPECT_EQ(bits.word(),
            (synced & ~g::dirtyBit("System::NetConfig", "nameServer")) |
                g::dirtyBits("System::NetConfig", {"hostname", "hostnameTimeout", "domainList"}));
  // The changes are undone in another order than they were made, with the clearing of domainList
  // repeated, so the return to the baseline cannot depend on the order of calls.
  bits.vokIsDomainListDirtyIs(false);
  bits.vokIsDomainListDirtyIs(false);
  bits.vokNameServerHasSyncedIs(true);
  bits.vokIsHostnameDirtyIs(false);
  bits.vokIsHostnameTimeoutDirtyIs(false);
  EXPECT_EQ(bits.word(), synced);
  // The word is nonzero here and yet nothing is owed, so hasDirtyAttributes cannot be a plain test
  // of the word against zero; it has to read the collection bits the other way round.
  EXPECT_FALSE(fo->hasDirtyAttributes());
  // Clearing a single synced bit is enough to owe, though no dirty bit is set and no key map holds
  // a node.
  bits.vokHostAddrHasSyncedIs(false);
  EXPECT_TRUE(fo->hasDirtyAttributes()) << "a collection owed whole";
}

// For a collection that has synced, single keys are owed through a map from key to bool. The
// presence of the node is what makes the key owed; the bool is extra state carried with it and
// does not decide whether the FlowOut is dirty.
TEST(FlowOutKeys, AnOwedKeyIsANodeWhateverItsValue) {
  testsupport::LogPeers peers;
  auto sa = peers.mount(System::netConfigFactory(Vok::Name("net")));
  peers.demuxer().createFlowOut(sa, Vok::ConnectDesc(Vok::EntityUriPath(), Vok::EntityUriPath()),
                                false, 0x7fffffff);
  auto fo = sa->flowOut();
  System::NameServerId const two(2);

  fo->vokIsNameServerDirtyIs(two, false);
  EXPECT_TRUE(fo->hasDirtyAttributes()) << "a node holding false is owed";
  // Setting a key that is already there replaces its value in place. The node made with false
  // above is the same one that is now true, so three calls leave a count of one.
  fo->vokIsNameServerDirtyIs(two, true);
  fo->vokIsNameServerDirtyIs(two, true);
  // The IdTag picks the map at compile time by attribute id; 259 is the nameServer map, the one
  // the calls above fill.
  EXPECT_EQ(fo->dirtyKeyState(Dovrin::attrlog::IdTag<259>()).map().count(), 1u);
  EXPECT_TRUE(fo->vokIsNameServerDirtyDel(two));
  // The second delete finds no node and answers false, which makes a repeated delete harmless to
  // the map.
  EXPECT_FALSE(fo->vokIsNameServerDirtyDel(two));
  // With the last node gone the FlowOut owes nothing again, since the setters and deletes by key
  // left the synced bits alone.
  EXPECT_FALSE(fo->hasDirtyAttributes());

  // Keys of every kind; the iterator keeps the node it removes and moves on from it.
  fo->vokIsV6NameServerDirtyIs(two, true);
  fo->vokIsHostAddrDirtyIs(Vok::Name("h1"), true);
  // h2 holds false and h1 holds true, so the loop below can tell the value a node held from the
  // fact that it was removed.
  fo->vokIsHostAddrDirtyIs(Vok::Name("h2"), false);
  fo->vokIsSourceIntfDirtyIs(L3::VrfName("red"), true);
  // The new form hands back the node itself, so the caller can read its key without another
  // lookup.
  auto fresh = fo->newVokIsSourceIntfDirty(L3::VrfName("blue"), true);
  EXPECT_EQ(fresh->vokHashKey(), L3::VrfName("blue"));
  using Map = System::NetConfig::VokNboAttrLogSa::FlowOut::HostAddrDirtyMap;
  int removed = 0;
  // Nodes are deleted while the map is being walked. That works because the iterator keeps its
  // node after the removal, so both the key read and the advance below still have something to
  // stand on.
  for (Map::Iterator it(&fo->dirtyKeyState(Dovrin::attrlog::IdTag<268>()).map()); !it.atEnd();
       it.advance()) {
    // The key is copied before the delete, to compare with what the iterator shows afterwards.
    Vok::Name const held = it->vokHashKey();
    // The delete through an iterator answers true for h1, stored with true, and false for h2,
    // stored with false. Its result therefore follows the stored value, so false here does not
    // mean that the iterator had no node.
    EXPECT_EQ(fo->vokIsHostAddrDirtyDel(it), held == Vok::Name("h1"));
    EXPECT_EQ(it->vokHashKey(), held);
    ++removed;
  }
  // Two passes mean that removing the first node neither ended the walk early nor made it visit a
  // node twice.
  EXPECT_EQ(removed, 2);
  // An iterator built on no map stands on no node, and the delete must answer false for it without
  // touching any map.
  Map::Iterator end(nullptr);
  EXPECT_FALSE(fo->vokIsHostAddrDirtyDel(end));
  // The hostAddr keys are gone, but v6NameServer 2 and the sourceIntf keys red and blue are still
  // there, and any one of them keeps the FlowOut owing.
  EXPECT_TRUE(fo->hasDirtyAttributes());
}

// Here the address itself is the key, in one map for IPv4 and another for IPv6. The two maps are
// filled together and emptied one at a time, so a delete that went to the wrong map would fail.
TEST(FlowOutKeys, HostAddrKeysByAddress) {
  testsupport::LogPeers peers;
  auto sa = peers.mount(Dovrin::newEntity<System::HostAddr>(Vok::Name("h")));
  peers.demuxer().createFlowOut(sa, Vok::ConnectDesc(Vok::EntityUriPath(), Vok::EntityUriPath()),
                                false, 0x7fffffff);
  auto fo = sa->flowOut();
  Quelm::Ip6Addr const v6(0x20010db8, 0, 0, 1);
  fo->vokIsIpAddrDirtyIs(Quelm::IpAddr(0x0a000001), true);
  fo->vokIsIp6AddrDirtyIs(v6, true);
  EXPECT_TRUE(fo->vokIsIp6AddrDirtyDel(v6));
  // 0x0a000002 differs from the stored 0x0a000001 in its last bits only, so the lookup has to
  // compare the full address. The miss must also leave the stored key in place for the delete that
  // follows.
  EXPECT_FALSE(fo->vokIsIpAddrDirtyDel(Quelm::IpAddr(0x0a000002)));
  EXPECT_TRUE(fo->vokIsIpAddrDirtyDel(Quelm::IpAddr(0x0a000001)));
  EXPECT_FALSE(fo->hasDirtyAttributes());
}

// Each named setter against the bit its golden gives it.
template <class Bits>
struct Setter {
  // A pointer to member lets one loop call every setter of a type. IsDirty and HasSynced setters
  // share this signature, and the loop works out from the word which value changes the bit.
  void (Bits::*set)(bool);
  std::string_view name;  // the attribute, whose bit the golden gives
};

// The types whose setters have been checked.
std::set<std::string_view> typesChecked;

// Checks a table of setters on a freshly mounted entity of type Sa::Observed. Each setter is
// driven away from the resting state, driven there again and then put back, with the whole word
// compared after each call. Every round thus begins from the same word, and the order of the table
// does not matter.
template <class Sa, class Bits>
void checkSetters(std::vector<Setter<Bits>> const& setters) {
  // The name is recorded so that the calling test can compare the set of types it has covered with
  // the goldens.
  typesChecked.insert(Sa::fullName);
  testsupport::LogPeers peers;
  auto sa = peers.mount(Dovrin::newEntity<typename Sa::Observed>(Vok::Name("e")));
  peers.demuxer().createFlowOut(sa, Vok::ConnectDesc(Vok::EntityUriPath(), Vok::EntityUriPath()),
                                false, 0x7fffffff);
  auto fo = sa->flowOut();
  Bits& bits = fo->vokDirtyBitSet0();
  // The resting word also tells the polarity of each bit: set at rest means a synced collection,
  // clear at rest means a dirty bit. The loop relies on this and needs no flag in the table.
  std::uint32_t const synced = bits.word();
  // The counts must agree, so an attribute added to the golden fails here until its setter joins
  // the table. The count alone would let a duplicate stand in for an absent row, so keep the names
  // in a table distinct.
  EXPECT_EQ(setters.size(), g::entityGolden(Sa::fullName).attributes.size()) << "a setter each";
  for (auto const& s : setters) {
    // The value passed is the opposite of the resting bit. With a resting word of 0b0110, mask
    // 0b0001 calls the setter with true and expects 0b0111, while mask 0b0010 calls it with false
    // and expects 0b0100.
    std::uint32_t const mask = g::dirtyBit(Sa::fullName, s.name);
    (bits.*s.set)(!(synced & mask));
    EXPECT_EQ(bits.word(), synced ^ mask) << s.name;
    (bits.*s.set)(!(synced & mask));
    // The same call again must change nothing; a setter that flipped the bit would bring the
    // resting word back here.
    EXPECT_EQ(bits.word(), synced ^ mask) << s.name << ": twice";
    // Leaving rest means owing in both polarities: a dirty bit has come up or a synced bit has
    // gone down.
    EXPECT_TRUE(fo->hasDirtyAttributes()) << s.name;
    (bits.*s.set)((synced & mask) != 0);
    // Putting the bit back matters for the next row, whose expected word is again computed from
    // the resting one.
    EXPECT_EQ(bits.word(), synced) << s.name;
  }
  EXPECT_FALSE(fo->hasDirtyAttributes());
}

// Runs checkSetters over one table per logged type, then proves that no type was left out. Each
// row ties a setter to the attribute name under which the golden lists the bit, so two setters
// swapped in the generated class fail on their names.
TEST(FlowOutBits, EachBitSetterTouchesItsOwnBit) {
  using SshConfig = Mgmt::Ssh::Config::VokNboAttrLogSa;
  using C = SshConfig::FlowOut::VokDirtyBitSet0;
  // clang-format off
  using SysHostAddr = System::HostAddr::VokNboAttrLogSa;
  using HA = SysHostAddr::FlowOut::VokDirtyBitSet0;
  // Both attributes are collections, so both bits are set at rest and the loop begins each row
  // with false.
  checkSetters<SysHostAddr, HA>({
      {&HA::vokIpAddrHasSyncedIs, "ipAddr"},
      {&HA::vokIp6AddrHasSyncedIs, "ip6Addr"},
  });
  using SysNetConfig = System::NetConfig::VokNboAttrLogSa;
  using NC = SysNetConfig::FlowOut::VokDirtyBitSet0;
  // This table mixes the polarities: nameServer, v6NameServer, hostAddr and sourceIntf are
  // collections with a synced bit, and the other rows have a dirty bit.
  checkSetters<SysNetConfig, NC>({
      {&NC::vokIsHostnameDirtyIs, "hostname"},
      {&NC::vokNameServerHasSyncedIs, "nameServer"},
      {&NC::vokV6NameServerHasSyncedIs, "v6NameServer"},
      {&NC::vokIsExternalDnsProxyDirtyIs, "externalDnsProxy"},
      {&NC::vokIsDomainNameDirtyIs, "domainName"},
      {&NC::vokIsDomainListMetadataDirtyIs, "domainListMetadata"},
      {&NC::vokIsDomainListDirtyIs, "domainList"},
      {&NC::vokHostAddrHasSyncedIs, "hostAddr"},
      {&NC::vokIsVrfNameDirtyIs, "vrfName"},
      {&NC::vokSourceIntfHasSyncedIs, "sourceIntf"},
      {&NC::vokIsHostnameTimeoutDirtyIs, "hostnameTimeout"},
  });
  using SysNetStatus = System::NetStatus::VokNboAttrLogSa;
  using NS = SysNetStatus::FlowOut::VokDirtyBitSet0;
  checkSetters<SysNetStatus, NS>({
      {&NS::vokIsHostnameDirtyIs, "hostname"},
      {&NS::vokNameServerHasSyncedIs, "nameServer"},
      {&NS::vokV6NameServerHasSyncedIs, "v6NameServer"},
      {&NS::vokIsDomainNameDirtyIs, "domainName"},
      {&NS::vokIsFqdnDirtyIs, "fqdn"},
      {&NS::vokHostAddrHasSyncedIs, "hostAddr"},
      {&NS::vokIsExternalDnsProxyDirtyIs, "externalDnsProxy"},
      {&NS::vokIsVrfNameDirtyIs, "vrfName"},
      {&NS::vokSourceIntfHasSyncedIs, "sourceIntf"},
      {&NS::vokIsDnsmasqEnabledDirtyIs, "dnsmasqEnabled"},
  });
  using SysEmailConfig = System::EmailConfig::VokNboAttrLogSa;
  using EC = SysEmailConfig::FlowOut::VokDirtyBitSet0;
  checkSetters<SysEmailConfig, EC>({
      {&EC::vokIsFromUserDirtyIs, "fromUser"},
      {&EC::vokIsHostDirtyIs, "host"},
      {&EC::vokIsPortDirtyIs, "port"},
      {&EC::vokIsUserDirtyIs, "user"},
      {&EC::vokIsPasswordDirtyIs, "password"},
      {&EC::vokIsUseTlsDirtyIs, "useTls"},
      {&EC::vokIsVrfNameDirtyIs, "vrfName"},
  });
  using SysBannerConfig = System::BannerConfig::VokNboAttrLogSa;
  using BC = SysBannerConfig::FlowOut::VokDirtyBitSet0;
  checkSetters<SysBannerConfig, BC>({
      {&BC::vokIsLoginBannerDirtyIs, "loginBanner"},
      {&BC::vokIsMotdDirtyIs, "motd"},
  });
  using SysCoredumpConfig = System::CoredumpControlConfig::VokNboAttrLogSa;
  using CC = SysCoredumpConfig::FlowOut::VokDirtyBitSet0;
  checkSetters<SysCoredumpConfig, CC>({
      {&CC::vokIsModeDirtyIs, "mode"},
  });
  using SysCoredumpStatus = System::CoredumpControlStatus::VokNboAttrLogSa;
  using CS = SysCoredumpStatus::FlowOut::VokDirtyBitSet0;
  checkSetters<SysCoredumpStatus, CS>({
      {&CS::vokIsModeDirtyIs, "mode"},
  });
  using SysTraceConfig = System::TraceControlConfig::VokNboAttrLogSa;
  using TC = SysTraceConfig::FlowOut::VokDirtyBitSet0;
  checkSetters<SysTraceConfig, TC>({
      {&TC::vokIsTimeoutDirtyIs, "timeout"},
  });
  using ZoneConfig = Time::Zone::Config::VokNboAttrLogSa;
  using ZC = ZoneConfig::FlowOut::VokDirtyBitSet0;
  checkSetters<ZoneConfig, ZC>({
      {&ZC::vokIsZoneDirtyIs, "zone"},
  });
  using ZoneStatus = Time::Zone::Status::VokNboAttrLogSa;
  using ZS = ZoneStatus::FlowOut::VokDirtyBitSet0;
  checkSetters<ZoneStatus, ZS>({
      {&ZS::vokIsZoneDirtyIs, "zone"},
  });
  using TelnetConfig = Mgmt::Telnet::Config::VokNboAttrLogSa;
  using TeC = TelnetConfig::FlowOut::VokDirtyBitSet0;
  checkSetters<TelnetConfig, TeC>({
      {&TeC::vokIsServerStateDirtyIs, "serverState"},
      {&TeC::vokIsIdleTimeoutDirtyIs, "idleTimeout"},
      {&TeC::vokVrfConfigHasSyncedIs, "vrfConfig"},
      {&TeC::vokIsDscpValueDirtyIs, "dscpValue"},
      {&TeC::vokIsServiceAclTypeVrfMapDirtyIs, "serviceAclTypeVrfMap"},
  });
  using TelnetVrfConfig = Mgmt::Telnet::VrfConfig::VokNboAttrLogSa;
  using TeV = TelnetVrfConfig::FlowOut::VokDirtyBitSet0;
  checkSetters<TelnetVrfConfig, TeV>({
      {&TeV::vokIsServerStateDirtyIs, "serverState"},
  });
  // The largest table, with twenty rows. Only tunnel, knownHost and vrfConfig are collections with
  // a synced bit; the serviceAclTypeVrfMap row has an ordinary dirty bit.
  checkSetters<SshConfig, C>({
      {&C::vokIsIdleTimeoutDirtyIs, "idleTimeout"},
      {&C::vokIsSuccessfulLoginTimeoutDirtyIs, "successfulLoginTimeout"},
      {&C::vokIsAuthenticationModeDirtyIs, "authenticationMode"},
      {&C::vokIsCipherDirtyIs, "cipher"},
      {&C::vokIsKexDirtyIs, "kex"},
      {&C::vokIsMacDirtyIs, "mac"},
      {&C::vokIsHostkeyDirtyIs, "hostkey"},
      {&C::vokIsFipsRestrictionsDirtyIs, "fipsRestrictions"},
      {&C::vokTunnelHasSyncedIs, "tunnel"},
      {&C::vokKnownHostHasSyncedIs, "knownHost"},
      {&C::vokIsEnforceCheckHostKeysDirtyIs, "enforceCheckHostKeys"},
      {&C::vokIsServerPortDirtyIs, "serverPort"},
      {&C::vokIsServerStateDirtyIs, "serverState"},
      {&C::vokIsLogLevelDirtyIs, "logLevel"},
      {&C::vokVrfConfigHasSyncedIs, "vrfConfig"},
      {&C::vokIsPermitEmptyPasswordsDirtyIs, "permitEmptyPasswords"},
      {&C::vokIsRekeyDataAmountDirtyIs, "rekeyDataAmount"},
      {&C::vokIsRekeyDataUnitDirtyIs, "rekeyDataUnit"},
      {&C::vokIsDscpValueDirtyIs, "dscpValue"},
      {&C::vokIsServiceAclTypeVrfMapDirtyIs, "serviceAclTypeVrfMap"},
  });
  using TunnelConfig = Mgmt::Ssh::TunnelConfig::VokNboAttrLogSa;
  using T = TunnelConfig::FlowOut::VokDirtyBitSet0;
  checkSetters<TunnelConfig, T>({
      {&T::vokIsEnableDirtyIs, "enable"},
      {&T::vokIsLocalPortDirtyIs, "localPort"},
      {&T::vokIsRemotePortDirtyIs, "remotePort"},
      {&T::vokIsRemoteHostDirtyIs, "remoteHost"},
      {&T::vokIsSshServerUsernameDirtyIs, "sshServerUsername"},
      {&T::vokIsSshServerAddressDirtyIs, "sshServerAddress"},
      {&T::vokIsSshServerPortDirtyIs, "sshServerPort"},
      {&T::vokIsUnlimitedRestartsDirtyIs, "unlimitedRestarts"},
      {&T::vokIsServerAliveIntervalDirtyIs, "serverAliveInterval"},
      {&T::vokIsServerAliveMaxLostDirtyIs, "serverAliveMaxLost"},
  });
  using TunnelStatus = Mgmt::Ssh::TunnelStatus::VokNboAttrLogSa;
  using S = TunnelStatus::FlowOut::VokDirtyBitSet0;
  checkSetters<TunnelStatus, S>({
      {&S::vokIsEnabledDirtyIs, "enabled"},
      {&S::vokIsFullyConfiguredDirtyIs, "fullyConfigured"},
      {&S::vokIsActiveDirtyIs, "active"},
      {&S::vokIsEstablishedDirtyIs, "established"},
      {&S::vokIsRestartCountDirtyIs, "restartCount"},
      {&S::vokIsLastRestartTimeDirtyIs, "lastRestartTime"},
      {&S::vokIsLastRestartCauseDirtyIs, "lastRestartCause"},
  });
  using Status = Mgmt::Ssh::Status::VokNboAttrLogSa;
  using St = Status::FlowOut::VokDirtyBitSet0;
  checkSetters<Status, St>({
      {&St::vokSshKeyResetProcessedHasSyncedIs, "sshKeyResetProcessed"},
      {&St::vokSshKeygenInProgressHasSyncedIs, "sshKeygenInProgress"},
      {&St::vokIsEnabledDirtyIs, "enabled"},
      {&St::vokTunnelHasSyncedIs, "tunnel"},
      {&St::vokVrfStatusHasSyncedIs, "vrfStatus"},
  });
  using VrfConfig = Mgmt::Ssh::VrfConfig::VokNboAttrLogSa;
  using V = VrfConfig::FlowOut::VokDirtyBitSet0;
  checkSetters<VrfConfig, V>({
      {&V::vokTunnelHasSyncedIs, "tunnel"},
      {&V::vokKnownHostHasSyncedIs, "knownHost"},
      {&V::vokIsServerStateDirtyIs, "serverState"},
  });
  using VrfStatus = Mgmt::Ssh::VrfStatus::VokNboAttrLogSa;
  using VS = VrfStatus::FlowOut::VokDirtyBitSet0;
  checkSetters<VrfStatus, VS>({
      {&VS::vokIsEnabledDirtyIs, "enabled"},
      {&VS::vokTunnelHasSyncedIs, "tunnel"},
  });
  using ConfigReq = Mgmt::Ssh::ConfigReq::VokNboAttrLogSa;
  using R = ConfigReq::FlowOut::VokDirtyBitSet0;
  checkSetters<ConfigReq, R>({{&R::vokSshKeyResetRequestHasSyncedIs, "sshKeyResetRequest"}});
  using Console = Mgmt::Console::Config::VokNboAttrLogSa;
  using Co = Console::FlowOut::VokDirtyBitSet0;
  checkSetters<Console, Co>({{&Co::vokIsIdleTimeoutDirtyIs, "idleTimeout"}});
  using NetworkUrl = Mgmt::NetworkUrl::Config::VokNboAttrLogSa;
  using N = NetworkUrl::FlowOut::VokDirtyBitSet0;
  checkSetters<NetworkUrl, N>({{&N::vokSrcIntfNameHasSyncedIs, "srcIntfName"}});
  using Defaults = Mgmt::Defaults::Config::VokNboAttrLogSa;
  using D = Defaults::FlowOut::VokDirtyBitSet0;
  checkSetters<Defaults, D>({{&D::vokIsHashAlgorithmDirtyIs, "hashAlgorithm"}});
  // clang-format on
  std::set<std::string_view> golden;
  // The expected set is gathered from every module of the goldens, so a newly logged type is
  // demanded here without an edit to this loop.
  for (g::ModuleGolden const& m : g::modules) {
    for (g::LoggedEntity const& e : m.entities) golden.insert(e.typeName);
  }
  // Equality works both ways: a golden type without a table fails, and so does a table whose type
  // the goldens do not list. The comparison has to come after the last checkSetters call, because
  // those calls fill typesChecked.
  EXPECT_EQ(typesChecked, golden) << "every type's setters";
}

// One dirty-key map: the key twice is one node, deleted once; a key alone makes the synced
// FlowOut owe.
// The collections whose dirty-key maps have been checked, by type and id.
std::set<std::pair<std::string_view, Vok::AttributeId>> keysChecked;

// X and Id are given by the caller, while K is deduced from key and other, which must therefore
// have the same type. The declared type of del also selects the delete by key where the name has
// an iterator form too, as vokIsHostAddrDirtyDel does. key and other must differ, or the miss
// below would be a hit.
template <class X, Vok::AttributeId Id, class K>
void checkKeys(void (X::VokNboAttrLogSa::FlowOut::*is)(Dovrin::Param<K>, bool),
               bool (X::VokNboAttrLogSa::FlowOut::*del)(Dovrin::Param<K>), K const& key,
               K const& other, char const* name) {
  // The id is paired with the type name because ids are numbered per type: 259 is nameServer in
  // NetConfig but knownHost in the SSH VrfConfig.
  keysChecked.insert({X::VokNboAttrLogSa::fullName, Id});
  testsupport::LogPeers peers;
  auto sa = peers.mount(Dovrin::newEntity<X>(Vok::Name("e")));
  peers.demuxer().createFlowOut(sa, Vok::ConnectDesc(Vok::EntityUriPath(), Vok::EntityUriPath()),
                                false, 0x7fffffff);
  auto fo = sa->flowOut();
  auto& f = *fo;
  // Everything after this rests on a FlowOut that owes nothing, so the check is fatal: otherwise a
  // later true could come from some other bit or key.
  ASSERT_FALSE(f.hasDirtyAttributes()) << name;
  (f.*is)(key, true);
  (f.*is)(key, true);
  // Reading the map through the id ties the setter to the right collection. A setter that filled a
  // neighbour's map would leave a count of zero here.
  EXPECT_EQ(f.dirtyKeyState(al::IdTag<Id>()).map().count(), 1u) << name;
  EXPECT_TRUE(f.hasDirtyAttributes()) << name << ": with every bit of a value clear";
  // The miss comes first, while key is still stored, so a delete that ignored its argument would
  // answer true and fail.
  EXPECT_FALSE((f.*del)(other)) << name;
  EXPECT_TRUE((f.*del)(key)) << name;
  EXPECT_FALSE((f.*del)(key)) << name;
  EXPECT_EQ(f.dirtyKeyState(al::IdTag<Id>()).map().count(), 0u) << name;
  EXPECT_FALSE(f.hasDirtyAttributes()) << name;
  // Adding and deleting the key must not leave the lowest bit of the word set behind it.
  EXPECT_EQ(f.vokDirtyBitSet0().word() & 1u, 0u) << name;
}

// Covers the keyed collections by kind of key: names, strings, enumerations, server ids, VRF names
// and both sorts of address. The pairs recorded by checkKeys are compared with the goldens at the
// end.
TEST(FlowOutKeys, DirtyKeysOfEveryKeyKind) {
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
  // With an enumeration as key, the stored and the absent key are two enumerators, so hashing and
  // comparison work on their values.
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

  using NetConfig = System::NetConfig::VokNboAttrLogSa::FlowOut;
  using NetStatus = System::NetStatus::VokNboAttrLogSa::FlowOut;
  using HostAddr = System::HostAddr::VokNboAttrLogSa::FlowOut;
  using Telnet = Mgmt::Telnet::Config::VokNboAttrLogSa::FlowOut;
  System::NameServerId const one(1), two(2);
  L3::VrfName const red("red"), blue("blue");
  Quelm::IpAddr const v4(0x0a000001), otherV4(0x0a000002);
  // The two addresses share their first three words and differ only in the last, so a comparison
  // that stopped early would take one for the other.
  Quelm::Ip6Addr const v6(0x20010db8, 0, 0, 1), otherV6(0x20010db8, 0, 0, 2);
  checkKeys<System::NetConfig, 259>(&NetConfig::vokIsNameServerDirtyIs,
                                    &NetConfig::vokIsNameServerDirtyDel, one, two,
                                    "NetConfig nameServer");
  // v6NameServer has the same key type and the same keys as nameServer, so only the id, 260
  // against 259, tells whether the right map was filled.
  checkKeys<System::NetConfig, 260>(&NetConfig::vokIsV6NameServerDirtyIs,
                                    &NetConfig::vokIsV6NameServerDirtyDel, one, two,
                                    "NetConfig v6NameServer");
  checkKeys<System::NetConfig, 268>(&NetConfig::vokIsHostAddrDirtyIs,
                                    &NetConfig::vokIsHostAddrDirtyDel, a, b, "NetConfig hostAddr");
  checkKeys<System::NetConfig, 270>(&NetConfig::vokIsSourceIntfDirtyIs,
                                    &NetConfig::vokIsSourceIntfDirtyDel, red, blue,
                                    "NetConfig sourceIntf");
  checkKeys<System::NetStatus, 259>(&NetStatus::vokIsNameServerDirtyIs,
                                    &NetStatus::vokIsNameServerDirtyDel, one, two,
                                    "NetStatus nameServer");
  checkKeys<System::NetStatus, 260>(&NetStatus::vokIsV6NameServerDirtyIs,
                                    &NetStatus::vokIsV6NameServerDirtyDel, one, two,
                                    "NetStatus v6NameServer");
  // hostAddr has id 263 here and 268 in NetConfig, so an id copied from one type to the other
  // would name a different attribute.
  checkKeys<System::NetStatus, 263>(&NetStatus::vokIsHostAddrDirtyIs,
                                    &NetStatus::vokIsHostAddrDirtyDel, a, b, "NetStatus hostAddr");
  checkKeys<System::NetStatus, 266>(&NetStatus::vokIsSourceIntfDirtyIs,
                                    &NetStatus::vokIsSourceIntfDirtyDel, red, blue,
                                    "NetStatus sourceIntf");
  checkKeys<System::HostAddr, 258>(&HostAddr::vokIsIpAddrDirtyIs, &HostAddr::vokIsIpAddrDirtyDel,
                                   v4, otherV4, "HostAddr ipAddr");
  checkKeys<System::HostAddr, 259>(&HostAddr::vokIsIp6AddrDirtyIs, &HostAddr::vokIsIp6AddrDirtyDel,
                                   v6, otherV6, "HostAddr ip6Addr");
  checkKeys<Mgmt::Telnet::Config, 261>(&Telnet::vokIsVrfConfigDirtyIs,
                                       &Telnet::vokIsVrfConfigDirtyDel, a, b, "Telnet vrfConfig");

  // Every collection of the goldens with a dirty-key map.
  std::set<std::pair<std::string_view, Vok::AttributeId>> golden;
  for (g::ModuleGolden const& m : g::modules) {
    for (g::LoggedEntity const& e : m.entities) {
      for (g::LoggedAttribute const& at : e.attributes) {
        // An attribute with an empty dirtyKeyNode has no map of owed keys and is passed over; the
        // remaining ones must each have had a checkKeys call.
        if (!at.dirtyKeyNode.empty()) golden.insert({e.typeName, at.id});
      }
    }
  }
  EXPECT_EQ(keysChecked, golden);
}

// The walk order of the map makes the hash visible. If an enumeration hashed to anything but its
// plain value, the order at the end would change.
TEST(FlowOutKeys, AnEnumerationKeyHashesToItsValue) {
  // Keys of one bucket walk in bucket order: the bit-reversed value's top bits.
  testsupport::LogPeers peers;
  auto sa = peers.mount(Mgmt::NetworkUrl::configFactory(Vok::Name("url")));
  peers.demuxer().createFlowOut(sa, Vok::ConnectDesc(Vok::EntityUriPath(), Vok::EntityUriPath()),
                                false, 0x7fffffff);
  auto fo = sa->flowOut();
  // Insertion runs 4, 0, 2 and then 1, which is neither the expected walk nor ascending order, so
  // the result cannot come from either of those by chance.
  for (auto p : {Mgmt::NetworkUrl::Protocol::telnet, Mgmt::NetworkUrl::Protocol::ftp,
                 Mgmt::NetworkUrl::Protocol::ssh}) {
    fo->vokIsSrcIntfNameDirtyIs(p, true);
  }
  // The last key goes in through the new form, which shows that it places its node in the same map
  // by the same hash.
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
