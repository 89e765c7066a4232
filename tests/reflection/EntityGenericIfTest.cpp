// The reflective interface and its adapter as a pair: the notification and zombie switches
// between them, moving to another entity, clones and read-only keys, changes made through the
// entity's own members, a tool that throws, the entity's last reference, and lifetimes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vok/Builtin.h>

#include "entity/DovrinSystem.h"
#include "entity/Factory.h"
#include "entity/Telnet.h"
#include "reflection/EntityInterface.h"
#include "support/RecordingReactor.h"
#include "tests/reflection/GenericIfSupport.h"

namespace {

using Log = std::vector<std::string>;
using Telnet = Mgmt::Telnet::Config;

struct TelnetReactor : testsupport::RecordingReactor<Telnet> {
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(ServerState)
};

std::vector<Vok::PtrInterface const*> reactorsOf(Telnet const& e) {
  std::vector<Vok::PtrInterface const*> r;
  for (auto* n = e.reactorList().head(); n; n = n->vokListLink()) r.push_back(n->vokRawReactor());
  return r;
}

class InterfacePair : public ::testing::Test {
 protected:
  void SetUp() override {
    iface->activityIs(act);
    adapter = entity->reactorList().tail();
  }

  bool adapterListed() const {
    for (auto* n = entity->reactorList().head(); n; n = n->vokListLink()) {
      if (n == adapter) return true;
    }
    return false;
  }

