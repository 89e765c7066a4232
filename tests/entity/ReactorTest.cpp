// Reactor registration: the place in the list, attachment and detachment, moves between
// notifiers, the end of a reactor.
#include <gtest/gtest.h>

#include "support/Support.h"
#include "tests/entity/Recorders.h"

namespace {

using testsupport::CallLog;
using testsupport::refs;
using Recorder = recorders::NetConfig;

// The tests' recorders are locals of the test body, so they end before these members do. Each
// recorder keeps a pointer to log, which is declared ahead of the entities and therefore outlives
// them as well.
class Registration : public ::testing::Test {
 protected:
  // Attaches to e and leaves the new reactor linked in its list. A weak reactor adds no reference
  // to e; with weak false it holds one until it detaches or ends.
  Vok::Ptr<Recorder> reactor(std::string label, bool weak = true) {
    Vok::Ptr<Recorder> r = Vok::adoptCreated(new Recorder(&log, std::move(label)));
    r->attach(e, weak);
    return r;
  }
  // actsFor has to be set before attach, because attach links the reactor and the place in the
  // list is chosen at that moment.
  Vok::Ptr<Recorder> stateAdapterReactor(std::string label) {
    Vok::Ptr<Recorder> r = Vok::adoptCreated(new Recorder(&log, std::move(label)));
    r->actsFor = testsupport::newStateAdapter();
    r->attach(e, true);
    return r;
  }
  // The labels of the reactors in e's list, head to tail.
  static std::vector<std::string> order(Vok::Ptr<System::NetConfig> const& x) {
    std::vector<std::string> labels;
    // The walk follows raw links until null and takes no references, so nothing may leave the list
    // while it runs.
    for (auto* r = x->reactorList().head(); r; r = r->vokListLink()) {
      // The result of the cast is used unchecked, so a list given to order must hold nothing but
      // NetConfig recorders.
      labels.push_back(dynamic_cast<Recorder*>(r)->label());
    }
    return labels;
  }
  std::vector<std::string> order() const { return order(e); }

