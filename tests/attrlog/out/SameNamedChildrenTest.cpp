// Two parents on one log, each with a child of the same name: what happens to one parent's child
// never takes the other's adapter off the log. A deleted child leaves once its own delete record
// has gone (or its replacement's announcement), and a child still held keeps replicating.
#include <cstdint>

#include <gtest/gtest.h>

#include "attrlog/Telnet.h"
#include "support/LogPeers.h"

namespace {

using Mgmt::Telnet::Config;
using Vok::Name;
using Log = Vok::Ptr<Vok::NboAttrLog::Out const>;
constexpr std::uint32_t lots = 0x100000;

// Two sources on this end's log and their replicas on the peer's, each replica under its
// source adapter's entity id.
struct TwoParents {
  testsupport::LogPeers peers;
  Vok::Ptr<Config> mine[2] = {Mgmt::Telnet::configFactory(Name("a")),
                              Mgmt::Telnet::configFactory(Name("b"))};
  Vok::Ptr<Config> theirs[2] = {Mgmt::Telnet::configFactory(Name("a")),
                                Mgmt::Telnet::configFactory(Name("b"))};

  TwoParents() {
    for (int i : {0, 1}) {
      auto const near = peers.mount(mine[i]);
      auto const far = Vok::ptr_cast<Config::VokNboAttrLogSa>(
          Vok::Ptr<Vok::Entity::VokNboAttrLogSa>(theirs[i]->vokNboAttrLogSaIs(
              Vok::PtrInterface::NotifieeConst::Vok_BitSet(testsupport::LogPeers::writable), 1,
              peers.link.b().out, nullptr)));
      far->entityIdIs(near->entityId());
    }
  }
  Log log() { return Log(peers.out().ptr()); }
  void settle() {
    for (int round = 0; round < 100; ++round) {
      peers.out()->freeBytesIs(lots);
      peers.demuxer().flowOutRun();
      if (peers.carry() == 0) return;
      peers.link.b().demuxer->deliver();
    }
    ADD_FAILURE() << "the log never settled";
  }
};

TEST(SameNamedChildren, OneParentsChildNeverTakesTheOthersAdapterOffTheLog) {
  struct Case {
    char const* what;
    void (*make)(Config&);
    void (*drop)(Config&);
    Vok::Ptr<Vok::Entity> (*child)(Config&);
    bool siblingDropped;  // with its record owed for want of room
  };
  auto const makeVrf = [](Config& e) { e.vrfConfigIs(Name("v")); };
  auto const dropVrf = [](Config& e) { e.vrfConfigDel(Name("v")); };
  auto const vrf = [](Config& e) { return Vok::Ptr<Vok::Entity>(e.vrfConfig(Name("v")).ptr()); };
  auto const makeAcl = [](Config& e) { e.serviceAclTypeVrfMapIs(Name("m")); };
  auto const acl = [](Config& e) { return Vok::Ptr<Vok::Entity>(e.serviceAclTypeVrfMap().ptr()); };
  for (Case const c : {
           Case{"a child of a name, the other's deleted", makeVrf, dropVrf, vrf, true},
           Case{"a child of a name, the other's held", makeVrf, dropVrf, vrf, false},
           Case{"the single child deleted, the other's too", makeAcl,
                [](Config& e) { e.serviceAclTypeVrfMapDel(); }, acl, true},
           Case{"the single child replaced, the other's too", makeAcl,
                [](Config& e) { e.serviceAclTypeVrfMapIs(Name("n")); }, acl, true},
       }) {
    SCOPED_TRACE(c.what);
    TwoParents two;
    c.make(*two.mine[0]);
    c.make(*two.mine[1]);
    two.settle();
    Vok::Ptr<Vok::Entity> const old[2] = {c.child(*two.mine[0]), c.child(*two.mine[1])};
    ASSERT_TRUE(old[0] && old[1]);
    ASSERT_TRUE(old[1]->vokNboAttrLogSa(two.log()));

    if (c.siblingDropped) {
      two.peers.out()->freeBytesIs(1);
      c.drop(*two.mine[1]);
    }
    two.peers.out()->freeBytesIs(lots);
    c.drop(*two.mine[0]);
    EXPECT_FALSE(old[0]->vokNboAttrLogSa(two.log())) << "the child dropped with room has left";
    EXPECT_TRUE(old[1]->vokNboAttrLogSa(two.log()))
        << "the other parent's child stays while held or while its own record is owed";

    if (!c.siblingDropped) {
      two.mine[1]->vrfConfig(Name("v"))->serverStateIs(System::ServerState::enabled);
    }
    two.settle();
    EXPECT_EQ(!old[1]->vokNboAttrLogSa(two.log()), c.siblingDropped)
        << "the other's child leaves once its own record has gone";
    for (int i : {0, 1}) {
      auto const mineNow = c.child(*two.mine[i]);
      auto const theirsNow = c.child(*two.theirs[i]);
      ASSERT_EQ(static_cast<bool>(theirsNow), static_cast<bool>(mineNow)) << "parent " << i;
      if (mineNow) {
        EXPECT_EQ(theirsNow->name(), mineNow->name()) << "parent " << i;
      }
    }
    if (!c.siblingDropped) {
      EXPECT_EQ(two.theirs[1]->vrfConfig(Name("v"))->serverState(), System::ServerState::enabled)
          << "the held child's change reached the peer";
    }
  }
}

}  // namespace