  Vok::Ptr<Telnet> entity = Dovrin::newEntity<Telnet>(Vok::Name("telnet"));
  Vok::Ptr<testsupport::Activity> act = Vok::makeCounted<testsupport::Activity>();
  Vok::Ptr<Vok::GenericIfEntity> iface = Dovrin::entityGenericIf(entity, false);
  Telnet::NotifieeConst* adapter = nullptr;
  testsupport::CallLog calls;
};

TEST_F(InterfacePair, StartsActiveWithTheAdapterRegisteredOnce) {
  EXPECT_TRUE(iface->notificationActive());
  EXPECT_TRUE(adapter->notificationActive());
  EXPECT_EQ(entity->reactorList().count(), 1u);
  EXPECT_EQ(adapter->vokReactor(), iface);
  EXPECT_EQ(adapter->vokRawReactor(), iface.ptr());
  iface->hasNotificationActiveIs(true);
  EXPECT_EQ(entity->reactorList().count(), 1u);
  EXPECT_TRUE(adapter->notificationActive());
}

TEST_F(InterfacePair, EitherSideSwitchesBothAndARepeatChangesNothing) {
  iface->hasNotificationActiveIs(false);
  EXPECT_FALSE(iface->notificationActive());
  EXPECT_FALSE(adapter->notificationActive());
  EXPECT_FALSE(adapterListed());
  iface->hasNotificationActiveIs(false);
  EXPECT_FALSE(adapterListed());

  adapter->hasNotificationActiveIs(true);
  EXPECT_TRUE(iface->notificationActive());
  EXPECT_TRUE(adapterListed());
  adapter->hasNotificationActiveIs(false);
  EXPECT_FALSE(iface->notificationActive());
  EXPECT_FALSE(adapterListed());
}

TEST_F(InterfacePair, SwitchedBackOnTheAdapterJoinsBehindNewerReactors) {
  auto later = Vok::makeCounted<TelnetReactor>(&calls, "later");
  later->attach(entity);
  iface->hasNotificationActiveIs(false);
  iface->hasNotificationActiveIs(true);
  EXPECT_EQ(reactorsOf(*entity), (std::vector<Vok::PtrInterface const*>{later.ptr(), iface.ptr()}));

  entity->serverStateIs(System::ServerState::enabled);
  EXPECT_EQ(calls, Log{"later:onServerState"});
  EXPECT_EQ(act->log, (Log{"actsm", "attr 259"}));
  later->notifierIs(nullptr);
}

TEST_F(InterfacePair, AnAdapterThatWasNotRegisteredStaysOffTheList) {
  adapter->isRegisteredNotifieeIs(false);
  iface->hasNotificationActiveIs(false);
  iface->hasNotificationActiveIs(true);
  EXPECT_TRUE(adapter->notificationActive());
  EXPECT_FALSE(adapterListed());
}

TEST_F(InterfacePair, MarkingSwitchesBothOffAndUnmarkingRevivesTheAdapterAlone) {
  iface->vokDoZombieReactors(false);
  EXPECT_TRUE(adapterListed());

  iface->vokDoZombieReactors(true);
  EXPECT_TRUE(iface->vokMarkedForDeletion());
  EXPECT_TRUE(adapter->vokMarkedForDeletion());
  EXPECT_FALSE(iface->notificationActive());
  EXPECT_FALSE(adapter->notificationActive());
  EXPECT_FALSE(adapterListed());

  iface->vokDoZombieReactors(false);
  EXPECT_FALSE(iface->vokMarkedForDeletion());
  EXPECT_FALSE(adapter->vokMarkedForDeletion());
  EXPECT_TRUE(adapter->notificationActive());
  EXPECT_TRUE(adapterListed());
  EXPECT_FALSE(iface->notificationActive());
}

TEST_F(InterfacePair, WhileMarkedTheAdapterSwitchesItselfOnly) {
  iface->vokDoZombieReactors(true);
  adapter->hasNotificationActiveIs(true);
  EXPECT_TRUE(adapter->notificationActive());
  EXPECT_FALSE(iface->notificationActive());
}

TEST_F(InterfacePair, MovesWithTheAdapterToAnotherEntity) {
  Vok::Ptr<Telnet> other = Dovrin::newEntity<Telnet>(Vok::Name("other"));
  std::uint32_t const held = entity->references();
  iface->notifierIs(other);
  EXPECT_TRUE(entity->reactorList().empty());
  EXPECT_EQ(other->reactorList().tail(), adapter);
  EXPECT_EQ(iface->obj(), other.ptr());
  EXPECT_EQ(entity->references(), held - 1);

  other->dscpValueIs(7);
  EXPECT_EQ(act->log, (Log{"actsm", "attr 263"}));
}

TEST_F(InterfacePair, AnObjectOfAnotherTypeLeavesBothWithoutAnEntity) {
  Vok::Ptr<System::NetConfig> foreign = Dovrin::newEntity<System::NetConfig>(Vok::Name("net"));
  iface->notifierIs(foreign);
  EXPECT_EQ(iface->obj(), nullptr);
  EXPECT_TRUE(entity->reactorList().empty());
  EXPECT_TRUE(foreign->reactorList().empty());
}

TEST(InterfaceWithoutEntity, JoinsTheFirstEntityItIsGiven) {
  Vok::Ptr<Vok::GenericIfEntity> iface = Dovrin::entityGenericIf(Vok::Ptr<Telnet>(), false);
  auto act = Vok::makeCounted<testsupport::Activity>();
  iface->activityIs(act);
  Vok::Ptr<Telnet> e = Dovrin::newEntity<Telnet>(Vok::Name("telnet"));
  iface->notifierIs(e);
  ASSERT_EQ(e->reactorList().count(), 1u);
  EXPECT_EQ(e->reactorList().tail()->vokRawReactor(), iface.ptr());
  e->serverStateIs(System::ServerState::enabled);
  EXPECT_EQ(act->log, (Log{"actsm", "attr 259"}));
}

TEST_F(InterfacePair, ClonesShareTheEntityAndTheReadOnlyFlagOnly) {
  Vok::Ptr<Vok::GenericIfEntity> ro = Dovrin::entityGenericIf(entity, true);
  Vok::Ptr<Vok::GenericIf> copy = ro->clone();
  EXPECT_TRUE(copy->readOnly());
  EXPECT_FALSE(iface->clone()->readOnly());
  EXPECT_EQ(copy->voidPtrIs(Vok::Ptr<Vok::VokType const>(Telnet::_fwkType())),
            static_cast<Telnet const*>(entity.ptr()));
  EXPECT_EQ(entity->reactorList().count(), 3u);
  // The clone starts with nothing pending.
  iface->pendingAttributeIdIs(259);
  EXPECT_EQ(iface->clone()->pendingAttributeId(), 0);
}

TEST_F(InterfacePair, KeyInterfacesCarryTheInterfacesFlag) {
  Vok::Ptr<Vok::GenericIfEntity> ro = Dovrin::entityGenericIf(entity, true);
  auto roAct = Vok::makeCounted<testsupport::Activity>();
  ro->activityIs(roAct);
  entity->vrfConfigIs(Vok::Name("blue"));
  ASSERT_EQ(act->keys.size(), 1u);
  ASSERT_EQ(roAct->keys.size(), 1u);
  EXPECT_FALSE(act->keys[0]->readOnly());
  EXPECT_TRUE(roAct->keys[0]->readOnly());
  EXPECT_EQ(act->keys[0]->type(), Vok::Name::_fwkType());
  EXPECT_EQ(std::string(act->keys[0]->strRep().view()), "'blue'");
}

TEST_F(InterfacePair, APendingKeyStaysAfterDeliveryUntilTheNextChange) {
  iface->deferralIs(Vok::NotificationDeferral::deferAttribute(261));
  entity->vrfConfigIs(Vok::Name("red"));
  iface->deferralIs(Vok::NotificationDeferral::deferNothing());
  iface->handleNotification(nullptr);
  EXPECT_EQ(std::string(adapter->vrfConfigSlot.key.view()), "red");
  EXPECT_EQ(adapter->vrfConfigSlot.pending, 0);
  EXPECT_EQ(std::string(act->keys.back()->strRep().view()), "'red'");
  entity->vrfConfigIs(Vok::Name("green"));
  EXPECT_EQ(std::string(adapter->vrfConfigSlot.key.view()), "green");
}

TEST_F(InterfacePair, AToolThatThrowsIsReportedWithTheIdAndTheWalkGoesOn) {
  auto later = Vok::makeCounted<TelnetReactor>(&calls, "later");
  later->attach(entity);
  act->attributeThrows = true;
  entity->serverStateIs(System::ServerState::enabled);
  EXPECT_EQ(act->log, (Log{"actsm", "attr 259", "exception 259"}));
  EXPECT_EQ(calls, Log{"later:onServerState"});
  later->notifierIs(nullptr);
}

TEST_F(InterfacePair, TheEntitysLastReferenceSwitchesBothOff) {
  adapter->onZeroReferences();
  EXPECT_EQ(act->log, Log{"zero"});
  EXPECT_FALSE(adapter->notificationActive());
  EXPECT_FALSE(iface->notificationActive());
  EXPECT_FALSE(adapterListed());
  entity->serverStateIs(System::ServerState::enabled);
  EXPECT_EQ(act->log, Log{"zero"});
}

TEST_F(InterfacePair, AnInterfaceGoneDuringAWalkIsNotReached) {
  // Registered before the interface's adapter, it lets the interface go mid-walk.
  Vok::Ptr<Telnet> e = Dovrin::newEntity<Telnet>(Vok::Name("walk"));
  auto first = Vok::makeCounted<TelnetReactor>(&calls, "first");
  first->attach(e);
  Vok::Ptr<Vok::GenericIfEntity> doomed = Dovrin::entityGenericIf(e, false);
  auto doomedAct = Vok::makeCounted<testsupport::Activity>();
  doomed->activityIs(doomedAct);
  first->hook = [&] { doomed = nullptr; };
  e->serverStateIs(System::ServerState::enabled);
  EXPECT_EQ(calls, Log{"first:onServerState"});
  EXPECT_TRUE(doomedAct->log.empty());
  EXPECT_EQ(e->reactorList().count(), 1u);
  first->notifierIs(nullptr);
}

TEST(InterfaceLifetime, AnInterfaceKeepsItsEntityAndLetsItGoAtTheEnd) {
  Vok::Ptr<Telnet> e = Dovrin::newEntity<Telnet>(Vok::Name("telnet"));
  Vok::Ptr<Vok::GenericIfEntity> iface = Dovrin::entityGenericIf(e, false);
  Telnet const* raw = e.ptr();
  e = nullptr;
  EXPECT_EQ(iface->obj(), raw);
  EXPECT_EQ(raw->references(), 1u);
  Vok::Ptr<Vok::GenericIf> copy = iface->clone();
  iface = nullptr;
  copy = nullptr;
}

TEST(InterfaceLifetime, AnEntityOutlivesItsInterfaceAndItsAdapter) {
  Vok::Ptr<Telnet> e = Dovrin::newEntity<Telnet>(Vok::Name("telnet"));
  Vok::Ptr<Vok::GenericIfEntity> iface = Dovrin::entityGenericIf(e, false);
  Vok::Ptr<Telnet::NotifieeConst> adapter(e->reactorList().tail());
  iface = nullptr;
  e->serverStateIs(System::ServerState::enabled);
  adapter = nullptr;
  e->vrfConfigIs(Vok::Name("blue"));
  EXPECT_TRUE(e->reactorList().empty());
}

// The entity's own members, through the adapter, to the tool.
TEST(InterfaceOnNetConfig, ChangesOfTheEntityReachTheToolButTheQueuesIndexWordsDoNot) {
  Vok::Ptr<System::NetConfig> e = System::netConfigFactory(Vok::Name("net"));
  Vok::Ptr<Vok::GenericIfEntity> iface = Dovrin::entityGenericIf(e, false);
  auto act = Vok::makeCounted<testsupport::Activity>();
  iface->activityIs(act);

  e->hostnameIs(Vok::String8("router"));
  EXPECT_EQ(act->log, (Log{"actsm", "attr 258"}));

  act->log.clear();
  e->domainListMetadataIs(System::NetConfig::DomainListMetadata(4, 9));
  EXPECT_EQ(act->log, Log{"actsm"});

  act->log.clear();
  e->hostAddrIs(Vok::Name("gateway"));
  EXPECT_EQ(act->log, (Log{"actsm", "attr 268 key"}));
  EXPECT_EQ(std::string(act->keys.back()->strRep().view()), "'gateway'");
}

}  // namespace