  CallLog log;
  Vok::Ptr<System::NetConfig> e = System::netConfigFactory("e");
  Vok::Ptr<System::NetConfig> f = System::netConfigFactory("f");
};

TEST_F(Registration, PlainReactorGoesToTheTailWithoutHoldingAWeakEntity) {
  auto p1 = reactor("p1");
  auto p2 = reactor("p2");
  EXPECT_EQ(order(), (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(e->reactorList().count(), 2u);
  // The stamp counts changes to the list, not its members: two links make 2 here, and a later
  // unlink would raise it again while lowering the count.
  EXPECT_EQ(e->reactorList().stamp(), 2u);
  EXPECT_EQ(e->reactorList().tail(), p2.ptr());
  EXPECT_EQ(refs(e), 1u);
  auto strong = reactor("strong", false);
  EXPECT_EQ(refs(e), 2u);
  strong = nullptr;
  EXPECT_EQ(refs(e), 1u);
}

TEST_F(Registration, StateAdaptersStandFirstNewestFirstAndHearFirst) {
  auto p1 = reactor("p1");
  auto s1 = stateAdapterReactor("s1");
  auto s2 = stateAdapterReactor("s2");
  auto p2 = reactor("p2");
  // s1 goes ahead of p1, then s2 ahead of s1, while p2 joins the tail; notification below follows
  // the same order.
  EXPECT_EQ(order(), (std::vector<std::string>{"s2", "s1", "p1", "p2"}));
  e->hostnameIs("h");
  EXPECT_EQ(log, (CallLog{"s2:onHostname", "s1:onHostname", "p1:onHostname", "p2:onHostname"}));
}

TEST_F(Registration, RegisteringARegisteredReactorChangesNothing) {
  auto p1 = reactor("p1");
  auto p2 = reactor("p2");
  // A second registration without leaving first must neither relink nor stamp. A relink would put
  // p1 behind p2 and raise the stamp to 4.
  p1->isRegisteredNotifieeIs(true);
  EXPECT_EQ(order(), (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(e->reactorList().stamp(), 2u);
  EXPECT_EQ(e->reactorList().count(), 2u);
}

TEST_F(Registration, RegisteringAgainTakesANewPlace) {
  auto s1 = stateAdapterReactor("s1");
  auto s2 = stateAdapterReactor("s2");
  auto p1 = reactor("p1");
  auto p2 = reactor("p2");
  p1->isRegisteredNotifieeIs(false);
  p1->isRegisteredNotifieeIs(true);
  EXPECT_EQ(order(), (std::vector<std::string>{"s2", "s1", "p2", "p1"}));
  s1->isRegisteredNotifieeIs(false);
  // An adapter comes back at the head, so s1 overtakes s2, whereas the plain p1 came back behind
  // p2.
  s1->isRegisteredNotifieeIs(true);
  EXPECT_EQ(order(), (std::vector<std::string>{"s1", "s2", "p2", "p1"}));
  // Four first links, then one unlink and one link each for p1 and s1: 4 + 2 + 2 = 8.
  EXPECT_EQ(e->reactorList().stamp(), 8u);
}

TEST_F(Registration, AWaitingReactorIsLinkedWhenItGetsANotifier) {
  Vok::Ptr<Recorder> r = Vok::adoptCreated(new Recorder(&log, "r"));
  r->isRegisteredNotifieeIs(true);
  EXPECT_TRUE(r->isRegisteredNotifiee());
  // Without a notifier there is no list to join: the wish to be registered is remembered and e is
  // untouched.
  EXPECT_EQ(e->reactorList().stamp(), 0u);
  r->notifierIs(e);
  EXPECT_EQ(order(), (std::vector<std::string>{"r"}));

  Vok::Ptr<Recorder> waiting = Vok::adoptCreated(new Recorder(&log, "w"));
  waiting->isRegisteredNotifieeIs(true);
  waiting->isRegisteredNotifieeIs(false);
  EXPECT_FALSE(waiting->isRegisteredNotifiee());
  // The single stamp is the link of r; a reactor that registers and unregisters while waiting
  // leaves no trace on e.
  EXPECT_EQ(e->reactorList().stamp(), 1u);
  EXPECT_EQ(e->reactorList().count(), 1u);
}

TEST_F(Registration, TheSameNotifierAgainKeepsThePlace) {
  auto p1 = reactor("p1");
  auto p2 = reactor("p2");
  p1->notifierIs(e);
  EXPECT_EQ(order(), (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(e->reactorList().stamp(), 2u);
  EXPECT_EQ(refs(e), 1u);
}

// The parameter chooses what p1 is given as notifier: true for an entity of a type it cannot
// observe, false for null.
class Detachment : public Registration, public ::testing::WithParamInterface<bool> {};

// An entity of another type, or null, detaches; the reactor waits and a later notifier of
// the reactor's type links it.
TEST_P(Detachment, LeavesTheListAndWaits) {
  Vok::Ptr<System::TraceControlConfig> other = System::traceControlConfigFactory("t");
  auto p1 = reactor("p1");
  auto p2 = reactor("p2");
  if (GetParam()) {
    p1->notifierIs(other);
  } else {
    p1->notifierIs(nullptr);
  }
  EXPECT_EQ(p1->notifier(), nullptr);
  EXPECT_TRUE(p1->isRegisteredNotifiee());
  EXPECT_EQ(order(), (std::vector<std::string>{"p2"}));
  // The foreign entity gains no reference from being offered; the one counted is the local
  // pointer's.
  EXPECT_EQ(refs(other), 1u);
  // No new registration call is made: the registered state kept from before is enough to link p1
  // into f.
  p1->notifierIs(f);
  EXPECT_EQ(order(f), (std::vector<std::string>{"p1"}));
  EXPECT_EQ(refs(f), 1u);
}

INSTANTIATE_TEST_SUITE_P(ByNotifier, Detachment, ::testing::Values(true, false),
                         [](auto const& info) { return info.param ? "OtherType" : "Null"; });

TEST_F(Registration, ARegisteredWeakReactorMovesWithItsNotifierAndCountsNothing) {
  auto p1 = reactor("p1");
  Vok::Ptr<Recorder> g = Vok::adoptCreated(new Recorder(&log, "g"));
  g->attach(f, true);
  // The move unlinks p1 from e and appends it to f, behind g, which was there first.
  p1->notifierIs(f);
  EXPECT_TRUE(order().empty());
  EXPECT_EQ(order(f), (std::vector<std::string>{"g", "p1"}));
  EXPECT_EQ(refs(e), 1u);
  EXPECT_EQ(refs(f), 1u);
  f->hostnameIs("moved");
  EXPECT_EQ(log, (CallLog{"g:onHostname", "p1:onHostname"}));
}

TEST_F(Registration, AStrongReactorMovesItsReference) {
  auto p1 = reactor("p1", false);
  p1->notifierIs(f);
  EXPECT_EQ(refs(e), 1u);
  EXPECT_EQ(refs(f), 2u);
}

TEST_F(Registration, RemovingTheTailMakesItsPredecessorTheTail) {
  auto p1 = reactor("p1");
  auto p2 = reactor("p2");
  p2->isRegisteredNotifieeIs(false);
  EXPECT_EQ(e->reactorList().tail(), p1.ptr());
  // Appending after the removal proves the tail was repaired: a tail still naming p2 would hang p3
  // behind an unlinked reactor, and the walk from the head would miss it.
  auto p3 = reactor("p3");
  EXPECT_EQ(order(), (std::vector<std::string>{"p1", "p3"}));
  p1->isRegisteredNotifieeIs(false);
  p3->isRegisteredNotifieeIs(false);
  EXPECT_EQ(e->reactorList().head(), nullptr);
  EXPECT_EQ(e->reactorList().tail(), nullptr);
  EXPECT_EQ(e->reactorList().count(), 0u);
}

TEST_F(Registration, ARegisteredReactorUnlinksItselfWhenItEnds) {
  auto p1 = reactor("p1");
  auto p2 = reactor("p2");
  auto p3 = reactor("p3");
  // This drops the last reference, so the reactor's own end has to join p1 to p3 from the middle
  // of the list.
  p2 = nullptr;
  EXPECT_EQ(order(), (std::vector<std::string>{"p1", "p3"}));
  EXPECT_EQ(refs(e), 1u);
  p3->isRegisteredNotifieeIs(false);
  // Read after p3 has already left the list, so that its end can be shown to unlink nothing a
  // second time.
  std::uint32_t stamp = e->reactorList().stamp();
  p3 = nullptr;
  EXPECT_EQ(e->reactorList().stamp(), stamp);
  EXPECT_EQ(order(), (std::vector<std::string>{"p1"}));
}

TEST_F(Registration, NameIsTheNotifiersName) {
  Vok::Ptr<Recorder> r = Vok::adoptCreated(new Recorder(&log, "r"));
  EXPECT_TRUE(r->name().empty());
  r->attach(e, true);
  EXPECT_EQ(r->name(), "e");
  EXPECT_EQ(refs(e), 1u);
}

TEST_F(Registration, NotificationOffLeavesTheListAndOnComesBackAtTheTail) {
  auto p1 = reactor("p1");
  auto p2 = reactor("p2");
  p1->hasNotificationActiveIs(false);
  EXPECT_EQ(order(), (std::vector<std::string>{"p2"}));
  // Switching on is a fresh link for a reactor still registered, so p1 loses its old place ahead
  // of p2.
  p1->hasNotificationActiveIs(true);
  EXPECT_EQ(order(), (std::vector<std::string>{"p2", "p1"}));
  // Turned off while unregistered, it stays out when turned on.
  p2->isRegisteredNotifieeIs(false);
  p2->hasNotificationActiveIs(false);
  p2->hasNotificationActiveIs(true);
  EXPECT_EQ(order(), (std::vector<std::string>{"p1"}));
}

}  // namespace

namespace {

TEST(KeySlots, StartAtTheKeyTypesDefaults) {
  CallLog log;
  auto n = Vok::adoptCreated(new recorders::NetConfig(&log, "n"));
  // These reactors were never attached, so each slot shows what construction gave it. The name
  // server keys start at 1, not at zero as the plain integer key below does.
  EXPECT_EQ(n->nameServerSlot.key.value(), 1);
  EXPECT_EQ(n->v6NameServerSlot.key.value(), 1);
  EXPECT_EQ(n->domainListSlot.key, 0u);
  EXPECT_TRUE(n->hostAddrSlot.key.empty());
  EXPECT_TRUE(n->sourceIntfSlot.key.empty());
  EXPECT_EQ(n->sourceIntfSlot.pending, 0u);
  auto h = Vok::adoptCreated(new recorders::HostAddr(&log, "h"));
  EXPECT_EQ(h->ipAddrSlot.key, Quelm::IpAddr());
  EXPECT_EQ(h->ip6AddrSlot.key, Quelm::Ip6Addr());
  auto q = Vok::adoptCreated(new recorders::SshConfigReq(&log, "q"));
  EXPECT_EQ(q->sshKeyResetRequestSlot.key, Mgmt::Ssh::KeyType::rsa);
}

}  // namespace
