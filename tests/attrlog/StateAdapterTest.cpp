// The state adapter of an entity and its reactor adapter: where the reactor stands in the
// entity's list, how the two pass notification and zombie marking to each other, the
// adapter's hold on its entity, the replay of one attribute and the freeing of resume state.
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/Console.h"
#include "attrlog/DovrinSystem.h"
#include "attrlog/MgmtDefaults.h"
#include "attrlog/NetworkUrl.h"
#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "attrlog/Time.h"
#include "reflection/EntityInterface.h"
#include "support/LogPeers.h"
#include "support/Support.h"
#include "support/TypeLists.h"

namespace {

using testsupport::refs;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;
constexpr std::uint32_t writable = testsupport::LogPeers::writable;

// Gives the reactor behind the first list entry, or null for an entity whose list is empty, so a
// caller can compare addresses without testing the head first.
template <class X>
Vok::PtrInterface const* headOf(X const& e) {
  auto* head = e.reactorList().head();
  return head ? head->vokRawReactor() : nullptr;
}

// The entity carries three entries: the one that iface brings and one for each of the two logs.
// The adapters are mounted last, so they stand in front, the second before the first.
TEST(StateAdapter, ItsReactorStandsAtTheHeadOfTheEntitysListNewestFirst) {
  testsupport::LogPeers one, two;
  auto e = System::emailConfigFactory(Vok::Name("mail"));
  auto iface = Dovrin::entityGenericIf(e, false);
  auto first = one.mount(e);
  auto second = two.mount(e);
  // The entry's raw reactor is the state adapter's own address, although the object linked into
  // the list is the reactor adapter.
  EXPECT_EQ(headOf(*e), second.ptr());
  EXPECT_EQ(e->reactorList().head()->vokListLink()->vokRawReactor(), first.ptr());
  EXPECT_EQ(e->reactorList().count(), 3u);
  EXPECT_FALSE(first->isRegisteredNotifiee()) << "the adapter itself is never in the list";
  EXPECT_EQ(first->notifier(), e);
  EXPECT_EQ(first->vokNotifierEntity(), e.ptr());
}

// The count taken before any mount is the base line. A normal mount must raise it by one, a weak
// mount by nothing, and both must return to it exactly once the adapter has gone.
TEST(StateAdapter, TheWeakReferenceFlagLeavesTheEntityUncounted) {
  testsupport::LogPeers peers;
  auto e = System::traceControlConfigFactory(Vok::Name("t"));
  std::uint32_t const alone = refs(e);
  auto strong = peers.mount(e);
  EXPECT_EQ(refs(e), alone + 1) << "the reactor adapter holds it weakly, the adapter strongly";
  peers.demuxer().reactorDel(strong->entityId());
  // The test's own pointer keeps the adapter alive after reactorDel, and with it the hold on the
  // entity, so it has to be dropped before the count is read.
  strong = nullptr;
  EXPECT_EQ(refs(e), alone);

  // 0x40 is the weakReference bit of the flag word in AttrLogGolden.h.
  auto weak = peers.mount(e, writable | 0x40);
  EXPECT_EQ(refs(e), alone);
  EXPECT_TRUE(weak->isWeakReference());
  peers.demuxer().reactorDel(weak->entityId());
  weak = nullptr;
  EXPECT_EQ(refs(e), alone) << "the reference mode is normal again before the base lets go";
  EXPECT_EQ(e->reactorList().count(), 0u);
}

TEST(StateAdapter, NotifierIsMovesTheReactorAndLeavesTheAdapterUnregistered) {
  testsupport::LogPeers peers;
  auto e = System::traceControlConfigFactory(Vok::Name("t"));
  auto sa = peers.mount(e);
  std::uint32_t const held = refs(e);
  // Setting the entity it already has must leave the count as it was after the mount; a hold taken
  // twice or let go once too often would show here.
  sa->notifierIs(Vok::Ptr<Vok::PtrInterface const>(e.ptr()));
  EXPECT_EQ(refs(e), held);
  EXPECT_FALSE(sa->isRegisteredNotifiee());
  sa->notifierIs(nullptr);
  EXPECT_EQ(sa->notifier(), nullptr);
  EXPECT_EQ(sa->vokNotifierEntity(), nullptr);
  EXPECT_EQ(e->reactorList().count(), 0u);
  // The timeout is a logged attribute, so with the reactor still attached this change would leave
  // a record.
  e->timeoutIs(3.0);
  EXPECT_TRUE(peers.records().empty()) << "an adapter without entity writes nothing";
}

TEST(StateAdapter, NotificationAndZombieMarkingPassBetweenAdapterAndReactor) {
  testsupport::LogPeers peers;
  auto e = System::traceControlConfigFactory(Vok::Name("t"));
  auto sa = peers.mount(e);
  auto const& reactor = sa->reactorAdapter();
  ASSERT_TRUE(sa->notificationActive());
  // The adapter is active already, so this checks that repeating the state leaves the reactor as
  // it was.
  sa->hasNotificationActiveIs(true);
  EXPECT_TRUE(reactor->notificationActive());

  // Switching notification off passes to the reactor and also takes it off the entity's list,
  // which is why the count falls to 0 and not just the active flag.
  sa->hasNotificationActiveIs(false);
  EXPECT_FALSE(reactor->notificationActive());
  EXPECT_EQ(e->reactorList().count(), 0u);
  sa->hasNotificationActiveIs(true);
  EXPECT_EQ(e->reactorList().count(), 1u) << "back, for it was registered";

  // Marking runs from the adapter to the reactor and turns both inactive. Taking the mark away
  // clears it on both, but only the reactor becomes active and is listed again.
  sa->vokDoZombieReactors(true);
  EXPECT_TRUE(sa->vokMarkedForDeletion());
  EXPECT_TRUE(reactor->vokMarkedForDeletion());
  EXPECT_FALSE(sa->notificationActive());
  EXPECT_FALSE(reactor->notificationActive());
  sa->vokDoZombieReactors(false);
  EXPECT_FALSE(sa->vokMarkedForDeletion());
  EXPECT_FALSE(reactor->vokMarkedForDeletion());
  EXPECT_TRUE(reactor->notificationActive());
  EXPECT_FALSE(sa->notificationActive()) << "the marked reactor does not tell the adapter";
  EXPECT_EQ(e->reactorList().count(), 1u);
}

TEST(StateAdapter, AReactorWithoutEntityOnlyTakesTheMarkAndOneWithoutAdapterForwardsNothing) {
  testsupport::LogPeers peers;
  auto e = System::emailConfigFactory(Vok::Name("mail"));
  auto sa = peers.mount(e);
  // The concrete type is needed to call onPort() and vokReactorAdapterIs(). The static_cast is
  // unchecked and holds only because the entity is an EmailConfig; the Ptr keeps the reactor alive
  // while its links are cut.
  Vok::Ptr<System::EmailConfig::VokNboAttrLogSa::VokNboAttrLogSaAdapter_> reactor =
      static_cast<System::EmailConfig::VokNboAttrLogSa::VokNboAttrLogSaAdapter_*>(
          sa->reactorAdapter().ptr());
  // Called by hand while the reactor is still held, so its effect can be watched: it goes inactive
  // and leaves the list.
  reactor->onZeroReferences();
  EXPECT_FALSE(reactor->notificationActive());
  EXPECT_EQ(e->reactorList().count(), 0u);
  reactor->hasNotificationActiveIs(true);

  // With the adapter link cut, the reactor for the port has nobody to forward to, so no record
  // appears.
  reactor->vokReactorAdapterIs(nullptr);
  reactor->onPort();
  EXPECT_TRUE(peers.records().empty());
  // The adapter is put back first, so that the entity is the only thing the reactor lacks when it
  // is marked. Compare the test above, where marking also ended notification.
  reactor->vokReactorAdapterIs(sa);
  reactor->notifierIs(nullptr);
  reactor->vokDoZombieReactors(true);
  EXPECT_TRUE(reactor->vokMarkedForDeletion());
  EXPECT_TRUE(reactor->notificationActive());
}

TEST(StateAdapter, ItsEndTakesTheReactorOffTheEntity) {
  testsupport::LogPeers peers;
  auto e = Mgmt::Telnet::configFactory(Vok::Name("telnet"));
  auto sa = peers.mount(e);
  // This hold lets the reactor outlive its adapter, so its count can be read afterwards: 1 shows
  // that neither the entity nor the adapter kept a reference.
  Vok::Ptr<Vok::PtrInterface> reactor(sa->reactorAdapter().ptr());
  EXPECT_EQ(e->vokNboAttrLogSaDel(Vok::Ptr<Vok::NboAttrLog::Out const>(peers.out())), sa);
  // The last hold of the test on the adapter; the list is read only after it has gone.
  sa = nullptr;
  EXPECT_EQ(e->reactorList().count(), 0u);
  EXPECT_EQ(refs(reactor), 1u) << "ours alone";
  EXPECT_EQ(e->vokNboAttrLogSa(Vok::Ptr<Vok::NboAttrLog::Out const>(peers.out())), nullptr);
}

TEST(StateAdapter, DoNotificationReplaysTheReactorOfAnId) {
  testsupport::LogPeers peers;
  auto mail = System::emailConfigFactory(Vok::Name("mail"));
  auto sa = peers.mount(mail);
  // For EmailConfig 260 is the port, a scalar. Its negated id and 265, one past the last attribute
  // 264, must do nothing, so one record remains from the three calls.
  sa->doNotification(260, nullptr);
  sa->doNotification(-260, nullptr);
  sa->doNotification(265, nullptr);
  auto records = peers.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].attributeId, 260);

  auto net = System::netConfigFactory(Vok::Name("net"));
  auto nsa = peers.mount(net);
  // 261, 266, 267 and 272 are NetConfig's constants, -264 negates the scalar domainListMetadata,
  // and 300 lies past the last id.
  for (Vok::AttributeId id : {261, 266, 267, 272, -264, 300}) nsa->doNotification(id, nullptr);
  EXPECT_TRUE(peers.records().empty()) << "constants, negated scalars, other ids";
  nsa->doNotification(264, nullptr);
  EXPECT_EQ(peers.records().size(), 1u);
  // A keyed attribute takes its key by address, and the negated id goes with it. These two calls
  // only have to return, with a key and with null; what they write is not checked.
  System::NameServerId key(2);
  nsa->doNotification(-259, &key);
  nsa->doNotification(259, nullptr);
}

