// The descriptors' mount of a child that the framework names by the owner's attribute: each
// child attribute of an owner type reaches its own mount, with the owner adapter's flags less
// 0x400; any other name, however close, goes to the base descriptor's refusal.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "support/LogPeers.h"

namespace {

using Vok::Name;
constexpr std::uint32_t writable = testsupport::LogPeers::writable;

// The attribute carries nothing but its name, which is all that the descriptor needs to choose the
// child's mount.
Vok::Ptr<Vok::VokAttr const> attr(char const* name) {
  return Vok::Ptr<Vok::VokAttr const>(Vok::makeCounted<Vok::VokAttr>(Name(name)).ptr());
}

// The base descriptor's refusal, by its message; "" when nothing was raised.
std::string refusal(std::function<void()> const& call) {
  try {
    call();
  } catch (Vok::Exception const& e) {
    // The text is copied into a string because the exception ends with the handler.
    return std::string(e.what());
  }
  return "";
}

TEST(ChildMountByName, EachChildAttributeMountsItsChildAndAnnouncesIt) {
  testsupport::LogPeers peers;
  Vok::Ptr<Vok::NboAttrLog::Out const> const log(peers.out().ptr());
  auto ssh = Mgmt::Ssh::configFactory(Name("ssh"));
  auto tunnel = ssh->newTunnel(Name("t"));
  auto vrf = ssh->newVrfConfig(Name("v"));
  auto acl = ssh->newServiceAclTypeVrfMap(Name("acl"));
  // Of these flags 0x800 and 0x1 must pass on to each child's adapter and 0x400 must not.
  auto sa = peers.mount(ssh, writable | 0x400 | 0x800 | 0x1);
  auto const* type = Mgmt::Ssh::Config::_fwkType();
  struct Case {
    char const* attribute;
    Vok::Ptr<Vok::Entity> child;
  };
  for (Case const& c :
       {Case{"tunnel", tunnel}, Case{"vrfConfig", vrf}, Case{"serviceAclTypeVrfMap", acl}}) {
    SCOPED_TRACE(c.attribute);
    type->childAttrLogIs(attr(c.attribute), Vok::Ptr<Vok::PtrInterface>(c.child.ptr()),
                         peers.out());
    auto csa = c.child->vokNboAttrLogSa(log);
    ASSERT_TRUE(csa);
    // The mask takes the bits 0x05700000 out of the comparison on both sides.
    EXPECT_EQ(csa->vok_bitSet().value() & 0xfa8fffff, (writable | 0x800 | 0x1) & 0xfa8fffff)
        << "no 0x400, nothing outside the mask";
    EXPECT_EQ(csa->mountArgument(), 1u);
    auto records = peers.records();
    // A first mount writes exactly one record, the child's announcement.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, 0x97u);
    // Again: the same adapter, no second one.
    type->childAttrLogIs(attr(c.attribute), Vok::Ptr<Vok::PtrInterface>(c.child.ptr()),
                         peers.out());
    EXPECT_EQ(c.child->vokNboAttrLogSa(log), csa);
    // Emptied at the end of each round, so that the next child's announcement is again the only
    // record.
    peers.records();
  }
}

TEST(ChildMountByName, TunnelsOfConfigAndStatusAreTheirOwnTypes) {
  testsupport::LogPeers peers;
  Vok::Ptr<Vok::NboAttrLog::Out const> const log(peers.out().ptr());
  auto vrf = Mgmt::Ssh::vrfConfigFactory(Name("v"));
  auto status = Mgmt::Ssh::vrfStatusFactory(Name("s"));
  // Both tunnels have the same name under their owners, so only the descriptor used can decide
  // which adapter type each one gets.
  auto t1 = vrf->newTunnel(Name("t"));
  auto t2 = status->newTunnel(Name("t"));
  peers.mount(vrf);
  peers.mount(status);
  Mgmt::Ssh::VrfConfig::_fwkType()->childAttrLogIs(
      attr("tunnel"), Vok::Ptr<Vok::PtrInterface>(t1.ptr()), peers.out());
  Mgmt::Ssh::VrfStatus::_fwkType()->childAttrLogIs(
      attr("tunnel"), Vok::Ptr<Vok::PtrInterface>(t2.ptr()), peers.out());
  // The cast yields an adapter only when it is of the named type, so this checks the kind of mount
  // and not just that there was one.
  EXPECT_TRUE(Vok::ptr_cast<Mgmt::Ssh::TunnelConfig::VokNboAttrLogSa>(t1->vokNboAttrLogSa(log)));
  EXPECT_TRUE(Vok::ptr_cast<Mgmt::Ssh::TunnelStatus::VokNboAttrLogSa>(t2->vokNboAttrLogSa(log)));
  // A tunnel given under the other owner's descriptor is of the wrong type: refused.
  EXPECT_THROW(Mgmt::Ssh::VrfStatus::_fwkType()->childAttrLogIs(
                   attr("tunnel"), Vok::Ptr<Vok::PtrInterface>(t1.ptr()), peers.out()),
               Vok::RangeException);
}

TEST(ChildMountByName, AnyOtherNameGoesToTheBaseAndAnUnmountedOwnerIsRefused) {
  testsupport::LogPeers peers;
  auto net = System::netConfigFactory(Name("net"));
  auto child = net->newHostAddr(Name("gw"));
  auto const* type = System::NetConfig::_fwkType();
  Vok::Ptr<Vok::PtrInterface> const held(child.ptr());
  // This has to come before the owner is mounted: the child's flags are taken from the owner's
  // adapter, and without one there is nothing to take them from.
  EXPECT_THROW(type->childAttrLogIs(attr("hostAddr"), held, peers.out()), Vok::RangeException)
      << "the owner has no adapter on the log";
  peers.mount(net);
  peers.records();
  // Names are matched exactly. The list holds two changes of letter case, a trailing space, an
  // attribute whose entries are not children, and the empty name.
  for (char const* name : {"hostaddr", "HostAddr", "hostAddr ", "nameServer", ""}) {
    SCOPED_TRACE(name);
    std::string const said = refusal([&] { type->childAttrLogIs(attr(name), held, peers.out()); });
    // The message is compared because a refusal for an unmounted owner or a child of the wrong
    // type raises an exception too, and would otherwise pass for the base descriptor's.
    EXPECT_NE(said.find("childAttrLogIs not supported"), std::string::npos) << said;
  }
  // A refused name leaves no trace, neither a record on the log nor an adapter on the child.
  EXPECT_TRUE(peers.records().empty());
  EXPECT_FALSE(child->vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(peers.out().ptr())));
}

}  // namespace
