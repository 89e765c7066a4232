// The parent adapter's child mount operations called directly, and the remount of a parent,
// which remounts its children's adapters onto no log, through each child's own remount.
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "support/LogPeers.h"
#include "tests/attrlog/golden/AttrLogGolden.h"

namespace {

namespace g = golden::attrlog;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;
using Vok::Name;
constexpr std::uint32_t writable = testsupport::LogPeers::writable;
constexpr std::uint32_t quiet = g::flag::noAnnounce;

using testsupport::MountedEntity;

// Remounted once, onto no log.
void expectRemountedOntoNoLog(Vok::Entity::VokNboAttrLogSa const* csa) {
  ASSERT_TRUE(csa);
  EXPECT_EQ(csa->remountCalls(), 1u);
  EXPECT_EQ(csa->lastRemountLog(), nullptr);
}

TEST(ChildMount, AMountAgainReusesTheAdapterAndAnnouncesUnlessQuiet) {
  testsupport::LogPeers peers;
  testsupport::LogPeers elsewhere;
  auto e = Mgmt::Telnet::configFactory(Name("t"));
  auto vrf = e->newVrfConfig(Name("red"));
  auto sa = peers.mount(e);
  // The log argument is not used: the parent's own log is.
  auto first =
      sa->vrfConfigNboAttrLogAdapterIs(Bits(writable | quiet), vrf, 1, elsewhere.out(), nullptr);
  EXPECT_EQ(first->nboAttrLogOut(), peers.out());
  EXPECT_EQ(first->mountArgument(), 1u);
  auto second =
      sa->vrfConfigNboAttrLogAdapterIs(Bits(writable | 0x20), vrf, 1, peers.out(), nullptr);
  EXPECT_EQ(second, first);
  EXPECT_FALSE(second->vok_bitSet().bit(quiet)) << "the bits under the mask replaced";
  EXPECT_TRUE(second->vok_bitSet().bit(0x20));
  auto third =
      sa->vrfConfigNboAttrLogAdapterIs(Bits(writable | quiet), vrf, 1, peers.out(), nullptr);
  EXPECT_EQ(third, first);
  auto records = peers.records();
  ASSERT_EQ(records.size(), 2u) << "a new adapter and a loud reuse; the quiet reuse writes none";
  for (auto const& r : records) {
    EXPECT_EQ(r.attributeId, 261);
    EXPECT_EQ(r.kind, 0x97u);
  }
  EXPECT_TRUE(elsewhere.records().empty());
}

TEST(ChildMount, TheLookupIsAlwaysNullAndDelRemountsOnlyAMountedChild) {
  MountedEntity m(Mgmt::Telnet::configFactory(Name("t")));
  auto& e = m.e;
  auto& sa = m.sa;
  auto mounted = e->vrfConfigIs(Name("red"));
  auto loose = e->newVrfConfig(Name("blue"));
  Vok::Ptr<Mgmt::Telnet::VrfConfig const> const asConst(mounted.ptr());
  EXPECT_FALSE(sa->vrfConfigNboAttrLogAdapter(asConst));
  EXPECT_FALSE(
      static_cast<Mgmt::Telnet::Config::VokNboAttrLogSa const&>(*sa).vrfConfigNboAttrLogAdapter(
          asConst));
  EXPECT_FALSE(sa->vrfConfigNboAttrLogAdapterDel(nullptr));
  EXPECT_FALSE(sa->vrfConfigNboAttrLogAdapterDel(loose));
  expectRemountedOntoNoLog(sa->vrfConfigNboAttrLogAdapterDel(mounted).ptr());
}

TEST(ChildRemount, AParentRemountsItselfThenEachChildInOrderOntoNoLog) {
  MountedEntity m(Mgmt::Telnet::configFactory(Name("t")));
  auto& e = m.e;
  auto& sa = m.sa;
  auto& peers = m.peers;
  std::uint32_t reads = e->readCount();
  sa->doRemountSelf(peers.out());
  EXPECT_EQ(sa->remountCalls(), 1u);
  EXPECT_EQ(sa->lastRemountLog(), peers.out().ptr());
  EXPECT_EQ(e->readCount(), reads + 1) << "the single child, null, read once";

  auto red = e->vrfConfigIs(Name("red"));
  auto blue = e->vrfConfigIs(Name("blue"));
  auto acl = e->serviceAclTypeVrfMapIs(Name("acl"));
  Vok::Ptr<Vok::NboAttrLog::Out const> const log(peers.out().ptr());
  reads = e->readCount();
  sa->doRemountSelf(peers.out());
  EXPECT_EQ(e->readCount(), reads + 3);
  for (Vok::Ptr<Vok::Entity> const& child :
       {Vok::Ptr<Vok::Entity>(red.ptr()), Vok::Ptr<Vok::Entity>(blue.ptr()),
        Vok::Ptr<Vok::Entity>(acl.ptr())}) {
    expectRemountedOntoNoLog(child->vokNboAttrLogSa(log).ptr());
  }
}

TEST(ChildRemount, ARemountReachesTheChildrenOfChildren) {
  MountedEntity m(Mgmt::Ssh::configFactory(Name("ssh")));
  auto vrf = m.e->vrfConfigIs(Name("red"));
  auto tunnel = vrf->tunnelIs(Name("t"));
  auto const log = m.log();
  ASSERT_TRUE(tunnel->vokNboAttrLogSa(log)) << "mounted by the VRF's own adapter";
  m.sa->doRemountSelf(m.peers.out());
  EXPECT_EQ(vrf->vokNboAttrLogSa(log)->remountCalls(), 1u);
  EXPECT_EQ(tunnel->vokNboAttrLogSa(log)->remountCalls(), 1u);
}

}  // namespace