// What is freed depends on the flow-out's current attribute id, so each step sets the id first and
// then enqueues the state that this kind of attribute resumes from.
TEST(StateAdapter, FreeResyncStateDropsWhatTheCurrentAttributeHolds) {
  testsupport::LogPeers peers;
  auto sa = peers.mount(System::netConfigFactory(Vok::Name("net")));
  Vok::ConnectDesc const none{Vok::EntityUriPath(), Vok::EntityUriPath()};
  // The start id 0x7fffffff owes nothing, so the flow-out begins without resume state of its own.
  peers.demuxer().createFlowOut(sa, none, false, 0x7fffffff);
  Vok::Ptr<Vok::NboAttrLog::FlowOut> fo = sa->flowOut();
  using namespace Vok::NboAttrLog;
  Vok::String8 const text("abc");

  // 265 is the domain list, a queue: it resumes from an index, a position inside a string and the
  // index that string belongs to. The first call finds none of these and must cope with that.
  fo->attrIdIs(265);
  sa->freeResyncState(fo);
  EXPECT_EQ(fo->bookmark(), nullptr);
  vokFlowOutBookmarkEnq(fo, 4u);
  vokFlowOutValueEnq(fo, Vok::String8::IteratorConst(text, 1));
  vokFlowOutValueKeyEnq(fo, 4u);
  sa->freeResyncState(fo);
  EXPECT_EQ(fo->bookmark(), nullptr);
  EXPECT_EQ(fo->valueIter(), nullptr);
  EXPECT_EQ(fo->valueIterKey(), nullptr);

  struct Case {
    Vok::AttributeId id;
    bool bookmark;
  };
  // 258 and 263 are strings sent in pieces, which resume from a position in the text alone.
  for (Case c : {Case{258, false}, Case{263, false}}) {
    fo->attrIdIs(c.id);
    vokFlowOutValueEnq(fo, Vok::String8::IteratorConst(text, 1));
    sa->freeResyncState(fo);
    EXPECT_EQ(fo->valueIter(), nullptr) << c.id;
  }
  // Keyed collections and children resume from the last key, so the bookmark's type follows the
  // attribute: NameServerId for 259, Vok::Name for 268, VrfName for 270.
  fo->attrIdIs(259);
  vokFlowOutBookmarkEnq(fo, System::NameServerId(3));
  sa->freeResyncState(fo);
  EXPECT_EQ(fo->bookmark(), nullptr);
  fo->attrIdIs(268);
  vokFlowOutBookmarkEnq(fo, Vok::Name("h1"));
  sa->freeResyncState(fo);
  EXPECT_EQ(fo->bookmark(), nullptr);
  fo->attrIdIs(270);
  vokFlowOutBookmarkEnq(fo, L3::VrfName("red"));
  sa->freeResyncState(fo);
  EXPECT_EQ(fo->bookmark(), nullptr);

  // A scalar's id, and a scalar-only type, drop nothing.
  fo->attrIdIs(269);
  vokFlowOutValueEnq(fo, Vok::String8::IteratorConst(text, 1));
  sa->freeResyncState(fo);
  EXPECT_NE(fo->valueIter(), nullptr);
  // Back under a string's id, the iterator that the scalar step left behind can be dropped, as the
  // loop above showed for 258.
  fo->attrIdIs(258);
  sa->freeResyncState(fo);
}

// --- The entity's hooks.

}  // namespace
