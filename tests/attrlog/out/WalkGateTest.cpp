// A full-state walk asks the writers' gate once for all its rows: every row still meets the
// gate as its writer alone would, from the state the walk began in and from any change of the
// flag word that a writer makes on the way.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/DovrinSystem.h"
#include "support/LogPeers.h"

namespace {

using testsupport::LogPeers;
using Sa = System::EmailConfig::VokNboAttrLogSa;
using Bits = Vok::PtrInterface::NotifieeConst::Vok_BitSet;

constexpr std::uint32_t applying = 0x10;
constexpr std::uint32_t modeChange = 0x2000;
constexpr Vok::AttributeId firstId = 258;
constexpr Vok::AttributeId lastId = 264;

// Holds the adapter's writers back (a mode change) once the port has been written.
class ModeChangeAfterPort : public Sa {
 public:
  using Sa::Sa;
  void onPort() override {
    Sa::onPort();
    if (holdAfterPort) flags().bitIs(modeChange, true);
  }
  bool holdAfterPort = false;
};

Vok::Ptr<System::EmailConfig> mail() {
  auto e = System::emailConfigFactory(Vok::Name("mail"));
  e->fromUserIs(Vok::String8("from"));
  e->hostIs(Vok::String8("smtp"));
  e->portIs(Quelm::Port(587));
  e->userIs(Vok::String8("me"));
  e->passwordIs(Vok::String8("secret"));
  e->useTlsIs(true);
  return e;
}

struct Walk {
  LogPeers peers;
  Vok::Ptr<System::EmailConfig> e = mail();
  Vok::Ptr<ModeChangeAfterPort> sa;

  explicit Walk(std::uint32_t bits) {
    sa = Vok::adoptCreated(new ModeChangeAfterPort(Bits(bits), e, 1, peers.out(), nullptr));
    sa->hasNotificationActiveIs(true);
    Vok::ConnectDesc const none{Vok::EntityUriPath(), Vok::EntityUriPath()};
    peers.demuxer().createFlowOut(sa, none, false, 0);
    peers.records();
  }
  std::vector<Vok::AttributeId> written() {
    std::vector<Vok::AttributeId> ids;
    for (auto const& r : peers.records()) ids.push_back(r.attributeId);
    return ids;
  }
  // The attributes still owed, in id order.
  std::vector<Vok::AttributeId> owed() {
    std::vector<Vok::AttributeId> ids;
    auto const fo = sa->flowOut();
    if (!fo) return ids;
    for (Vok::AttributeId id = firstId; id <= lastId; ++id) {
      if (fo->vokDirtyBitSet0().bit(Sa::Rows::bitOf(id))) ids.push_back(id);
    }
    return ids;
  }
};

std::vector<Vok::AttributeId> allBut(std::vector<Vok::AttributeId> const& left) {
  std::vector<Vok::AttributeId> ids;
  for (Vok::AttributeId id = firstId; id <= lastId; ++id) {
    if (std::find(left.begin(), left.end(), id) == left.end()) ids.push_back(id);
  }
  return ids;
}

TEST(WalkGate, EachRowMeetsTheGateAsItsWriterAloneWould) {
  struct Case {
    char const* what;
    std::uint32_t bits;
    Vok::AttributeId flowingIn;  // an attribute the adapter takes in now, or 0
    bool modeChangeAfterPort;
    std::vector<Vok::AttributeId> written;
    std::vector<Vok::AttributeId> owed;  // afterwards
    bool applyingAfter;
  };
  std::uint32_t const writable = LogPeers::writable;
  std::vector<Vok::AttributeId> const all = allBut({});
  std::vector<Vok::AttributeId> const fromUser = {261, 262, 263, 264};
  // A held string ends the walk at its id; a held scalar stays owed and the walk goes on.
  // clang-format off
  std::vector<Case> const cases = {
      {"open",                            writable,                         0,   false, all,             {},       false},
      {"applying: the first row is shut", writable | applying,              0,   false, allBut({258}),   {},       false},
      {"a mode change holds",             writable | modeChange,            0,   false, {},              all,      false},
      {"mode change over applying",       writable | modeChange | applying, 0,   false, {},              all,      true},
      {"taking in a string",              writable,                         261, false, {258, 259, 260}, fromUser, false},
      {"taking in a scalar",              writable,                         263, false, allBut({263}),   {263},    false},
      {"applying, taking in the first",   writable | applying,              258, false, allBut({258}),   {},       false},
      {"a mode change on the way",        writable,                         0,   true,  {258, 259, 260}, fromUser, false},
  };
  // clang-format on
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    Walk w(c.bits);
    if (c.flowingIn) w.peers.demuxer().flowInIs(w.sa->entityId())->aidIs(c.flowingIn);
    w.sa->holdAfterPort = c.modeChangeAfterPort;
    w.sa->handleAttrFlowOut(0);
    EXPECT_EQ(w.written(), c.written);
    EXPECT_EQ(w.owed(), c.owed);
    EXPECT_EQ(w.sa->vok_bitSet().bit(applying), c.applyingAfter);
    EXPECT_EQ(w.sa->walkGate(), nullptr) << "kept for the walk only";
  }
}

TEST(WalkGate, AReadOnlyWalkIsRefusedAtItsFirstRowUnlessMadeWritable) {
  Walk refused(LogPeers::writable | 0x4);
  EXPECT_THROW(refused.sa->handleAttrFlowOut(0), Vok::ReadOnlyException);
  EXPECT_TRUE(refused.written().empty());
  EXPECT_EQ(refused.owed(), allBut({}));
  EXPECT_EQ(refused.sa->walkGate(), nullptr) << "not left behind by the refusal";

  Walk converted(LogPeers::writable | 0x4);
  converted.sa->writableConversionIs(true);
  converted.sa->handleAttrFlowOut(0);
  EXPECT_EQ(converted.written(), allBut({}));
  EXPECT_TRUE(converted.owed().empty());
}

}  // namespace
