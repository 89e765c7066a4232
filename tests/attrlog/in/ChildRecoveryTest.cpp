// The recovery of a child add when the child's name is in use: in a write-update the child of
// that name is deleted and created again; a read request changes no child.
#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "attrlog/in/InputFixture.h"

namespace {

using namespace inputtest;
using Vok::Name;

// An adapter whose writer of a host address refuses the child's name, as the framework does
// when the child's entity id is taken.
class RefusingAdapter : public System::NetConfig::VokNboAttrLogSa {
 public:
  using VokNboAttrLogSa::VokNboAttrLogSa;
  void onHostAddr(Vok::Name name) override {
    ++calls;
    if (refuse) throw Vok::NameInUseException(name);
  }
  int calls = 0;
  bool refuse = true;
};

struct Refusing {
  testsupport::LogPeers peers;
  Vok::Ptr<System::NetConfig> e = System::netConfigFactory(Name("net"));
  Vok::Ptr<Vok::MsgChannel::Constrainer::VokEntry> entry =
      Vok::makeCounted<Vok::MsgChannel::Constrainer::VokEntry>();
  Vok::Ptr<RefusingAdapter> sa =
      Vok::adoptCreated(new RefusingAdapter(Bits(writable), e, 1, peers.out(), entry.ptr()));
  Refusing() { sa->hasNotificationActiveIs(true); }
};

TEST(ChildRecovery, AWriteUpdateForAChildInPlaceMakesItAnew) {
  Refusing r;
  auto old = r.e->hostAddrIs(Name("gw"));
  old->vokMarkedForDeletionIs(true);
  feed(*r.peers.link.a().in,
       testsupport::encodeRecord(r.sa->entityId(), 268,
                                 PayloadBuilder().string("gw").entityId(0x31, 0x4).payload()));
  r.peers.demuxer().deliver();
  auto now = r.e->hostAddr(Name("gw"));
  ASSERT_TRUE(now);
  EXPECT_NE(now, old) << "deleted and created again";
  EXPECT_FALSE(old->parent());
  EXPECT_FALSE(now->vokMarkedForDeletion());
  EXPECT_EQ(r.sa->calls, 1);
  EXPECT_EQ(r.entry->mode(), 1u);
  EXPECT_FALSE(r.sa->vok_bitSet().bit(applying));
}

TEST(ChildRecovery, AReadRequestChangesNoChildAndTheRefusalReachesTheAsker) {
  Refusing r;
  auto old = r.e->hostAddrIs(Name("gw"));
  auto in = Vok::makeCounted<Vok::NboAttrLog::In>(256);
  feed(*in, PayloadBuilder().string("gw").entityId(0x31, 0x4).payload());
  EXPECT_THROW(r.sa->handleAttrDeserialization(268, {}, 14, in), Vok::NameInUseException);
  EXPECT_EQ(r.e->hostAddr(Name("gw")), old) << "the child in place stays";
  EXPECT_TRUE(old->parent());
  EXPECT_EQ(r.sa->calls, 1) << "asked once, made again never";
  EXPECT_FALSE(r.sa->vok_bitSet().bit(applying));
}

TEST(ChildRecovery, WithoutARefusalTheChildInPlaceStays) {
  Refusing r;
  r.sa->refuse = false;
  auto old = r.e->hostAddrIs(Name("gw"));
  feed(*r.peers.link.a().in,
       testsupport::encodeRecord(r.sa->entityId(), 268,
                                 PayloadBuilder().string("gw").entityId(0x31, 0x4).payload()));
  r.peers.demuxer().deliver();
  EXPECT_EQ(r.e->hostAddr(Name("gw")), old);
  EXPECT_EQ(r.sa->calls, 1) << "the adapter's writer mounts the child in place";
}

}  // namespace
