// The entity that a state adapter's writers read: its notifier when that is of the adapter's
// type, whichever way the notifier last changed.
#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "support/LogPeers.h"

namespace {

using testsupport::LogPeers;

TEST(AdapterEntity, OnlyANotifierOfTheAdaptersTypeIsItsEntity) {
  LogPeers peers;
  auto e = System::emailConfigFactory(Vok::Name("mail"));
  auto other = System::bannerConfigFactory(Vok::Name("banner"));
  auto sa = peers.mount(e);
  EXPECT_EQ(sa->notifierPtr(), e.ptr());
  // An adapter accepts an entity of any type as its notifier. Its own accessors answer null for a
  // wrong type, so writers never read a banner as a mail configuration.
  sa->notifierIs(Vok::Ptr<Vok::PtrInterface const>(other.ptr()));
  EXPECT_EQ(sa->notifier(), nullptr) << "another type's entity counts as none";
  EXPECT_EQ(sa->vokNotifierEntity(), nullptr);
  sa->notifierIs(Vok::Ptr<Vok::PtrInterface const>(e.ptr()));
  EXPECT_EQ(sa->vokNotifierEntity(), e.ptr());
  sa->notifierIs(nullptr);
  EXPECT_EQ(sa->notifierPtr(), nullptr);
}

TEST(AdapterEntity, AWeakAdapterWhoseEntityEndsHasNoneAndWritesNothing) {
  LogPeers peers;
  auto e = System::emailConfigFactory(Vok::Name("mail"));
  // Bit 0x40 makes the adapter hold its entity weakly, so dropping the test's pointer below ends
  // the entity.
  auto sa = peers.mount(e, LogPeers::writable | 0x40);
  ASSERT_EQ(sa->notifierPtr(), e.ptr());
  e = nullptr;
  // The qualified call asks the base class directly, past the adapter's own check of the type.
  ASSERT_EQ(sa->Vok::PtrInterface::NotifieeConst::notifier(), nullptr) << "the entity let it go";
  EXPECT_EQ(sa->notifierPtr(), nullptr);
  EXPECT_EQ(sa->vokNotifierEntity(), nullptr);

  Vok::ConnectDesc const none{Vok::EntityUriPath(), Vok::EntityUriPath()};
  peers.demuxer().createFlowOut(sa, none, false, 0);
  // Clears whatever the creation of the flow wrote, so that the check below sees the walk alone.
  peers.records();
  sa->handleAttrFlowOut(0);
  EXPECT_TRUE(peers.records().empty()) << "a whole-state walk without entity";
}

}  // namespace
